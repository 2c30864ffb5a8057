/*
 * Feeds key, mouse and wheel events and commands to the instruction list editor and compares the
 * resulting text, caret and snapshot count with the expected ones. The view works on the same data
 * that IL() returns, so a test can set a selection there directly and let the next event act on
 * it. Open must run first, because the other helpers use the program and view it stores. What the
 * view asks of its surroundings is read back from the base fixture, for instance in modified,
 * compiled, refreshed and prompts.
 */
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "ProgramViewFixture.h"
#include "TestSupport.h"
#include "common/ui/CFindReplaceDlg.h"
#include "program/EditorTexts.h"
#include "program/ui/CDlgILGoto.h"
#include "program/ui/CViewIL.h"
#include "shell/CommandId.h"

namespace {

class ILEditorTest : public ProgramViewTest {
protected:
    // The view is exposed before it gets the focus, because the tests send it keys and compute
    // pixel positions from its layout. The wait is checked with EXPECT, since ASSERT cannot be
    // used in a function that returns a value.
    CViewIL* Open(const QStringList& lines, ProgramKind kind = PK_MAIN) {
        program = AddProgram(kind, 0, lines);
        view = std::make_unique<CViewIL>(program->GetItemCode(), Access());
        view->resize(640, 400);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->setFocus();
        return view.get();
    }

