/*
 * Drives the compile-all command through the frame's action and checks what it leaves in the
 * program's code, the output list and the message list. The fixture fills the instruction library
 * and the device table, then opens a project; each test adds one main program to it and triggers
 * the command. Error lines carry a locator naming the program, which the message list follows back
 * when a row is chosen.
 */
#include <gtest/gtest.h>

#include <QAction>

#include "CatalogueLibrary.h"
#include "DeviceTable.h"
#include "ShellFixture.h"
#include "app/CCoolBar.h"
#include "app/CMainFrame.h"
#include "app/CMsgList.h"
#include "program/CProGro.h"
#include "shell/CommandId.h"

namespace {

class CompileAllCommand : public ShellTest {
protected:
    CompileAllCommand() {
        *insLib = CatalogueLibrary();
        LoadDeviceTable(*memLib);
        OpenProject();
    }

    // Compile all as the menu, the toolbar or F7 runs it.
    void TriggerCompileAll() {
        // A disabled QAction ignores trigger(), so the states are brought up to date and checked
        // first; otherwise a test would read an output list no compile had written.
        frame.UpdateCommandStates();
        ASSERT_TRUE(frame.Action(kIdCompileAll)->isEnabled());
        frame.Action(kIdCompileAll)->trigger();
        Settle();
    }

    // Counts back from the end: with 5 lines, 0 reads index 4 and 1 reads index 3. There is no
    // range check, so the list must hold more than fromEnd lines.
    QString LastLine(int fromEnd = 0) { return output->Line(output->Count() - 1 - fromEnd).text; }

    CMainFrame frame;
};

TEST_F(CompileAllCommand, CompilesTheProjectIntoTheOutputList) {
    CProgram& main = AddMainProgram(0, {QStringLiteral("LD\tX0.0"), QStringLiteral("OUT\tY0.0")});
    // Hidden beforehand, so that finding it shown at the end is the compile's doing.
    frame.OutputPane()->hide();
    TriggerCompileAll();
    EXPECT_FALSE(main.code.isEmpty());
    EXPECT_TRUE(main.code.endsWith(QByteArray::fromHex("ffff")));
    EXPECT_EQ(LastLine(), QStringLiteral("编译完成, 0个错误, 0个警告."));
    // A step is two bytes, the closing FF FF included: 6 bytes of code read as 3 steps.
    EXPECT_TRUE(LastLine(1).startsWith(QStringLiteral("共%1 步程序").arg(main.code.size() / 2)));
    // The frame itself is never shown, so isVisible() would be false whatever the pane's state.
    EXPECT_TRUE(frame.OutputPane()->isVisibleTo(&frame)) << "the output pane is shown";
}

TEST_F(CompileAllCommand, ReportsErrorsWithTheirPlace) {
    // A contact that drives no output is the one error expected here.
    CProgram& main = AddMainProgram(3, {QStringLiteral("LD\tX0.0")});
    TriggerCompileAll();
    EXPECT_EQ(LastLine(), QStringLiteral("编译完成, 1个错误, 0个警告."));
    bool found = false;
    for (int i = 0; i < output->Count(); ++i) {
        const OutputLine& line = output->Line(i);
        if (line.image != kImageError) continue;
        found = true;
        ASSERT_TRUE(line.locator.has_value());
        EXPECT_EQ(line.locator->program, main.GetProgramId());
    }
    // Without this flag, a list with no error line would pass the loop unchecked.
    EXPECT_TRUE(found);
}

TEST_F(CompileAllCommand, ADoubleClickedDiagnosticLeadsToItsProgramUnlessLocked) {
    CProgram& main = AddMainProgram(3, {QStringLiteral("LD\tX0.0")});
    TriggerCompileAll();
    CMsgList* list = frame.MessageList();
    int errorRow = -1;
    for (int i = 0; i < output->Count(); ++i) {
        if (output->Line(i).image == kImageError) errorRow = i;
    }
    ASSERT_GE(errorRow, 0);
    // The message list's rows are taken to match the output's line indexes one to one.
    list->setCurrentRow(errorRow);
    EXPECT_TRUE(list->FollowSelected());

    // The diagnostic stays in the list; the lock is looked up when the row is followed, not when
    // it was written.
    main.protection.digest = QStringLiteral("0123456789ab");
    main.protection.unlocked = false;
    EXPECT_FALSE(list->FollowSelected()) << "a locked program does not open";
    data->ProGro().DeleteProgram(3, PK_MAIN);
    EXPECT_FALSE(list->FollowSelected()) << "nor a deleted one";
}

}  // namespace
