// A project whose main program calls a function block, its model changed
// through 改变PLC机种 and through 项目属性 with the real dialogs: the block
// stays an instruction of the library and of the tree's 调用功能块, the
// program that calls it compiles as before, and the saved file opens and
// compiles again. Once with the element windows never brought forward, once
// with the caller's and the block's windows shown before the change (after
// it, the windows open again behind the one in front).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "QStringPrinter.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "WaitFor.h"
#include "WindowWatch.h"
#include "app/CDlgChgPlc.h"
#include "app/CDlgPrjProperty.h"
#include "app/CMainFrame.h"
#include "app/CPrjTree.h"
#include "app/ElementWindows.h"
#include "common/ProjectItemCode.h"
#include "project/ProjectFileContext.h"
#include "project/ProjectTexts.h"
#include "project/ProjectViews.h"
#include "shell/CommandId.h"

namespace {

constexpr ProjectItemCode kMain1 = ItemCode::Program(ItemCode::ProgramList::Main, 1);
constexpr ProjectItemCode kBlock0 = ItemCode::Program(ItemCode::ProgramList::FunctionBlock, 0);
const QString kCompiledClean = QStringLiteral("编译完成, 0个错误, 0个警告.");

enum class Windows { NeverShown, Shown };

// Picks `name` in the model combo box of a dialog with the arrow keys, as a
// user does who tabbed to it; false when the combo box does not offer it.
bool PickModel(QWidget& dialog, const QString& name) {
    for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
        const int row = combo->findText(name);
        if (row < 0) continue;
        combo->setFocus();
        const Qt::Key key = row < combo->currentIndex() ? Qt::Key_Up : Qt::Key_Down;
        for (int guard = combo->count(); combo->currentIndex() != row && guard > 0; --guard)
            QTest::keyClick(combo, key);
        return combo->currentText() == name;
    }
    return false;
}