    CILData& IL() { return program->GetIL(); }
    QWidget* Surface() { return view->viewport(); }
    // The middle of the character cell at a position.
    QPoint At(ILPosition position) {
        // One pixel inside the left edge keeps a hit test on this column boundary instead of the
        // next; half a line down keeps it off the neighbouring lines.
        const QPoint p = view->PointOf(position);
        return {p.x() + 1, p.y() + view->LineHeight() / 2};
    }
    void Wheel(int delta, Qt::KeyboardModifiers keys) {
        // Built by hand to choose delta and modifiers freely. A delta of 120 is one notch of an
        // ordinary wheel, and sendEvent returns after the view has handled it, so results can be
        // checked at once.
        QWheelEvent wheel(QPointF(100, 50), Surface()->mapToGlobal(QPointF(100, 50)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Surface(), &wheel);
    }

    CProgram* program = nullptr;
    std::unique_ptr<CViewIL> view;
};

}  // namespace

TEST_F(ILEditorTest, SpaceBecomesTabOutsideComments) {
    Open({""});
    // The blanks after LD and X0 become TABs as they are typed. Once // stands on the line a blank
    // stays a blank, so "a b" is kept as it is.
    QTest::keyClicks(view.get(), "LD X0 //a b");
    EXPECT_EQ(Lines(IL()), QStringList{"LD\tX0\t//a b"});
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::keyClicks(view.get(), "OUT Y0");
    EXPECT_EQ(Lines(IL()), (QStringList{"LD\tX0\t//a b", "OUT\tY0"}));
}

TEST_F(ILEditorTest, BackspaceAtTheStartAndDeleteAtTheEndPushNothing) {
    Open({"LD\tX0", "END"});
    // The count is taken before the two keys that have nothing to delete. Had either pushed a
    // snapshot, the user would later have an undo step that changes nothing.
    const qsizetype steps = IL().GetSnapshotCount();
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    QTest::keyClick(view.get(), Qt::Key_Down);
    QTest::keyClick(view.get(), Qt::Key_End);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_EQ(IL().GetSnapshotCount(), steps);
    EXPECT_EQ(Lines(IL()), (QStringList{"LD\tX0", "END"}));
    // Home puts the caret at the start of the second line, where Backspace has a line break to
    // remove. X0 and END then meet without a separator, for one snapshot.
    QTest::keyClick(view.get(), Qt::Key_Home);
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    EXPECT_EQ(Lines(IL()), QStringList{"LD\tX0END"});
    EXPECT_EQ(IL().GetSnapshotCount(), steps + 1);
}

TEST_F(ILEditorTest, UpAndDownKeepThePixelColumn) {
    Open({"MOV\tD0\tD1", "\t\tX", "AB"});
    IL().SetCaret({0, 7});
    IL().SetAnchor({0, 7});
    // The pixel column is carried down, not the character index. Column 7 is the D of D1, behind
    // two TABs, and does not exist on the next line, which has boundaries 0 to 3.
    const int x = view->PointOf({0, 7}).x();
    QTest::keyClick(view.get(), Qt::Key_Down);
    const ILPosition below = IL().GetCaret();
    EXPECT_EQ(below.line, 1);
    // The nearest column boundary on a line of TABs.
    EXPECT_LE(qAbs(view->PointOf(below).x() - x),
              view->PointOf({1, 1}).x() - view->PointOf({1, 0}).x());
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(IL().GetCaret(), (ILPosition{2, 2}));  // clamped to the end of a short line
}

TEST_F(ILEditorTest, DragMovesAndCtrlDragCopies) {
    Open({"LD\tX0", "OUT\tY0", "END", ""});
    // Select "X0" and drag it two lines down behind "END".
    IL().SetAnchor({0, 3});
    // Columns 3 and 4 are selected, so the press at column 4 falls inside the selection and
    // prepares a drag instead of starting a new selection.
    IL().SetCaret({0, 5});
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, At({0, 4}));
    EXPECT_EQ(view->GetMode(), CViewIL::kMoveInside);
    // The move has to report the left button as held, and it has to come before the release: it is
    // what takes the mode from inside to outside.
    QMouseEvent move(QEvent::MouseMove, At({2, 3}), Surface()->mapToGlobal(At({2, 3})),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Surface(), &move);
    EXPECT_EQ(view->GetMode(), CViewIL::kMoveOutside);
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, At({2, 3}));
    EXPECT_EQ(Lines(IL()), (QStringList{"LD\t", "OUT\tY0", "ENDX0", ""}));
    EXPECT_EQ(view->GetMode(), CViewIL::kIdle);

    // With Ctrl held the text is copied.
    IL().SetAnchor({1, 4});
    IL().SetCaret({1, 6});
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::ControlModifier, At({1, 5}));
    EXPECT_EQ(view->GetMode(), CViewIL::kCopyInside);
    QMouseEvent copyMove(QEvent::MouseMove, At({3, 0}), Surface()->mapToGlobal(At({3, 0})),
                         Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(Surface(), &copyMove);
    EXPECT_EQ(view->GetMode(), CViewIL::kCopyOutside);
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::ControlModifier, At({3, 0}));
    EXPECT_EQ(Lines(IL()), (QStringList{"LD\t", "OUT\tY0", "ENDX0", "Y0"}));

    // Released inside the selection, the press only places the caret.
    IL().SetAnchor({1, 0});
    IL().SetCaret({1, 6});
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, At({1, 2}));
    // No move comes between press and release, so nothing is dropped and the lines keep the result
    // of the two drags above.
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, At({1, 2}));
    EXPECT_EQ(Lines(IL()), (QStringList{"LD\t", "OUT\tY0", "ENDX0", "Y0"}));
    EXPECT_FALSE(IL().HasSelection());
    EXPECT_EQ(IL().GetCaret().line, 1);
}

TEST_F(ILEditorTest, EscapeCancelsADrag) {
    Open({"LD\tX0", "END"});
    IL().SetAnchor({0, 0});
    IL().SetCaret({0, 2});
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, At({0, 1}));
    // Escape arrives while the button is still down. The release that follows lies outside the
    // selection and must find no drag left to finish.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(view->GetMode(), CViewIL::kIdle);
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, At({1, 3}));
    EXPECT_EQ(Lines(IL()), (QStringList{"LD\tX0", "END"}));
}

TEST_F(ILEditorTest, CtrlWheelZoomClampsAt10And85AndPlainWheelScrolls) {
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("LD\tX%1").arg(i));
    Open(lines);
    // The zoom command below goes from 10 to 15, a step of 5. At that step 13 notches lead from 20
    // to 85 and 15 from 85 to 10, so loops of 20 and 30 run past both limits.
    EXPECT_EQ(view->FontHeight(), 20);
    for (int i = 0; i < 20; ++i)
        Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(view->FontHeight(), 85);
    for (int i = 0; i < 30; ++i)
        Wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(view->FontHeight(), 10);
    ASSERT_TRUE(view->ExecuteCommand(kIdZoomIn));
    EXPECT_EQ(view->FontHeight(), 15);
    Wheel(-720, Qt::NoModifier);  // one line whatever the delta
    EXPECT_EQ(view->FirstLine(), 1);
    Wheel(120, Qt::NoModifier);
    Wheel(120, Qt::NoModifier);
    EXPECT_EQ(view->FirstLine(), 0);
}

