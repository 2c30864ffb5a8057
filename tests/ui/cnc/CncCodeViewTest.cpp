/*
 * Checks the text editor of a CNC program window by sending it keys, mouse events and commands and
 * comparing the line store behind it. Tests create a store, open its window, and often write the
 * caret and selection straight into the store before acting, since the view works on those same
 * fields. A text position is written as column, pixel offset within the line, then line. The
 * anchor and selEnd bound the selection while the caret is kept separately, so tests that set up a
 * selection assign selEnd and caret together.
 */
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>

#include "CncViewFixture.h"
#include "cnc/ui/CCncCodeView.h"
#include "cnc/ui/CCncGraphView.h"
#include "cnc/ui/CncViews.h"
#include "cnc/ui/CncWindow.h"
#include "project/ui/ElementViewFactories.h"
#include "shell/CommandId.h"

namespace {

class CncCodeViewTest : public CncViewTest {
protected:
    std::unique_ptr<CncWindow> Open(quint32 number) { return OpenWindow(number, {800, 600}); }

    // The logical point of a position's left edge, in the middle of its row.
    static QPoint PointOf(const CCncCodeView& view, int line, int column) {
        // Adds the width of the text before the column, so it works for any font, and aims at half
        // the row height to stay clear of the neighbouring rows.
        return QPoint(view.TextLeft() + view.PrefixWidth(line, column),
                      line * view.LineHeight() + view.LineHeight() / 2);
    }

    static void Click(CCncCodeView& view, QPoint logical,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The logical point is passed on as a viewport position, which is right only while the
        // view is scrolled to the top left.
        QTest::mousePress(view.viewport(), Qt::LeftButton, modifiers, logical);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, modifiers, logical);
    }
};

TEST_F(CncCodeViewTest, EachWindowEditsTheStoreOfItsOwnProgram) {
    CncLineStore& two = MakeStore(2);
    CncLineStore& five = MakeStore(5);
    // The index counts from 0 in order of creation: program 2 has index 0 and program 5 index 1.
    // The window must follow its own number, not this current index.
    ASSERT_EQ(Stores().CurrentCncIndex(), 1u);  // program 5 was created last
    auto window = Open(2);
    QTest::keyClicks(window->CodeView(), "N1 G1 X5");
    EXPECT_EQ(Text(two), QStringList{"N1 G1 X5"});
    EXPECT_EQ(Text(five), QStringList{""});
    // Program 2 has 0x1703 in the upper half and program 3, in the next test, 0x1704: one step per
    // program number.
    EXPECT_EQ(window->ItemCode(), 0x17030000u);
    EXPECT_TRUE(two.lines[0].valid);  // interpreted after the change
    EXPECT_EQ(two.lines[0].normalisedText, "N1 G1 X5");
    EXPECT_EQ(two.extents.maxX, 5.0f);
}

TEST_F(CncCodeViewTest, FactoryBuildsTheWindowOfTheCodesProgram) {
    MakeStore(3);
    ElementViewFactories factories;
    RegisterCncViews(factories);
    ASSERT_TRUE(factories.Get(ElementViewKind::CncProgram));
    std::unique_ptr<QWidget> widget(
        factories.Get(ElementViewKind::CncProgram)(0x17040000u, nullptr));
    auto* window = qobject_cast<CncWindow*>(widget.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ProgramNumber(), 3u);
    EXPECT_EQ(window->Splitter()->orientation(), Qt::Vertical);
    EXPECT_EQ(window->Splitter()->widget(0), window->CodeView());
    EXPECT_EQ(window->Splitter()->widget(1), window->GraphView());
}

TEST_F(CncCodeViewTest, OpeningStartsAtTheTopWithTheExtentOfTheText) {
    QStringList text;
    for (int i = 0; i < 30; ++i)
        text.append("G1 X" + QString::number(i));
    CncLineStore& store = MakeStore(0, text);
    // Left somewhere in the middle on purpose, to show that opening the window resets both
    // positions.
    store.caret = {3, 30, 7};
    store.anchor = {1, 10, 2};
    auto window = Open(0);
    const CCncCodeView& view = *window->CodeView();
    EXPECT_EQ(store.caret, (CncTextPos{0, 0, 0}));
    EXPECT_EQ(store.anchor, store.caret);
    // The view leaves ten empty rows below the text: 30 lines + 10 = 40.
    EXPECT_EQ(view.TotalSize().height(), 40 * view.LineHeight());
    EXPECT_EQ(view.GutterWidth(), 5 * view.CharWidth());
    // The longest line, such as "G1 X29", has 6 characters, and 5 more character widths are left
    // free to its right.
    EXPECT_EQ(view.TotalSize().width(), view.TextLeft() + (6 + 5) * view.CharWidth());
}

