#include "comm/OnlineDialogTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "comm/CommTexts.h"
#include "common/DateText.h"
#include "common/ValueText.h"

QString PlcErrorText(quint8 code) {
    switch (code) {
        case 1:
            return CommTexts::kPlcError1.toString();
        case 2:
            return CommTexts::kPlcError2.toString();
        case 3:
            return CommTexts::kPlcError3.toString();
        case 4:
            return CommTexts::kPlcError4.toString();
        case 5:
            return CommTexts::kPlcError5.toString();
        case 6:
            return CommTexts::kPlcError6.toString();
        case 7:
            return CommTexts::kPlcError7.toString();
        case 8:
            return CommTexts::kPlcError8.toString();
        case 9:
            return CommTexts::kPlcError9.toString();
        case 10:
            return CommTexts::kPlcError10.toString();
        case 11:
            return CommTexts::kPlcError11.toString();
        case 20:
            return CommTexts::kPlcError20.toString();
        default:
            return QString();
    }
}

PlcInfoTexts MakePlcInfoTexts(bool online, const PlcState& state) {
    PlcInfoTexts texts;
    if (!online) return texts;
    texts.version =
        CommTexts::kVersion.toString().arg(state.plcVersion >> 8).arg(state.plcVersion & 0xFF);
    texts.state = (state.IsRunning() ? CommTexts::kRunning : CommTexts::kStopped).toString();
    const QString error = PlcErrorText(state.errorCode);
    if (!error.isEmpty()) texts.state += QStringLiteral(": ") + error;
    auto ms = [](quint16 tenths) { return QString::number(tenths / 10.0, 'f', 1); };
    texts.scanCurrent = ms(state.scanCurrent);
    texts.scanMax = ms(state.scanMax);
    texts.scanMin = ms(state.scanMin);
    return texts;
}

int DaysInMonth(int year, int month) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
        default:
            return 31;
    }
}

std::array<quint8, 7> MakeClockBytes(int year, int month, int day, int hour, int minute,
                                     int second) {
    return {
        quint8(year - 2000), quint8(month),  quint8(day),   quint8(DayOfWeek(year, month, day) - 1),
        quint8(hour),        quint8(minute), quint8(second)};
}

QString WeekdayName(int weekday) {
    static constexpr QStringView kNames[] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
    return weekday >= 0 && weekday < 7 ? kNames[weekday].toString() : QString();
}

namespace {

// Just above the 32 bits: where reading digits stops counting.
constexpr quint64 kAbove32Bits = quint64(1) << 32;

// Digits of a radix, their value held at kAbove32Bits once it passes 32
// bits; false for an empty text or a digit outside the radix.
bool ReadDigits(QStringView digits, int radix, quint64* value) {
    if (digits.isEmpty()) return false;
    quint64 v = 0;
    for (QChar c : digits) {
        const int d =
            c.isDigit() ? c.digitValue() : (c >= u'A' && c <= u'F' ? c.unicode() - 'A' + 10 : 99);
        if (d >= radix) return false;
        v = std::min(v * quint64(radix) + quint64(d), kAbove32Bits);
    }
    *value = v;
    return true;
}

QString OutOfRange(DataType type, const QString& low, const QString& high) {
    return CommTexts::kValueOutOfRange.toString().arg(DataTypeName(type), low, high);
}

// Whether the row shows its values as bit patterns, in binary or in
// hexadecimal digits; a BOOL row shows ON and OFF whatever its format.
bool ShowsPatterns(DataType type, DisplayFormat format) {
    return type != DT_BOOL && (format == DF_BINARY || format == DF_HEX);
}

// The bit patterns 0 to `most` of a row, named as the row shows them: in a
// binary or hexadecimal row in its own digits, otherwise in decimal.
QString PatternRange(DataType type, DisplayFormat format, quint64 most) {
    if (!ShowsPatterns(type, format))
        return OutOfRange(type, QStringLiteral("0"), QString::number(most));
    return OutOfRange(type, FormatValueText(type, format, 0),
                      FormatValueText(type, format, quint32(most)));
}

// The typed text in upper case without blanks and '_'. A row shown in
// hexadecimal reads what is typed as hexadecimal digits, bare or after "0x",
// as it reads its own "16#"; "2#" and "8#" keep their base.
QString RowValueText(QStringView text, DataType type, DisplayFormat format) {
    QString clean;
    clean.reserve(text.size() + 3);
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'_') clean += c.toUpper();
    const bool hexRow = format == DF_HEX && type != DT_BOOL && type <= DT_REAL32;
    if (hexRow && !clean.isEmpty() && !clean.contains(u'#')) {
        if (clean.startsWith(u"0X")) clean.remove(0, 2);
        clean.prepend(u"16#");
    }
    return clean;
}

}  // namespace

