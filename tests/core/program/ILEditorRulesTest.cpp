/*
 * Pins down the editing rules of the instruction-list editor: find and replace, bookmarks, and the
 * actions behind typing, pasting, dragging and zooming. Each test builds a CILData from a few
 * lines, places caret and anchor, calls one action and compares text, selection or undo history.
 * Caret and anchor are separate: moving the caret alone leaves a selection reaching back to the
 * anchor, so tests that need none set both. Positions are line and column, both counted from 0.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "TestSupport.h"
#include "program/CILData.h"
#include "program/ILBookmarks.h"
#include "program/ILEditActions.h"
#include "program/ILTextSearch.h"

namespace {

// Inserting the lines moves the caret, so caret and anchor are put back to the start and each test
// begins there without a selection.
CILData Program(const QStringList& lines) {
    CILData il;
    il.InitEmpty();
    il.InsertTextAtCaret(lines);
    il.SetCaret({0, 0});
    il.SetAnchor({0, 0});
    return il;
}

QStringList Lines(const CILData& il) {
    QStringList texts;
    il.GetCurrentLines().lines.ForEach([&](const ILLine& line) { texts.append(line.text); });
    return texts;
}

// Only the fields set here matter to these tests; whether a step replaces as well as finds is a
// separate argument of FindReplaceStep.
FindReplaceRequest Request(const QString& find, const QString& replace, bool matchCase,
                           bool wholeWord, bool down) {
    FindReplaceRequest r;
    r.findText = find;
    r.replaceText = replace;
    r.matchCase = matchCase;
    r.wholeWord = wholeWord;
    r.down = down;
    return r;
}

}  // namespace

// ------------------------------------------------------------------ find

TEST(ILTextSearch, FindStepTable) {
    // Columns count a TAB as one character, so X1 starts at 3 in the first line and the X1 inside
    // the comment of the fourth line at 10.
    const QStringList text = {"LD\tX1", "AND\tX10", "OR\tAX1", "OUT\tx1\t// X1 again", "ld x1"};
    const struct {
        QString find;
        bool matchCase;
        bool wholeWord;
        bool down;
        // Caret and anchor both start here, so a down search looks from this point on and an up
        // search before it. A hit starting exactly here is not found going up, as the case from
        // {3, 10} shows.
        ILPosition from;
        ILPosition hitStart;  // {-1,-1}: nothing found
    } cases[] = {
        {"X1", true, false, true, {0, 5}, {1, 4}},    // X10 counts without whole word
        {"X1", true, true, true, {0, 5}, {3, 10}},    // not X10, AX1 or x1
        {"X1", false, true, true, {0, 5}, {3, 4}},    // x1 before a TAB
        {"X1", true, true, true, {3, 12}, {-1, -1}},  // nothing below
        {"X1", false, true, true, {3, 12}, {4, 3}},   // ld x1 at the end of the line
        {"X1", true, true, false, {3, 10}, {0, 3}},   // up skips X10 and AX1
        {"X1", false, true, false, {3, 10}, {3, 4}},  // up finds x1 on the same line
        {"x1", true, false, false, {2, 0}, {-1, -1}},
        {"X1", true, false, false, {2, 6}, {2, 4}},  // AX1 without whole word
    };
    for (const auto& c : cases) {
        CILData il = Program(text);
        il.SetAnchor(c.from);
        il.SetCaret(c.from);
        const bool found =
            FindReplaceStep(il, Request(c.find, "", c.matchCase, c.wholeWord, c.down), false);
        SCOPED_TRACE(c.find.toStdString() + " from " + std::to_string(c.from.line) + ":" +
                     std::to_string(c.from.column));
        if (c.hitStart.line < 0) {
            EXPECT_FALSE(found);
            // The selection stays as it was.
            EXPECT_EQ(il.GetAnchor(), c.from);
            EXPECT_EQ(il.GetCaret(), c.from);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(il.GetAnchor(), c.hitStart);
        // A hit is left selected with the anchor at its start and the caret behind it; the 2 is
        // the length of X1 and x1, the only texts searched for.
        EXPECT_EQ(il.GetCaret(), (ILPosition{c.hitStart.line, c.hitStart.column + 2}));
    }
}

TEST(ILTextSearch, RepeatedStepsWalkEveryHitInBothDirections) {
    CILData il = Program({"X1 X1", "X1"});
    const auto down = Request("X1", "", true, false, true);
    QList<ILPosition> hits;
    // Each step goes on from the selection left by the step before. The search does not wrap, so
    // the loop ends after the last hit.
    while (FindReplaceStep(il, down, false))
        hits.append(il.GetAnchor());
    EXPECT_EQ(hits, (QList<ILPosition>{{0, 0}, {0, 3}, {1, 0}}));
    hits.clear();
    const auto up = Request("X1", "", true, false, false);
    // The failed step down left the hit at {1, 0} selected. Going up starts before that selection,
    // so this hit is not reported again and the first one is {0, 3}.
    while (FindReplaceStep(il, up, false))
        hits.append(il.GetAnchor());
    EXPECT_EQ(hits, (QList<ILPosition>{{0, 3}, {0, 0}}));
}

TEST(ILTextSearch, ReplaceAllTable) {
    const struct {
        QString find;
        QString replace;
        bool matchCase;
        bool wholeWord;
        bool down;
        int count;
        QStringList result;
    } cases[] = {
        {"X1", "Y2", true, false, true, 4, {"LD\tY2", "AND\tY20", "OUT\tY2\tY2"}},
        // The mended rule: up finds every match too.
        {"X1", "Y2", true, false, false, 4, {"LD\tY2", "AND\tY20", "OUT\tY2\tY2"}},
        {"X1", "Y2", true, true, false, 3, {"LD\tY2", "AND\tX10", "OUT\tY2\tY2"}},
        {"x1", "Y2", true, false, true, 0, {"LD\tX1", "AND\tX10", "OUT\tX1\tX1"}},
        {"x1", "Y2", false, true, true, 3, {"LD\tY2", "AND\tX10", "OUT\tY2\tY2"}},
        // A replacement holding the find text ends.
        {"X1", "X1X1", true, false, true, 4, {"LD\tX1X1", "AND\tX1X10", "OUT\tX1X1\tX1X1"}},
        {"X1", "", true, false, false, 4, {"LD\t", "AND\t0", "OUT\t\t"}},
    };
    for (const auto& c : cases) {
        CILData il = Program({"LD\tX1", "AND\tX10", "OUT\tX1\tX1"});
        // This is the end of the text. The down cases still replace all matches, so ReplaceAll
        // does not depend on where the caret stands.
        il.SetCaret({2, 9});
        il.SetAnchor({2, 9});
        SCOPED_TRACE(c.find.toStdString() + "->" + c.replace.toStdString());
        EXPECT_EQ(ReplaceAll(il, Request(c.find, c.replace, c.matchCase, c.wholeWord, c.down)),
                  c.count);
        EXPECT_EQ(Lines(il), c.result);
        // Each replacement is one undo step.
        for (int i = 0; i < c.count; ++i)
            il.Undo();
        EXPECT_EQ(Lines(il), (QStringList{"LD\tX1", "AND\tX10", "OUT\tX1\tX1"}));
    }
}

TEST(ILTextSearch, ReplaceStepUpLeavesTheCaretBeforeTheReplacement) {
    CILData il = Program({"A B A"});
    il.SetCaret({0, 5});
    il.SetAnchor({0, 5});
    const auto up = Request("A", "CC", true, false, false);
    // One call finds and replaces: the A at column 4 becomes CC in columns 4 and 5.
    ASSERT_TRUE(FindReplaceStep(il, up, true));
    EXPECT_EQ(Lines(il), QStringList{"A B CC"});
    EXPECT_EQ(il.GetCaret(), (ILPosition{0, 4}));
    EXPECT_EQ(il.GetAnchor(), (ILPosition{0, 6}));
    // The caret stands before the new text, so the next step up goes on to the A at column 0 and
    // does not meet its own replacement.
    ASSERT_TRUE(FindReplaceStep(il, up, true));
    EXPECT_EQ(Lines(il), QStringList{"CC B CC"});
    EXPECT_FALSE(FindReplaceStep(il, up, true));
}

TEST(ILTextSearch, FindTextFromSelection) {
    CILData il = Program({"LD\tX1", "OUT\tY0"});
    // Without a selection there is no text to offer.
    EXPECT_EQ(FindTextFromSelection(il), QString());
    il.SetAnchor({0, 3});
    il.SetCaret({0, 5});
    EXPECT_EQ(FindTextFromSelection(il), QString("X1"));
    il.SetCaret({1, 2});
    // The selection now runs from {0, 3} to {1, 2}, but only its part on the first line is taken.
    EXPECT_EQ(FindTextFromSelection(il), QString("X1"));
    il.SetAnchor({1, 2});
    il.SetCaret({0, 1});
    // The selection is made backwards here, and the text still starts at its earlier end, {0, 1}.
    EXPECT_EQ(FindTextFromSelection(il), QString("D\tX1"));
}

// ------------------------------------------------------------------ bookmarks

TEST(ILBookmarks, NextAndPreviousWrap) {
    CILData il = Program({"a", "b", "c", "d", "e"});
    int count = 0;
    il.SetCaret({1, 0});
    // Toggle takes the current number of bookmarks and returns the new one, so the caller has to
    // carry the count along.
    count = ILBookmarks::Toggle(il, count);
    il.SetCaret({3, 0});
    count = ILBookmarks::Toggle(il, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ILBookmarks::Count(il), 2);
    // Next and Previous move the caret to the bookmarked line and return its index, so each call
    // starts from where the one before ended.
    EXPECT_EQ(ILBookmarks::Next(il), 1);  // wraps from the last bookmarked line
    EXPECT_EQ(il.GetCaret(), (ILPosition{1, 0}));
    EXPECT_EQ(ILBookmarks::Next(il), 3);
    EXPECT_EQ(ILBookmarks::Previous(il), 1);
    EXPECT_EQ(ILBookmarks::Previous(il), 3);  // wraps from the first
    il.SetCaret({0, 0});
    EXPECT_EQ(ILBookmarks::Previous(il), 3);
    // A single bookmark on the caret's line: both stay there.
    il.SetCaret({1, 0});
    count = ILBookmarks::Toggle(il, count);
    EXPECT_EQ(count, 1);
    il.SetCaret({3, 2});
    EXPECT_EQ(ILBookmarks::Next(il), 3);
    EXPECT_EQ(ILBookmarks::Previous(il), 3);
    ILBookmarks::RemoveAll(il);
    EXPECT_EQ(ILBookmarks::Count(il), 0);
    // With no bookmarks there is nowhere to go, which is reported as -1.
    EXPECT_EQ(ILBookmarks::Next(il), -1);
}

TEST(ILBookmarks, ChangesMarkTheProjectModifiedWithoutAnUndoStep) {
    CILData il = Program({"a", "b"});
    int modified = 0;
    il.SetModifiedNotifier([&] { ++modified; });
    const qsizetype steps = il.GetSnapshotCount();
    EXPECT_EQ(ILBookmarks::Toggle(il, 0), 1);
    EXPECT_EQ(modified, 1);
    ILBookmarks::RemoveAll(il);
    EXPECT_EQ(modified, 2);
    // Only a real change may notify; otherwise the project would count as modified for nothing.
    ILBookmarks::RemoveAll(il);  // nothing to clear
    EXPECT_EQ(modified, 2);
    EXPECT_EQ(il.GetSnapshotCount(), steps);
}

// ------------------------------------------------------------------ edit actions

TEST(ILEditActions, ZoomClampsAt10And85) {
    int height = ILEditActions::kStartFontHeight;
    // The step size is not fixed here; the loops only need enough rounds to reach each limit and
    // then stay there.
    for (int i = 0; i < 20; ++i)
        height = ILEditActions::ZoomedFontHeight(height, true);
    EXPECT_EQ(height, 85);
    for (int i = 0; i < 40; ++i)
        height = ILEditActions::ZoomedFontHeight(height, false);
    EXPECT_EQ(height, 10);
}

TEST(ILEditActions, GotoLineIndexClamps) {
    EXPECT_EQ(ILEditActions::GotoLineIndex(1, 12), 0);
    EXPECT_EQ(ILEditActions::GotoLineIndex(7, 12), 6);
    EXPECT_EQ(ILEditActions::GotoLineIndex(100000, 12), 11);
    EXPECT_EQ(ILEditActions::GotoLineIndex(0, 12), 0);
}

TEST(ILEditActions, SpaceBecomesTabOutsideComments) {
    CILData il = Program({""});
    // The blank before the slashes still becomes a TAB because no comment has begun yet; the one
    // between a and b is inside the comment and stays.
    for (QChar c : QString("LD X0 //a b"))
        ILEditActions::TypeCharacter(il, c);
    EXPECT_EQ(Lines(il), QStringList{"LD\tX0\t//a b"});
    // Each character is its own undo step.
    il.Undo();
    EXPECT_EQ(Lines(il), QStringList{"LD\tX0\t//a "});
}

TEST(ILEditActions, BackspaceAndDeleteAtTheEndsPushNothing) {
    CILData il = Program({"ab", "c"});
    const qsizetype steps = il.GetSnapshotCount();
    // At the start of the first line there is nothing before the caret, and further down nothing
    // follows the end of the last line. Both return false and must not add an undo step that
    // changes nothing.
    EXPECT_FALSE(ILEditActions::Backspace(il));
    il.SetCaret({1, 1});
    il.SetAnchor({1, 1});
    EXPECT_FALSE(ILEditActions::DeleteForward(il));
    EXPECT_EQ(il.GetSnapshotCount(), steps);
    il.SetCaret({1, 0});
    il.SetAnchor({1, 0});
    bool joined = false;
    // At the start of a line the break itself is deleted. The flag tells the caller that two lines
    // became one, and the caret lands at the seam, behind ab.
    EXPECT_TRUE(ILEditActions::Backspace(il, &joined));
    EXPECT_TRUE(joined);
    EXPECT_EQ(Lines(il), QStringList{"abc"});
    EXPECT_EQ(il.GetCaret(), (ILPosition{0, 2}));
}

TEST(ILEditActions, DragMovesOrCopiesTheSelection) {
    CILData il = Program({"LD\tX0", "OUT\tY0", "END"});
    il.SetAnchor({0, 0});
    il.SetCaret({1, 0});                                  // the whole first line with its break
    ILEditActions::DropSelection(il, {3 - 1, 3}, false);  // to the end of "END"
    EXPECT_EQ(Lines(il), (QStringList{"OUT\tY0", "ENDLD\tX0", ""}));
    // One undo takes back both the removal and the insertion.
    il.Undo();
    il.SetAnchor({0, 0});
    il.SetCaret({1, 0});
    // The last argument asks for a copy, so the source line stays.
    ILEditActions::DropSelection(il, {2, 0}, true);
    EXPECT_EQ(Lines(il), (QStringList{"LD\tX0", "OUT\tY0", "LD\tX0", "END"}));
}

TEST(ILEditActions, WordsAroundTheCaret) {
    CILData il = Program({"LD\tM0.1 // x"});
    il.SetCaret({0, 5});
    // Only the letters and digits directly before the caret count here, so the word starts after
    // the TAB and ends at the dot.
    EXPECT_EQ(ILEditActions::GetWordBeforeCaret(il), QString("M0"));
    EXPECT_FALSE(ILEditActions::IsCaretInComment(il));
    int start = 0;
    int end = 0;
    // The bounds span the whole operand across the dot: M0.1 fills columns 3 to 6, and the end is
    // the column behind it. ReplaceWordAtCaret below replaces this same range.
    ILEditActions::GetWordBounds(il, {0, 5}, &start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 7);
    il.SetCaret({0, 12});
    EXPECT_TRUE(ILEditActions::IsCaretInComment(il));
    il.SetCaret({0, 5});
    il.SetAnchor({0, 5});
    ILEditActions::ReplaceWordAtCaret(il, "D100");
    EXPECT_EQ(Lines(il), QStringList{"LD\tD100 // x"});
}

TEST(ILEditActions, PasteAndInsertedInstructionAreCleanedAndOneUndoStep) {
    CILData il = Program({"END"});
    int modified = 0;
    il.SetModifiedNotifier([&] { ++modified; });
    // The empty last entry stands for a final line break, which keeps END on its own line. Blanks
    // between instruction and operand become one TAB, those before the comment one space, and the
    // comment text keeps its double blanks.
    ILEditActions::PasteLines(il, {"   LD    X0  ", "  OUT  Y0   // c  d", ""});
    EXPECT_EQ(Lines(il), (QStringList{"LD\tX0", "OUT\tY0 // c  d", "END"}));
    il.Undo();
    EXPECT_EQ(Lines(il), QStringList{"END"});
    const int before = modified;
    ILEditActions::InsertInstruction(il, "MOV  D0  D1");
    EXPECT_GT(modified, before);
    // The instruction goes in at the caret without a line break, so END follows directly behind
    // it.
    EXPECT_EQ(Lines(il), QStringList{"MOV\tD0\tD1END"});
    il.Undo();
    EXPECT_EQ(Lines(il), QStringList{"END"});
}
