/*
 * Turns hexadecimal text into bytes and formats their Modbus check values as text. Nothing is kept
 * between calls, so a result depends on the argument alone.
 */
#include "verisum/VerisumCalc.h"

#include <QByteArray>

#include "common/ModbusChecks.h"
#include "verisum/VerisumTexts.h"

namespace VerisumCalc {

namespace {

bool IsUpperHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

// "0"-"9" count as their digit, anything else as its code minus 55, so that
// "A"-"F" count 10 to 15.
int DigitValue(QChar c) {
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : c.unicode() - 55;
}

// The padding keeps two digits for small values: 10 gives "0A".
QString HexByte(quint8 value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

std::optional<QChar> TypedCharacter(QChar typed) {
    const QChar upper = typed.toUpper();
    if (IsUpperHexDigit(upper)) return upper;
    return std::nullopt;
}

QString FilterInput(QStringView input) {
    QString kept;
    kept.reserve(input.size());
    for (const QChar c : input)
        if (IsUpperHexDigit(c)) kept.append(c);
    return kept;
}

GenerateOutcome Generate(QStringView input) {
    const QString text = input.trimmed().toString().toUpper();
    if (text.isEmpty()) return {VerisumTexts::kEmptyInput, {}, {}, {}};
    if (text.size() % 2 != 0) return {VerisumTexts::kOddLength, {}, {}, {}};
    if (text.size() > kMaxInputLength) return {VerisumTexts::kInputTooLong, {}, {}, {}};

    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    // The even length tested above guarantees a second digit for each pair. "A0" becomes 10 * 16 +
    // 0 = 160.
    for (qsizetype i = 0; i < text.size(); i += 2)
        bytes.append(char(quint8(DigitValue(text[i]) * 16 + DigitValue(text[i + 1]))));
    const quint16 crc = Crc16Modbus(bytes);
    // The values follow the member order of GenerateOutcome, CRC before LRC; both are strings, so
    // a swap would still compile. A CRC of 0x1234 is written "3412".
    return {{},
            text,
            HexByte(quint8(crc & 0xFF)) + HexByte(quint8(crc >> 8)),
            HexByte(ModbusLrc(bytes))};
}

}  // namespace VerisumCalc
