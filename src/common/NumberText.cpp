#include "common/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Value of a hexadecimal digit of either case, -1 for any other character.
int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

bool HasHexPrefix(QStringView text) {
    return text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
}

}  // namespace

quint32 ParseNumberText(QStringView text) {
    if (IsDecimalText(text)) return DecimalTextToUInt(text);
    if (IsHexText(text, true)) return HexTextToUInt(text, true);
    return 0;
}

quint32 DecimalTextToUInt(QStringView text) {
    quint32 value = 0;
    for (QChar c : text)
        value = value * 10u + static_cast<quint32>(c.unicode() - u'0');
    return value;
}

quint32 HexTextToUInt(QStringView text, bool hasPrefix) {
    if (hasPrefix) text = text.mid(qMin<qsizetype>(2, text.size()));
    quint32 value = 0;
    for (QChar c : text) {
        const int digit = HexDigitValue(c);
        value = value * 16u + static_cast<quint32>(digit < 0 ? 0 : digit);
    }
    return value;
}

bool IsDecimalText(QStringView text) {
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

bool IsHexText(QStringView text, bool prefixRequired) {
    if (prefixRequired) {
        if (text.size() < 3 || !HasHexPrefix(text)) return false;
        text = text.mid(2);
    }
    for (QChar c : text) {
        if (HexDigitValue(c) < 0) return false;
    }
    return true;
}

qint64 ReadInt64Prefix(QStringView text, bool* overflow) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

    // The magnitude is gathered unsigned so that the most negative value fits.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    bool tooLarge = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const quint64 digit = text[i].unicode() - u'0';
        if (tooLarge || magnitude > (limit - digit) / 10) {
            tooLarge = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (overflow) *overflow = tooLarge;
    if (tooLarge) magnitude = limit;
    if (!negative) return static_cast<qint64>(magnitude);
    return magnitude == limit ? std::numeric_limits<qint64>::min()
                              : -static_cast<qint64>(magnitude);
}

double ReadRealPrefix(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

    std::string number;
    // Decimal exponent of the first significant digit, to tell an overflow
    // from an underflow when the value does not fit a double.
    long long magnitude = 0;
    bool seenSignificant = false;
    qsizetype mantissaDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) {
        number += char(text[i].unicode());
        if (seenSignificant || text[i] != u'0') {
            seenSignificant = true;
            ++magnitude;
        }
    }
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) {
            number += char(text[i].unicode());
            if (!seenSignificant) {
                if (text[i] != u'0') {
                    seenSignificant = true;
                } else {
                    --magnitude;
                }
            }
        }
    }
    if (mantissaDigits == 0) return 0.0;
    if (!seenSignificant) return negative ? -0.0 : 0.0;

    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            negativeExponent = text[j++] == u'-';
        if (j < text.size() && IsDigit(text[j])) {
            long long exponent = 0;
            std::string exponentText;
            for (; j < text.size() && IsDigit(text[j]); ++j) {
                exponentText += char(text[j].unicode());
                if (exponent < 1000000) exponent = exponent * 10 + (text[j].unicode() - u'0');
            }
            number += negativeExponent ? "e-" : "e";
            number += exponentText;
            magnitude += negativeExponent ? -exponent : exponent;
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}
