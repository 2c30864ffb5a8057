#include "common/ValueText.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "common/CommonTexts.h"
#include "common/NumberText.h"
#include "common/ValueTextDetail.h"

namespace {

struct TypeInfo {
    const char* name;
    int bits;
};

// Indexed by code 0-12; STR2 and STR4 have no name.
constexpr std::array<TypeInfo, 13> kTypes = {{
    {"BOOL", 1},
    {"INT8", 8},
    {"UINT8", 8},
    {"BYTE", 8},
    {"INT16", 16},
    {"UINT16", 16},
    {"WORD", 16},
    {"INT32", 32},
    {"UINT32", 32},
    {"DWORD", 32},
    {"REAL32", 32},
    {"", 16},
    {"", 32},
}};

// Reads the digits of a "2#", "8#" or "16#" text from the right, stopping at
// the first character that is not a digit of the base; positions beyond the
// 32 bits are lost.
quint32 ReadPrefixedDigits(QStringView digits, int bitsPerDigit) {
    const int base = 1 << bitsPerDigit;
    quint32 value = 0;
    int shift = 0;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const char16_t c = digits[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        if (digit < 0 || digit >= base) break;
        if (shift < 32) value |= static_cast<quint32>(digit) << shift;
        shift += bitsPerDigit;
    }
    return value;
}

}  // namespace

namespace ValueTextDetail {

QString GroupDigitsFromRight(QStringView digits, int groupSize) {
    QString out;
    out.reserve(digits.size() + digits.size() / groupSize);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const qsizetype fromRight = digits.size() - i;
        if (i > 0 && fromRight % groupSize == 0) out += u'_';
        out += digits[i];
    }
    return out;
}

quint32 RealToUnsigned(double real) {
    if (std::isnan(real)) return 0;
    const double truncated = std::trunc(real);
    if (truncated >= 4294967296.0) return 0xFFFFFFFFu;
    if (truncated >= 0) return static_cast<quint32>(truncated);
    // Negative reals keep the two's complement of their signed value, as a
    // negative integer text does.
    return static_cast<quint32>(RealToSigned(truncated));
}

qint32 RealToSigned(double real) {
    if (std::isnan(real)) return 0;
    const double truncated = std::trunc(real);
    if (truncated >= 2147483647.0) return 2147483647;
    if (truncated <= -2147483648.0) return -2147483647 - 1;
    return static_cast<qint32>(truncated);
}

quint32 FloatBits(double real) {
    // Reals at or beyond the rounding midpoint above the largest float become
    // infinity, as the conversion rounds them; the cast alone would be
    // undefined for them.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    float single = 0.0f;
    if (std::isfinite(real) && std::fabs(real) >= kFloatOverflow) {
        single = std::signbit(real) ? -std::numeric_limits<float>::infinity()
                                    : std::numeric_limits<float>::infinity();
    } else {
        single = static_cast<float>(real);
    }
    return std::bit_cast<quint32>(single);
}

float BitsToFloat(quint32 bits) {
    return std::bit_cast<float>(bits);
}

QString RealText(quint32 bits, bool upper) {
    const float real = BitsToFloat(bits);
    // Qt's number formatting drops the sign of a zero.
    if (real == 0.0f && std::signbit(real)) return QStringLiteral("-0");
    return QString::asprintf(upper ? "%G" : "%g", double(real));
}

}  // namespace ValueTextDetail

QString DataTypeName(DataType type) {
    if (type >= kTypes.size()) return QString();
    return QString::fromLatin1(kTypes[type].name);
}

DataType DataTypeFromName(QStringView name) {
    if (name.isEmpty()) return DT_NONE;
    for (size_t i = 0; i < kTypes.size(); ++i) {
        if (name == QLatin1StringView(kTypes[i].name)) return static_cast<DataType>(i);
    }
    return DT_NONE;
}

int DataTypeBits(DataType type) {
    return type < kTypes.size() ? kTypes[type].bits : 0;
}

