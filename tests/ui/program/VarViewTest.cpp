/*
 * Tests the variable table of a program by calling its commands and in-place editors and comparing
 * the table, the program's variable list and the messages shown. Each test adds a program, fills
 * its variables through Add() and then calls Open(), which builds the view with the fixture's
 * access object. Edits go through OnBeginEdit(), the shared line edit or combo box, and
 * EndTextEdit() or EndComboEdit(), which check the value and store it.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ProgramViewFixture.h"
#include "TestSupport.h"
#include "program/ProgramTexts.h"
#include "program/VarClipboard.h"
#include "program/ui/CViewVar.h"
#include "shell/CommandId.h"

namespace {

class VarViewTest : public ProgramViewTest {
protected:
    CViewVar* Open(CProgram* shown) {
        // A second Open() replaces the view: the new one is built first, then the old one is
        // destroyed, so pointers to the earlier view or its editors are no longer valid.
        view = std::make_unique<CViewVar>(shown->GetItemCode(), Access());
        view->resize(900, 300);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return view.get();
    }
    static void Add(CProgram* program, VarClass varClass, int count) {
        QString error;
        // A failed ASSERT leaves only this helper, not the test that called it; it also requires
        // the helper to return void.
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(program->GetVarList().AddVar(varClass, &error)) << error.toStdString();
    }
    QStringList Names(const CProgram* program) const {
        QStringList names;
        for (const VarRecord& var : program->GetVarList().GetCurrentVars())
            names.append(var.name);
        return names;
    }
    bool Enabled(int id) const {
        CommandState state;
        // False both for a command the view does not know and for one it knows but has disabled.
        return view->QueryCommand(id, &state) && state.enabled;
    }

    // Destroyed before the members of the base fixture, so the model and the callbacks' targets
    // outlive the view.
    std::unique_ptr<CViewVar> view;
};

}  // namespace

TEST_F(VarViewTest, ColumnsShowClassTypeAndComment) {
    CProgram* fb = AddProgram(PK_FUNCTION_BLOCK, 1, {"END"});
    Add(fb, VC_INPUT, 1);
    Add(fb, VC_INTERNAL, 1);
    fb->GetVarList().SetVarComment("start", 0);
    Open(fb);
    ASSERT_EQ(view->rowCount(), 2);
    EXPECT_EQ(view->horizontalHeaderItem(0)->text(), QString("局部变量名称"));
    EXPECT_EQ(view->horizontalHeaderItem(4)->text(), QString("注释"));
    EXPECT_EQ(view->item(0, CViewVar::kColClass)->text(), QString("输入变量"));
    EXPECT_EQ(view->item(0, CViewVar::kColType)->text(), QString("位装置"));
    EXPECT_EQ(view->item(0, CViewVar::kColComment)->text(), QString("start"));
    EXPECT_EQ(view->item(1, CViewVar::kColClass)->text(), QString("内部变量"));
    EXPECT_DOUBLE_EQ(CViewVar::StartShare(fb->GetItemCode()), 0.15);
}

TEST_F(VarViewTest, MainProgramAddsInternalsOnlyAndSharesThemWithEveryMainProgram) {
    CProgram* main0 = AddProgram(PK_MAIN, 0, {"END"});
    CProgram* main1 = AddProgram(PK_MAIN, 1, {"END"});
    Open(main0);
    // The start share depends on the kind of program: 0.0 for a main program, against 0.15 for the
    // function block above.
    EXPECT_DOUBLE_EQ(CViewVar::StartShare(main0->GetItemCode()), 0.0);
    EXPECT_FALSE(Enabled(kIdVarAddInput));
    EXPECT_TRUE(Enabled(kIdVarAddInternal));
    ASSERT_TRUE(view->ExecuteCommand(kIdVarAddInternal));
    EXPECT_EQ(view->rowCount(), 1);
    // Only the first program is open, yet the second must have the same variable: the command
    // copies the list to the other main programs.
    EXPECT_EQ(Names(main1), Names(main0));
    EXPECT_EQ(Names(main1).size(), 1);
    EXPECT_GT(modified, 0);
    // Undo goes through the pane and is copied too.
    ASSERT_TRUE(view->ExecuteCommand(kIdEditUndo));
    EXPECT_TRUE(Names(main1).isEmpty());
}

TEST_F(VarViewTest, RenameInPlaceRefusesAnExistingNameInOtherCase) {
    CProgram* fb = AddProgram(PK_FUNCTION_BLOCK, 2, {"END"});
    Add(fb, VC_INPUT, 2);
    ASSERT_EQ(Names(fb), (QStringList{"EL1", "EL2"}));
    Open(fb);
    view->OnBeginEdit(1, CViewVar::kColName);
    ASSERT_TRUE(view->InPlaceEdit()->isVisible());
    EXPECT_EQ(view->InPlaceEdit()->text(), QString("EL2"));
    // "el1" differs from the name in row 0 only by case and must still count as taken. The refused
    // edit leaves EL2 as it was.
    view->InPlaceEdit()->setText("el1");
    view->EndTextEdit();
    EXPECT_EQ(prompts.Texts(), QStringList{"变量已经存在"});
    EXPECT_EQ(Names(fb), (QStringList{"EL1", "EL2"}));
    view->OnBeginEdit(1, CViewVar::kColName);
    // Blanks around a name are cut off before it is stored, and the comment edited below is
    // treated the same way.
    view->InPlaceEdit()->setText("  speed ");
    view->EndTextEdit();
    EXPECT_EQ(Names(fb), (QStringList{"EL1", "speed"}));
    view->OnBeginEdit(0, CViewVar::kColComment);
    view->InPlaceEdit()->setText(" first input ");
    view->EndTextEdit();
    EXPECT_EQ(fb->GetVarList().GetCurrentVars()[0].comment, QString("first input"));
}

// Leaving the name box with the mouse: the refusal is told once the focus
// has moved, never from inside the focus change (a box opened there breaks
// Qt's handling of a menu opened by its key).
TEST_F(VarViewTest, RefusalOnLeavingTheNameBoxIsToldAfterTheFocusHasMoved) {
    CProgram* fb = AddProgram(PK_FUNCTION_BLOCK, 5, {"END"});
    Add(fb, VC_INPUT, 2);
    Open(fb);
    // Key and focus events reach the line edit only in an active window, so the view is activated
    // first and the test waits for the focus before typing.
    QApplication::setActiveWindow(view.get());
    view->OnBeginEdit(1, CViewVar::kColName);
    QLineEdit* edit = view->InPlaceEdit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 10000));
    // Selects the old text so that typing replaces it; otherwise the name would become a mix of
    // EL2 and the typed letters.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "el1");
    const QRect other = view->visualItemRect(view->item(0, CViewVar::kColComment));
    // The click on another cell takes the focus from the line edit and so ends the edit. The box
    // must be gone at once, but the message may come only after control returns to the event loop.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, other.center());
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(prompts.Texts().isEmpty()) << "shown from inside the focus change";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prompts.Texts().isEmpty(); }, 10000));
    // Gives a second, repeated message the chance to appear, which the comparison with a single
    // entry would then catch.
    QApplication::processEvents();
    EXPECT_EQ(prompts.Texts(), QStringList{"变量已经存在"});
    EXPECT_EQ(Names(fb), (QStringList{"EL1", "EL2"}));
}

TEST_F(VarViewTest, ClassColumnOfAnInterruptProgramIsNotEditable) {
    CProgram* isr = AddProgram(PK_INTERRUPT, 0, {"END"});
    Add(isr, VC_INTERNAL, 1);
    Open(isr);
    view->OnBeginEdit(0, CViewVar::kColClass);
    EXPECT_FALSE(view->InPlaceCombo()->isVisible());
    view->OnBeginEdit(0, CViewVar::kColType);
    ASSERT_TRUE(view->InPlaceCombo()->isVisible());
    // The entry is looked up by the type value stored with it, so the test does not depend on the
    // order of the list.
    view->InPlaceCombo()->setCurrentIndex(view->InPlaceCombo()->findData(int(DT_INT32)));
    view->EndComboEdit();
    EXPECT_EQ(isr->GetVarList().GetCurrentVars()[0].type, quint8(DT_INT32));
    EXPECT_EQ(view->item(0, CViewVar::kColType)->text(), QString("双字装置"));
}

TEST_F(VarViewTest, PasteOfFourInputsIntoSixIoRowsTakesTwo) {
    CProgram* source = AddProgram(PK_FUNCTION_BLOCK, 3, {"END"});
    Add(source, VC_INPUT, 4);
    CProgram* target = AddProgram(PK_FUNCTION_BLOCK, 4, {"END"});
    Add(target, VC_INPUT, 3);
    Add(target, VC_OUTPUT, 3);
    // The source view is needed only for the copy. Opening the target destroys it, and the rows
    // travel on the clipboard alone.
    Open(source);
    view->selectAll();
    ASSERT_TRUE(Enabled(kIdEditCopy));
    ASSERT_TRUE(view->ExecuteCommand(kIdEditCopy));
    Open(target);
    ASSERT_TRUE(Enabled(kIdEditPaste));
    ASSERT_TRUE(view->ExecuteCommand(kIdEditPaste));
    const QList<VarRecord>& vars = target->GetVarList().GetCurrentVars();
    // The target already has 3 inputs and 3 outputs. Of the four copied inputs two fit, 6 + 2 = 8,
    // and the limit message tells of the rest.
    EXPECT_EQ(vars.size(), 8);
    EXPECT_EQ(target->GetVarList().CountIoVars(), 8);
    EXPECT_EQ(prompts.Texts(), QStringList{ProgramTexts::kIoVarLimit.toString()});
    // The pasted rows come selected, with unique names, in class order.
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 2);
    QStringList names = Names(target);
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 8);
    // Three old and two pasted inputs fill rows 0 to 4, so the outputs begin at row 5: the pasted
    // rows were sorted in, not appended.
    EXPECT_EQ(vars[4].varClass, quint8(VC_INPUT));
    EXPECT_EQ(vars[5].varClass, quint8(VC_OUTPUT));
}

TEST_F(VarViewTest, ForeignOrDamagedClipboardDataIsRefused) {
    CProgram* fb = AddProgram(PK_FUNCTION_BLOCK, 5, {"END"});
    Add(fb, VC_INTERNAL, 1);
    Open(fb);
    // A refused paste must not add a snapshot, so the count is kept for comparison.
    const int before = fb->GetVarList().GetSnapshotCount();
    QApplication::clipboard()->setText("LD X0");
    // True here means that the view handled the command, not that anything was pasted.
    ASSERT_TRUE(view->ExecuteCommand(kIdEditPaste));
    // The clipboard takes ownership of this object in setMimeData(), so the test must not delete
    // it.
    auto* data = new QMimeData;
    // The format name is the right one but the content is not, so this paste gets past the first
    // check and fails with a different message than plain text.
    data->setData(VarClipboard::kMimeType.toString(), QByteArray::fromHex("2000ffffff7f00"));
    QApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(view->ExecuteCommand(kIdEditPaste));
    ASSERT_EQ(prompts.Texts().size(), 2);
    EXPECT_EQ(prompts.Texts()[0], QString("获取剪切板数据失败."));
    EXPECT_TRUE(prompts.Texts()[1].startsWith("剪贴板中的变量数据无效"));
    EXPECT_EQ(fb->GetVarList().GetSnapshotCount(), before);
    EXPECT_EQ(fb->GetVarList().GetCurrentVars().size(), 1);
}

TEST_F(VarViewTest, CommentFileExportAndImport) {
    CProgram* fb = AddProgram(PK_FUNCTION_BLOCK, 6, {"END"});
    Add(fb, VC_INPUT, 2);
    Add(fb, VC_INTERNAL, 1);
    for (int i = 0; i < 3; ++i)
        fb->GetVarList().SetVarComment(QStringLiteral("c%1").arg(i), i);
    Open(fb);
    QTemporaryDir dir;
    const QString path = dir.filePath("装置注释.cmt");
    ASSERT_TRUE(view->ExportComments(path));
    // The comments are emptied first, so whatever is found after the import must have come from
    // the file.
    for (int i = 0; i < 3; ++i)
        fb->GetVarList().SetVarComment(QString(), i);
    ASSERT_TRUE(view->ImportComments(path));
    // One row is checked in the table and another in the variable list, because the import has to
    // update both.
    EXPECT_EQ(view->item(2, CViewVar::kColComment)->text(), QString("c2"));
    EXPECT_EQ(fb->GetVarList().GetCurrentVars()[0].comment, QString("c0"));
    EXPECT_FALSE(view->ImportComments(dir.filePath("missing.cmt")));
    // The single message belongs to the missing file; it also shows that the export and the first
    // import gave none.
    EXPECT_EQ(prompts.Texts().size(), 1);
}

TEST_F(VarViewTest, OnlineModeMakesThePaneReadOnly) {
    CProgram* fb = AddProgram(PK_FUNCTION_BLOCK, 7, {"END"});
    Add(fb, VC_INPUT, 1);
    Open(fb);
    // Set after the view was opened: the mode is asked for at each use, so a view already on
    // screen becomes read-only.
    online = true;
    EXPECT_FALSE(Enabled(kIdVarAddInternal));
    view->OnBeginEdit(0, CViewVar::kColName);
    EXPECT_FALSE(view->InPlaceEdit()->isVisible());
    // Executing the disabled command still counts as handled, but the variable count must stay at
    // 1.
    ASSERT_TRUE(view->ExecuteCommand(kIdVarAddInternal));
    EXPECT_EQ(fb->GetVarList().GetCurrentVars().size(), 1);
    EXPECT_TRUE(Enabled(kIdEditSelectAll));
}
