#pragma once

#include <QString>
#include <vector>

#include "cnc/CncExtents.h"
#include "cnc/CncLine.h"

class GCodeDefinitions;

// Error records of the parser: 0x10000 | (letter << 8) | kind.
namespace GCodeError {
inline constexpr quint32 Make(char letter, quint32 kind) {
    return 0x10000u | (static_cast<quint32>(static_cast<unsigned char>(letter)) << 8) | kind;
}
inline constexpr quint32 kMissingRequired = 0x01;
inline constexpr quint32 kUnknownLetter = 0x02;
inline constexpr quint32 kRepeated = 0x03;
inline constexpr quint32 kNoValue = 0x06;
inline constexpr quint32 kMalformed = 0x08;
inline constexpr quint32 kBadSymbol = 0x0A;
inline constexpr quint32 kSymbolNotAllowed = 0x0C;
inline constexpr quint32 kRealTooLarge = 0x0E;
inline constexpr quint32 kOutOfRange = 0x10;
inline constexpr quint32 kNotStartingWithN = 0x14E01;
inline constexpr quint32 kSecondN = 0x14E03;
inline constexpr quint32 kSecondG = 0x14703;
inline constexpr quint32 kWordBeforeG = 0x14704;
inline constexpr quint32 kNoDefinition = 0x14709;
}  // namespace GCodeError

// Parses the record's source text into its words, normalised text and modal
// state, and applies its motion to the extents. The record comes in as the
// modal state after the previous valid line with its start position set. On
// false the record and text are partly written and must be discarded.
[[nodiscard]] bool ParseGCodeLine(CncLine& line, QString& normalisedText,
                                  std::vector<quint32>& errors, CncExtents& extents,
                                  const GCodeDefinitions& definitions);

// Whether a symbol (the text between the two '$') may stand as the value of
// a word with the specification.
[[nodiscard]] bool CheckGCodeSymbol(QString& symbol, char letter, quint32 spec);

// Removes blanks and tabs at both ends.
void TrimBlanks(QString& text);