class ModelChangeFunctionBlocks : public ShellTest {
protected:
    ModelChangeFunctionBlocks() {
        path = dir.filePath(QStringLiteral("灌装线.qproj"));
        WriteProject();
        frame.Dialogs().openPath = [this] { return path; };
        frame.resize(1280, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        Settle();
    }

    // The KR2 sample with MPG1 calling FB0 (one input and one output).
    void WriteProject() {
        const ProjectFileContext context{*devLib, {*insLib, *memLib, *keywordLib}};
        CData project;
        QString error;
        ASSERT_TRUE(project.LoadFile(
            QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR2示例.qproj")), context,
            &error))
            << error.toStdString();
        CProgram* main1 = project.ProGro().GetProgram(1, PK_MAIN);
        ASSERT_NE(main1, nullptr);
        main1->GetIL().InitEmpty();
        main1->GetIL().InsertTextAtCaret(
            {QStringLiteral("LD\tX0.0"), QStringLiteral("FB0\tX0.1 Y0.1")});
        ASSERT_TRUE(project.SaveFile(path, context, &error)) << error.toStdString();
        context.libraries.Clear();
    }

    void Run(int command) {
        frame.UpdateCommandStates();
        QAction* action = frame.Action(command);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
        Settle();
    }

    // 文件 > 打开 of the copy.
    void Open() {
        Run(kIdFileOpen);
        ASSERT_EQ(data->open, 1) << prompts.Texts().join('\n').toStdString();
    }

    // A double click on the element's node of the project tree.
    void ShowFromTree(ProjectItemCode code) {
        CPrjTree& tree = *frame.ProjectTree();
        QTreeWidgetItem* item = tree.ItemOf(code);
        ASSERT_NE(item, nullptr) << code;
        tree.scrollToItem(item);
        Settle();
        const QPoint at = tree.visualItemRect(item).center();
        // The press and release of the first click, then the second click.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(TestSupport::WaitFor([&] {
            QMdiSubWindow* child = frame.ElementViews().Find(code);
            return child && child->isVisible() && frame.MdiArea()->activeSubWindow() == child;
        })) << code;
    }

    void ShowCallerAndBlock() {
        ShowFromTree(kBlock0);
        ShowFromTree(kMain1);
    }

    // 编译全部; the summary line.
    QString CompileAll() {
        Run(kIdCompileAll);
        return output->Count() > 0 ? output->Line(output->Count() - 1).text : QString();
    }

    QByteArray Main1Code() {
        const CProgram* main1 = data->ProGro().GetProgram(1, PK_MAIN);
        return main1 ? main1->code : QByteArray();
    }

    // PLC主机 > 改变PLC机种, `name` picked in its dialog and the question
    // answered yes.
    void ChangeModelFromTheMenu(const QString& name) {
        bool picked = false;
        TestSupport::WindowWatch watch(
            [] { return qobject_cast<CDlgChgPlc*>(QApplication::activeModalWidget()); },
            [&](QWidget* dialog) {
                picked = PickModel(*dialog, name);
                QTest::mouseClick(
                    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
                if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
            });
        prompts.answers = {PromptAnswer::Yes};
        Run(kIdChangeModel);
        EXPECT_TRUE(watch.Seen());
        EXPECT_TRUE(picked);
    }

    // 属性 from the context menu of the project's root, `name` picked in the
    // dialog and the question answered yes.
    void ChangeModelInTheProperties(const QString& name) {
        bool picked = false;
        TestSupport::WindowWatch menu(
            [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
            [](QWidget* popup) { QTest::keyClick(popup, Qt::Key_P); });
        TestSupport::WindowWatch properties(
            [] { return qobject_cast<CDlgPrjProperty*>(QApplication::activeModalWidget()); },
            [&](QWidget* shown) {
                auto* dialog = static_cast<CDlgPrjProperty*>(shown);
                picked = PickModel(*dialog, name);
                QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
                if (dialog->isVisible()) dialog->reject();
            });
        prompts.answers = {PromptAnswer::Yes};
        CPrjTree& tree = *frame.ProjectTree();
        QTreeWidgetItem* root = tree.ItemOf(ItemCode::kProject);
        ASSERT_NE(root, nullptr);
        tree.scrollToItem(root);
        Settle();
        const QPoint at = tree.visualItemRect(root).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &event);
        Settle();
        EXPECT_TRUE(menu.Seen());
        EXPECT_TRUE(properties.Seen());
        EXPECT_TRUE(picked);
    }

    // The entries under 调用功能块, the last category of 指令集.
    QStringList BlockInstructionsInTheTree() {
        QStringList labels;
        const int last = int(insLib->Groups().size()) - 1;
        if (last < 0) return labels;
        QTreeWidgetItem* category =
            frame.ProjectTree()->ItemOf(ItemCode::InstructionCategory(last));
        if (!category) return labels;
        for (int i = 0; i < category->childCount(); ++i)
            labels << category->child(i)->text(0);
        return labels;
    }

    // Compiles, changes the model with `change`, compiles again, then saves,
    // closes, opens the file again and compiles it.
    void ExpectTheBlockCallSurvives(Windows windows,
                                    const std::function<void(const QString&)>& change) {
        Open();
        if (windows == Windows::Shown) ShowCallerAndBlock();
        ASSERT_EQ(CompileAll(), kCompiledClean);
        const QByteArray code = Main1Code();
        ASSERT_FALSE(code.isEmpty());
        EXPECT_EQ(BlockInstructionsInTheTree(), QStringList{QStringLiteral("FB0")});

        change(QStringLiteral("KR2-32T"));
        ASSERT_EQ(data->model.name, QStringLiteral("KR2-32T"));
        EXPECT_TRUE(prompts.Texts().contains(ProjectTexts::kConfirmModelChange.toString()));
        EXPECT_EQ(BlockInstructionsInTheTree(), QStringList{QStringLiteral("FB0")});
        EXPECT_EQ(CompileAll(), kCompiledClean);
        EXPECT_EQ(Main1Code(), code);

        Run(kIdFileSave);
        EXPECT_EQ(data->modified, 0) << prompts.Texts().join('\n').toStdString();
        Run(kIdFileClose);
        ASSERT_EQ(data->open, 0);
        Open();
        EXPECT_EQ(data->model.name, QStringLiteral("KR2-32T"));
        EXPECT_EQ(BlockInstructionsInTheTree(), QStringList{QStringLiteral("FB0")});
        EXPECT_EQ(CompileAll(), kCompiledClean);
        EXPECT_EQ(Main1Code(), code);
    }

    QTemporaryDir dir;
    QString path;
    CMainFrame frame;
    // The project tree reaches the windows through the project's views.
    GlobalInstallation<ProjectViews> installedViews{&frame.ElementViews()};
};

TEST_F(ModelChangeFunctionBlocks, ChangeOfModelFromTheMenuWithWindowsNeverShown) {
    ExpectTheBlockCallSurvives(Windows::NeverShown,
                               [this](const QString& name) { ChangeModelFromTheMenu(name); });
}

TEST_F(ModelChangeFunctionBlocks, ChangeOfModelFromTheMenuWithTheWindowsShown) {
    ExpectTheBlockCallSurvives(Windows::Shown,
                               [this](const QString& name) { ChangeModelFromTheMenu(name); });
}

TEST_F(ModelChangeFunctionBlocks, ChangeOfModelInTheProjectPropertiesWithWindowsNeverShown) {
    ExpectTheBlockCallSurvives(Windows::NeverShown,
                               [this](const QString& name) { ChangeModelInTheProperties(name); });
}

TEST_F(ModelChangeFunctionBlocks, ChangeOfModelInTheProjectPropertiesWithTheWindowsShown) {
    ExpectTheBlockCallSurvives(Windows::Shown,
                               [this](const QString& name) { ChangeModelInTheProperties(name); });
}

}  // namespace