TEST_F(ILEditorTest, GotoAcceptsOneTo100000AndClampsToTheLines) {
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines.append(QStringLiteral("LD\tX%1").arg(i));
    Open(lines);
    CDlgILGoto dialog;
    EXPECT_EQ(dialog.Edit()->text(), QString("0"));
    // These are the neighbours of the accepted range and an empty field. The dialog's initial 0 is
    // therefore refused as well, and each refusal adds one prompt.
    for (const char* refused : {"0", "100001", ""}) {
        dialog.Edit()->setText(refused);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << refused;
    }
    EXPECT_EQ(prompts.Texts().size(), 3);
    dialog.Edit()->setText("100000");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The dialog checks the range and the view clamps to the program: 100000 passes the first and
    // ends on index 11, the last of 12 lines. Caret and anchor move together, so no selection is
    // left behind.
    view->GotoLineNumber(dialog.LineNumber());
    EXPECT_EQ(IL().GetCaret(), (ILPosition{11, 0}));
    EXPECT_EQ(IL().GetAnchor(), (ILPosition{11, 0}));
    view->GotoLineNumber(1);
    EXPECT_EQ(IL().GetCaret(), (ILPosition{0, 0}));
}

TEST_F(ILEditorTest, BookmarkCommandsWrapAndMarkModified) {
    Open({"a", "b", "c", "d"});
    CommandState state;
    // The return value says that the view knows the command, and state says whether it can be used
    // now. Without a bookmark the first is true and the second false.
    ASSERT_TRUE(view->QueryCommand(kIdBookmarkNext, &state));
    EXPECT_FALSE(state.enabled);
    const int before = modified;
    IL().SetCaret({1, 0});
    ASSERT_TRUE(view->ExecuteCommand(kIdBookmarkToggle));
    IL().SetCaret({3, 0});
    ASSERT_TRUE(view->ExecuteCommand(kIdBookmarkToggle));
    EXPECT_GT(modified, before);
    EXPECT_EQ(view->BookmarkCount(), 2);
    ASSERT_TRUE(view->QueryCommand(kIdBookmarkNext, &state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(view->ExecuteCommand(kIdBookmarkNext));
    EXPECT_EQ(IL().GetCaret().line, 1);  // wrapped
    ASSERT_TRUE(view->ExecuteCommand(kIdBookmarkPrevious));
    EXPECT_EQ(IL().GetCaret().line, 3);  // wrapped back
    ASSERT_TRUE(view->ExecuteCommand(kIdBookmarkClearAll));
    EXPECT_EQ(view->BookmarkCount(), 0);
}

TEST_F(ILEditorTest, FindReplaceRequestsReportTheirOutcome) {
    Open({"LD\tX1", "AND\tX10", "OUT\tX1"});
    FindReplaceRequest request;
    request.findText = "X1";
    request.replaceText = "M5";
    // In the editor X10 is no whole-word match for X1, while the search across programs counts it
    // as one. The expected lines here keep AND X10.
    request.wholeWord = true;
    request.matchCase = true;
    request.down = false;  // replace-all goes through everything anyway
    request.action = FindReplaceRequest::Action::ReplaceAll;
    view->OnFindReplaceRequest(request);
    EXPECT_EQ(Lines(IL()), (QStringList{"LD\tM5", "AND\tX10", "OUT\tM5"}));
    EXPECT_EQ(prompts.Texts().back(), QString("替换完成, 共替换2处."));
    EXPECT_EQ(lastTexts->findText, QString("X1"));
    EXPECT_EQ(lastTexts->replaceText, QString("M5"));

    IL().SetAnchor({1, 0});
    IL().SetCaret({1, 2});
    request.action = FindReplaceRequest::Action::FindNext;
    request.findText = "Y9";
    // The request object is reused, so whole word, match case and the upward direction still
    // apply. A failed search reports the text and leaves the selection where it was.
    view->OnFindReplaceRequest(request);
    EXPECT_EQ(prompts.Texts().back(), QString("无法找到字串\"Y9\"."));
    EXPECT_EQ(IL().GetAnchor(), (ILPosition{1, 0}));
    EXPECT_EQ(IL().GetCaret(), (ILPosition{1, 2}));
}

TEST_F(ILEditorTest, FindCommandTakesTheSelectionAndReusesItsDialog) {
    Open({"LD\tX1", "OUT\tY0"});
    IL().SetAnchor({0, 3});
    IL().SetCaret({0, 5});
    // Columns 3 and 4 hold X1, which becomes the search text. A second Find must return the same
    // dialog object; after Replace the kind is checked and the pointer is not.
    ASSERT_TRUE(view->ExecuteCommand(kIdEditFind));
    CFindReplaceDlg* first = view->FindDialog();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->findText(), QString("X1"));
    EXPECT_EQ(first->kind(), CFindReplaceDlg::Kind::Find);
    ASSERT_TRUE(view->ExecuteCommand(kIdEditFind));
    EXPECT_EQ(view->FindDialog(), first);
    ASSERT_TRUE(view->ExecuteCommand(kIdEditReplace));
    EXPECT_EQ(view->FindDialog()->kind(), CFindReplaceDlg::Kind::Replace);
}

TEST_F(ILEditorTest, InsertedInstructionIsOneUndoStepAndMarksModified) {
    Open({"END"});
    const int before = modified;
    // Each run of three blanks becomes one TAB. The text goes in at the caret without a line
    // break, so END follows D1 directly.
    view->OnInsertInstruction("MOV   D0   D1");
    EXPECT_EQ(Lines(IL()), QStringList{"MOV\tD0\tD1END"});
    EXPECT_GT(modified, before);
    ASSERT_TRUE(view->ExecuteCommand(kIdEditUndo));
    EXPECT_EQ(Lines(IL()), QStringList{"END"});
}

TEST_F(ILEditorTest, OnlineDisplayIsReadOnlyButUndoStaysEnabled) {
    Open({"END"});
    // X is typed before the display goes online, which gives undo something to take back. The
    // later keys and the inserted instruction must then leave XEND unchanged.
    QTest::keyClicks(view.get(), "X");
    view->SetOnlineDisplay(true);
    QTest::keyClicks(view.get(), "LD");
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    view->OnInsertInstruction("OUT Y0");
    EXPECT_EQ(Lines(IL()), QStringList{"XEND"});
    CommandState state;
    ASSERT_TRUE(view->QueryCommand(kIdEditUndo, &state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(view->QueryCommand(kIdEditPaste, &state));
    EXPECT_FALSE(state.enabled);
    view->SetOnlineDisplay(false);
}

TEST_F(ILEditorTest, CompileGoesToTheProgram) {
    Open({"END"});
    ASSERT_TRUE(view->ExecuteCommand(kIdCompile));
    EXPECT_EQ(compiled, QStringList{"MPG0"});
}

TEST_F(ILEditorTest, ScrollingAndResizingWhileOnlineRequestAFreshPoll) {
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines.append(QStringLiteral("LD\tX%1").arg(i));
    Open(lines);
    // The wheel, the resize and the scroll bar are first tried offline, where they must request
    // nothing. Online, each adds one entry, so the size goes 1, 2, 3.
    Wheel(-120, Qt::NoModifier);
    view->resize(600, 300);
    view->verticalScrollBar()->setValue(20);
    EXPECT_TRUE(refreshed.isEmpty());
    online = true;
    Wheel(-120, Qt::NoModifier);
    EXPECT_EQ(refreshed, QStringList{"MPG0"});
    view->verticalScrollBar()->setValue(40);
    EXPECT_EQ(refreshed.size(), 2);
    view->resize(620, 320);
    // The resize may reach the view through the event queue, so the queue is run before the third
    // request is counted.
    QApplication::processEvents();
    EXPECT_EQ(refreshed.size(), 3);
    online = false;
}