QString ValueTextRefusal(QStringView text, DataType type, DisplayFormat format) {
    const QString bad = CommTexts::kBadValue.toString();
    const QString clean = RowValueText(text, type, format);
    if (clean.isEmpty()) return bad;
    if (clean == u"ON" || clean == u"OFF") return type == DT_BOOL ? QString() : bad;
    const int bits = DataTypeBits(type);
    if (bits == 0 || type > DT_REAL32) return bad;
    const quint64 unsignedMax = (quint64(1) << bits) - 1;
    quint64 value = 0;
    for (const auto& [prefix, radix] : {std::pair{u"2#", 2}, {u"8#", 8}, {u"16#", 16}}) {
        const QStringView p(prefix);
        if (!clean.startsWith(p)) continue;
        // The bit pattern of the device: all its bits, whatever the sign.
        if (!ReadDigits(QStringView(clean).mid(p.size()), radix, &value)) return bad;
        if (value <= unsignedMax) return QString();
        return PatternRange(type, format, unsignedMax);
    }
    if (type == DT_REAL32) {
        bool ok = false;
        const double real = clean.toDouble(&ok);
        if (!ok || !std::isfinite(real)) return bad;
        if (std::fabs(real) <= double(std::numeric_limits<float>::max())) return QString();
        const QString most = QString::asprintf("%G", double(std::numeric_limits<float>::max()));
        return OutOfRange(type, QStringLiteral("-") + most, most);
    }
    // A binary row takes a decimal number for any pattern of its width,
    // signed or unsigned; a decimal row only the values of its type.
    if (ShowsPatterns(type, format)) {
        const bool negative = clean.startsWith(u'-');
        QStringView digits(clean);
        if (negative || clean.startsWith(u'+')) digits = digits.mid(1);
        if (!ReadDigits(digits, 10, &value)) return bad;
        if (value <= (negative ? (unsignedMax + 1) / 2 : unsignedMax)) return QString();
        return PatternRange(type, format, unsignedMax);
    }
    const quint64 half = quint64(1) << (bits - 1);
    const bool takesNegative = type == DT_INT8 || type == DT_INT16 || type == DT_INT32;
    const quint64 most = takesNegative ? half - 1 : unsignedMax;
    const quint64 least = takesNegative ? half : 0;  // the magnitude below zero
    const bool negative = clean.startsWith(u'-');
    QStringView digits(clean);
    if (negative || clean.startsWith(u'+')) digits = digits.mid(1);
    if (!ReadDigits(digits, 10, &value)) return bad;
    if (negative ? value <= least : value <= most) return QString();
    return OutOfRange(type, least == 0 ? QStringLiteral("0") : QString::number(-qint64(least)),
                      QString::number(most));
}

bool ValueTextParses(QStringView text, DataType type, DisplayFormat format) {
    return ValueTextRefusal(text, type, format).isEmpty();
}

quint32 ParseWrittenValue(QStringView text, DataType type, DisplayFormat format) {
    return ParseValueText(RowValueText(text, type, format), type);
}
