/*
 * Drives a ladder view through mouse, keys and commands and checks the ladder behind it. A typical
 * test opens the view, fills networks with Rung, selects an element by a click on its symbol or by
 * its flag, and then sends the input under test. Dialogs never block: the hooks of the test class
 * answer them inside the call that opens them, so expectations in a hook run before that call
 * returns. Printing and the screenshots also write images to the screenshot directory.
 */
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "LadderViewFixture.h"
#include "Screenshots.h"
#include "WaitFor.h"
#include "common/ui/CFindReplaceDlg.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdBlockStore.h"
#include "ladder/LdElementKind.h"
#include "ladder/ui/LadderPrinting.h"
#include "model/InsRecord.h"
#include "model/OperandSpec.h"
#include "shell/CommandId.h"

namespace {

QString Text(const CLdEdit* box) {
    return box->toPlainText();
}

}  // namespace

// The compare contact has two operands. Up from the element opens the box on the first, D100; Down
// closes it and selects the element again; a second Down opens the box on K5.
TEST_F(LadderViewTest, DownWalksFirstOperandElementAndSecondOperandThroughTheKeys) {
    CLadder::SharedDisplay().networkCommentsShown = false;
    View();
    Rung(0, {"LD= D100 K5"}, "OUT Y0.0");
    LdElement* compare = Find(Net(0), "D100");
    ASSERT_NE(compare, nullptr);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, SymbolPoint(0, *compare));
    ASSERT_NE(compare->flags & LdElement::Selected, 0);
    Key(Qt::Key_Up);
    ASSERT_TRUE(View().OperandBox()->isVisible());
    EXPECT_EQ(Text(View().OperandBox()), "D100");
    Key(Qt::Key_Down);
    EXPECT_FALSE(View().OperandBox()->isVisible());
    EXPECT_NE(compare->flags & LdElement::Selected, 0);
    Key(Qt::Key_Down);
    ASSERT_TRUE(View().OperandBox()->isVisible());
    EXPECT_EQ(Text(View().OperandBox()), "K5");
    // Typing into the box and leaving it stores the text as one step.
    View().OperandBox()->selectAll();
    // The old text is selected, so the typed K7 replaces K5 instead of being added to it.
    QTest::keyClicks(View().OperandBox(), "K7");
    Key(Qt::Key_Down);
    EXPECT_EQ(compare->operands[1].text, "K7");
    EXPECT_GT(modified_, 0);
}

TEST_F(LadderViewTest, TabWalksABoxWithThreeInputsAndOneOutput) {
    View();
    QString box;
    // Searches the loaded instruction library for a box with three inputs and one output, so the
    // test does not depend on a particular mnemonic.
    for (const InsGroup& group : insLib_.Groups()) {
        for (const InsRecord& record : group.records) {
            // Once a box is found the remaining records are skipped, which keeps the first match.
            if (LdElementKindFromCode(record.code) != LdElementKind::Box || !box.isEmpty())
                continue;
            int in = 0, out = 0;
            for (const OperandSpec& spec : record.operands)
                (spec.GetDirection() == OperandSpec::Output ? out : in)++;
            // Several records may share a name. This one must be the first found under it, or
            // typing the mnemonic could place a different one.
            if (in == 3 && out == 1 && insLib_.FindByName(record.mnemonic).front() == &record)
                box = record.mnemonic;
        }
    }
    ASSERT_FALSE(box.isEmpty());
    Rung(0, {"LD X0.0"}, box + " D1 D2 D3 D4");
    Rung(1, {"LD X0.1"}, "OUT Y0.1");
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, SymbolPoint(0, *Find(Net(0), "X0.0")));
    QStringList seen;
    // The first Tab opens the operand of the clicked contact itself, four more pass through D1 to
    // D4, and the last two cross into the next network. A dash marks a Tab that left no box open,
    // so a gap shows up in the comparison.
    for (int i = 0; i < 7; ++i) {
        Key(Qt::Key_Tab);
        seen << (View().OperandBox()->isVisible() ? Text(View().OperandBox()) : QString("-"));
    }
    EXPECT_EQ(seen, (QStringList{"X0.0", "D1", "D2", "D3", "D4", "X0.1", "Y0.1"}));
}

