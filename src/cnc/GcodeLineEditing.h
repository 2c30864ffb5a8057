#pragma once

#include <QStringList>
#include <vector>

#include "cnc/CncLine.h"
#include "cnc/CncTextPos.h"

// The text primitives of the G-code editor on a program's lines. Every line
// whose text changes loses its valid flag; new lines are default records
// holding their text. Positions come in text order, start before end.

// Puts two positions in text order.
void OrderPositions(CncTextPos* first, CncTextPos* second);

// True when the two positions have equal column and line.
bool SamePlace(const CncTextPos& a, const CncTextPos& b);

// Removes the text between two positions.
void DeleteRange(std::vector<CncLine>& lines, const CncTextPos& start, const CncTextPos& end);

// Appends the text between two positions to `pieces`, one piece per line,
// and removes it when `remove` is set.
void ExtractSelection(std::vector<CncLine>& lines, const CncTextPos& start, const CncTextPos& end,
                      QStringList* pieces, bool remove);

// Inserts pieces at a position; nothing when there are none or the line does
// not exist.
void InsertLines(std::vector<CncLine>& lines, const CncTextPos& position,
                 const QStringList& pieces);

struct GcodeLongestLine {
    int length = 0;
    int line = 0;
    friend bool operator==(const GcodeLongestLine&, const GcodeLongestLine&) = default;
};

// The first longest line; (0, 0) for no lines.
GcodeLongestLine FindLongestLine(const std::vector<CncLine>& lines);

// Keeps the longest line after the text between start and end was removed
// (inserted false) or inserted (inserted true); rescans only when the
// longest line itself was touched.
GcodeLongestLine UpdateLongestLine(const std::vector<CncLine>& lines, const CncTextPos& start,
                                   const CncTextPos& end, GcodeLongestLine current, bool inserted);
