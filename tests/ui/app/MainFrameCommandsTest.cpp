/*
 * Drives a CMainFrame through its actions, key events, drops and timer ticks, and checks what it
 * enables, opens, asks or refuses. The tests set the scene by writing plain fields of the
 * fixture's `link` and `data`, queue answers in `prompts`, and read the outcome from
 * `prompts.shown`, `launcher` and the frame itself. Since a written field does not refresh an
 * action, UpdateCommandStates() has to run before an action is read, which Enabled() and Checked()
 * see to. Settle() comes before checks that depend on layout, focus or activation. Two helpers
 * near the end drag a toolbar with mouse events and check the finished row.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <cstdlib>

#include "ProgramDirFixture.h"
#include "SampleModel.h"
#include "ShellFixture.h"
#include "WaitFor.h"
#include "app/CCoolBar.h"
#include "app/CMainFrame.h"
#include "common/ProgramPaths.h"
#include "project/ui/ElementWindow.h"
#include "shell/CommandId.h"

namespace {

// Waits for a file that another process writes.
QByteArray WaitForFile(const QString& path) {
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a timeout
    // the failure is recorded and the read goes ahead all the same. Existence is the one thing
    // waited for, so the writer has to make the file appear complete, for instance by renaming it
    // into place.
    EXPECT_TRUE(TestSupport::WaitFor([&] { return QFile::exists(path); })) << path.toStdString();
    return TestSupport::ReadAll(path);
}

class MainFrameCommands : public ShellTest {
protected:
    // Refreshes first, so the answer reflects the fields a test has just written. Calling it
    // therefore updates the frame as a side effect.
    bool Enabled(int id) {
        frame.UpdateCommandStates();
        return frame.Action(id)->isEnabled();
    }
    // The refresh matters here too: Qt flips the mark of a checkable action on each trigger, and
    // this reads the mark after the frame has set it from the real state.
    bool Checked(int id) {
        frame.UpdateCommandStates();
        return frame.Action(id)->isChecked();
    }

    // As a member, the frame is built after the ShellTest base but before SetUp() runs, and
    // destroyed after TearDown() but before the base.
    CMainFrame frame;
};

TEST_F(MainFrameCommands, ActionsFollowTheProjectAndLinkState) {
    EXPECT_TRUE(Enabled(kIdFileNew));
    EXPECT_FALSE(Enabled(kIdFileClose));
    EXPECT_FALSE(Enabled(kIdFileSave));

    OpenProject();
    // `operation` says that the link is in use, `monitorOnly` which of the two modes it is. The
    // modes are opposites for two commands: monitoring keeps Save and disables Reset, online mode
    // disables Save and enables Reset.
    link->operation = kCommOnline;
    link->monitorOnly = 1;  // device-monitor mode
    EXPECT_TRUE(Enabled(kIdFileSave));
    EXPECT_FALSE(Enabled(kIdFileClose));
    EXPECT_FALSE(Enabled(kIdFileOpen));
    EXPECT_TRUE(Enabled(kIdPlcRun));
    EXPECT_TRUE(Enabled(kIdPlcStop));
    EXPECT_FALSE(Enabled(kIdPlcReset));
    EXPECT_TRUE(Checked(kIdDeviceMonitor));
    EXPECT_FALSE(Checked(kIdOnlineMode));

    link->monitorOnly = 0;  // online mode
    EXPECT_FALSE(Enabled(kIdFileSave));
    EXPECT_TRUE(Enabled(kIdPlcReset));
    EXPECT_TRUE(Checked(kIdOnlineMode));

    // The link goes idle first, so that the project lock and not the connection decides the
    // results below.
    link->operation = kCommIdle;
    // A password digest with `unlocked` at 0 makes the project locked. From there
    // `compileWhileLocked` alone turns Compile All on (1) or off (0), while online mode is
    // refused.
    data->projectInfo.passwordDigest = QStringLiteral("0123456789ab");
    data->projectInfo.unlocked = 0;
    data->projectInfo.compileWhileLocked = 1;
    EXPECT_TRUE(Enabled(kIdCompileAll));
    EXPECT_FALSE(Enabled(kIdOnlineMode));
    data->projectInfo.compileWhileLocked = 0;
    EXPECT_FALSE(Enabled(kIdCompileAll));
}

// An element window whose in-place editor can be opened and which handles
// the commands it is given (undo by default).
class FakeEditorWindow : public QWidget, public ElementWindow {
public:
    quint32 ItemCode() const override { return 0x16101000; }
    bool IsInPlaceEditorOpen() const override { return editorOpen; }
    // Returning false leaves `state` untouched and tells the caller that this window does not take
    // the command.
    bool QueryCommand(int id, CommandState* state) const override {
        if (!handled.contains(id)) return false;
        state->enabled = true;
        return true;
    }
    // Records and accepts any id, even one not in `handled`, so the list shows exactly what the
    // frame passed on and in which order.
    bool ExecuteCommand(int id) override {
        executed.append(id);
        return true;
    }
    bool editorOpen = false;
    // Open to change during a test, so that a command can become available while the window is
    // already in front.
    QList<int> handled{kIdEditUndo};
    QList<int> executed;
};

TEST_F(MainFrameCommands, ActiveElementWindowDecidesEditorCommandsAndInPlaceEdits) {
    OpenProject();
    frame.show();
    // The MDI area wraps the widget in a sub window that takes ownership of it, so there is no
    // delete here and the pointer is valid as long as the sub window lives.
    auto* window = new FakeEditorWindow;
    QMdiSubWindow* child = frame.MdiArea()->addSubWindow(window);
    child->show();
    frame.MdiArea()->setActiveSubWindow(child);
    Settle();

    EXPECT_TRUE(Enabled(kIdEditUndo));
    EXPECT_FALSE(Enabled(kIdEditRedo)) << "not handled by the window";
    EXPECT_FALSE(Enabled(kIdForceOn)) << "not handled by the window";
    frame.Action(kIdEditUndo)->trigger();
    EXPECT_EQ(window->executed, QList<int>{kIdEditUndo});
    // The frame is not told about this change. The next Enabled() has to ask the window again
    // instead of using an earlier answer.
    window->handled.append(kIdForceOn);
    EXPECT_TRUE(Enabled(kIdForceOn));
    frame.Action(kIdForceOn)->trigger();
    EXPECT_EQ(window->executed, (QList<int>{kIdEditUndo, kIdForceOn}));

    // The starting point for the check after next: Compile All is available until the in-place
    // editor opens, so the editor is what disables it.
    EXPECT_TRUE(Enabled(kIdCompileAll));
    window->editorOpen = true;
    EXPECT_TRUE(frame.IsEditorActive());
    EXPECT_FALSE(Enabled(kIdCompileAll));
    EXPECT_FALSE(Enabled(kIdOnlineMode));
}

TEST_F(MainFrameCommands, WriteValueAndOnlineKeysWorkWhileAnElementWindowIsOpen) {
    OpenProject();
    frame.show();
    // Qt matches shortcuts against the active window and the focus widget, so both are set by hand
    // before keys are sent.
    QApplication::setActiveWindow(&frame);
    auto* window = new FakeEditorWindow;
    window->handled = {kIdWriteValue};
    window->setFocusPolicy(Qt::StrongFocus);
    QMdiSubWindow* child = frame.MdiArea()->addSubWindow(window);
    child->show();
    frame.MdiArea()->setActiveSubWindow(child);
    window->setFocus();
    Settle();
    // A disabled action ignores its shortcut. Without this refresh the key press could find the
    // write command still in its earlier state.
    frame.UpdateCommandStates();
    QSignalSpy online(frame.Action(kIdOnlineMode), &QAction::triggered);

    // The element window's own close keys must not take Ctrl+W or Ctrl+F4.
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_F4, Qt::ControlModifier);
    Settle();
    // Ctrl+W reached the window once, as a write command. Ctrl+F4 is the frame's own online
    // command, so it shows up in the spy and not in this list.
    EXPECT_EQ(window->executed, QList<int>{kIdWriteValue});
    EXPECT_EQ(online.size(), 1);
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1) << "the element window stays open";
}

TEST_F(MainFrameCommands, ClosingIsRefusedInOnlineModeOnly) {
    OpenProject();
    link->operation = kCommOnline;
    link->monitorOnly = 0;
    frame.show();
    // QWidget::close() returns false when the close event is ignored, which is how the refusal is
    // seen here.
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("在线状态下禁止关闭工程!")});
    EXPECT_EQ(data->open, 1);

    link->monitorOnly = 1;  // device-monitor mode does not block
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(data->open, 0);
    // Still the one message of the first attempt: the second close went through without adding
    // another.
    EXPECT_EQ(prompts.shown.size(), 1);
}

TEST_F(MainFrameCommands, ModifiedProjectAsksBeforeClosingAndCancelKeepsIt) {
    OpenProject();
    data->modified = 1;
    data->projectInfo.name = QStringLiteral("泵站");
    // The name was written straight into `data`, so the title has to be rebuilt by hand.
    frame.UpdateTitle();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("泵站 - Korvane"));

    prompts.answers = {PromptAnswer::Cancel};
    // Cancel has to stop the close before anything is torn down: the call returns false and the
    // project stays open, ready for the second attempt below.
    EXPECT_FALSE(frame.CloseProject());
    EXPECT_EQ(data->open, 1);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("是否保存修改到泵站?"));
    EXPECT_EQ(prompts.shown[0].buttons, PromptButtons::YesNoCancel);

    prompts.answers = {PromptAnswer::No};
    EXPECT_TRUE(frame.CloseProject());
    EXPECT_EQ(data->open, 0);
    // Closing also resets the project data. The name goes back to 项目, the title drops its project
    // part and the project pane is hidden.
    EXPECT_EQ(data->projectInfo.name, QStringLiteral("项目"));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Korvane"));
    EXPECT_FALSE(frame.ProjectPane()->isVisible());
}

TEST_F(MainFrameCommands, DroppedClsFileIsRefusedInAnyLetterCase) {
    frame.show();
    Settle();
    // Drag and drop events only point to their mime data and do not own it. It has to outlive both
    // events and is deleted after the second.
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/plan.cls")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/OLD.CLS"))});
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &enter);
    // The drag is accepted although both files are refused later, so the file type is judged at
    // the drop and not on entering.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &drop);
    delete mime;

    // Two files give two messages: the refusal of plan.cls does not end the loop, and OLD.CLS is
    // recognised despite its capitals.
    EXPECT_EQ(prompts.Texts(), (QStringList{QStringLiteral("不支持的文件类型."),
                                            QStringLiteral("不支持的文件类型.")}));
    EXPECT_EQ(data->open, 0);
}

TEST_F(MainFrameCommands, DroppedProjectFileClosesTheCurrentProjectFirst) {
    OpenProject();
    data->modified = 1;
    prompts.answers = {PromptAnswer::Cancel};
    // The path need not exist, because Cancel ends the drop before the file is looked at. A second
    // prompt about the file would break the count below.
    frame.OnDropFiles({QStringLiteral("/tmp/a.qproj")});
    EXPECT_EQ(prompts.shown.size(), 1) << "asks about the modified project";
    EXPECT_EQ(data->open, 1) << "cancel keeps it";
}

TEST_F(MainFrameCommands, BatchAndRetentiveDataRefuseDuringTheOnlineOperation) {
    // Two commands in each of two modes make the four messages counted below, so monitoring blocks
    // them just as online mode does.
    for (quint8 monitorOnly : {0, 1}) {
        link->operation = kCommOnline;
        link->monitorOnly = monitorOnly;
        frame.Action(kIdBatchData)->trigger();
        frame.Action(kIdRetainData)->trigger();
    }
    EXPECT_EQ(prompts.shown.size(), 4);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("软件正处于监控或在线状态, 请先取消监控和在线再执行此操作."));
    prompts.shown.clear();
    link->operation = kCommIdle;
    // Off line the batch data dialog opens (and is closed here at once).
    QString opened;
    // The dialog runs its own event loop and trigger() does not return until it closes, so the
    // closing step has to be queued beforehand. `opened` is still alive when the timer fires
    // inside that loop. If no dialog came up, it would stay empty and fail the comparison.
    QTimer::singleShot(0, &frame, [&opened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = dialog->windowTitle();
            dialog->reject();
        }
    });
    frame.Action(kIdBatchData)->trigger();
    EXPECT_EQ(opened, QStringLiteral("批量数据读写"));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(MainFrameCommands, ToolbarAndPaneTogglesFollowVisibility) {
    frame.show();
    Settle();
    QToolBar* ld = frame.ToolBar(CMainFrame::kToolbarLd);
    EXPECT_TRUE(Checked(kIdToolbarLd));
    frame.Action(kIdToolbarLd)->trigger();
    EXPECT_FALSE(ld->isVisible());
    EXPECT_FALSE(Checked(kIdToolbarLd));
    frame.Action(kIdToolbarLd)->trigger();
    EXPECT_TRUE(ld->isVisible());

    OpenProject();
    // An open project makes the command available but does not show the pane by itself.
    EXPECT_TRUE(Enabled(kIdViewOutputPane));
    EXPECT_FALSE(Checked(kIdViewOutputPane));
    frame.Action(kIdViewOutputPane)->trigger();
    EXPECT_TRUE(frame.OutputPane()->isVisible());
    EXPECT_TRUE(Checked(kIdViewOutputPane));

    frame.OutputPane()->close();  // the pane's own hide button
    EXPECT_FALSE(frame.OutputPane()->isVisible());
    // Closing the pane goes round the action, so the check mark has to come from the pane's real
    // visibility. Otherwise the next trigger would try to hide a pane that is already hidden.
    EXPECT_FALSE(Checked(kIdViewOutputPane));
    frame.Action(kIdViewOutputPane)->trigger();
    EXPECT_TRUE(frame.OutputPane()->isVisible());
}

TEST_F(MainFrameCommands, MovedToolbarReturnsToTheTopRowWhenTheWindowResizes) {
    frame.resize(1400, 700);
    frame.show();
    Settle();
    QToolBar* debug = frame.ToolBar(CMainFrame::kToolbarDebug);
    // Adding a toolbar that the window already has moves it to the new area.
    frame.addToolBar(Qt::LeftToolBarArea, debug);
    Settle();
    // ASSERT, because the return to the top row proves nothing if the bar never left it.
    ASSERT_EQ(frame.toolBarArea(debug), Qt::LeftToolBarArea);

    // The size has to differ from the one before, or Qt sends no resize event and nothing puts the
    // bar back.
    frame.resize(1500, 750);
    Settle();
    EXPECT_EQ(frame.toolBarArea(debug), Qt::TopToolBarArea);
    // Being in the top area is not enough: the bar has to return to its old place between the
    // system and LD bars, not to the end of the row.
    EXPECT_LT(frame.ToolBar(CMainFrame::kToolbarSystem)->geometry().x(), debug->geometry().x());
    EXPECT_LT(debug->geometry().x(), frame.ToolBar(CMainFrame::kToolbarLd)->geometry().x());
    EXPECT_FALSE(frame.ToolBar(CMainFrame::kToolbarCam)->isVisible()) << "hidden bars stay hidden";
}

TEST_F(MainFrameCommands, CompanionsAndManualsStartByPathWithoutAShell) {
    // A shell would split this path at the blank, end the command at ';' and
    // expand '$HOME'.
    ProgramDirFixture dir(QStringLiteral("kor vane;echo $HOME-XXXXXX"));
    // The manuals have to exist, since a missing one is reported instead of opened. The two
    // programs need no files here, as `launcher` just records what it is asked to start.
    ASSERT_TRUE(dir.Write(QStringLiteral("软件使用手册.pdf"), QStringLiteral("%PDF")));
    ASSERT_TRUE(dir.Write(QStringLiteral("QZ-CAN使用说明.pdf"), QStringLiteral("%PDF")));
    frame.Action(kIdVerisum)->trigger();
    frame.Action(kIdGearcalc)->trigger();
    frame.Action(kIdSoftwareManual)->trigger();
    frame.Action(kIdQzCanManual)->trigger();

    EXPECT_EQ(launcher->started, (QStringList{dir.File(QStringLiteral("verisum")),
                                              dir.File(QStringLiteral("gearcalc"))}));
    // One empty list for each of the two programs: nothing of the path has ended up among the
    // arguments.
    EXPECT_EQ(launcher->startedArguments, (QList<QStringList>{{}, {}}));
    EXPECT_EQ(launcher->opened, (QStringList{dir.File(QStringLiteral("软件使用手册.pdf")),
                                             dir.File(QStringLiteral("QZ-CAN使用说明.pdf"))}));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// A manual that is not there, or that the desktop has nothing to open with,
// is reported with its path, whether F1 or the Help menu asked for it.
TEST_F(MainFrameCommands, ManualThatIsMissingOrCannotBeOpenedIsReportedWithItsPath) {
    ProgramDirFixture dir;
    const QString software = dir.File(QStringLiteral("软件使用手册.pdf"));
    const QString qzCan = dir.File(QStringLiteral("QZ-CAN使用说明.pdf"));
    frame.show();
    QApplication::setActiveWindow(&frame);
    Settle();
    frame.UpdateCommandStates();

    // Neither manual has been written yet, so both the key and the menu command have to end in the
    // "not found" message with the full path.
    QTest::keyClick(&frame, Qt::Key_F1);
    frame.Action(kIdQzCanManual)->trigger();
    EXPECT_TRUE(launcher->opened.isEmpty()) << "a missing file is not handed on";
    EXPECT_EQ(prompts.Texts(), (QStringList{QStringLiteral("没有找到文件 %1.").arg(software),
                                            QStringLiteral("没有找到文件 %1.").arg(qzCan)}));

    ASSERT_TRUE(dir.Write(QStringLiteral("软件使用手册.pdf"), QStringLiteral("%PDF")));
    // The file is there now but the launcher reports that it could not open it. The path is
    // therefore still recorded in `opened`, and a different message follows.
    launcher->documentsOpen = false;
    prompts.shown.clear();
    QTest::keyClick(&frame, Qt::Key_F1);
    EXPECT_EQ(launcher->opened, QStringList{software});
    EXPECT_EQ(prompts.Texts(),
              QStringList{QStringLiteral("没有找到打开文件 %1 的程序.").arg(software)});

    // The model's instruction manual the same way.
    OpenProject();
    data->model = SampleController();
    frame.UpdateCommandStates();
    // The ini file names the manual relative to the model's folder. Manual.pdf itself is not
    // written, so the message has to show KR1/Manual.pdf and not the bare name.
    ASSERT_TRUE(dir.Write(QStringLiteral("KR1/KR1-24T.ini"),
                          QStringLiteral("[Device]\nInsManual=Manual.pdf\n")));
    prompts.shown.clear();
    frame.Action(kIdInstructionManual)->trigger();
    EXPECT_EQ(
        prompts.Texts(),
        QStringList{
            QStringLiteral("没有找到文件 %1.").arg(dir.File(QStringLiteral("KR1/Manual.pdf")))});
}

TEST_F(MainFrameCommands, PidSimulatorStartsByPathWithTheModelAsItsOneArgument) {
    // A shell would split this path at the blank, end the command at ';' and
    // expand '$HOME'.
    ProgramDirFixture dir(QStringLiteral("kor vane;echo $HOME-XXXXXX"));
    ScopedGlobal<ShellLauncher> realLauncher;  // really start it
    OpenProject();
    data->model = SampleController();
    frame.UpdateCommandStates();

    frame.Action(kIdPidSimulator)->trigger();
    EXPECT_TRUE(prompts.shown.isEmpty()) << "a simulator that is not there shows nothing";

    // A stand-in simulator that writes down the arguments it was given.
    const QString pid = dir.File(QStringLiteral("pid"));
    ASSERT_TRUE(dir.Write(QStringLiteral("pid"),
                          QStringLiteral("#!/bin/sh\n"
                                         "out=\"${0%/*}\"\n"
                                         "printf '%s\\n' \"$#\" \"$@\" > \"$out/args.tmp\"\n"
                                         "mv \"$out/args.tmp\" \"$out/args.txt\"\n")));
    // The script can be started by its path only with execute permission, which writing a text
    // file does not give it.
    ASSERT_TRUE(QFile::setPermissions(pid, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    prompts.shown.clear();
    frame.Action(kIdPidSimulator)->trigger();
    EXPECT_TRUE(prompts.shown.isEmpty());
    // The count of 1 is the point: split at its blanks, the same text would arrive as five
    // arguments.
    EXPECT_EQ(WaitForFile(dir.File(QStringLiteral("args.txt"))),
              QByteArray("1\n*KR1-24T !KR1 #1 :5 _256\n"));
}

TEST_F(MainFrameCommands, InstructionManualIsLookedUpInsideTheModelFolder) {
    ProgramDirFixture dir;
    ASSERT_TRUE(dir.Write(QStringLiteral("KR1/docs/Manual.pdf"), QStringLiteral("%PDF")));
    // outside.pdf exists both above the model folder and, from the loop below, inside it, so the
    // opened path shows which of the two was picked.
    ASSERT_TRUE(dir.Write(QStringLiteral("outside.pdf"), QStringLiteral("%PDF")));
    for (const char* inside : {"KR1/InstructionManual.html", "KR1/outside.pdf", "KR1/etc/passwd"})
        ASSERT_TRUE(dir.Write(QString::fromUtf8(inside), QStringLiteral("manual")));
    OpenProject();
    data->model = SampleController();
    frame.UpdateCommandStates();
    const QString folder = dir.File(QStringLiteral("KR1"));

    // Each value is resolved below KR1. Backslashes count as separators and letter case is
    // ignored, so DOCS\manual.PDF finds docs/Manual.pdf. Steps upward are dropped, which turns
    // ..\..\outside.pdf into KR1/outside.pdf, and a leading slash does not lead to the root of the
    // disk.
    const struct {
        const char* value;
        QString expected;  // empty: nothing is opened
    } cases[] = {
        {"InstructionManual.html", folder + QStringLiteral("/InstructionManual.html")},
        {"DOCS\\manual.PDF", folder + QStringLiteral("/docs/Manual.pdf")},
        {"..\\..\\outside.pdf", folder + QStringLiteral("/outside.pdf")},
        {"/etc/passwd", folder + QStringLiteral("/etc/passwd")},
        {"", QString()},
    };
    for (const auto& c : cases) {
        // The ini file is rewritten for each case while the frame lives on, so the value has to be
        // read again at each trigger.
        ASSERT_TRUE(
            dir.Write(QStringLiteral("KR1/KR1-24T.ini"),
                      QStringLiteral("[Device]\nInsManual=%1\n").arg(QString::fromUtf8(c.value))));
        launcher->opened.clear();
        frame.Action(kIdInstructionManual)->trigger();
        EXPECT_EQ(launcher->opened, c.expected.isEmpty() ? QStringList() : QStringList{c.expected})
            << c.value;
    }
    // Covers the empty value as well: it opens nothing and shows no message either.
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(MainFrameCommands, AutoSaveMovesTheFocusOnlyWhenSavingIsAllowed) {
    OpenProject();
    int saveDialogs = 0;
    // Counts the requests for a path and answers with an empty one, as a cancelled dialog would,
    // so nothing is written to disk.
    frame.Dialogs().savePath = [&saveDialogs](const QString&) {
        ++saveDialogs;
        return QString();
    };
    frame.show();
    QApplication::setActiveWindow(&frame);
    Settle();
    data->projectInfo.autoSave = 1;
    data->projectInfo.autoSaveMinutes = 1;  // 4000 ticks
    // Makes the count start from zero with the interval just set. The ticks are then called by
    // hand, and as the loops do not run the event loop, no timer event can slip in an extra one.
    frame.RestartAutoSaveCount();
    QWidget* system = frame.ToolBar(CMainFrame::kToolbarSystem);
    frame.MdiArea()->setFocus();
    link->operation = kCommOnline;  // online mode: Save is not allowed
    // A full period while saving is not allowed. It has to pass without moving the focus, and it
    // is not made up for later: the next save comes a whole 4000 ticks after this loop.
    for (int tick = 0; tick < 4000; ++tick)
        frame.OnTimer();
    EXPECT_FALSE(system->hasFocus());

    link->operation = kCommIdle;
    // One tick short of the period, to pin the limit: nothing at 3999, the save at 4000.
    for (int tick = 0; tick < 3999; ++tick)
        frame.OnTimer();
    EXPECT_FALSE(system->hasFocus());
    frame.OnTimer();
    EXPECT_EQ(QApplication::focusWidget(), system);
    EXPECT_EQ(saveDialogs, 1) << "the auto-save of a project without a path asks for one";
}

}  // namespace

namespace {

// Drags a toolbar by its handle along its row, `dx` pixels in steps of
// `step` (the mouse keeps its place on the moving handle).
void DragToolBar(QToolBar* toolbar, int dx, int step = 30) {
    // A point near the left edge at half height, where a horizontal toolbar has its handle.
    const QPoint handle(4, toolbar->height() / 2);
    const auto send = [toolbar](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                Qt::MouseButtons buttons) {
        // The global position is worked out anew for each event, because the bar may have moved
        // since the last one.
        QMouseEvent event(type, QPointF(at), QPointF(toolbar->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(toolbar, &event);
    };
    const QPoint offset(dx < 0 ? -step : step, 0);
    send(QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, handle + offset, Qt::NoButton, Qt::LeftButton);  // starts the move
    // The bar follows the mouse, so the same point relative to the bar lies one step further on
    // each time. For `dx` = 150 and `step` = 30 this sends five moves after the one that starts
    // the drag.
    for (int moved = 0; moved < std::abs(dx); moved += step)
        send(QEvent::MouseMove, handle + offset, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, handle + offset, Qt::LeftButton, Qt::NoButton);
}

// The visible toolbars of the top row, left to right, each at its full width.
void ExpectTopRowInPlace(const CMainFrame& frame) {
    // Listed by position on screen, which differs from the docking order. The CAM bar is left out
    // because it is hidden.
    const int order[] = {CMainFrame::kToolbarGeneral,   CMainFrame::kToolbarSystem,
                         CMainFrame::kToolbarDebug,     CMainFrame::kToolbarLd,
                         CMainFrame::kToolbarVariables, CMainFrame::kToolbarBookmarks};
    // -1 lets the first bar start at 0. After that each left edge has to lie beyond the last right
    // edge: a bar covering 0 to 99 has right() 99, so the next may start at 100.
    int right = -1;
    int top = -1;
    for (int id : order) {
        const QToolBar* toolbar = frame.ToolBar(id);
        SCOPED_TRACE(toolbar->windowTitle().toStdString());
        // A failed ASSERT leaves this function but not the calling test, which carries on with its
        // next step.
        ASSERT_TRUE(toolbar->isVisible());
        EXPECT_EQ(frame.toolBarArea(toolbar), Qt::TopToolBarArea);
        EXPECT_GT(toolbar->geometry().left(), right);
        EXPECT_GE(toolbar->width(), toolbar->sizeHint().width()) << "squeezed";
        if (top >= 0) {
            EXPECT_EQ(toolbar->geometry().top(), top) << "one row";
        }
        right = toolbar->geometry().right();
        top = toolbar->geometry().top();
    }
}

TEST_F(MainFrameCommands, ToolbarDraggedAlongTheRowGoesBackInPlaceWhenTheWindowResizes) {
    frame.resize(1600, 700);
    frame.show();
    Settle();
    ExpectTopRowInPlace(frame);
    QToolBar* debug = frame.ToolBar(CMainFrame::kToolbarDebug);
    QToolBar* ld = frame.ToolBar(CMainFrame::kToolbarLd);
    const int debugLeft = debug->geometry().left();

    DragToolBar(debug, 150);
    Settle();
    // These three conditions show that the drag really disturbed the row. Without them the check
    // after the resize could pass on a row that was in order all along.
    ASSERT_EQ(frame.toolBarArea(debug), Qt::TopToolBarArea) << "still in the row";
    ASSERT_GT(debug->geometry().left(), debugLeft) << "the drag moved it";
    ASSERT_LT(debug->width(), debug->sizeHint().width()) << "and squeezed it";

    frame.resize(1650, 720);
    Settle();
    ExpectTopRowInPlace(frame);
    EXPECT_EQ(debug->geometry().left(), debugLeft);

    // Dragged to the left over its neighbours.
    DragToolBar(ld, -600);
    Settle();
    frame.resize(1600, 700);
    Settle();
    ExpectTopRowInPlace(frame);
    EXPECT_EQ(debug->geometry().left(), debugLeft);

    // Dragged while the window was too narrow for the row: back at full
    // width once there is room again.
    frame.resize(500, 700);
    Settle();
    // Here the lack of room squeezes the bars as well as the drag, and the row must not keep those
    // narrow widths when the window grows.
    DragToolBar(frame.ToolBar(CMainFrame::kToolbarSystem), 60);
    Settle();
    frame.resize(1600, 700);
    Settle();
    ExpectTopRowInPlace(frame);
}

}  // namespace
