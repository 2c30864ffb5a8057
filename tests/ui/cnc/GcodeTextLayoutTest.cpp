#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "cnc/GcodeColouring.h"
#include "cnc/GcodeTextLayout.h"

namespace {

// Ten pixels per character, so the edges are easy to name.
GcodePrefixWidth FixedWidth() {
    return [](int n) { return n * 10; };
}

TEST(GcodeHitTest, PicksTheNearerEdgeAndTheLeftOneAtHalfway) {
    const int left = 120;  // gutter and marker strip
    struct Case {
        int x;
        int column;
        int pixel;
    } cases[] = {
        {0, 0, 0},     // left of the text
        {120, 0, 0},   // on the first edge
        {124, 0, 0},   // nearer the left edge
        {125, 0, 0},   // halfway: the left edge
        {126, 1, 10},  // past halfway
        {149, 3, 30},  // nearer the right edge of character 2
        {169, 5, 50},  // just inside the end
        {170, 5, 50},  // on the end
        {900, 5, 50},  // far beyond the end
    };
    for (const Case& c : cases) {
        const GcodeColumnHit hit = GcodeHitTestColumn(5, c.x, left, FixedWidth());
        EXPECT_EQ(hit.column, c.column) << "x " << c.x;
        EXPECT_EQ(hit.x, c.pixel) << "x " << c.x;
    }
    const GcodeColumnHit empty = GcodeHitTestColumn(0, 500, left, FixedWidth());
    EXPECT_EQ(empty.column, 0);
    EXPECT_EQ(empty.x, 0);
}

TEST(GcodeHitTest, MeasuresPrefixesWithTheRealFont) {
    // Proportional widths: the hit test must use prefix widths, not a fixed pitch.
    QFont font("courier new");
    font.setPixelSize(17);
    const QFontMetrics metrics(font);
    const QString line = "G01 X10.5 Y-3";
    const auto prefix = [&](int n) { return metrics.horizontalAdvance(line.left(n)); };
    for (int column = 0; column <= line.size(); ++column) {
        const int edge = 50 + prefix(column);
        const GcodeColumnHit hit = GcodeHitTestColumn(int(line.size()), edge, 50, prefix);
        EXPECT_EQ(hit.column, column);
        EXPECT_EQ(hit.x, prefix(column));
    }
}

TEST(GcodeSelectWord, StopsAtSpacesAndTabsOnly) {
    const QString line = "N10 G01\tX-10.5(abc) Y3";
    struct Case {
        int column;
        int first;
        int last;
    } cases[] = {
        {0, 0, 3},     // start of the line
        {5, 4, 7},     // inside G01
        {9, 8, 19},    // X-10.5(abc): punctuation does not end a word
        {3, 0, 3},     // on the space after a word: the word before it
        {23, 20, 22},  // at the end of the line
    };
    for (const Case& c : cases) {
        const GcodeWordSpan span = GcodeSelectWord(line, c.column);
        EXPECT_EQ(span.first, c.first) << "column " << c.column;
        EXPECT_EQ(span.last, c.last) << "column " << c.column;
    }
    const GcodeWordSpan blankless = GcodeSelectWord(u"G1X5", 2);
    EXPECT_EQ(blankless.first, 0);
    EXPECT_EQ(blankless.last, 4);
}

TEST(GcodeDropPosition, CountsTheDropInTheTextAfterTheRemoval) {
    // One word moved later on its own line: "AB CD EF", "CD" (3..5) dropped at 8.
    EXPECT_EQ(GcodeCorrectDropPosition({0, 8}, {0, 3}, {0, 5}, 1, 2), (GcodeLineColumn{0, 6}));
    // Dropped exactly at its own end: lands back at its start.
    EXPECT_EQ(GcodeCorrectDropPosition({0, 5}, {0, 3}, {0, 5}, 1, 2), (GcodeLineColumn{0, 3}));
    // Dropped at its own start: unchanged.
    EXPECT_EQ(GcodeCorrectDropPosition({0, 3}, {0, 3}, {0, 5}, 1, 2), (GcodeLineColumn{0, 3}));
    // A two-line selection (line 2 column 4 to line 3 column 2) dropped on line 6
    // lands on line 5, which moved up by one.
    EXPECT_EQ(GcodeCorrectDropPosition({6, 1}, {2, 4}, {3, 2}, 2, 2), (GcodeLineColumn{5, 1}));
    // Dropped later on the selection's end line: joined onto the start line.
    EXPECT_EQ(GcodeCorrectDropPosition({3, 6}, {2, 4}, {3, 2}, 2, 2), (GcodeLineColumn{2, 8}));
    // Before the selection: unchanged.
    EXPECT_EQ(GcodeCorrectDropPosition({1, 7}, {2, 4}, {3, 2}, 2, 2), (GcodeLineColumn{1, 7}));
}

TEST(GcodeDropPosition, InsideMeansStrictlyBetweenTheEnds) {
    const GcodeLineColumn start{1, 2};
    const GcodeLineColumn end{3, 4};
    EXPECT_FALSE(GcodeIsInsideSelection(start, start, end));
    EXPECT_FALSE(GcodeIsInsideSelection(end, start, end));
    EXPECT_TRUE(GcodeIsInsideSelection({1, 3}, start, end));
    EXPECT_TRUE(GcodeIsInsideSelection({2, 0}, start, end));
    EXPECT_TRUE(GcodeIsInsideSelection({3, 3}, start, end));
    EXPECT_FALSE(GcodeIsInsideSelection({3, 5}, start, end));
    EXPECT_FALSE(GcodeIsInsideSelection({0, 9}, start, end));
}

TEST(GcodeClipboardText, JoinsPiecesWithCrLfAndNoneAtTheEnd) {
    EXPECT_EQ(GcodeJoinClipboardPieces({"X1", "G01", "N1"}), QString("X1\r\nG01\r\nN1"));
    EXPECT_EQ(GcodeJoinClipboardPieces({"only"}), QString("only"));
    EXPECT_EQ(GcodeJoinClipboardPieces({"", ""}), QString("\r\n"));
    EXPECT_EQ(GcodeJoinClipboardPieces({}), QString());
}

TEST(GcodeClipboardText, SplitsAtCrLfAndDropsLoneBreaks) {
    struct Case {
        QString text;
        QStringList pieces;
    } cases[] = {
        {"A\r\nB", {"A", "B"}},
        {"A\r\nB\r\n", {"A", "B", ""}},
        {"A\nB\nC", {"ABC"}},  // lone LF dropped
        {"A\rB", {"AB"}},      // lone CR dropped
        {"A\r\r\nB", {"A", "B"}},
        {QString("AB") + QChar(0) + "CD", {"AB"}},  // the first NUL ends the text
        {"", {}},
        {QString(QChar(0)) + "X", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GcodeSplitClipboardText(c.text), c.pieces) << c.text.toStdString();
    }
    // Round trip of a multi-line selection.
    const QStringList pieces{"rest of line 0", "line 1", "lin"};
    EXPECT_EQ(GcodeSplitClipboardText(GcodeJoinClipboardPieces(pieces)), pieces);
}

TEST(GcodeTyping, KeepsControlCharactersOutOfLines) {
    EXPECT_TRUE(GcodeIsInsertableChar(u'G'));
    EXPECT_TRUE(GcodeIsInsertableChar(u' '));
    EXPECT_TRUE(GcodeIsInsertableChar(QChar(0x4E2D)));
    for (char16_t c : {char16_t(0), char16_t(1), char16_t(8), char16_t(9), char16_t(10),
                       char16_t(13), char16_t(27), char16_t(0x7F), char16_t(0x85)}) {
        EXPECT_FALSE(GcodeIsInsertableChar(QChar(c))) << int(c);
    }
}

using K = GcodeSegmentKind;

TEST(GcodeColouring, CutsLinesIntoClassSegments) {
    struct Case {
        QString line;
        std::vector<GcodeSegment> segments;
    } cases[] = {
        {"G01 X10.5 (move)",
         {{0, 1, K::Letters},
          {1, 3, K::Other},
          {4, 1, K::Letters},
          {5, 5, K::Other},
          {10, 1, K::Comment},
          {11, 5, K::Comment}}},
        {"G1 (open",
         {{0, 1, K::Letters}, {1, 2, K::Other}, {3, 1, K::Comment}, {4, 4, K::Comment}}},
        {"X5 % Y7 (c)", {{0, 1, K::Letters}, {1, 2, K::Other}, {3, 8, K::Comment}}},
        {"(a % b)", {{0, 1, K::Comment}, {1, 6, K::Comment}}},
        {"M$ab(c)d$X",
         {{0, 1, K::Letters},
          {1, 1, K::Dollar},
          {2, 2, K::Dollar},
          {4, 1, K::Comment},
          {5, 2, K::Comment},
          {7, 2, K::Dollar},
          {9, 1, K::Letters}}},
        {"$abc", {{0, 1, K::Dollar}, {1, 3, K::Dollar}}},
        {"gx1", {{0, 2, K::Letters}, {2, 1, K::Other}}},
        {"12345", {{0, 5, K::Other}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GcodeColourSegments(c.line), c.segments) << c.line.toStdString();
    }
}

TEST(GcodeColouring, SegmentsCoverTheLineWithoutGaps) {
    for (const QString line : {"N10 G02 X5 Y5 I2.5 J0 $D100$ (arc) % end", "((()))$$$", "%"}) {
        int next = 0;
        for (const GcodeSegment& s : GcodeColourSegments(line)) {
            EXPECT_EQ(s.start, next);
            EXPECT_GT(s.length, 0);
            next = s.start + s.length;
        }
        EXPECT_EQ(next, line.size()) << line.toStdString();
    }
}

}  // namespace
