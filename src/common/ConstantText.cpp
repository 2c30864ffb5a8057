#include "common/ConstantText.h"

#include "common/CommonTexts.h"
#include "common/NumberText.h"
#include "common/ValueText.h"
#include "common/ValueTextDetail.h"

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsUpperHexDigit(QChar c) {
    return IsDigit(c) || (c >= u'A' && c <= u'F');
}

// A decimal integer or real text without its sign: digits, optionally '.'
// and digits (not both parts empty), optionally 'E', a sign and digits.
// `isReal` tells whether a '.' or an exponent is present.
bool IsDecimalConstantBody(QStringView body, bool& isReal) {
    qsizetype i = 0;
    qsizetype integerDigits = 0;
    qsizetype fractionDigits = 0;
    isReal = false;
    for (; i < body.size() && IsDigit(body[i]); ++i)
        ++integerDigits;
    if (i < body.size() && body[i] == u'.') {
        isReal = true;
        for (++i; i < body.size() && IsDigit(body[i]); ++i)
            ++fractionDigits;
    }
    if (integerDigits == 0 && fractionDigits == 0) return false;
    if (i < body.size() && body[i] == u'E') {
        isReal = true;
        ++i;
        if (i < body.size() && (body[i] == u'+' || body[i] == u'-')) ++i;
        qsizetype exponentDigits = 0;
        for (; i < body.size() && IsDigit(body[i]); ++i)
            ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == body.size();
}

// Largest value a "16#" constant may have for the type.
quint32 HexLimit(DataType type) {
    switch (type) {
        case DT_INT8:
        case DT_UINT8:
        case DT_BYTE:
            return 0xFF;
        case DT_INT16:
        case DT_UINT16:
        case DT_WORD:
            return 0xFFFF;
        default:
            return 0xFFFFFFFF;
    }
}

struct Range {
    qint64 min;
    qint64 max;
};

[[nodiscard]] bool IntegerRange(DataType type, Range& range) {
    switch (type) {
        case DT_INT8:
            range = {-128, 127};
            return true;
        case DT_UINT8:
        case DT_BYTE:
            range = {0, 255};
            return true;
        case DT_INT16:
            range = {-32768, 32767};
            return true;
        case DT_UINT16:
        case DT_WORD:
            range = {0, 65535};
            return true;
        case DT_INT32:
            range = {-2147483648LL, 2147483647LL};
            return true;
        case DT_UINT32:
        case DT_DWORD:
            range = {0, 4294967295LL};
            return true;
        default:
            return false;
    }
}

// Digits of the low `width` bits of the value, `bitsPerDigit` bits each,
// most significant first.
QString RadixDigits(quint32 value, int width, int bitsPerDigit) {
    if (width < 32) value &= (1u << width) - 1;
    const int count = (width + bitsPerDigit - 1) / bitsPerDigit;
    QString digits;
    for (int i = count - 1; i >= 0; --i) {
        const int shift = i * bitsPerDigit;
        const quint32 digit = (value >> shift) & ((1u << bitsPerDigit) - 1);
        digits += QChar(u"0123456789ABCDEF"[digit]);
    }
    return digits;
}

// Drops leading zeros while the digit after the zero has its top bit clear.
void TrimLeadingZeros(QString& digits, int bitsPerDigit) {
    const int topBit = 1 << (bitsPerDigit - 1);
    qsizetype start = 0;
    while (digits.size() - start >= 2 && digits[start] == u'0') {
        const QChar next = digits[start + 1];
        const int nextValue = IsDigit(next) ? next.unicode() - u'0' : next.unicode() - u'A' + 10;
        if (nextValue & topBit) break;
        ++start;
    }
    digits.remove(0, start);
}

// The bytes of a character constant, high byte first; zero bytes give no
// character.
QString PackedCharacters(quint32 value, int byteCount) {
    QString text;
    for (int i = byteCount - 1; i >= 0; --i) {
        const quint8 byte = (value >> (8 * i)) & 0xFF;
        if (byte != 0) text += QChar(byte);
    }
    return text;
}

}  // namespace