QString GetDisplayFormatName(DisplayFormat format) {
    switch (format) {
        case DF_BINARY:
            return CommonTexts::kFormatBinaryName.toString();
        case DF_HEX:
            return CommonTexts::kFormatHexName.toString();
        case DF_DECIMAL:
            return CommonTexts::kFormatDecimalName.toString();
        default:
            return QString();
    }
}

quint32 ParseValueText(QStringView text, DataType type) {
    using namespace ValueTextDetail;
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'_') clean += c.toUpper();
    }
    if (clean.isEmpty()) return 0;
    if (clean == u"ON") return 1;
    if (clean == u"OFF") return 0;
    if (clean.startsWith(u"2#")) return ReadPrefixedDigits(QStringView(clean).mid(2), 1);
    if (clean.startsWith(u"8#")) return ReadPrefixedDigits(QStringView(clean).mid(2), 3);
    if (clean.startsWith(u"16#")) return ReadPrefixedDigits(QStringView(clean).mid(3), 4);

    const bool isReal = clean.contains(u'E') || clean.contains(u'.');
    const qint64 integer = isReal ? 0 : ReadInt64Prefix(clean);
    const double real = isReal ? ReadRealPrefix(clean) : 0.0;
    switch (type) {
        case DT_BOOL:
        case DT_UINT8:
        case DT_BYTE:
        case DT_UINT16:
        case DT_WORD:
        case DT_UINT32:
        case DT_DWORD:
            return isReal ? RealToUnsigned(real) : static_cast<quint32>(integer);
        case DT_INT8:
        case DT_INT16:
        case DT_INT32:
            return isReal ? static_cast<quint32>(RealToSigned(real))
                          : static_cast<quint32>(integer);
        case DT_REAL32:
            // "-0" keeps its sign, as the formatter writes minus zero.
            if (!isReal && integer == 0 && clean.startsWith(u'-')) return FloatBits(-0.0);
            return FloatBits(isReal ? real : static_cast<double>(integer));
        default:
            return isReal ? FloatBits(real) : 0;
    }
}

QString FormatValueText(DataType type, DisplayFormat format, quint32 value) {
    if (format != DF_BINARY && format != DF_HEX && format != DF_DECIMAL) return QString();
    if (type == DT_BOOL) return value != 0 ? QStringLiteral("ON") : QStringLiteral("OFF");

    int bits = 0;
    QString decimal;
    switch (type) {
        case DT_INT8:
            bits = 8;
            decimal = QString::number(static_cast<qint8>(value & 0xFF));
            break;
        case DT_UINT8:
        case DT_BYTE:
            bits = 8;
            decimal = QString::number(value & 0xFF);
            break;
        case DT_INT16:
            bits = 16;
            decimal = QString::number(static_cast<qint16>(value & 0xFFFF));
            break;
        case DT_UINT16:
        case DT_WORD:
            bits = 16;
            decimal = QString::number(value & 0xFFFF);
            break;
        case DT_INT32:
            bits = 32;
            decimal = QString::number(static_cast<qint32>(value));
            break;
        case DT_UINT32:
        case DT_DWORD:
            bits = 32;
            decimal = QString::number(value);
            break;
        case DT_REAL32:
            bits = 32;
            decimal = ValueTextDetail::RealText(value, true);
            break;
        default:
            return QString();
    }
    if (format == DF_BINARY) return FormatBinary(value, bits);
    if (format == DF_HEX) return FormatHex16(value, bits / 4);
    return decimal;
}

QString FormatBinary(quint32 value, int digits) {
    digits = qBound(0, digits, 32);
    QString text;
    for (int bit = digits - 1; bit >= 0; --bit)
        text += (value >> bit) & 1u ? u'1' : u'0';
    return QStringLiteral("2#") + ValueTextDetail::GroupDigitsFromRight(text, 4);
}

QString FormatHex16(quint32 value, int digits) {
    digits = qBound(0, digits, 8);
    const QString all = QString::asprintf("%08X", value);
    return QStringLiteral("16#") +
           ValueTextDetail::GroupDigitsFromRight(QStringView(all).right(digits), 4);
}
