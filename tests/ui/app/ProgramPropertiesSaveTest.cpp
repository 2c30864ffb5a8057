// A project of the oldest format opened in the main window, and its
// programs' properties changed through the project tree's context menu and
// the real properties dialog: every change is a change of the project, is
// asked about at close and is in the file when it is opened again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../../core/project/HandWrittenProjectFile.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "app/CMainFrame.h"
#include "app/CPrjTree.h"
#include "app/ElementWindows.h"
#include "program/ui/NewElementDlg.h"
#include "project/ProjectTreeMenu.h"
#include "project/ProjectViews.h"
#include "shell/CommandId.h"

namespace {

namespace Hand = HandWrittenProjectFile;

// Each code pairs a program list with a number, and the numbers match those OldProject() gives its
// programs: interrupts 0 and 4, main program 1. Change them together, or ItemOf() finds no node.
constexpr ProjectItemCode kInt0 = ItemCode::Program(ItemCode::ProgramList::Interrupt, 0);
constexpr ProjectItemCode kInt4 = ItemCode::Program(ItemCode::ProgramList::Interrupt, 4);
constexpr ProjectItemCode kMain1 = ItemCode::Program(ItemCode::ProgramList::Main, 1);

// The tests rely on where these settings start: interrupt 0 has edge 0, and interrupt 4 is enabled
// with neither the period 250 nor the priority 2 that are set later. A start value equal to a
// test's target would leave that test with nothing to change.
Hand::File OldProject() {
    Hand::File file;
    // Nothing here spells out the folder "KR1" that the first test expects after opening; only the
    // model name is given in full.
    file.model = {0, QStringLiteral("KR1-24T"), QString(), 5, 0x0100, 1};
    const QList<Hand::Variable> variables{{QStringLiteral("running"), QString(), 3, 0}};
    file.programs = {
        Hand::MakeProgram(0, 0, QStringLiteral("主程序"),
                          {QStringLiteral("LD X0.0"), QStringLiteral("OUT Y0.0")}, variables),
        Hand::MakeProgram(0, 1, QStringLiteral("第二主程序"),
                          {QStringLiteral("LD X0.1"), QStringLiteral("OUT Y0.1")}, variables),
        Hand::MakeInterrupt(0, QStringLiteral("外部输入中断"),
                            {QStringLiteral("LD M1.0"), QStringLiteral("OUT Y0.2")}, 5, 0, 0),
        Hand::MakeInterrupt(4, QStringLiteral("定时中断"),
                            {QStringLiteral("LD M2.0"), QStringLiteral("OUT Y0.3")}, 100, 0, 1),
    };
    return file;
}

// The interrupt settings of a program.
struct Settings {
    int edge, priority, timerPeriod, enabled;
};

// Returns a copy, so the values taken before a change can still be compared once the project has
// been closed and loaded again.
Settings SettingsOf(const CProgram& program) {
    return {program.edge, program.priority, program.timerPeriod, program.interruptEnabled};
}

// The "中断使能" box, toggled with the space key as a user tabbing to it does.
void ToggleEnable(NewElementDlg& dialog) {
    // The key flips the box whatever its state, so a caller that expects interruptEnabled to
    // become 0 must start from an enabled interrupt.
    dialog.EnableCheck()->setFocus();
    QTest::keyClick(dialog.EnableCheck(), Qt::Key_Space);
}

// Answers the modal widgets that show while a command runs: picks an entry
// of a context menu with the keyboard, and lets `onDialog` work a program
// dialog as a user would before it is confirmed or cancelled.
class ModalWatch {
public:
    explicit ModalWatch(int menuEntry) : menuEntry_(menuEntry) {
        // A menu or dialog that runs modally holds up the test's own code, but its nested event
        // loop still delivers timer events. That is how Look() gets to run, and why a watch has to
        // exist before the command is started.
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(5);
    }