TEST_F(CncCodeViewTest, TypingTabEnterBackspaceAndDelete) {
    CncLineStore& store = MakeStore(0);
    auto window = Open(0);
    CCncCodeView& view = *window->CodeView();
    const int height = view.TotalSize().height();
    // Tab is stored as three blanks, so it takes three Backspaces to empty the line again.
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_EQ(Text(store), QStringList{"   "});
    EXPECT_EQ(store.caret.column, 3);
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::keyClicks(&view, "G01X10");
    QTest::keyClick(&view, Qt::Key_Home);
    // Three steps from the start put the caret between "G01" and "X10", where Return then splits
    // the line.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(Text(store), (QStringList{"G01", "X10"}));
    EXPECT_EQ(store.caret, (CncTextPos{0, 0, 1}));
    EXPECT_EQ(view.TotalSize().height(), height + view.LineHeight());
    // Backspace at the start of a line joins it onto the line above.
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(Text(store), QStringList{"G01X10"});
    // The caret stays at the seam: column 3 is the length of the upper line before the join.
    EXPECT_EQ(store.caret.column, 3);
    EXPECT_EQ(store.caret.line, 0);
    EXPECT_EQ(view.TotalSize().height(), height);
    // Delete at the end of the last line removes nothing; inside, one character.
    QTest::keyClick(&view, Qt::Key_End);
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(Text(store), QStringList{"G01X10"});
    QTest::keyClick(&view, Qt::Key_Home);
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(Text(store), QStringList{"01X10"});
    EXPECT_EQ(store.caret.column, 0);
}

TEST_F(CncCodeViewTest, PositionsBeyondTheTextArePulledBackOntoIt) {
    CncLineStore& store = MakeStore(0, {"N1 G1 X5", "N2"});
    auto window = Open(0);
    store.caret = store.anchor = store.selEnd = {40, 400, 9};
    QTest::keyClick(window->CodeView(), Qt::Key_Left);
    EXPECT_EQ(store.caret.line, 1);
    EXPECT_EQ(store.caret.column, 1);
    // A store without a single line is the extreme case: typing has to create the first line
    // before it can insert.
    store.lines.clear();
    QTest::keyClicks(window->CodeView(), "N");
    EXPECT_EQ(Text(store), QStringList{"N"});
}

TEST_F(CncCodeViewTest, ControlCharactersNeverEnterALine) {
    CncLineStore& store = MakeStore(0);
    auto window = Open(0);
    // TypeText gets the raw characters here: 1, 27 and 0x7F are dropped and only "G1" remains.
    // Ctrl+A then goes through the key path and must not add an "A" either.
    window->CodeView()->TypeText(QString("G") + QChar(1) + QChar(27) + QChar(0x7F) + "1");
    QTest::keyClick(window->CodeView(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Text(store), QStringList{"G1"});
}

TEST_F(CncCodeViewTest, UpAndDownKeepThePixelPosition) {
    CncLineStore& store = MakeStore(0, {"G1", "G1 X10.000 Y20.000", "G1", "G0 X1 Y2 Z3 A4 B5"});
    auto window = Open(0);
    CCncCodeView& view = *window->CodeView();
    QTest::keyClick(&view, Qt::Key_Down);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Up);
    // The caret came from column 10, but "G1" ends at column 2, so both the column and the stored
    // pixel offset shrink to that end.
    EXPECT_EQ(store.caret, (CncTextPos{2, view.PrefixWidth(0, 2), 0}));  // end of the short line
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(store.caret.line, 3);
    EXPECT_EQ(store.caret.column, 2);  // nearest to the same pixel, not column 10
    // Left at the very start keeps a selection as it is.
    window->CodeView()->EditSelectAll();
    // Home drops the selection of the whole text: anchor and caret end up in the same place.
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_TRUE(SamePlace(store.anchor, store.caret));
}