TEST_F(LadderViewTest, DownBelowTheLastNetworkAppendsOneNetworkAsOneUndoStep) {
    View();
    ASSERT_EQ(Ladder().Networks().size(), 1u);
    // A fresh program has one network, whose first element serves as the starting point.
    LdElement* nop = Net(0).root->outgoing.front().get();
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, SymbolPoint(0, *nop));
    // Read after the click, so that only the appended network counts towards the difference.
    const qint32 step = Ladder().GetCurrentStep();
    Key(Qt::Key_Down);
    ASSERT_EQ(Ladder().Networks().size(), 2u);
    EXPECT_EQ(Ladder().GetCurrentStep(), step + 1);
    EXPECT_NE(Net(1).flags & LdNetwork::Selected, 0u);
    // A single undo has to take the new network away again, which shows that the append was
    // recorded as one step.
    ASSERT_TRUE(View().ExecuteCommand(kIdEditUndo));
    EXPECT_EQ(Ladder().Networks().size(), 1u);
}

TEST_F(LadderViewTest, DoubleClickOnAnElementOpensTheAssistantToReplaceIt) {
    View();
    Rung(0, {"LD X0.0"}, "OUT Y0.0");
    LdElement* contact = Find(Net(0), "X0.0");
    // The hook plays the user: it checks the proposed state, overwrites the line and accepts. The
    // replacement is then looked up by its new operand.
    assistHook_ = [](CLdAssist& assist) {
        // The line holds the element's text from the start.
        EXPECT_EQ(assist.Input()->text(), "LD  X0.0");
        EXPECT_TRUE(assist.ModeButton(2)->isChecked());
        EXPECT_TRUE(assist.OkButton()->isEnabled());
        assist.Input()->setText("LDI X0.1");
        return int(QDialog::Accepted);
    };
    // A double click arrives after the press and release of its first click.
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, SymbolPoint(0, *contact));
    QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, SymbolPoint(0, *contact));
    // Exactly one assistant was opened, and it started in mode 2, which replaces the element.
    ASSERT_EQ(assistModes_, QList<qint32>{2});
    EXPECT_EQ(Find(Net(0), "X0.1")->mnemonic, "LDI");
    EXPECT_EQ(Find(Net(0), "X0.0"), nullptr);
}

// Tab goes through the enabled modes only: with mode 0 disabled, it leads from 2 to 1 and back to
// 2.
TEST_F(LadderViewTest, TypingALetterOpensTheAssistantWithItAndTabCyclesModes) {
    View();
    Rung(0, {"LD X0.0", "LD X0.1"}, "OUT Y0.0");
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, SymbolPoint(0, *Find(Net(0), "Y0.0")));
    assistHook_ = [](CLdAssist& assist) {
        // The letter is in the line from the start, the caret behind it.
        EXPECT_EQ(assist.Input()->text(), "o");
        EXPECT_EQ(assist.Input()->cursorPosition(), 1);
        assist.Input()->setText("OUT Y0.2");
        // A coil over a coil: replace proposed, parallel below offered.
        EXPECT_TRUE(assist.ModeButton(2)->isEnabled());
        EXPECT_TRUE(assist.ModeButton(1)->isEnabled());
        EXPECT_FALSE(assist.ModeButton(0)->isEnabled());
        EXPECT_EQ(assist.Mode(), 2);
        QTest::keyClick(assist.Input(), Qt::Key_Tab);
        EXPECT_EQ(assist.Mode(), 1);
        QTest::keyClick(assist.Input(), Qt::Key_Tab);
        EXPECT_EQ(assist.Mode(), 2);
        return int(QDialog::Rejected);
    };
    // Sent to the view itself, without a modifier, which is why the line starts with a small "o".
    // The hook runs inside this call, and the count afterwards proves that it ran once.
    QTest::keyClick(&View(), Qt::Key_O);
    EXPECT_EQ(assistTexts_.size(), 1);
}

