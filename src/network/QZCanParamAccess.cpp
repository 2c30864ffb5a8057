/*
 * Turns typed addresses and values into range-checked 16-bit numbers, and state and identity codes
 * into display lines. Both parsers share one number reader, which tells a malformed text from a
 * number that is too large, so that each case gets its own message. Refusals come back in the
 * result with ok left false. The identity line gets its model name from a table chosen by device
 * type.
 */
#include "network/QZCanParamAccess.h"

#include <array>
#include <optional>

#include "common/NumberText.h"
#include "network/NetworkTexts.h"
#include "network/Node.h"

namespace QZCanParamAccess {
namespace {

namespace T = NetworkTexts;

// Reads a "0x" hexadecimal or decimal text without losing large values:
// nothing when the form is wrong, else the value saturated above 0xFFFFFF.
std::optional<quint32> ReadNumber(QStringView text) {
    const bool hex = IsHexText(text, true);
    if (!hex && !IsDecimalText(text)) return std::nullopt;
    const QStringView digits = hex ? text.mid(2) : text;
    quint32 value = 0;
    for (QChar c : digits) {
        const int digit = hex ? QString(c).toInt(nullptr, 16) : c.unicode() - u'0';
        value = value * (hex ? 16 : 10) + quint32(digit);
        // Testing after each digit keeps the arithmetic within 32 bits: at most 0xFFFFFF * 16 + 15
        // is ever computed. The value returned lies above every limit the parsers test, so they
        // report a range error and not a malformed text.
        if (value > 0xFFFFFF) return 0x1000000u;
    }
    return value;
}

// The drive models of our sample catalogue, by model code from 1.
constexpr std::array<const char16_t*, 14> kServoModels = {
    u"KRSV-050", u"KRSV-100", u"KRSV-200", u"KRSV-400", u"KRSV-750", u"KRSV-1K0", u"KRSV-1K5",
    u"KRSV-2K0", u"KRSV-3K0", u"KRSV-4K4", u"KRSV-5K5", u"KRSV-7K5", u"KRSV-11K", u"KRSV-15K"};
constexpr std::array<const char16_t*, 16> kInverterModels = {
    u"KRVF-0R4", u"KRVF-0R7", u"KRVF-1R5", u"KRVF-2R2", u"KRVF-3R7", u"KRVF-5R5",
    u"KRVF-7R5", u"KRVF-011", u"KRVF-015", u"KRVF-018", u"KRVF-022", u"KRVF-030",
    u"KRVF-037", u"KRVF-045", u"KRVF-055", u"KRVF-075"};
constexpr std::array<const char16_t*, 2> kSpeedDriveModels = {u"KRSD-100", u"KRSD-200"};

// Codes count from 1 and the array from 0: with the 14 servo names, code 14 picks the last one,
// while 0 and 15 give the unknown text.
template <std::size_t N>
QString Pick(const std::array<const char16_t*, N>& names, quint16 model) {
    if (model < 1 || model > N) return T::kUnknown.toString();
    return QString::fromUtf16(names[model - 1]);
}

}  // namespace

// The write limit is tested first, so 0x1000 is refused for writing with the write message but
// accepted for reading. A number above 0xFFFF gets the message of whichever access was asked for.
Parsed ParseAddress(QStringView text, bool forWrite) {
    Parsed result;
    const std::optional<quint32> value = ReadNumber(text.trimmed());
    if (!value) {
        result.message = T::kBadParamAddress.toString();
    } else if (forWrite && *value > 0x0FFF) {
        result.message = T::kWriteAddressRange.toString();
    } else if (*value > 0xFFFF) {
        result.message = T::kReadAddressRange.toString();
    } else {
        result.ok = true;
        // The branches above have bounded the value, so the cast drops no bits.
        result.value = quint16(*value);
    }
    return result;
}

// 65535 is the largest value accepted; 65536 is well formed and gets the range message.
Parsed ParseValue(QStringView text) {
    Parsed result;
    const std::optional<quint32> value = ReadNumber(text.trimmed());
    if (!value) {
        result.message = T::kBadWriteValue.toString();
    } else if (*value > 0xFFFF) {
        result.message = T::kWriteValueRange.toString();
    } else {
        result.ok = true;
        result.value = quint16(*value);
    }
    return result;
}

// The line fault counts only while no state mark is set; a type or offline mark hides it. An
// unlisted mark leaves the state part of the line empty.
QString StateLine(const Node& node) {
    QString state;
    switch (node.stateMark) {
        case Node::kStateNone:
            state = (node.lineFault == 1 ? T::kStateFault : T::kStateConnected).toString();
            break;
        case Node::kStateTypeDiffers:
            state = T::kStateTypeDiffers.toString();
            break;
        case Node::kStateOffline:
            state = T::kStateOffline.toString();
            break;
        default:
            break;
    }
    return T::kStateLine.arg(state);
}

// Type 3, the handwheel, has no model table, so its model reads as unknown whatever the code.
QString ModelName(quint8 type, quint16 model) {
    switch (type) {
        case 1:
            return Pick(kServoModels, model);
        case 2:
            return Pick(kInverterModels, model);
        case 4:
            return Pick(kSpeedDriveModels, model);
        default:
            return T::kUnknown.toString();
    }
}

// The version is split into bytes, each shown in decimal: 0x010A gives major 1 and minor 10.
QString IdentityLine(quint8 type, quint16 model, quint16 version) {
    QStringView typeText = T::kUnknown;
    switch (type) {
        case 1:
            typeText = T::kTypeServo;
            break;
        case 2:
            typeText = T::kTypeInverter;
            break;
        case 3:
            typeText = T::kTypeHandwheel;
            break;
        case 4:
            typeText = T::kTypeSpeedDrive;
            break;
        default:
            break;
    }
    // Both names go in through one arg call, so a percent sequence in the first cannot be taken
    // for the second's placeholder.
    return T::kIdentityLine.toString()
        .arg(typeText.toString(), ModelName(type, model))
        .arg(version >> 8)
        .arg(version & 0xFF);
}

}  // namespace QZCanParamAccess