    std::function<void(NewElementDlg&)> onDialog;
    bool cancel = false;
    // Set only once the wanted entry was found and enabled, so it says more than that some menu
    // popped up.
    bool menuShown = false;
    bool dialogShown = false;

private:
    // Called on each tick, it does one thing at a time: an open menu with the wanted entry comes
    // first, and a program dialog is looked for otherwise.
    void Look() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                // An action without data yields 0 from toInt(), so the entry looked for must not
                // be 0, or separators would match it.
                if (action->data().toInt() != menuEntry_ || !action->isEnabled()) continue;
                menuShown = true;
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                // The key may have closed the menu, so neither the menu nor its actions are
                // touched again in this tick.
                return;
            }
        }
        auto* dialog = qobject_cast<NewElementDlg*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialogShown) return;
        // Set before onDialog runs: if the callback lets events through, a further tick returns
        // above instead of working the dialog a second time. One watch therefore serves one
        // dialog.
        dialogShown = true;
        if (onDialog) onDialog(*dialog);
        if (cancel)
            dialog->reject();
        else
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    }

    int menuEntry_;
    QTimer timer_;
};

class ProgramPropertiesSave : public ShellTest {
protected:
    ProgramPropertiesSave() {
        // The save question that Close() looks for carries this same name, 旧项目; the two texts have
        // to change together.
        path = dir.filePath(QStringLiteral("旧项目.qproj"));
        EXPECT_TRUE(TestSupport::WriteAll(path, Hand::Write(OldProject())));
        frame.resize(1280, 800);
        frame.show();
        // The tests set the focus and type into widgets, which needs an active window.
        QApplication::setActiveWindow(&frame);
        Settle();
    }

    void Open() {
        // A failed ASSERT leaves only this helper, not the test that called it; the test runs on
        // and reports its own failures after it.
        ASSERT_TRUE(frame.OpenProject(path)) << prompts.Texts().join('\n').toStdString();
        Settle();
        // Loading the old format must not count as a change, otherwise the later checks on
        // modified and on the save question would prove nothing.
        ASSERT_EQ(data->modified, 0);
    }

    // The project tree's context menu on the program's node, its Properties
    // entry, and the dialog worked by `onDialog`.
    void EditProperties(ProjectItemCode code, std::function<void(NewElementDlg&)> onDialog,
                        bool cancel = false) {
        CPrjTree* tree = frame.ProjectTree();
        QTreeWidgetItem* item = tree->ItemOf(code);
        ASSERT_NE(item, nullptr);
        // The node may lie outside the visible part of the tree. Its rectangle is read only after
        // scrolling and settling, since the click position is taken from it.
        tree->scrollToItem(item);
        Settle();
        const QPoint at = tree->visualItemRect(item).center();
        ASSERT_FALSE(tree->visualItemRect(item).isEmpty());
        // Lives until the end of this call, so its timer cannot answer a dialog of a later step.
        ModalWatch watch(kTreeProperties);
        watch.onDialog = std::move(onDialog);
        watch.cancel = cancel;
        // The event carries the point twice: in viewport coordinates, by which the tree finds the
        // node, and on the screen, where a menu would pop up.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &event);
        Settle();
        EXPECT_TRUE(watch.menuShown);
        EXPECT_TRUE(watch.dialogShown);
    }

    // The close command, answering the save question with `answer`; whether
    // the question came.
    bool Close(PromptAnswer answer) {
        // Prompts from earlier steps stay in the list, so only those added after this count are
        // searched for the question.
        const qsizetype shown = prompts.shown.size();
        prompts.answers = {answer};
        // trigger() does nothing on a disabled action, so the close command's state is brought up
        // to date first.
        frame.UpdateCommandStates();
        frame.Action(kIdFileClose)->trigger();
        Settle();
        // An answer that no question used must not be left for a later prompt.
        prompts.answers.clear();
        for (qsizetype i = shown; i < prompts.shown.size(); ++i)
            if (prompts.shown[i].text == QStringLiteral("是否保存修改到旧项目?")) return true;
        return false;
    }

    const CProgram& Program(int number, ProgramKind kind) {
        // The reference points into the open project. Fetch it again after a close and reopen; a
        // missing program fails the test but still yields an empty one, so the caller never
        // dereferences null.
        const CProgram* program = data->ProGro().GetProgram(number, kind);
        EXPECT_NE(program, nullptr);
        static const CProgram none;
        return program ? *program : none;
    }

    QTemporaryDir dir;
    QString path;
    // installedViews below takes the address of this frame's views, so the frame must be declared
    // first and be destroyed last.
    CMainFrame frame;
    // The project tree reaches the windows through the project's views.
    GlobalInstallation<ProjectViews> installedViews{&frame.ElementViews()};
};