TEST_F(LadderViewTest, NetworksCopiedToTheClipboardPasteIntoAnotherProgramAndUndo) {
    View();
    Rung(0, {"LD X0.0"}, "OUT Y0.0");
    Rung(1, {"LD X0.1"}, "OUT Y0.1");
    Rung(2, {"LD X0.2"}, "OUT Y0.2");
    // Three filled rungs and the empty network after them.
    ASSERT_EQ(Ladder().Networks().size(), 4u);
    Ladder().ClearSelection(0, nullptr, false);
    for (std::size_t i = 0; i < 3; ++i)
        Net(i).flags |= LdNetwork::Selected;
    ASSERT_TRUE(View().ExecuteCommand(kIdEditCopy));
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasFormat(CViewLD::NetworkMimeType()));

    // Declared before the second view, so the program outlives the view that works on it.
    CProgram other;
    other.InitLadder(insLib_);
    CViewLD second(ProgramItemCode(PK_MAIN, 1), Context(&other));
    // The selected network marks where the paste goes.
    other.GetLadder().Networks().front()->flags |= LdNetwork::Selected;
    CommandState state;
    ASSERT_TRUE(second.QueryCommand(kIdEditPaste, &state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(second.ExecuteCommand(kIdEditPaste));
    // The three pasted networks add to the one already there. X0.2 at index 2 shows that they went
    // in ahead of it and kept their order.
    ASSERT_EQ(other.GetLadder().Networks().size(), 4u);
    EXPECT_EQ(other.GetLadder().Networks()[2]->root->outgoing.front()->operands[0].text, "X0.2");
    // One undo removes all three pasted networks together.
    ASSERT_TRUE(second.ExecuteCommand(kIdEditUndo));
    EXPECT_EQ(other.GetLadder().Networks().size(), 1u);
}

TEST_F(LadderViewTest, AForeignPayloadUnderOurTypeIsRefusedWithAMessage) {
    View();
    // The clipboard takes ownership of the mime object, so it is not deleted here.
    auto* mime = new QMimeData;
    mime->setData(CViewLD::NetworkMimeType(), QByteArray::fromHex("2100ffffff7f0102"));
    QApplication::clipboard()->setMimeData(mime);
    // Emptied so that blocks left over from an earlier copy cannot take part in the paste.
    LdBlockStore::Instance().Clear();
    Net(0).flags |= LdNetwork::Selected;
    ASSERT_TRUE(View().ExecuteCommand(kIdEditPaste));
    // A refused paste leaves the ladder as it was and shows exactly one message.
    EXPECT_EQ(Ladder().Networks().size(), 1u);
    ASSERT_EQ(prompts_.shown.size(), 1);
    EXPECT_FALSE(prompts_.shown.front().text.isEmpty());
}

TEST_F(LadderViewTest, FindAndReplaceThroughTheSharedDialog) {
    View();
    Rung(0, {"LD X0.0"}, "OUT Y0.0");
    ASSERT_TRUE(View().ExecuteCommand(kIdEditReplace));
    CFindReplaceDlg* dialog = View().FindDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->kind(), CFindReplaceDlg::Kind::Replace);
    FindReplaceRequest request;
    request.action = FindReplaceRequest::Action::ReplaceAll;
    request.findText = "X0.0";
    request.replaceText = "X0.3";
    // Emitting the signal takes the place of pressing the dialog's button. The handler has to run
    // within the emit, because the result is read on the next line.
    emit dialog->requested(request);
    EXPECT_EQ(Net(0).root->outgoing.front()->operands[0].text, "X0.3");
    ASSERT_FALSE(prompts_.shown.isEmpty());
    // X0.0 occurs once in the program, hence a count of 1 in the text.
    EXPECT_EQ(prompts_.shown.back().text, LadderTexts::kReplaceDone.toString().arg(1));
    request.action = FindReplaceRequest::Action::FindNext;
    request.findText = "nowhere";
    emit dialog->requested(request);
    // A search without a match names the text it looked for.
    EXPECT_EQ(prompts_.shown.back().text, LadderTexts::kStringNotFound.arg("nowhere"));
}