TEST_F(CncCodeViewTest, CopyJoinsWithCrLfAndPasteSplitsAtCrLf) {
    CncLineStore& store = MakeStore(0, {"N10 G1 X5", "N20 G1 Y7", "N30 G0 Z1"});
    auto window = Open(0);
    CCncCodeView& view = *window->CodeView();
    // The selection runs from column 2 of the first line to column 3 of the third, so the copy
    // begins with the "0" of "N10" and ends with "N30".
    store.anchor = {2, view.PrefixWidth(0, 2), 0};
    store.selEnd = store.caret = {3, view.PrefixWidth(2, 3), 2};
    CommandState state;
    ASSERT_TRUE(window->QueryCommand(kIdEditCopy, &state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(window->ExecuteCommand(kIdEditCopy));
    EXPECT_EQ(QApplication::clipboard()->text(), QString("0 G1 X5\r\nN20 G1 Y7\r\nN30"));
    // Pasting two pieces at the caret on an empty line.
    CncLineStore& other = MakeStore(1);
    auto second = Open(1);
    QApplication::clipboard()->setText("A\r\nB");
    ASSERT_TRUE(second->ExecuteCommand(kIdEditPaste));
    EXPECT_EQ(Text(other), (QStringList{"A", "B"}));
    EXPECT_EQ(other.caret.line, 1);
    EXPECT_EQ(other.caret.column, 1);
    EXPECT_TRUE(SamePlace(other.anchor, other.caret));
    // Lone LFs are dropped.
    QApplication::clipboard()->setText("X\nY\n");
    ASSERT_TRUE(second->ExecuteCommand(kIdEditPaste));
    // Without a CR LF the clipboard text is a single piece. Its LFs vanish and "XY" goes in at the
    // caret, after the "B".
    EXPECT_EQ(Text(other), (QStringList{"A", "BXY"}));
    // Cut takes the selection out and puts it on the clipboard.
    second->CodeView()->EditSelectAll();
    ASSERT_TRUE(second->ExecuteCommand(kIdEditCut));
    // Cutting everything still leaves one empty line in the store.
    EXPECT_EQ(Text(other), QStringList{""});
    EXPECT_EQ(QApplication::clipboard()->text(), QString("A\r\nBXY"));
    // Without a selection Copy is disabled; Undo is not handled at all.
    ASSERT_TRUE(second->QueryCommand(kIdEditCopy, &state));
    EXPECT_FALSE(state.enabled);
    // Copy is known but disabled, so its query returns true with enabled false. For Undo the query
    // itself returns false.
    EXPECT_FALSE(second->QueryCommand(kIdEditUndo, &state));
}

TEST_F(CncCodeViewTest, TypingOverAMultiLineSelectionReplacesIt) {
    CncLineStore& store = MakeStore(0, {"G1 X1", "G1 X2", "G1 X3", "G1 X4"});
    auto window = Open(0);
    CCncCodeView& view = *window->CodeView();
    const int height = view.TotalSize().height();
    store.anchor = {2, view.PrefixWidth(0, 2), 0};
    store.selEnd = store.caret = {2, view.PrefixWidth(2, 2), 2};
    QTest::keyClicks(&view, "Z");
    // What stands before the selection, "G1", and what follows it on the third line, " X3", are
    // joined around the typed "Z". Two lines disappear, and the total height shrinks by two rows.
    EXPECT_EQ(Text(store), (QStringList{"G1Z X3", "G1 X4"}));
    EXPECT_EQ(view.TotalSize().height(), height - 2 * view.LineHeight());
    // Delete command with a selection removes it.
    store.anchor = {0, 0, 0};
    store.selEnd = store.caret = {2, view.PrefixWidth(0, 2), 0};
    ASSERT_TRUE(window->ExecuteCommand(kIdEditDelete));
    EXPECT_EQ(Text(store), (QStringList{"Z X3", "G1 X4"}));
}

TEST_F(CncCodeViewTest, MouseSelectsLinesWordsAndEverything) {
    QStringList text;
    for (int i = 0; i < 10; ++i)
        text.append(QString("N%1 G1 X%1").arg(i));
    CncLineStore& store = MakeStore(0, text);
    auto window = Open(0);
    CCncCodeView& view = *window->CodeView();
    // A click in the marker strip selects the line up to the start of the next.
    const QPoint strip(view.GutterWidth() + 10, 4 * view.LineHeight() + 3);
    Click(view, strip);
    EXPECT_EQ(store.anchor, (CncTextPos{0, 0, 4}));
    EXPECT_EQ(store.selEnd, (CncTextPos{0, 0, 5}));
    Click(view, QPoint(strip.x(), 9 * view.LineHeight() + 3));
    // The last line has no following line to end at, so its selection stops at the end of its own
    // text.
    EXPECT_EQ(store.selEnd.line, 9);
    EXPECT_EQ(store.selEnd.column, text[9].size());
    // Ctrl+click in the strip selects everything.
    Click(view, strip, Qt::ControlModifier);
    EXPECT_EQ(store.anchor, (CncTextPos{0, 0, 0}));
    EXPECT_EQ(store.selEnd.line, 9);
    // A double click on a word selects it, bounded by blanks.
    Click(view, PointOf(view, 0, 0));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                       PointOf(view, 2, 4) + QPoint(2, 0));
    EXPECT_EQ(store.anchor.column, 3);
    EXPECT_EQ(store.selEnd.column, 5);
    EXPECT_EQ(store.anchor.line, 2);
    // Shift+click extends from the anchor.
    Click(view, PointOf(view, 1, 1));
    Click(view, PointOf(view, 3, 2), Qt::ShiftModifier);
    EXPECT_EQ(store.anchor, (CncTextPos{1, view.PrefixWidth(1, 1), 1}));
    EXPECT_EQ(store.selEnd, (CncTextPos{2, view.PrefixWidth(3, 2), 3}));
    // A click below the last line gives the end of the last line.
    Click(view, QPoint(view.TextLeft() + 1, 12 * view.LineHeight()));
    // The click is 12 rows down in a text of 10 lines. Its x, near the left edge, is ignored and
    // the caret goes to column 8, the length of "N9 G1 X9".
    EXPECT_EQ(store.caret, (CncTextPos{int(text[9].size()), view.PrefixWidth(9, 8), 9}));
}

TEST_F(CncCodeViewTest, DraggingTheSelectionMovesOrCopiesIt) {
    CncLineStore& store = MakeStore(0, {"AB CD EF", "line1", "line2", "line3"});
    auto window = Open(0);
    CCncCodeView& view = *window->CodeView();
    // The press carries no modifier, so Ctrl plays no part in starting the drag. The second move
    // is built by hand to state that the left button is held.
    const auto drag = [&](QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view.viewport(), to);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view.viewport()->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, modifiers, to);
    };
    // Move "CD" to the end of its own line.
    store.anchor = {3, view.PrefixWidth(0, 3), 0};
    store.selEnd = store.caret = {5, view.PrefixWidth(0, 5), 0};
    // The press lands 3 pixels inside the selection rather than on its edge, so it picks the text
    // up.
    drag(PointOf(view, 0, 3) + QPoint(3, 0), PointOf(view, 0, 8), Qt::NoModifier);
    EXPECT_EQ(Text(store)[0], "AB  EFCD");
    // Column 8 was the drop place before the move. Taking out "CD" shortens the line to 6
    // characters, so the text goes in at 6 and stays selected up to 8.
    EXPECT_EQ(store.anchor.column, 6);
    EXPECT_EQ(store.selEnd.column, 8);
    // Copy with Ctrl held at the release.
    store.anchor = {0, 0, 1};
    store.selEnd = store.caret = {5, view.PrefixWidth(1, 5), 1};
    drag(PointOf(view, 1, 1) + QPoint(2, 0), PointOf(view, 3, 5), Qt::ControlModifier);
    EXPECT_EQ(Text(store), (QStringList{"AB  EFCD", "line1", "line2", "line3line1"}));
    // A drop outside the text area cancels: text unchanged, selection empty.
    store.anchor = {0, 0, 2};
    store.selEnd = store.caret = {5, view.PrefixWidth(2, 5), 2};
    // Half the gutter's width is left of the text area, so the release hits no text position.
    drag(PointOf(view, 2, 2), QPoint(view.GutterWidth() / 2, 5), Qt::NoModifier);
    EXPECT_EQ(Text(store)[2], "line2");
    EXPECT_TRUE(SamePlace(store.anchor, store.selEnd));
    EXPECT_EQ(store.caret.line, 2);
}

TEST_F(CncCodeViewTest, WheelScrollsOneLineAndCompileBelongsToTheToolPath) {
    QStringList text;
    for (int i = 0; i < 200; ++i)
        text.append("G1 X" + QString::number(i));
    MakeStore(0, text);
    auto window = Open(0);
    CCncCodeView& view = *window->CodeView();
    // An angle of 360 is three ordinary wheel notches of 120, yet the view moves by a single line.
    // The scroll bar counts pixels, so that is one line height.
    QWheelEvent wheel(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -360),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_EQ(view.verticalScrollBar()->value(), view.LineHeight());
    CommandState state;
    EXPECT_FALSE(window->QueryCommand(kIdCompile, &state));
    window->GraphView()->setFocus();
    // Lets the focus change be handled before the window is asked again, because the focused pane
    // decides which commands it answers.
    QApplication::processEvents();
    ASSERT_TRUE(window->QueryCommand(kIdCompile, &state));
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(window->ExecuteCommand(kIdCompile));
    // The reverse holds as well: with the tool path active, Copy is not merely disabled but not
    // handled.
    EXPECT_FALSE(window->QueryCommand(kIdEditCopy, &state));
}

}  // namespace
