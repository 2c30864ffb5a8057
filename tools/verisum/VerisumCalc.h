#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The LRC and CRC-16 generator's work on its input text: the filters that
// keep the input to hexadecimal digits, and the check values of the bytes
// the digits stand for.
namespace VerisumCalc {

inline constexpr qsizetype kMaxInputLength = 256;  // 128 bytes

// A typed character as it enters the input: upper-cased when it is a
// hexadecimal digit, otherwise nothing.
std::optional<QChar> TypedCharacter(QChar typed);

// The input with every character removed that is not "0"-"9" or "A"-"F"
// (lower-case letters are removed, not converted).
QString FilterInput(QStringView input);

// The check values of the input, or the message that refuses it: empty, odd
// length, more than 256 characters, tested in that order.
struct GenerateOutcome {
    QStringView refusal;  // empty when the input was accepted
    QString input;        // trimmed and upper-cased
    QString crcText;      // low byte then high byte, "%02X%02X"
    QString lrcText;      // "%02X"
};
[[nodiscard]] GenerateOutcome Generate(QStringView input);

}  // namespace VerisumCalc
