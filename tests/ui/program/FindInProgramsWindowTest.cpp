/*
 * Runs the search across programs from the dialog to the place a hit leads to. The dialog trims
 * and checks the text, the confirmed search writes its hits to the shared output list, and the
 * locator kept with a hit moves a program window to the matching line or variable row. The
 * programs built in the fixture decide both the number and the order of the expected hits, so a
 * change there changes the expected texts too. The last test covers the window itself: how its
 * height is divided and which pane a command reaches.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>
#include <memory>

#include "ProgramViewFixture.h"
#include "TestSupport.h"
#include "program/ui/CFindInFile.h"
#include "program/ui/CViewIL.h"
#include "program/ui/CViewVar.h"
#include "program/ui/ILProgramWindow.h"
#include "program/ui/ProgramViews.h"
#include "project/ui/ElementViewFactories.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"

namespace {

// A sample project: main programs 0 and 1, function block 2 and interrupt
// program 1 in instruction list, and a ladder main program 2, with X1 in
// bodies and in a variable comment. Ladder hits come from the ladder search.
class FindInProgramsWindowTest : public ProgramViewTest {
protected:
    void SetUp() override {
        ProgramViewTest::SetUp();
        main0 = AddProgram(PK_MAIN, 0, {"LD\tX1", "OUT\tY0"});
        AddProgram(PK_MAIN, 1, {"LD\tM0", "AND\tX1"});
        AddProgram(PK_MAIN, 2, {}, PL_LADDER);
        isr = AddProgram(PK_INTERRUPT, 1, {"LD\tX1"});
        fb = AddProgram(PK_FUNCTION_BLOCK, 2, {"LD\tX10", "", "OR\tX1 // x1"});
        QString error;
        ASSERT_TRUE(fb->GetVarList().AddVar(VC_INPUT, &error));
        fb->GetVarList().SetVarComment("X1 start", 0);
    }

    QStringList OutputTexts() const {
        QStringList texts;
        for (int i = 0; i < output.Count(); ++i)
            texts.append(output.Line(i).text);
        return texts;
    }

    CProgram* main0 = nullptr;
    CProgram* isr = nullptr;
    CProgram* fb = nullptr;
};

}  // namespace

TEST_F(FindInProgramsWindowTest, DialogScopeAndEmptyText) {
    // Built with false, the dialog offers all programs as its one scope. Built with true, it puts
    // the current program first, so index 0 is also the default.
    CFindInFile none(false);
    ASSERT_EQ(none.ScopeBox()->count(), 1);
    EXPECT_EQ(none.ScopeBox()->itemText(0), QString("查找所有程序"));
    CFindInFile dialog(true);
    ASSERT_EQ(dialog.ScopeBox()->count(), 2);
    EXPECT_EQ(dialog.ScopeBox()->itemText(0), QString("查找当前程序"));
    // Blanks alone count as empty text: accept() prompts and the result stays Rejected, so the
    // same dialog can be filled in again.
    dialog.TextEdit()->setText("   ");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(prompts.Texts(), QStringList{"查找内容为空"});
    dialog.TextEdit()->setText("  X1 ");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Text(), QString("X1"));
    EXPECT_EQ(dialog.Scope(), 0);
}

TEST_F(FindInProgramsWindowTest, AllProgramsListHitsAndTheirLocatorsOpenEachPlace) {
    // A leftover line shows that a search clears the list first; the expected texts below do not
    // contain it.
    output.Add({"old line", std::nullopt, 0, 1});
    CFindInFile dialog(true);
    dialog.TextEdit()->setText("X1");
    dialog.ScopeBox()->setCurrentIndex(1);
    dialog.WholeWordBox()->setChecked(true);
    dialog.MatchCaseBox()->setChecked(true);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // X10 holds X1 as a word: digits do not join words in the shared word rule.
    EXPECT_EQ(FindInProgramsConfirmed(dialog, Access(), main0), 6);
    // Programs come by kind, in the order main, function block, interrupt, and within a program
    // the variable table comes before the code. The returned 6 counts the hits, not the heading or
    // the closing line.
    EXPECT_EQ(OutputTexts(), (QStringList{
                                 "正在程序中查找...",
                                 "MPG0   程序代码 行1     字串:  LD\tX1",
                                 "MPG1   程序代码 行2     字串:  AND\tX1",
                                 "FB2    局部变量表 行1     字串:  X1 start",
                                 "FB2    程序代码 行1     字串:  LD\tX10",
                                 "FB2    程序代码 行3     字串:  OR\tX1 // x1",
                                 "INT1   程序代码 行1     字串:  LD\tX1",
                                 "查找结束, 共找到6处",
                             }));

    // Each locator leads to its program window, at its line or variable row.
    ElementViewFactories views;
    CommandTable table;
    RegisterProgramViews(
        table, views, Access(), [this] { return main0; },
        [] { return static_cast<QWidget*>(nullptr); });
    EXPECT_TRUE(table.HasHandler(kIdFindInPrograms));
    // Rows 1 to 6 are the hits. Row 0 is the heading and row 7 the total, so the loop leaves both
    // out before it dereferences a locator.
    for (int row = 1; row <= 6; ++row) {
        const MsgLocator locator = *output.Line(row).locator;
        ASSERT_EQ(locator.kind, MsgLocator::kFindHit);
        CProgram* target = nullptr;
        for (ProgramKind kind : {PK_MAIN, PK_FUNCTION_BLOCK, PK_INTERRUPT})
            for (const auto& program : group.GetList(kind))
                if (program->GetProgramId() == locator.program) target = program.get();
        ASSERT_TRUE(target);
        std::unique_ptr<QWidget> widget(
            views.Get(ElementViewKind::InstructionList)(target->GetItemCode(), nullptr));
        auto* window = dynamic_cast<ILProgramWindow*>(widget.get());
        ASSERT_TRUE(window);
        window->resize(800, 500);
        window->show();
        window->GotoLocator(locator);
        if (locator.part == 1) {
            EXPECT_EQ(target->GetIL().GetCaret(), (ILPosition{locator.index, 0})) << row;
        } else {
            EXPECT_GT(window->Splitter()->sizes().value(0), 0);
            ASSERT_EQ(window->VarView()->selectionModel()->selectedRows().size(), 1);
            EXPECT_EQ(window->VarView()->selectionModel()->selectedRows()[0].row(), locator.index);
        }
    }
}

TEST_F(FindInProgramsWindowTest, ProgramWindowSplitsByKindAndRoutesCommands) {
    ILProgramWindow fbWindow(fb->GetItemCode(), Access());
    fbWindow.resize(800, 1000);
    fbWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fbWindow));
    const QList<int> sizes = fbWindow.Splitter()->sizes();
    // Of about 1000 pixels the variable pane of a function block gets roughly 150; the tolerance
    // allows for the splitter handle and rounding.
    EXPECT_NEAR(double(sizes[0]) / (sizes[0] + sizes[1]), 0.15, 0.02);

    ILProgramWindow mainWindow(main0->GetItemCode(), Access());
    mainWindow.resize(800, 1000);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    EXPECT_EQ(mainWindow.Splitter()->sizes()[0], 0);
    // Variable commands reach the pane, the others the editor.
    ASSERT_TRUE(mainWindow.ExecuteCommand(kIdVarAddInternal));
    // The variable is added to the program's own list although the pane had no height when the
    // command came.
    EXPECT_EQ(main0->GetVarList().GetCurrentVars().size(), 1);
    CommandState state;
    ASSERT_TRUE(mainWindow.QueryCommand(kIdBookmarkToggle, &state));
    ASSERT_TRUE(mainWindow.ExecuteCommand(kIdCompile));
    EXPECT_EQ(compiled, QStringList{"MPG0"});
}
