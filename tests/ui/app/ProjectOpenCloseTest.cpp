#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "QStringPrinter.h"
#include "SampleProjectBuilder.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "WaitFor.h"
#include "app/CMainFrame.h"
#include "app/ElementWindows.h"
#include "hardware/ui/HwPage.h"
#include "ladder/ui/LadderWindow.h"
#include "program/CProgram.h"
#include "program/ui/CViewVar.h"
#include "program/ui/ILProgramWindow.h"
#include "project/ProjectFileContext.h"
#include "project/ui/ElementWindow.h"
#include "shell/CommandId.h"

// Opening a project and closing it again, through the keys and the menu as
// the user does: nothing is marked changed on the way, the title follows the
// close, and what the closed windows still had to say is not shown.
namespace {

class ProjectOpenClose : public ShellTest {
protected:
    ProjectOpenClose() {
        frame.Dialogs().openPath = [this] { return std::exchange(chosenPath, QString()); };
        frame.resize(1280, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        Settle();
    }

    // A copy of a sample: a save question answered by mistake writes to it.
    QString Sample(const char* name) {
        const QString path = folder.filePath(QString::fromUtf8(name));
        if (!QFile::exists(path)) {
            EXPECT_TRUE(QFile::copy(
                QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/") + name), path));
        }
        return path;
    }

    // The largest project the program group holds.
    QString MaximalProject() {
        const QString path = folder.filePath(QStringLiteral("maximal.qproj"));
        if (QFile::exists(path)) return path;
        CData project;
        const ProjectFileContext context{*devLib, {*insLib, *memLib, *keywordLib}};
        QString error;
        EXPECT_TRUE(
            SampleProjects::BuildMaximal(project, QStringLiteral("KR2-24T"), context, &error) &&
            project.SaveFile(path, context, &error))
            << error.toStdString();
        return path;
    }

    // Ctrl+O on the window with the focus; the open dialog answers `path`
    // (empty: cancelled).
    void PressCtrlO(const QString& path) {
        chosenPath = path;
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &frame, Qt::Key_O, Qt::ControlModifier);
        Settle();
    }

    // A key as the user types it, to the widget with the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &frame, key, modifiers);
        Settle();
    }

    // Closed windows are deleted once the event loop comes round.
    static void DeleteClosed() {
        Settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settle();
    }

    QTemporaryDir folder;
    QString chosenPath;
    CMainFrame frame;
};

TEST_F(ProjectOpenClose, OpeningMarksNothingSoClosingAsksNothing) {
    const QString projects[] = {Sample("KR1示例.qproj"), Sample("KR2示例.qproj"), MaximalProject()};
    for (const QString& path : projects) {
        SCOPED_TRACE(path.toStdString());
        prompts.shown.clear();

        // Ctrl+O, the file chosen; Ctrl+O again and the dialog cancelled.
        PressCtrlO(path);
        ASSERT_EQ(data->open, 1);
        EXPECT_EQ(data->modified, 0) << "marked changed as it opened";
        EXPECT_FALSE(frame.MdiArea()->subWindowList().isEmpty());
        PressCtrlO(QString());
        EXPECT_EQ(data->open, 0);
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.Texts().join('\n').toStdString();
        DeleteClosed();

        // Opened again, brought to every window, and closed from the menu.
        PressCtrlO(path);
        ASSERT_EQ(data->open, 1);
        for (QMdiSubWindow* child : frame.MdiArea()->subWindowList()) {
            frame.MdiArea()->setActiveSubWindow(child);
            child->showMaximized();
        }
        Settle();
        EXPECT_EQ(data->modified, 0) << "marked changed as its windows showed";
        frame.Action(kIdFileClose)->trigger();
        EXPECT_EQ(data->open, 0);
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.Texts().join('\n').toStdString();
        DeleteClosed();
        EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    }
}

TEST_F(ProjectOpenClose, WindowsBehindTheOneInFrontComeForwardInTurn) {
    PressCtrlO(Sample("KR1示例.qproj"));
    ASSERT_EQ(data->open, 1);
    const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
    ASSERT_GE(windows.size(), 3);
    EXPECT_EQ(frame.MdiArea()->activeSubWindow(), windows.last()) << "the last opened is in front";

    // The window in front closed: the one opened before it comes forward,
    // maximised; then the one before that.
    for (qsizetype i = windows.size() - 1; i >= windows.size() - 2; --i) {
        frame.ElementViews().CloseElementView(frame.ElementViews().ActiveElementCode());
        ASSERT_TRUE(TestSupport::WaitFor(
            [&] { return frame.MdiArea()->activeSubWindow() == windows[i - 1]; }));
        EXPECT_TRUE(windows[i - 1]->isVisible());
        EXPECT_TRUE(windows[i - 1]->isMaximized());
    }

    // One brought forward from the View menu shows maximised in front.
    frame.Action(kIdViewHardware)->trigger();
    Settle();
    QMdiSubWindow* hardware = frame.MdiArea()->activeSubWindow();
    ASSERT_NE(hardware, nullptr);
    EXPECT_EQ(hardware, windows.first());
    EXPECT_TRUE(hardware->isVisible());
    EXPECT_TRUE(hardware->isMaximized());
}

// A program window waiting behind the one in front shows, once brought
// forward, its variable pane as the front one does: a function block's
// open, painted and listing its variables, the others' closed.
TEST_F(ProjectOpenClose, AWaitingProgramWindowShowsItsVariablePaneWhenBroughtForward) {
    PressCtrlO(Sample("KR2示例.qproj"));
    ASSERT_EQ(data->open, 1);
    int functionBlocks = 0;
    const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {  // the one before first
        QMdiSubWindow* child = *it;
        auto* ladder = qobject_cast<LadderWindow*>(child->widget());
        auto* il = qobject_cast<ILProgramWindow*>(child->widget());
        if (!ladder && !il) continue;
        SCOPED_TRACE(child->windowTitle().toStdString());
        const ProjectItemCode code = dynamic_cast<ElementWindow*>(child->widget())->ItemCode();
        frame.ElementViews().OpenElementView(code);
        Settle();
        ASSERT_TRUE(child->isVisible());
        QSplitter* splitter = ladder ? ladder->Splitter() : il->Splitter();
        if (CViewVar::StartShare(code) == 0.0) {
            EXPECT_EQ(splitter->sizes().value(0), 0) << "closed";
            continue;
        }
        ++functionBlocks;
        auto* table = qobject_cast<CViewVar*>(ladder ? ladder->VariablePane() : il->VarView());
        ASSERT_NE(table, nullptr);
        EXPECT_GT(splitter->sizes().value(0), 0);
        EXPECT_TRUE(table->isVisible());
        EXPECT_TRUE(table->updatesEnabled()) << "painted";
        EXPECT_EQ(table->size(), splitter->widget(0)->size());
        const CProgram* program = table->GetProgram();
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(table->rowCount(), program->GetVarList().GetCurrentVars().size());
    }
    EXPECT_GE(functionBlocks, 1);
}

TEST_F(ProjectOpenClose, TheTitleIsTheProductNameOnceTheWindowsAreGone) {
    PressCtrlO(Sample("KR1示例.qproj"));
    ASSERT_EQ(data->open, 1);
    const QString project = data->projectInfo.name;
    // The user goes through the windows of the View menu.
    for (int command :
         {kIdViewHardware, kIdViewDeviceComments, kIdViewUsedDevices, kIdViewMonitorTable}) {
        frame.Action(command)->trigger();
        Settle();
    }
    EXPECT_TRUE(frame.windowTitle().startsWith(project + QStringLiteral(" - Korvane")))
        << frame.windowTitle().toStdString();

    frame.Action(kIdFileClose)->trigger();
    DeleteClosed();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Korvane"));
}

// Ctrl+Tab and Ctrl+F6 go through every open element window in the MDI
// area's order and round the end, with Shift backwards: the windows waiting
// behind the one in front as well, each shown only as it is reached.
TEST_F(ProjectOpenClose, CtrlTabAndCtrlF6GoThroughEveryOpenWindowRoundTheEnd) {
    Press(Qt::Key_Tab, Qt::ControlModifier);  // no project, no window: nothing happens
    EXPECT_EQ(frame.MdiArea()->currentSubWindow(), nullptr);

    PressCtrlO(Sample("KR2示例.qproj"));
    ASSERT_EQ(data->open, 1);
    const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
    const qsizetype count = windows.size();
    ASSERT_GE(count, 4);
    EXPECT_EQ(frame.MdiArea()->activeSubWindow(), windows.last());
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                            [](const QMdiSubWindow* child) { return child->isVisible(); }),
              1)
        << "opening shows only the window in front";
    EXPECT_EQ(frame.ElementViews().WaitingCount(), count - 1);

    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    } keys[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+F6", Qt::Key_F6, Qt::ControlModifier, 1},
        {"Ctrl+Shift+F6", Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier, -1},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        qsizetype index = windows.indexOf(frame.MdiArea()->activeSubWindow());
        ASSERT_GE(index, 0);
        // Once round and one further.
        for (qsizetype i = 0; i <= count; ++i) {
            Press(key.key, key.modifiers);
            index = (index + key.step + count) % count;
            QMdiSubWindow* expected = windows[index];
            SCOPED_TRACE(expected->windowTitle().toStdString());
            ASSERT_TRUE(TestSupport::WaitFor(
                [&] { return frame.MdiArea()->activeSubWindow() == expected; }));
            EXPECT_TRUE(expected->isVisible());
            EXPECT_TRUE(expected->isMaximized());
            EXPECT_TRUE(expected->isAncestorOf(QApplication::focusWidget()))
                << "the next key goes to the window come forward";
        }
    }
    EXPECT_EQ(frame.ElementViews().WaitingCount(), 0);
    EXPECT_EQ(frame.MdiArea()->subWindowList(), windows) << "no window opened or closed";
}

