/*
 * Checks how the frame opens, finds, refreshes and closes one MDI window per project element, and
 * how undo and pane commands reach the window in front. The fixture registers factories that build
 * a simple two-pane window and log its element code, so the log tells a newly built window from
 * one merely brought forward. Closing takes two stages: the window is forgotten at once, but the
 * widget goes only when deferred deletes are delivered. Command states are refreshed before they
 * are read.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>

#include "ShellFixture.h"
#include "app/CMainFrame.h"
#include "app/ElementWindows.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CncLineStores.h"
#include "project/ui/ElementWindow.h"
#include "shell/CommandId.h"
#include "shell/UndoHistory.h"

namespace {

// A history that counts its steps back and forth.
class CountingHistory final : public UndoHistory {
public:
    bool CanUndo() const override { return done > 0; }
    bool CanRedo() const override { return undone > 0; }
    // Moves one step from done to undone, so their sum stays the same: 2 and 0 become 1 and 1,
    // then 0 and 2. Nothing stops a count going below zero; callers rely on CanUndo() and
    // CanRedo().
    void Undo() override {
        --done;
        ++undone;
    }
    void Redo() override {
        ++done;
        --undone;
    }
    int done = 0;
    int undone = 0;
};

// An element window of two panes over each other, as the splitter windows
// of programs, networks and the hardware hold them.
class TwoPaneWindow final : public QWidget, public ElementWindow {
public:
    explicit TwoPaneWindow(ProjectItemCode code) : code_(code) {
        // The splitter lays its children out in the order they are created, so upper must come
        // before lower.
        auto* splitter = new QSplitter(Qt::Vertical, this);
        upper = new QLineEdit(splitter);
        lower = new QLineEdit(splitter);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(splitter);
    }
    ProjectItemCode ItemCode() const override { return code_; }
    // Points into the window itself, so it is valid only as long as the window lives.
    UndoHistory* History() override { return &history; }
    void RefreshAfterComm() override { ++refreshes; }

    QLineEdit* upper;
    QLineEdit* lower;
    CountingHistory history;
    int refreshes = 0;

private:
    ProjectItemCode code_;
};

class ElementWindowsTest : public ShellTest {
protected:
    ElementWindowsTest() {
        // Views of the device comments and the device monitor; the other
        // kinds have none registered.
        for (ElementViewKind kind : {ElementViewKind::Hardware, ElementViewKind::UsedDevices})
            windows().Factories().Register(kind, {});
        for (ElementViewKind kind :
             {ElementViewKind::DeviceComments, ElementViewKind::DeviceMonitor})
            windows().Factories().Register(kind, [this](ProjectItemCode code, QWidget*) {
                // Logged once per build, repeats included. The parent passed in is not used: the
                // window is returned without one and is later found as the widget of an MDI child.
                built.append(code);
                return new TwoPaneWindow(code);
            });
        OpenProject();
        frame.show();
        // A widget has the keyboard focus only within the active window, which the F6 test depends
        // on.
        QApplication::setActiveWindow(&frame);
        Settle();
    }

    ElementWindows& windows() { return frame.ElementViews(); }
    // Null when no window is open for the code, or when the one found is of another class.
    TwoPaneWindow* Window(ProjectItemCode code) {
        QMdiSubWindow* child = windows().Find(code);
        return child ? dynamic_cast<TwoPaneWindow*>(child->widget()) : nullptr;
    }
    // The device-comment window, opened and in front.
    TwoPaneWindow* OpenComments() {
        windows().OpenElementView(0x13000000);
        Settle();
        return Window(0x13000000);
    }
    // Closed windows are deleted once the event loop comes round.
    static void DeleteClosed() {
        Settle();
        // An ordinary processEvents() call can leave deferred deletes queued, so they are
        // delivered here by hand; the null receiver means those of all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool Enabled(int id) {
        // Refreshed on each call, so a test may change a history or hide a pane and ask straight
        // away.
        frame.UpdateCommandStates();
        return frame.Action(id)->isEnabled();
    }

    CMainFrame frame;
    QList<ProjectItemCode> built;
};

TEST_F(ElementWindowsTest, StandardWindowsOpenInOrderOncePerElement) {
    windows().OpenAllElementViews();
    Settle();
    // Two entries for four registered kinds: the ones given an empty factory are passed over.
    EXPECT_EQ(built, (QList<ProjectItemCode>{0x13000000, 0x15000000}))
        << "kinds without a view open nothing";
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(windows().ActiveElementCode(), 0x15000000u) << "the last one opened is in front";

    windows().OpenElementView(0x13000000);
    windows().OpenAllElementViews();
    // The last call decides which window is in front, so the code expected below is this one and
    // not 0x15000000, which OpenAllElementViews() would otherwise leave there.
    windows().OpenElementView(0x13000000);
    Settle();
    EXPECT_EQ(built.size(), 2) << "open windows are brought forward, not built again";
    EXPECT_EQ(windows().ActiveElementCode(), 0x13000000u);

    windows().CloseElementView(0x13000000);
    EXPECT_EQ(windows().Find(0x13000000), nullptr) << "forgotten before it is deleted";
    DeleteClosed();
    EXPECT_EQ(windows().Find(0x13000000), nullptr);
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);
    windows().OpenElementView(0x13000000);
    // The closed window was built again while the other stayed open: two builds before, three now.
    EXPECT_EQ(built.size(), 3);

    // Cleared so the check below counts this one refresh; the window of 0x13000000 is new and
    // starts at zero.
    Window(0x15000000)->refreshes = 0;
    windows().RefreshAfterComm();
    EXPECT_EQ(Window(0x13000000)->refreshes, 1);
    EXPECT_EQ(Window(0x15000000)->refreshes, 1);

    windows().CloseAllElementViews();
    // Opened before the deferred deletes are delivered, so a closed window still awaiting deletion
    // must not be taken for an open one.
    windows().OpenElementView(0x15000000);
    EXPECT_EQ(built.size(), 4) << "a closed window is built anew";
    windows().CloseAllElementViews();
    DeleteClosed();
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    // Zero is the code for no window at all.
    EXPECT_EQ(windows().ActiveElementCode(), 0u);
}

TEST_F(ElementWindowsTest, CncProgramsAndCamTablesReopenAfterTheDeviceTables) {
    CncLineStores cncStores;
    CamCurveStores camStores;
    // The number given as the text "4" comes back in the element code as CncProgram(4) below.
    ASSERT_NE(data->cncGro.NewCnc({QStringLiteral("4"), QStringLiteral("铣削"), {}, {}}, cncStores),
              nullptr);
    CamDialogValues cam;
    cam.number = 1;
    ASSERT_NE(data->camGro.NewCam(cam, camStores), nullptr);
    // Registered after the project was opened, which is early enough: a factory is needed only
    // when its window is opened.
    for (ElementViewKind kind : {ElementViewKind::CncProgram, ElementViewKind::Cam})
        windows().Factories().Register(kind, [this](ProjectItemCode code, QWidget*) {
            built.append(code);
            return new TwoPaneWindow(code);
        });

    windows().OpenAllElementViews();
    Settle();
    windows().CloseAllElementViews();
    DeleteClosed();
    windows().OpenAllElementViews();
    Settle();
    const QList<ProjectItemCode> order{0x13000000, 0x15000000, ItemCode::CncProgram(4),
                                       ItemCode::Cam(1)};
    // Eight builds, the same four codes twice in the same order. A window left out of the second
    // round, or one out of place, would break the match.
    EXPECT_EQ(built, order + order) << "every window comes back after all were closed";
    EXPECT_EQ(windows().ActiveElementCode(), ItemCode::Cam(1));

    // Windows first, then the elements, and both before the local stores go out of scope at the
    // end of the test.
    windows().CloseAllElementViews();
    DeleteClosed();
    data->cncGro.RemoveAll();
    data->camGro.RemoveAll(camStores);
}

TEST_F(ElementWindowsTest, LockedProjectOpensNoWindow) {
    // A digest together with unlocked at 0 makes the project locked; it is still open, but its
    // windows are withheld.
    data->projectInfo.passwordDigest = QStringLiteral("0123456789ab");
    data->projectInfo.unlocked = 0;
    windows().OpenAllElementViews();
    EXPECT_TRUE(built.isEmpty());
}

TEST_F(ElementWindowsTest, ClosingTheProjectClosesItsWindowsButNotWhenTheSaveFails) {
    windows().OpenAllElementViews();
    Settle();
    // Marks unsaved changes, so that closing has to ask whether to save.
    data->modified = 1;
    // An empty path is how the save dialog reports that it was cancelled.
    frame.Dialogs().savePath = [](const QString&) { return QString(); };
    prompts.answers = {PromptAnswer::Yes};  // the save dialog is cancelled: the close stops
    EXPECT_FALSE(frame.CloseProject());
    EXPECT_EQ(data->open, 1);
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 2);

    // No drops the changes, so no path is asked for and the close goes through.
    prompts.answers = {PromptAnswer::No};
    EXPECT_TRUE(frame.CloseProject());
    DeleteClosed();
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
}

TEST_F(ElementWindowsTest, UndoAndRedoFollowTheHistoryOfTheWindowInFront) {
    EXPECT_FALSE(Enabled(kIdEditUndo)) << "no window";
    TwoPaneWindow* window = OpenComments();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Enabled(kIdEditUndo));
    EXPECT_FALSE(Enabled(kIdEditRedo));

    // Stands for two edits: the first undo leaves one step each way, the second leaves 0 and 2.
    window->history.done = 2;
    EXPECT_TRUE(Enabled(kIdEditUndo));
    EXPECT_FALSE(Enabled(kIdEditRedo));
    frame.Action(kIdEditUndo)->trigger();
    // This check also refreshes the states before the next trigger, which a disabled action would
    // ignore.
    EXPECT_TRUE(Enabled(kIdEditRedo));
    frame.Action(kIdEditUndo)->trigger();
    EXPECT_EQ(window->history.done, 0);
    EXPECT_EQ(window->history.undone, 2);
    EXPECT_FALSE(Enabled(kIdEditUndo));
    EXPECT_TRUE(Enabled(kIdEditRedo));
    // Takes back one of the two undone steps, leaving one on each side.
    frame.Action(kIdEditRedo)->trigger();
    EXPECT_EQ(window->history.done, 1);
}

TEST_F(ElementWindowsTest, F6AndShiftF6MoveTheFocusBetweenThePanes) {
    EXPECT_FALSE(Enabled(kIdNextPane)) << "no window";
    TwoPaneWindow* window = OpenComments();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Enabled(kIdNextPane));
    EXPECT_TRUE(Enabled(kIdPrevPane));
    // Gives the walk a known start; each key below is sent to the pane that should hold the focus
    // by then.
    window->upper->setFocus();
    Settle();

    QTest::keyClick(window->upper, Qt::Key_F6);
    EXPECT_TRUE(window->lower->hasFocus());
    QTest::keyClick(window->lower, Qt::Key_F6);
    EXPECT_TRUE(window->upper->hasFocus()) << "round the end";
    // With two panes, backwards from the first also wraps to the second, so this covers the other
    // end of the round.
    QTest::keyClick(window->upper, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(window->lower->hasFocus());
    QTest::keyClick(window->lower, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(window->upper->hasFocus());

    // Only visible panes count, although the hidden one still belongs to the splitter.
    window->lower->hide();  // one pane left: nothing to move to
    EXPECT_FALSE(Enabled(kIdNextPane));
}

TEST_F(ElementWindowsTest, F9IsBoundToACommandThatDoesNothing) {
    QAction* f9 = frame.Action(kIdNoHandler);
    ASSERT_NE(f9, nullptr);
    EXPECT_EQ(f9->shortcut(), QKeySequence(Qt::Key_F9));
    // The action exists and holds its key, but with no handler it stays disabled.
    EXPECT_FALSE(Enabled(kIdNoHandler));
    EXPECT_FALSE(frame.Commands().HasHandler(kIdNoHandler));
    // Pressing the key must not bring up a prompt either.
    QTest::keyClick(&frame, Qt::Key_F9);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

}  // namespace
