/*
 * Checks the text edits behind the CNC editor on plain vectors of lines, with no window or store:
 * copying or cutting a range, inserting pieces, ordering two positions and tracking the longest
 * line. A position is {column, pixel x, line}, and a range stops before its second position. Edits
 * change the vector in place, so later expectations in a test build on the earlier calls.
 */
#include <gtest/gtest.h>

#include "cnc/GcodeLineEditing.h"

namespace {

std::vector<CncLine> Lines(const QStringList& text) {
    std::vector<CncLine> lines;
    for (const QString& source : text) {
        CncLine line;
        // Starts as valid, so a line that an edit resets to 0 stands out from one it left alone.
        line.valid = 1;
        line.sourceText = source;
        lines.push_back(line);
    }
    return lines;
}

QStringList Text(const std::vector<CncLine>& lines) {
    QStringList text;
    for (const CncLine& line : lines)
        text.append(line.sourceText);
    return text;
}

TEST(GcodeLineEditing, ExtractAndDeleteAcrossLines) {
    auto lines = Lines({"N10 G1 X5", "N20 G1 Y7", "N30 G0 Z1", "N40"});
    QStringList pieces;
    ExtractSelection(lines, {2, 0, 0}, {3, 0, 2}, &pieces, false);
    EXPECT_EQ(pieces, (QStringList{"0 G1 X5", "N20 G1 Y7", "N30"}));
    EXPECT_EQ(lines.size(), 4u);
    pieces.clear();
    ExtractSelection(lines, {2, 0, 0}, {3, 0, 2}, &pieces, true);
    EXPECT_EQ(Text(lines), (QStringList{"N1 G0 Z1", "N40"}));
    EXPECT_EQ(lines[0].valid, 0);
    EXPECT_EQ(lines[1].valid, 1);
    DeleteRange(lines, {3, 0, 0}, {6, 0, 0});
    EXPECT_EQ(Text(lines), (QStringList{"N1 Z1", "N40"}));
    DeleteRange(lines, {1, 0, 1}, {1, 0, 1});  // empty range: nothing
    EXPECT_EQ(Text(lines), (QStringList{"N1 Z1", "N40"}));
}

TEST(GcodeLineEditing, InsertLinesKeepsTheRestOfTheLineBehindTheLastPiece) {
    auto lines = Lines({"AB", "CD"});
    InsertLines(lines, {1, 0, 0}, {"x", "y", "z"});
    EXPECT_EQ(Text(lines), (QStringList{"Ax", "y", "zB", "CD"}));
    EXPECT_EQ(lines[1].valid, 0);  // new lines wait for the interpreter
    // Column 2 is the end of "CD", so the single piece is appended and no line is added.
    InsertLines(lines, {2, 0, 3}, {"Q"});
    EXPECT_EQ(Text(lines)[3], "CDQ");
    InsertLines(lines, {0, 0, 9}, {"never"});  // no such line
    EXPECT_EQ(lines.size(), 4u);
}

TEST(GcodeLineEditing, OrderPositionsSwapsWholeOrOnlyColumns) {
    CncTextPos a{5, 50, 2};
    CncTextPos b{1, 10, 1};
    OrderPositions(&a, &b);
    EXPECT_EQ(a, (CncTextPos{1, 10, 1}));
    EXPECT_EQ(b, (CncTextPos{5, 50, 2}));
    // On one line the column decides the order, and the pixel value travels with it.
    CncTextPos c{7, 70, 3};
    CncTextPos d{2, 20, 3};
    OrderPositions(&c, &d);
    EXPECT_EQ(c, (CncTextPos{2, 20, 3}));
    EXPECT_EQ(d, (CncTextPos{7, 70, 3}));
}

TEST(GcodeLineEditing, LongestLineIsKeptWithoutRescanningUntouchedLines) {
    auto lines = Lines({"ab", "abcdef", "abc", "abcdef"});
    // The result is {length, index}; of two lines with six characters the first is reported.
    EXPECT_EQ(FindLongestLine(lines), (GcodeLongestLine{6, 1}));
    EXPECT_EQ(FindLongestLine({}), (GcodeLongestLine{0, 0}));
    // Joining line 1 onto line 0 touches the longest line: rescanned.
    DeleteRange(lines, {2, 0, 0}, {0, 0, 1});
    EXPECT_EQ(UpdateLongestLine(lines, {2, 0, 0}, {0, 0, 1}, {6, 1}, false),
              (GcodeLongestLine{8, 0}));
    // A removal above the longest line moves its index up.
    auto other = Lines({"a", "b", "c", "abcdefgh"});
    DeleteRange(other, {1, 0, 0}, {0, 0, 2});
    EXPECT_EQ(UpdateLongestLine(other, {1, 0, 0}, {0, 0, 2}, {8, 3}, false),
              (GcodeLongestLine{8, 1}));
    // Insertions: a longer line inside one line wins; lines inserted above move it down.
    auto third = Lines({"abc", "abcd"});
    third[0].sourceText = "abcdefg";
    EXPECT_EQ(UpdateLongestLine(third, {3, 0, 0}, {7, 0, 0}, {4, 1}, true),
              (GcodeLongestLine{7, 0}));
    auto fourth = Lines({"x", "abcd"});
    // Three pieces add two lines before "x", so "abcd" goes from index 1 to 3.
    InsertLines(fourth, {0, 0, 0}, {"", "yy", ""});
    EXPECT_EQ(UpdateLongestLine(fourth, {0, 0, 0}, {0, 0, 2}, {4, 1}, true),
              (GcodeLongestLine{4, 3}));
}

}  // namespace