TEST_F(ProgramPropertiesSave, TheOldProjectShowsItsProgramsAndElements) {
    Open();
    EXPECT_EQ(data->model.name, QStringLiteral("KR1-24T"));
    EXPECT_EQ(data->model.folder, QStringLiteral("KR1"));
    CPrjTree* tree = frame.ProjectTree();
    for (ProjectItemCode code : {ItemCode::Program(ItemCode::ProgramList::Main, 0), kMain1, kInt0,
                                 kInt4, ItemCode::kHardware, ItemCode::kDeviceComments})
        EXPECT_NE(tree->ItemOf(code), nullptr) << code;
    EXPECT_NE(frame.ElementViews().Find(ItemCode::kHardware), nullptr);
    EXPECT_FALSE(Close(PromptAnswer::Yes)) << "nothing changed, nothing asked";
    EXPECT_EQ(data->open, 0);
}

TEST_F(ProgramPropertiesSave, EachInterruptSettingChangedAloneIsAskedAboutAndSaved) {
    // Each case names a program, one action in its dialog and a check that is false before the
    // action and true after it. The number repeats the one inside the code, because Program()
    // looks up by number.
    const struct {
        const char* what;
        ProjectItemCode code;
        int number;
        std::function<void(NewElementDlg&)> change;
        std::function<bool(const CProgram&)> changed;
    } cases[] = {
        {"edge", kInt0, 0,
         [](NewElementDlg& d) { QTest::mouseClick(d.FallingButton(), Qt::LeftButton); },
         [](const CProgram& p) { return p.edge == 1; }},
        {"timer period", kInt4, 4,
         [](NewElementDlg& d) {
             d.TimerEdit()->setFocus();
             // Selects the old period so that the typed digits replace it instead of being added
             // to it.
             QTest::keyClick(d.TimerEdit(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(d.TimerEdit(), QStringLiteral("250"));
         },
         [](const CProgram& p) { return p.timerPeriod == 250; }},
        {"priority", kInt4, 4,
         [](NewElementDlg& d) {
             d.PriorityCombo()->setFocus();
             // End goes to the last entry of the list, which the check expects to be stored as
             // priority 2.
             QTest::keyClick(d.PriorityCombo(), Qt::Key_End);  // "低"
         },
         [](const CProgram& p) { return p.priority == 2; }},
        {"enable flag", kInt0, 0, [](NewElementDlg& d) { ToggleEnable(d); },
         [](const CProgram& p) { return p.interruptEnabled == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before saved its change into this file, so each case starts from a freshly
        // written one.
        ASSERT_TRUE(TestSupport::WriteAll(path, Hand::Write(OldProject())));
        Open();
        const Settings before = SettingsOf(Program(c.number, PK_INTERRUPT));
        // Guards the case itself: were the value already in place, the checks that follow would
        // pass without any change.
        ASSERT_FALSE(c.changed(Program(c.number, PK_INTERRUPT)));
        EditProperties(c.code, c.change);
        const CProgram& after = Program(c.number, PK_INTERRUPT);
        EXPECT_TRUE(c.changed(after));
        EXPECT_EQ(data->modified, 1);

        EXPECT_TRUE(Close(PromptAnswer::Yes));
        ASSERT_EQ(data->open, 0);
        Open();
        const CProgram& reopened = Program(c.number, PK_INTERRUPT);
        EXPECT_TRUE(c.changed(reopened));
        // Only that setting changed.
        const Settings now = SettingsOf(reopened);
        // Each comparison adds 0 or 1. For the timer case the sum is 0 + 0 + 1 + 0 = 1; a second
        // setting lost or altered by the save would make it 2.
        EXPECT_EQ(int(now.edge != before.edge) + int(now.priority != before.priority) +
                      int(now.timerPeriod != before.timerPeriod) +
                      int(now.enabled != before.enabled),
                  1);
        // Yes is on offer, but the reopened project is unchanged, so no question may come. This
        // also leaves the project closed for the next case.
        EXPECT_FALSE(Close(PromptAnswer::Yes));
    }
}

TEST_F(ProgramPropertiesSave, CancelAtTheSaveQuestionKeepsTheProjectOpen) {
    Open();
    EditProperties(kInt4, [](NewElementDlg& d) { ToggleEnable(d); });
    ASSERT_EQ(Program(4, PK_INTERRUPT).interruptEnabled, 0);
    EXPECT_TRUE(Close(PromptAnswer::Cancel));
    EXPECT_EQ(data->open, 1);
    EXPECT_EQ(data->modified, 1);
    EXPECT_EQ(Program(4, PK_INTERRUPT).interruptEnabled, 0);

    // No: closed without saving, the file keeps the old value.
    EXPECT_TRUE(Close(PromptAnswer::No));
    EXPECT_EQ(data->open, 0);
    Open();
    EXPECT_EQ(Program(4, PK_INTERRUPT).interruptEnabled, 1);
}

TEST_F(ProgramPropertiesSave, ADialogLeftWithCancelChangesNothing) {
    Open();
    // The same click followed by OK gives edge 1 in the test above; here the dialog is rejected
    // after it.
    EditProperties(
        kInt0, [](NewElementDlg& d) { QTest::mouseClick(d.FallingButton(), Qt::LeftButton); },
        true);
    EXPECT_EQ(Program(0, PK_INTERRUPT).edge, 0);
    EXPECT_EQ(data->modified, 0);
}

TEST_F(ProgramPropertiesSave, RenumberingOpensNoEditorThatWasNotOpen) {
    Open();
    ElementWindows& windows = frame.ElementViews();
    // Makes sure that program 1 has no window, the state this test is about, whatever opening the
    // project brought up.
    windows.CloseElementView(kMain1);
    ASSERT_EQ(windows.Find(kMain1), nullptr);
    const auto renumber = [](const QString& number) {
        return [number](NewElementDlg& d) {
            const int index = d.NumberCombo()->findText(number);
            ASSERT_GE(index, 0);
            d.NumberCombo()->setFocus();
            // Down moves only towards higher entries, so the target must come after the current
            // number, as 5 does after 1 and 7 after 5. The limit of 20 ends the loop if the box
            // does not react.
            for (int i = 0; i < 20 && d.NumberCombo()->currentIndex() < index; ++i)
                QTest::keyClick(d.NumberCombo(), Qt::Key_Down);
            EXPECT_EQ(d.NumberCombo()->currentIndex(), index);
        };
    };
    EditProperties(kMain1, renumber(QStringLiteral("5")));
    const ProjectItemCode main5 = ItemCode::Program(ItemCode::ProgramList::Main, 5);
    ASSERT_NE(data->ProGro().GetProgram(5, PK_MAIN), nullptr);
    EXPECT_EQ(windows.Find(main5), nullptr) << "no window was open: none opens";
    EXPECT_EQ(windows.Find(kMain1), nullptr);
    EXPECT_EQ(data->modified, 1);

    // An open window follows its program to the new number.
    windows.OpenElementView(main5);
    ASSERT_NE(windows.Find(main5), nullptr);
    EditProperties(main5, renumber(QStringLiteral("7")));
    const ProjectItemCode main7 = ItemCode::Program(ItemCode::ProgramList::Main, 7);
    EXPECT_NE(windows.Find(main7), nullptr);
    EXPECT_EQ(windows.Find(main5), nullptr);
}

TEST_F(ProgramPropertiesSave, ADroppedVariableIsNamedOnTheOutputList) {
    Hand::File file = OldProject();
    // Program 0 now has two local variables, "running" and "small". Loading drops the second,
    // which leaves the one counted below.
    file.programs[0].variables.append({QStringLiteral("small"), QString(), 3, 1});  // INT8
    ASSERT_TRUE(TestSupport::WriteAll(path, Hand::Write(file)));
    Open();
    QStringList lines;
    for (int i = 0; i < output->Count(); ++i)
        lines.append(output->Line(i).text);
    EXPECT_TRUE(
        lines.contains(QStringLiteral("MPG0: 主程序: 已删除变量表不支持的局部变量small(字节装置)")))
        << lines.join('\n').toStdString();
    EXPECT_EQ(Program(0, PK_MAIN).GetVarList().GetCurrentVars().size(), 1);
    // Dropping the variable is reported but does not mark the project as changed.
    EXPECT_EQ(data->modified, 0);
}

}  // namespace
