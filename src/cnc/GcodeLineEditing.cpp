/*
 * Cuts text out of a program's line records, inserts pieces into them and keeps track of the
 * longest line. DeleteRange and ExtractSelection share one path, the former dropping the pieces.
 * Columns are clamped to the line's text, while a line number outside the program leaves the lines
 * unchanged. UpdateLongestLine reads the lines as they stand after the edit, so it has to run once
 * the text has been changed.
 */
#include "cnc/GcodeLineEditing.h"

#include <algorithm>
#include <utility>

namespace {

CncLine NewLine(const QString& text) {
    CncLine line;
    line.sourceText = text;
    return line;
}

bool InRange(const std::vector<CncLine>& lines, int line) {
    return line >= 0 && line < int(lines.size());
}

int Length(const std::vector<CncLine>& lines, int line) {
    return int(lines[size_t(line)].sourceText.size());
}

}  // namespace

void OrderPositions(CncTextPos* first, CncTextPos* second) {
    if (first->line > second->line) {
        std::swap(*first, *second);
    } else if (first->line == second->line && first->column > second->column) {
        // The lines are equal here, so only the column and x need to change places.
        std::swap(first->column, second->column);
        std::swap(first->x, second->x);
    }
}

bool SamePlace(const CncTextPos& a, const CncTextPos& b) {
    return a.column == b.column && a.line == b.line;
}

void DeleteRange(std::vector<CncLine>& lines, const CncTextPos& start, const CncTextPos& end) {
    QStringList ignored;
    ExtractSelection(lines, start, end, &ignored, true);
}

void ExtractSelection(std::vector<CncLine>& lines, const CncTextPos& start, const CncTextPos& end,
                      QStringList* pieces, bool remove) {
    if (SamePlace(start, end)) return;
    if (!InRange(lines, start.line) || !InRange(lines, end.line) || end.line < start.line) return;
    CncLine& first = lines[size_t(start.line)];
    const int startColumn = std::clamp(start.column, 0, int(first.sourceText.size()));
    if (start.line == end.line) {
        // Using startColumn as the lower bound keeps the length from going negative: an end before
        // the start gives an empty piece.
        const int endColumn = std::clamp(end.column, startColumn, int(first.sourceText.size()));
        pieces->append(first.sourceText.mid(startColumn, endColumn - startColumn));
        if (remove) {
            first.sourceText.remove(startColumn, endColumn - startColumn);
            first.valid = 0;
        }
        return;
    }
    const CncLine& last = lines[size_t(end.line)];
    const int endColumn = std::clamp(end.column, 0, int(last.sourceText.size()));
    pieces->append(first.sourceText.mid(startColumn));
    for (int i = start.line + 1; i < end.line; ++i)
        pieces->append(lines[size_t(i)].sourceText);
    pieces->append(last.sourceText.left(endColumn));
    if (remove) {
        first.sourceText = first.sourceText.left(startColumn) + last.sourceText.mid(endColumn);
        first.valid = 0;
        lines.erase(lines.begin() + start.line + 1, lines.begin() + end.line + 1);
    }
}

void InsertLines(std::vector<CncLine>& lines, const CncTextPos& position,
                 const QStringList& pieces) {
    if (pieces.isEmpty() || !InRange(lines, position.line)) return;
    CncLine& line = lines[size_t(position.line)];
    const int column = std::clamp(position.column, 0, int(line.sourceText.size()));
    line.valid = 0;
    if (pieces.size() == 1) {
        line.sourceText.insert(column, pieces.front());
        return;
    }
    // The tail is saved before the line is overwritten and goes behind the last piece. Inserting
    // "A" and "B" at column 2 of "G1X5" gives "G1A" and "BX5".
    const QString kept = line.sourceText.mid(column);
    line.sourceText = line.sourceText.left(column) + pieces.front();
    std::vector<CncLine> added;
    added.reserve(size_t(pieces.size() - 1));
    for (qsizetype i = 1; i < pieces.size(); ++i)
        added.push_back(NewLine(pieces[i]));
    added.back().sourceText += kept;
    lines.insert(lines.begin() + position.line + 1, added.begin(), added.end());
}

GcodeLongestLine FindLongestLine(const std::vector<CncLine>& lines) {
    GcodeLongestLine longest;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int length = int(lines[i].sourceText.size());
        // The strict comparison keeps the earliest of several equally long lines.
        if (length > longest.length) longest = {length, int(i)};
    }
    return longest;
}

GcodeLongestLine UpdateLongestLine(const std::vector<CncLine>& lines, const CncTextPos& start,
                                   const CncTextPos& end, GcodeLongestLine current, bool inserted) {
    GcodeLongestLine result = current;
    if (!InRange(lines, start.line)) return FindLongestLine(lines);
    if (!inserted) {
        // The longest line lost text or was removed, so any other line may now be the longest.
        if (start.line <= result.line && result.line <= end.line) return FindLongestLine(lines);
        if (result.line > end.line) result.line -= end.line - start.line;
        const int length = Length(lines, start.line);
        if (length > result.length) result = {length, start.line};
        return result;
    }
    if (start.line == end.line) {
        const int length = Length(lines, start.line);
        // An insertion within one line can only lengthen it, so the longest line stays the longest
        // and just needs its new length.
        if (start.line == result.line) {
            result.length = length;
        } else if (length > result.length) {
            result = {length, start.line};
        }
        return result;
    }
    // A multi-line insertion splits its start line, which may leave the old longest line shorter
    // than another one.
    if (start.line == result.line) return FindLongestLine(lines);
    if (start.line < result.line) result.line += end.line - start.line;
    for (int i = start.line; i <= end.line && InRange(lines, i); ++i) {
        const int length = Length(lines, i);
        if (length > result.length) result = {length, i};
    }
    return result;
}