TEST_F(LadderViewTest, GoToSelectsTheNetworkAndCompileCommitsTheBoxFirst) {
    View();
    // Eleven insertions on top of the initial network make twelve.
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(View().ExecuteCommand(kIdLdInsertNetworkBelow));
    ASSERT_EQ(Ladder().Networks().size(), 12u);
    // The spin box clamps to its range: 10001 becomes 10000 and 0 becomes 1. The dialog is then
    // accepted with 9999, far beyond the twelve networks.
    gotoAnswer_ = [](QDialog& dialog) {
        auto* spin = dialog.findChild<QSpinBox*>();
        spin->setValue(10001);
        EXPECT_EQ(spin->value(), 10000);
        spin->setValue(0);
        EXPECT_EQ(spin->value(), 1);
        spin->setValue(9999);
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(View().ExecuteCommand(kIdEditGoto));
    // A number past the end selects the last network, here index 11.
    EXPECT_NE(Net(11).flags & LdNetwork::Selected, 0u);
    ASSERT_TRUE(View().ExecuteCommand(kIdCompile));
    EXPECT_EQ(compiles_, 1);
}

TEST_F(LadderViewTest, ZoomChangesTheFontOfTheEditBoxes) {
    View();
    const qint32 before = Ladder().Metrics().unit;
    ASSERT_TRUE(View().ExecuteCommand(kIdZoomIn));
    EXPECT_EQ(Ladder().Metrics().unit, before + 1);
    // A hit on the network title is put together by hand, which opens the box without a mouse
    // position.
    LdHit hit;
    hit.kind = LdHitKind::NetworkTitle;
    hit.network = &Net(0);
    ASSERT_TRUE(Editor().ShowEditBox(hit));
    // The box takes its font size from the ladder's metrics, so after zooming it must match the
    // new text height less two pixels.
    EXPECT_EQ(View().OperandBox()->font().pixelSize(), Ladder().Metrics().textHeight - 2);
}

TEST_F(LadderViewTest, Screenshots) {
    CLadder::SharedDisplay().networkCommentsShown = true;
    View();
    Rung(0, {"LD X0.0", "LDI X0.1"}, "OUT Y0.0");
    Net(0).title = QStringLiteral("电机启动");
    Net(0).comment = QStringLiteral("按下启动按钮, 电机运行; 按下停止按钮, 电机停止.");
    // A branch of a seal-in contact.
    Ladder().ClearSelection(0, nullptr, false);
    Find(Net(0), "X0.0")->flags |= LdElement::Selected;
    ASSERT_TRUE(Editor().InsertParallel());
    Find(Net(0), "???")->operands[0].text = QStringLiteral("Y0.0");
    Rung(1, {"LDP X0.2", "LD>= D100 K10"}, "MOV D100 D200");
    Rung(2, {"LD M0.0"}, "SET Y0.1");
    Net(2).flags |= LdNetwork::Disabled;
    Net(1).flags |= LdNetwork::Bookmarked;
    Ladder().ClearSelection(0, nullptr, false);
    Find(Net(1), "X0.2")->flags |= LdElement::Selected;
    // Titles, flags and operands were written straight into the ladder, so the view is told to
    // draw itself again.
    View().Repaint();
    const QString dir = TestSupport::ScreenshotDir();
    ASSERT_TRUE(View().grab().save(dir + "/ladder_program.png"));
    // Both commands are switches; they turn off what the first picture showed.
    ASSERT_TRUE(View().ExecuteCommand(CViewLD::kIdSwitchComments));
    ASSERT_TRUE(View().ExecuteCommand(CViewLD::kIdTableComments));
    ASSERT_TRUE(View().grab().save(dir + "/ladder_program_no_comments.png"));
    // The entry dialog, as typing "M" on the second contact of a rung opens
    // it: a box goes in parallel below.
    Ladder().ClearSelection(0, nullptr, false);
    Find(Net(1), "D100")->flags |= LdElement::Selected;
    assistHook_ = [&](CLdAssist& assist) {
        // The runner replaces the modal execution, so the hook has to show the dialog itself and
        // wait for it before taking the picture.
        assist.show();
        EXPECT_TRUE(TestSupport::WaitFor([&] { return assist.IsShown(); }));
        assist.Input()->setText("MOV D0 D1");
        QApplication::processEvents();
        EXPECT_TRUE(assist.grab().save(dir + "/ladder_entry_dialog.png"));
        return int(QDialog::Rejected);
    };
    QTest::keyClick(&View(), Qt::Key_M);
    EXPECT_EQ(assistTexts_.size(), 1);
}

TEST_F(LadderViewTest, PrintingDrawsWholeNetworksPageByPageAndRestoresTheScreen) {
    View();
    Rung(0, {"LD X0.0", "LDI X0.1"}, "OUT Y0.0");
    for (int i = 0; i < 30; ++i)
        Editor().InsertNetwork(true);
    const qint32 unit = Ladder().Metrics().unit;
    // An arbitrary position that differs from the start, so that a lost scroll position would be
    // noticed.
    Ladder().Scroll().verticalPosition = 7;
    QImage page(900, 1200, QImage::Format_RGB32);
    int pages = 0;
    {
        // The printing object lives in its own block: the screen's unit and scroll position are
        // compared only after it has been destroyed.
        LadderPrinting printing(Ladder(), 1.25);
        EXPECT_GT(printing.GetPrintHeight(), page.height());
        // The limit ends the loop should HasMore never turn false; the check on 100 below then
        // fails.
        while (printing.HasMore() && pages < 100) {
            page.fill(Qt::white);
            QPainter painter(&page);
            // The result is the lower edge of what was drawn. It must be above zero, or the page
            // made no progress, and must not pass the page height.
            const qint32 end = printing.PrintPage(painter, 0, page.height());
            EXPECT_GT(end, 0);
            EXPECT_LE(end, page.height());
            // Painting has to end before the image is saved or filled again for the next page.
            painter.end();
            if (pages++ == 0) {
                ASSERT_TRUE(page.save(TestSupport::ScreenshotDir() + "/ladder_print_page.png"));
            }
        }
    }
    EXPECT_GT(pages, 1);
    EXPECT_LT(pages, 100);
    EXPECT_EQ(Ladder().Metrics().unit, unit);
    EXPECT_EQ(Ladder().Scroll().verticalPosition, 7);
}