// A project opened over a new one whose windows the user brought forward:
// those windows are deleted after the open and each puts back the title it
// found. The title names the project opened from the moment its windows
// show, as they come forward in turn, after a rename and after the close.
TEST_F(ProjectOpenClose, TheTitleNamesTheProjectOpenedOverANewOne) {
    frame.Dialogs().newProject = [this](DevTypeInfo& model, ProjectInfo& info) {
        const int index = devLib->FindByName(QStringLiteral("KR2-24T"));
        EXPECT_GE(index, 0);
        model = devLib->At(index);
        info.name = QStringLiteral("newp");
        return true;
    };
    Press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(data->open, 1);
    for (int command : {kIdViewHardware, kIdViewDeviceComments, kIdViewMonitorTable}) {
        frame.Action(command)->trigger();
        Settle();
    }
    EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("newp - Korvane - [")))
        << frame.windowTitle().toStdString();

    PressCtrlO(Sample("KR2示例.qproj"));
    ASSERT_EQ(data->open, 1);
    ASSERT_NE(data->projectInfo.name, QStringLiteral("newp"));
    const auto namesProject = [&](const QString& name) {
        const QString title = frame.windowTitle();
        return title == name + QStringLiteral(" - Korvane") ||
               title.startsWith(name + QStringLiteral(" - Korvane - ["));
    };
    const QString opened = data->projectInfo.name;
    EXPECT_TRUE(namesProject(opened)) << frame.windowTitle().toStdString();
    DeleteClosed();
    EXPECT_TRUE(namesProject(opened))
        << "after the new project's windows went: " << frame.windowTitle().toStdString();

    // Every window brought forward in turn, till none waits.
    const qsizetype count = frame.MdiArea()->subWindowList().size();
    for (qsizetype i = 0; i < count && frame.ElementViews().WaitingCount() > 0; ++i) {
        Press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_TRUE(namesProject(opened)) << frame.windowTitle().toStdString();
    }
    ASSERT_EQ(frame.ElementViews().WaitingCount(), 0);
    Press(Qt::Key_F6, Qt::ControlModifier);
    EXPECT_TRUE(namesProject(opened)) << frame.windowTitle().toStdString();

    // Renamed in the project's properties: every window, brought forward
    // before the rename, shows the new name.
    frame.Dialogs().properties = [](ProjectPropertyValues& values) {
        values.name = QStringLiteral("renamed");
        return true;
    };
    ASSERT_TRUE(frame.EditProjectProperties());
    EXPECT_TRUE(namesProject(QStringLiteral("renamed"))) << frame.windowTitle().toStdString();
    for (qsizetype i = 0; i <= count; ++i) {
        Press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_TRUE(namesProject(QStringLiteral("renamed"))) << frame.windowTitle().toStdString();
    }

    prompts.answers = {PromptAnswer::No};  // the rename is not saved
    frame.Action(kIdFileClose)->trigger();
    ASSERT_EQ(data->open, 0);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Korvane"));
    DeleteClosed();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Korvane"));
}

TEST_F(ProjectOpenClose, ARefusalOfAFieldInAClosedProjectIsNotShown) {
    PressCtrlO(Sample("KR1示例.qproj"));
    ASSERT_EQ(data->open, 1);
    frame.Action(kIdViewHardware)->trigger();  // View > 硬件配置
    Settle();
    QMdiSubWindow* hardware = frame.MdiArea()->activeSubWindow();
    ASSERT_NE(hardware, nullptr);

    // The first number field of the page shown, a value far out of range
    // typed into it, and the project closed while it holds the focus.
    QLineEdit* field = nullptr;
    for (HwPage* page : hardware->findChildren<HwPage*>()) {
        if (!page->isVisible()) continue;
        for (QLineEdit* edit : page->findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
                field = edit;
                break;
            }
        if (field) break;
    }
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return field->hasFocus(); }));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("99999999"));

    // The page's messages are message boxes of its own: any that shows is
    // noted and closed.
    QStringList boxes;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.append(box->text());
            box->reject();
        }
    });
    watch.start(20);
    frame.Action(kIdFileClose)->trigger();
    DeleteClosed();
    EXPECT_EQ(data->open, 0);
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.Texts().join('\n').toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

}  // namespace
