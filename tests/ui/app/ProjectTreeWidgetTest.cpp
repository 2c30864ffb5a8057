/*
 * Runs the project tree on its own, without a main window, and checks what it shows and what it
 * asks of its surroundings. The fixture fills a small project and instruction library, hands the
 * tree a set of host callbacks and builds both branches. Tests then select a node and execute a
 * menu command, or double-click a node. The effects show up in the project data, in the recorded
 * window requests and in the lists the callbacks append to. Tests that change the project behind
 * the tree's back have to rebuild it before looking at its nodes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>

#include "InstructionGroups.h"
#include "Screenshots.h"
#include "ShellFixture.h"
#include "app/CPrjTree.h"
#include "common/Md5Digest.h"
#include "program/CProGro.h"
#include "program/ui/NewElementDlg.h"
#include "project/ProjectTreeMenu.h"
#include "project/ProjectViews.h"
#include "project/ui/ElementWindow.h"
#include "shell/CommandId.h"

namespace {

// Windows as the project asks for them, recorded.
class RecordingViews final : public ProjectViews {
public:
    void OpenAllElementViews() override {}
    void RedrawAllViews() override { ++redraws; }
    void RefreshAfterComm() override {}
    // Calls are kept in order and with repeats, so comparing the whole list also catches a window
    // requested twice.
    void OpenElementView(ProjectItemCode code) override { opened.append(code); }
    void CloseElementView(ProjectItemCode code) override { closed.append(code); }
    void CloseAllElementViews() override {}
    ProjectItemCode ActiveElementCode() const override { return 0; }

    QList<ProjectItemCode> opened;
    QList<ProjectItemCode> closed;
    int redraws = 0;
};

// A program editor that takes instructions.
class InstructionSink final : public ElementWindow {
public:
    // The code of main program 0, so the sink passes for that program's editor.
    ProjectItemCode ItemCode() const override { return 0x16101000; }
    bool InsertInstruction(const QString& mnemonic) override {
        inserted.append(mnemonic);
        return true;
    }
    QStringList inserted;
};

class ProjectTreeWidget : public ShellTest {
protected:
    ProjectTreeWidget() {
        OpenProject();
        data->projectInfo.name = QStringLiteral("测试项目");
        CProGro& programs = data->ProGro();
        programs.CreateDefaultMainProgram(*insLib);
        AddProgram(PK_MAIN, 1, PL_IL);
        AddProgram(PK_FUNCTION_BLOCK, 2, PL_IL);
        // Groups are addressed by position: this one becomes category 0, the function blocks
        // category 1. The second starts empty and is filled from the project's blocks by
        // RegisterFBInstructions(), so both the blocks and the groups must exist before that call.
        insLib->AppendGroup(
            MakeInsGroup(QStringLiteral("触点"), {QStringLiteral("LD"), QStringLiteral("END")}));
        insLib->AppendGroup(MakeInsGroup(QStringLiteral("功能块"), {}));
        programs.RegisterFBInstructions(*insLib);

        ProjectTreeHost host;
        // Reads the member at the time of the call, so a test can put an editor in front after the
        // tree is built.
        host.activeWindow = [this]() -> ElementWindow* { return active; };
        host.printProgram = [this](ProjectItemCode code) { printed.append(code); };
        host.runCommand = [this](int id) { commands.append(id); };
        host.runDialog = [this](NewElementDlg& dialog) {
            // exec() does not return until the dialog closes, so the work is queued beforehand and
            // runs inside the dialog's own event loop.
            QMetaObject::invokeMethod(
                &dialog,
                [this, &dialog] {
                    if (onDialog) onDialog(dialog);
                    // Closes a dialog that the test left open, or for which it set no callback;
                    // exec() would otherwise wait forever.
                    if (dialog.isVisible()) dialog.reject();
                },
                Qt::QueuedConnection);
            return dialog.exec();
        };
        tree.SetHost(host);
        tree.BuildProjectTree();
        tree.BuildInstructionTree();
    }

    void AddProgram(ProgramKind kind, int number, qint32 language) {
        NewProgramSettings settings;
        settings.name = QStringLiteral("P%1").arg(number);
        settings.number = number;
        settings.language = language;
        QString refusal;
        // A failure here ends only this helper, so a refused program shows up again in the checks
        // that count on it.
        ASSERT_TRUE(data->ProGro().CreateProgram(kind, settings, *insLib, &refusal));
    }

    QList<ProjectItemCode> ChildCodes(ProjectItemCode code) const {
        QList<ProjectItemCode> codes;
        // A code without a node gives an empty list, just like a node without children.
        const QTreeWidgetItem* item = tree.ItemOf(code);
        for (int i = 0; item && i < item->childCount(); ++i)
            codes.append(CPrjTree::CodeOf(item->child(i)));
        return codes;
    }

    // The enabled state of each command entry of a node's menu.
    QMap<int, bool> MenuState(ProjectItemCode code) {
        QMap<int, bool> state;
        // The menu is built but never shown, and the caller owns it. No menu at all gives an empty
        // map.
        std::unique_ptr<QMenu> menu(tree.CreateContextMenu(tree.ItemOf(code)));
        if (!menu) return state;
        QList<QAction*> actions = menu->actions();
        // Goes by index because the list grows on the way: the entries of a submenu are appended
        // and visited later in the same loop. Separators and other actions without data are left
        // out.
        for (int i = 0; i < actions.size(); ++i) {
            if (QMenu* sub = actions[i]->menu()) actions += sub->actions();
            if (actions[i]->data().isValid())
                state.insert(actions[i]->data().toInt(), actions[i]->isEnabled());
        }
        return state;
    }

    // Declared before the tree, so the recorded views are still there while the tree is destroyed.
    ScopedGlobal<ProjectViews, RecordingViews> views;
    RecordingViews& Views() { return static_cast<RecordingViews&>(*views); }
    CPrjTree tree;
    InstructionSink sink;
    // Null stands for no program editor in front.
    ElementWindow* active = nullptr;
    QList<ProjectItemCode> printed;
    QList<int> commands;
    std::function<void(NewElementDlg&)> onDialog;
};

TEST_F(ProjectTreeWidget, ShowsTheProjectAndInstructionBranchesWithCodesAndImages) {
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(CPrjTree::CodeOf(tree.topLevelItem(0)), ItemCode::kProject);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("测试项目"));
    EXPECT_EQ(CPrjTree::CodeOf(tree.topLevelItem(1)), ItemCode::kInstructionSet);
    // A program's code counts its number from one in steps of 0x1000: main program 1 is 0x16100000
    // + 2 * 0x1000 = 0x16102000, and function block 2 is 0x16200000 + 3 * 0x1000 = 0x16203000.
    EXPECT_EQ(ChildCodes(ItemCode::kMainProgramList),
              (QList<ProjectItemCode>{0x16101000, 0x16102000}));
    EXPECT_EQ(ChildCodes(ItemCode::InstructionCategory(1)),
              QList<ProjectItemCode>{ItemCode::Instruction(1, 0)});
    EXPECT_EQ(tree.ItemOf(ItemCode::Instruction(1, 0))->text(0), QStringLiteral("FB2"));
    EXPECT_FALSE(tree.ItemOf(0x16101000)->icon(0).isNull());

    // Building again replaces the branch instead of adding one.
    AddProgram(PK_MAIN, 5, PL_LADDER);
    tree.BuildProjectTree();
    tree.BuildInstructionTree();
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    // Programs 0, 1 and the new 5.
    EXPECT_EQ(ChildCodes(ItemCode::kMainProgramList).size(), 3);
}

TEST_F(ProjectTreeWidget, LockedProjectShowsOnlyItsRoot) {
    data->projectInfo.passwordDigest = QStringLiteral("0123456789ab");
    // A digest together with unlocked at 0 makes the project locked; the nodes follow only with
    // the next build.
    data->projectInfo.unlocked = 0;
    tree.BuildProjectTree();
    EXPECT_EQ(tree.ItemOf(ItemCode::kProject)->childCount(), 0);
    EXPECT_EQ(tree.ItemOf(ItemCode::kHardware), nullptr);
}

TEST_F(ProjectTreeWidget, MenusFollowTheDisableTableAndTheLink) {
    QMap<int, bool> main0 = MenuState(0x16101000);
    // Program 0 cannot be deleted, while program 1 below can. It is offered only the conversion to
    // IL, as it is not an IL program already.
    EXPECT_FALSE(main0.value(kTreeDelete));
    EXPECT_FALSE(main0.value(kTreeConvertToLd));
    EXPECT_TRUE(main0.value(kTreeConvertToIl));
    EXPECT_TRUE(main0.value(kTreeCompile));
    // value() also gives false for an entry that is not in the map, so the number of entries is
    // checked as well.
    EXPECT_EQ(main0.size(), 7);

    link->operation = kCommOnline;
    link->monitorOnly = 1;  // device-monitor mode disables nothing
    EXPECT_TRUE(MenuState(0x16102000).value(kTreeDelete));
    link->monitorOnly = 0;
    // Online, the commands that change or compile the program are off, and those that only read it
    // stay on.
    const QMap<int, bool> online = MenuState(0x16102000);
    EXPECT_FALSE(online.value(kTreeDelete));
    EXPECT_FALSE(online.value(kTreeCompile));
    EXPECT_TRUE(online.value(kTreeExport));
    EXPECT_TRUE(online.value(kTreePrint));
    EXPECT_TRUE(MenuState(ItemCode::kUsedDevices).isEmpty());
}

TEST_F(ProjectTreeWidget, DeleteAsksThenRemovesTheProgramAndItsWindow) {
    tree.setCurrentItem(tree.ItemOf(0x16203000));
    // Answers the first delete only; the block has to survive it with its node still in the tree.
    prompts.answers = {PromptAnswer::No};
    tree.ExecuteCommand(kTreeDelete);
    EXPECT_EQ(data->ProGro().GetList(PK_FUNCTION_BLOCK).size(), 1u);

    // ExecuteCommand() acts on the current item, so the node is selected again before the second
    // try.
    tree.setCurrentItem(tree.ItemOf(0x16203000));
    tree.ExecuteCommand(kTreeDelete);
    EXPECT_TRUE(data->ProGro().GetList(PK_FUNCTION_BLOCK).empty());
    EXPECT_EQ(Views().closed, QList<ProjectItemCode>{0x16203000});
    EXPECT_TRUE(ChildCodes(ItemCode::kFunctionBlockList).isEmpty());
    EXPECT_TRUE(ChildCodes(ItemCode::InstructionCategory(1)).isEmpty())
        << "the block is no longer an instruction";
    EXPECT_EQ(data->modified, 1);
}

TEST_F(ProjectTreeWidget, DoubleClickOpensElementsAndInsertsInstructions) {
    tree.OnDoubleClick(tree.ItemOf(ItemCode::kHardware));
    tree.OnDoubleClick(tree.ItemOf(ItemCode::kMainProgramList));
    tree.OnDoubleClick(tree.ItemOf(0x16102000));
    EXPECT_EQ(Views().opened, (QList<ProjectItemCode>{ItemCode::kHardware,
                                                      ItemCode::kMainProgramList, 0x16102000}));

    QTreeWidgetItem* ld = tree.ItemOf(ItemCode::Instruction(0, 0));
    ASSERT_TRUE(ld);
    // Of the three double-clicks on this node only the middle one, with an editor in front and no
    // link, may insert, hence the single "LD" at the end.
    tree.OnDoubleClick(ld);  // no editor in front
    active = &sink;
    tree.OnDoubleClick(ld);
    link->operation = kCommOnline;
    tree.OnDoubleClick(ld);  // online mode: ignored
    EXPECT_EQ(sink.inserted, QStringList{QStringLiteral("LD")});
}

TEST_F(ProjectTreeWidget, PrintGoesToTheHostForPrograms) {
    tree.setCurrentItem(tree.ItemOf(0x16102000));
    tree.ExecuteCommand(kTreePrint);
    // The hardware node is no program, so its print command must not reach the host.
    tree.setCurrentItem(tree.ItemOf(ItemCode::kHardware));
    tree.ExecuteCommand(kTreePrint);
    EXPECT_EQ(printed, QList<ProjectItemCode>{0x16102000});
}

TEST_F(ProjectTreeWidget, SelectedNodeIsBoldAndSurvivesRebuildsAndClearing) {
    tree.setCurrentItem(tree.ItemOf(0x16102000));
    EXPECT_TRUE(tree.ItemOf(0x16102000)->font(0).bold());
    // The rebuild deletes the node that was bold. The next selection takes the bold font off the
    // previous node, so the tree must not hold on to one that is gone; clear() below tests the
    // same with every node deleted at once.
    tree.BuildProjectTree();
    tree.setCurrentItem(tree.ItemOf(ItemCode::kHardware));
    EXPECT_TRUE(tree.ItemOf(ItemCode::kHardware)->font(0).bold());
    tree.setCurrentItem(tree.ItemOf(ItemCode::kDeviceComments));
    EXPECT_FALSE(tree.ItemOf(ItemCode::kHardware)->font(0).bold());
    tree.clear();
    tree.BuildProjectTree();
    tree.setCurrentItem(tree.ItemOf(ItemCode::kUsedDevices));
    EXPECT_TRUE(tree.ItemOf(ItemCode::kUsedDevices)->font(0).bold());
}

TEST_F(ProjectTreeWidget, DoubleClickOnLockedElementsOpensTheirProperties) {
    CProgram* program = data->ProGro().GetProgram(1, PK_MAIN);
    program->SetPassword(QStringLiteral("pw1"));
    // Puts the protection into its state after loading, where the password is set but has not been
    // entered yet.
    program->protection.ResetAfterLoad();
    tree.BuildProjectTree();

    bool asked = false;
    onDialog = [&asked](NewElementDlg& dialog) {
        asked = true;
        dialog.VerifyEdit()->setText(QStringLiteral("pw1"));
        // The password has to be verified before the dialog is accepted; that is what unlocks the
        // program and lets its window open.
        dialog.OnVerify();
        dialog.accept();
    };
    tree.OnDoubleClick(tree.ItemOf(0x16102000));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(program->IsLocked());
    EXPECT_EQ(Views().opened, QList<ProjectItemCode>{0x16102000}) << "unlocked: its window opens";

    data->projectInfo.passwordDigest = GetPasswordDigest(u"pw2");
    data->projectInfo.unlocked = 0;
    tree.BuildProjectTree();
    // A locked project goes another way than a locked program: the tree passes the properties
    // command to the host instead of running a program dialog.
    tree.OnDoubleClick(tree.ItemOf(ItemCode::kProject));
    EXPECT_EQ(commands, QList<int>{kIdProjectProperties});
}

TEST_F(ProjectTreeWidget, NewProgramFromTheListOpensAndPublishesIt) {
    // Accepts the number the dialog proposes. Block 2 exists already and the new one gets 0, so
    // its code 0x16201000 is listed ahead of 0x16203000.
    onDialog = [](NewElementDlg& dialog) { dialog.accept(); };
    tree.setCurrentItem(tree.ItemOf(ItemCode::kFunctionBlockList));
    tree.ExecuteCommand(kTreeNewProgram);
    ASSERT_EQ(data->ProGro().GetList(PK_FUNCTION_BLOCK).size(), 2u);
    EXPECT_EQ(ChildCodes(ItemCode::kFunctionBlockList),
              (QList<ProjectItemCode>{0x16201000, 0x16203000}));
    EXPECT_EQ(Views().opened, QList<ProjectItemCode>{0x16201000});
    EXPECT_EQ(ChildCodes(ItemCode::InstructionCategory(1)).size(), 2);
    EXPECT_EQ(data->modified, 1);
}

TEST_F(ProjectTreeWidget, Screenshot) {
    tree.expandAll();
    tree.setCurrentItem(tree.ItemOf(0x16102000));
    tree.resize(260, 420);
    tree.show();
    Settle();
    // Taken after the events have settled, so the expanded and selected state is in the picture.
    // Only the saving is checked, not what the image shows.
    const QPixmap shot = tree.grab();
    EXPECT_TRUE(shot.save(QDir(TestSupport::ScreenshotDir()).filePath("project-tree.png")));
}

}  // namespace