bool ParseConstant(QStringView text, DataType type, quint32& value, DisplayFormat& format,
                   QString& error) {
    format = DF_DECIMAL;
    if (text.isEmpty()) return false;

    if (type == DT_STR2 || type == DT_STR4) {
        if (ParseDecimalForType(text, type, value)) {
            error = CommonTexts::kDataOverflow.toString();
            return false;
        }
        return true;
    }

    const QString upper = text.toString().toUpper();
    const bool isOn = upper == u"ON";
    const bool isOff = upper == u"OFF";
    const QChar first = upper[0];
    if (!isOn && !isOff && first != u'+' && first != u'-' && first != u'.' && !IsDigit(first)) {
        error = CommonTexts::kNotAConstant.toString();
        return false;
    }
    if (isOn || isOff) {
        if (type != DT_BOOL) {
            error = CommonTexts::kTypeMismatch.toString();
            return false;
        }
        value = isOn ? 1 : 0;
        return true;
    }
    if (type == DT_BOOL) {
        error = CommonTexts::kTypeMismatch.toString();
        return false;
    }
    if (upper.startsWith(u"2#") || upper.startsWith(u"8#")) {
        error = CommonTexts::kBadValueText.toString();
        return false;
    }
    if (upper.startsWith(u"16#")) {
        quint32 hex = 0;
        if (!ParseHexConstant(upper, hex, error)) return false;
        if (hex > HexLimit(type)) {
            error = CommonTexts::kDataOverflow.toString();
            return false;
        }
        value = hex;
        format = DF_HEX;
        return true;
    }

    QStringView body(upper);
    if (body.startsWith(u'+') || body.startsWith(u'-')) body = body.mid(1);
    bool isReal = false;
    if (body.isEmpty() || !IsDecimalConstantBody(body, isReal)) {
        error = CommonTexts::kBadValueText.toString();
        return false;
    }
    if (isReal) {
        if (type != DT_REAL32) {
            error = CommonTexts::kTypeMismatch.toString();
            return false;
        }
        // Reading a real for REAL32 never reports an overflow.
        static_cast<void>(ParseDecimalForType(upper, DT_REAL32, value));
        return true;
    }
    if (ParseDecimalForType(upper, type, value)) {
        error = CommonTexts::kDataOverflow.toString();
        return false;
    }
    return true;
}

bool ParseDecimalForType(QStringView text, DataType type, quint32& value) {
    if (type == DT_STR2 || type == DT_STR4) {
        quint32 packed = 0;
        for (QChar c : text)
            packed = (packed << 8) | c.unicode();
        value = packed;
        return text.size() > (type == DT_STR2 ? 2 : 4);
    }
    if (type == DT_REAL32) {
        value = ValueTextDetail::FloatBits(ReadRealPrefix(text));
        return false;
    }
    Range range{};
    if (!IntegerRange(type, range)) return false;
    bool tooLong = false;
    const qint64 number = ReadInt64Prefix(text, &tooLong);
    if (tooLong || number < range.min || number > range.max) return true;
    value = static_cast<quint32>(number);
    return false;
}

bool ParseHexConstant(QStringView text, quint32& value, QString& error) {
    const QString upper = text.toString().toUpper();
    if (!upper.startsWith(u"16#")) {
        error = CommonTexts::kBadHexConstant.toString();
        return false;
    }
    const QStringView digits = QStringView(upper).mid(3);
    bool wellFormed = !digits.isEmpty() && !digits.contains(u"__") && !digits.startsWith(u'_') &&
                      !digits.endsWith(u'_');
    for (QChar c : digits)
        wellFormed = wellFormed && (IsUpperHexDigit(c) || c == u'_');
    if (!wellFormed) {
        error = CommonTexts::kBadHexConstant.toString();
        return false;
    }
    QString bare = digits.toString();
    bare.remove(u'_');
    if (bare.size() > 8) {
        error = CommonTexts::kHexConstantTooLong.toString();
        return false;
    }
    value = HexTextToUInt(bare, false);
    return true;
}

QString FormatConstantText(DataType type, quint32 value, DisplayFormat format,
                           bool keepLeadingZeros) {
    const int width = DataTypeBits(type);
    int bitsPerDigit = 0;
    int groupSize = 0;
    QString prefix;
    switch (format) {
        case DF_BINARY:
            bitsPerDigit = 1;
            groupSize = 4;
            prefix = QStringLiteral("2#");
            break;
        case DF_OCTAL:
            bitsPerDigit = 3;
            groupSize = 3;
            prefix = QStringLiteral("8#");
            break;
        case DF_HEX:
            bitsPerDigit = 4;
            groupSize = 4;
            prefix = QStringLiteral("16#");
            break;
        case DF_DECIMAL:
            break;
        default:
            return QString();
    }
    if (bitsPerDigit != 0) {
        QString digits = RadixDigits(value, width, bitsPerDigit);
        if (!keepLeadingZeros) TrimLeadingZeros(digits, bitsPerDigit);
        return prefix + ValueTextDetail::GroupDigitsFromRight(digits, groupSize);
    }

    switch (type) {
        case DT_INT8:
        case DT_INT16:
        case DT_INT32:
            return QString::number(static_cast<qint32>(value));
        case DT_UINT8:
        case DT_BYTE:
        case DT_UINT16:
        case DT_WORD:
        case DT_UINT32:
        case DT_DWORD:
            return QString::number(value);
        case DT_REAL32:
            return ValueTextDetail::RealText(value, false);
        case DT_BOOL:
            return value != 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
        case DT_STR2:
            return PackedCharacters(value, 2);
        case DT_STR4:
            return PackedCharacters(value, 4);
        default:
            return QString();
    }
}
