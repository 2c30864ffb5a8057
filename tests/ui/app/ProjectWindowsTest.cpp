/*
 * Runs a real main window on projects in a temporary folder and checks what its commands leave in
 * the shared project data, the window list and the titles. Dialogs that the frame opens itself go
 * through callbacks in `frame.Dialogs()`, which the fixture and single tests replace with lambdas;
 * other tests build a dialog directly and press its controls. Message boxes are scripted through
 * `prompts`: a test queues `answers` before the step that asks and reads the recorded texts
 * afterwards. Most checks follow a `Settle()`, because windows and some commands finish their work
 * only once events have run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "Screenshots.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "WaitFor.h"
#include "WindowWatch.h"
#include "app/CCoolBar.h"
#include "app/CDlgNewPrj.h"
#include "app/CDlgPrjProperty.h"
#include "app/CDlgWizard.h"
#include "app/CMainFrame.h"
#include "app/CPrjTree.h"
#include "app/ElementWindows.h"
#include "comm/TransferFormat.h"
#include "common/Md5Digest.h"
#include "ladder/ui/LadderWindow.h"
#include "model/CDevLib.h"
#include "program/CProGro.h"
#include "project/ProjectTexts.h"
#include "project/ui/CChildFrame.h"
#include "shell/CommandId.h"

// The main window with real projects: new, open, save and close through its
// commands with scripted dialogs, the element windows of a loaded project,
// and the project dialogs.
namespace {

using TestSupport::ScreenshotDir;

// `data`, `devLib`, `prompts` and `Settle()` come from the base fixture. The tests reach the
// project through `data` and the window through `frame`, so a change made by a command can be
// checked on both sides.
class ProjectWindows : public ShellTest {
protected:
    ProjectWindows() {
        // Records the name the dialog was offered, then hands out the queued paths in order. Once
        // the queue is empty it answers an empty string, yet still records the call, so
        // `saveDialogs` counts every time a path was asked for.
        frame.Dialogs().savePath = [this](const QString& name) {
            saveDialogs.append(name);
            return savePaths.isEmpty() ? QString() : savePaths.takeFirst();
        };
        frame.Dialogs().openPath = [] { return QString(); };
        // Stands in for the new project dialog in every test here that creates a project through
        // the frame: the result is a KR1-24T project named 灌装线 that has no path yet.
        frame.Dialogs().newProject = [this](DevTypeInfo& model, ProjectInfo& info) {
            model = Model(QStringLiteral("KR1-24T"));
            info.name = QStringLiteral("灌装线");
            return true;
        };
        frame.resize(1280, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        Settle();
    }

    DevTypeInfo Model(const QString& name) {
        const int index = devLib->FindByName(name);
        EXPECT_GE(index, 0);
        return devLib->At(index);
    }
    // Tests open the copy, so the sample file stays as it is. `QFile::copy` does not overwrite, so
    // `name` must not exist in the temporary folder yet.
    QString CopySample(const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(
            QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR1示例.qproj")), path));
        return path;
    }
    // `subWindowList()` without an argument lists the windows in the order they were created, not
    // in stacking order. Comparisons with this list therefore check the opening order too.
    QStringList WindowTitles() {
        QStringList titles;
        for (QMdiSubWindow* child : frame.MdiArea()->subWindowList())
            titles.append(child->windowTitle());
        return titles;
    }

    // Declared before `frame` and so destroyed after it: the window is gone before the folder with
    // its project file is removed. The two lists below must outlive `frame` for the same reason,
    // as its save callback uses them.
    QTemporaryDir dir;
    QStringList savePaths;
    QStringList saveDialogs;
    CMainFrame frame;
};

TEST_F(ProjectWindows, NewSaveCloseAndOpenThroughTheCommands) {
    frame.Action(kIdFileNew)->trigger();
    Settle();
    ASSERT_EQ(data->open, 1);
    // The maximised element window adds its own title after the main one.
    EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("灌装线 - Korvane")))
        << frame.windowTitle().toStdString();
    EXPECT_TRUE(frame.ProjectPane()->isVisible());
    EXPECT_TRUE(frame.OutputPane()->isVisible());
    // The last title is built from the program's own name, so the test does not depend on how a
    // new main program is called.
    EXPECT_EQ(WindowTitles(),
              (QStringList{QStringLiteral("硬件配置"), QStringLiteral("装置注释"),
                           QStringLiteral("已使用装置"), QStringLiteral("装置监控"),
                           QStringLiteral("MPG0: ") + data->ProGro().GetList(PK_MAIN)[0]->name}));
    EXPECT_EQ(frame.ElementViews().ActiveElementCode(),
              ItemCode::Program(ItemCode::ProgramList::Main, 0));

    // The main program's window: the ladder editor under its variable pane,
    // which starts closed.
    auto* program = dynamic_cast<LadderWindow*>(frame.MdiArea()->activeSubWindow()->widget());
    ASSERT_NE(program, nullptr);
    // A splitter reports size 0 for a collapsed pane, so the first entry is the closed variable
    // pane and the last one the editor.
    EXPECT_EQ(program->Splitter()->sizes().first(), 0);
    EXPECT_GT(program->Splitter()->sizes().last(), 0);
    EXPECT_NE(program->View(), nullptr);

    // One path for two saves: the second save has to reuse the path stored by the first. The
    // queued name has no suffix, and the file is expected as `line.qproj`, both on disk and in the
    // project data.
    savePaths = {dir.filePath(QStringLiteral("line"))};
    frame.Action(kIdFileSave)->trigger();
    frame.Action(kIdFileSave)->trigger();
    EXPECT_EQ(saveDialogs, QStringList{QStringLiteral("灌装线")}) << "asked once";
    const QString path = dir.filePath(QStringLiteral("line.qproj"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(data->projectInfo.path, path);

    frame.Action(kIdFileClose)->trigger();
    Settle();
    EXPECT_EQ(data->open, 0);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Korvane"));
    EXPECT_FALSE(frame.ProjectPane()->isVisible());

    // Reopens the file just written, so the name checked below has made the whole trip through
    // saving and loading. The empty prompt list at the end covers all steps of the test: closing
    // after a save asks nothing.
    frame.OnDropFiles({path});
    Settle();
    EXPECT_EQ(data->open, 1);
    EXPECT_EQ(data->projectInfo.name, QStringLiteral("灌装线"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.Texts().join('\n').toStdString();
}

TEST_F(ProjectWindows, ViewCommandsBringTheWindowForwardWithoutASecondOne) {
    ASSERT_TRUE(frame.OnFileNew());
    Settle();
    // Counted after the new project has opened its windows, the hardware window among them;
    // activating that one must leave the number unchanged.
    const qsizetype windows = frame.MdiArea()->subWindowList().size();
    frame.Action(kIdViewHardware)->trigger();
    Settle();
    EXPECT_EQ(frame.ElementViews().ActiveElementCode(), ItemCode::kHardware);
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), windows);
    EXPECT_EQ(frame.ElementViews().OpenProjectView(ItemCode::kMainProgramList), nullptr)
        << "a list opens nothing";

    // A locked program opens nothing, until it is unlocked.
    CProgram& main = *data->ProGro().GetList(PK_MAIN)[0];
    const ProjectItemCode code = main.GetItemCode();
    // The window has to be closed first: activating an element whose window is still open just
    // brings that window forward, as the first half of the test shows, and would not try the lock.
    frame.ElementViews().CloseElementView(code);
    main.protection.digest = GetPasswordDigest(u"abc");
    main.protection.unlocked = false;
    EXPECT_EQ(frame.ElementViews().ActivateView(code), nullptr);
    // Only the flag changes; the digest stays. A program with a password therefore opens as soon
    // as it counts as unlocked.
    main.protection.unlocked = true;
    EXPECT_NE(frame.ElementViews().ActivateView(code), nullptr);
}

TEST_F(ProjectWindows, FunctionBlockFramesGiveTheVariablePaneFifteenPercent) {
    auto* upper = new QLabel(QStringLiteral("variables"));
    auto* lower = new QLabel(QStringLiteral("editor"));
    CChildFrame frameOf(ItemCode::Program(ItemCode::ProgramList::FunctionBlock, 0), upper, lower,
                        0.15);
    frameOf.resize(400, 1000);
    frameOf.show();
    Settle();
    const QList<int> sizes = frameOf.Splitter()->sizes();
    ASSERT_EQ(sizes.size(), 2);
    // The share is taken from the sum of both panes, not from the height of 1000, because the
    // splitter handle and any frame take pixels of their own. Panes of 150 and 850 would give
    // exactly 0.15; the tolerance leaves room for whole pixels.
    const double share = double(sizes[0]) / (sizes[0] + sizes[1]);
    EXPECT_NEAR(share, 0.15, 0.01);
}

TEST_F(ProjectWindows, MainWindowWithASampleProjectOpen) {
    const QString path = CopySample(QStringLiteral("灌装线.qproj"));
    ASSERT_TRUE(frame.OpenProject(path)) << prompts.Texts().join('\n').toStdString();
    Settle();
    EXPECT_EQ(data->projectInfo.path, path);
    EXPECT_FALSE(WindowTitles().isEmpty());
    ASSERT_NE(frame.ElementViews().ActivateView(ItemCode::kHardware), nullptr);
    Settle();
    ASSERT_TRUE(frame.grab().save(ScreenshotDir() + "/mainframe-project.png"));

    // The held file: a second open in this program is told it is in use.
    ProjectFileHold second;
    QString error;
    // `frame` still has the project open and holds the file, so this second hold must fail and
    // name the same path in its message.
    EXPECT_FALSE(second.Take(path, &error));
    EXPECT_EQ(error, ProjectTexts::kFileInUse.arg(path));
}

TEST_F(ProjectWindows, StartWizardOpensTheRecentProjectOrRunsTheCommand) {
    const QString path = CopySample(QStringLiteral("a.qproj"));
    // The second path is never created by this test, yet both entries are expected in the list.
    CDlgWizard wizard({path, QStringLiteral("/p/b.qproj")});
    wizard.show();
    Settle();
    QListWidget* recent = wizard.RecentList();
    ASSERT_EQ(recent->count(), 2);
    emit recent->itemDoubleClicked(recent->item(0));
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.ChosenPath(), path);
    ASSERT_TRUE(wizard.grab().save(ScreenshotDir() + "/start-wizard.png"));

    CDlgWizard buttons({});
    // The wizard's buttons are found by object name, "wizard" followed by the command id, so
    // renaming them in the dialog breaks this lookup.
    buttons.findChild<QPushButton*>(QStringLiteral("wizard%1").arg(kIdFileNew))->click();
    EXPECT_EQ(buttons.ChosenCommand(), int(kIdFileNew));

    // The pair is a command id and a path. Command 0 with a path opens that project; a command id
    // with an empty path, as further down, runs the command instead.
    frame.Dialogs().wizard = [&path](const QStringList&) {
        return std::pair<int, QString>{0, path};
    };
    frame.OnStartupWizard();
    EXPECT_EQ(data->open, 1);
    EXPECT_EQ(data->projectInfo.path, path);

    // The project from the first run is still open when the new one is requested, so an answer is
    // queued beforehand.
    prompts.answers = {PromptAnswer::No};
    frame.Dialogs().wizard = [](const QStringList&) {
        return std::pair<int, QString>{int(kIdFileNew), QString()};
    };
    frame.OnStartupWizard();
    Settle();  // the command runs once the wizard has closed
    EXPECT_EQ(data->projectInfo.name, QStringLiteral("灌装线"));
    // The empty path tells the new project from the sample copy opened before, whose path was set.
    EXPECT_TRUE(data->projectInfo.path.isEmpty());
}

TEST_F(ProjectWindows, NewProjectDialogRefusesABadNameAndShowsTheModel) {
    CDlgNewPrj dialog(*devLib, DevTypeInfo(), ProjectInfo());
    dialog.show();
    Settle();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新建 项目"));
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("项目"));
    EXPECT_FALSE(dialog.Model().name.isEmpty()) << "the first model of the first series";
    dialog.SelectModel(devLib->FindByName(QStringLiteral("KR2-32T")));
    EXPECT_EQ(dialog.Model().name, QStringLiteral("KR2-32T"));
    EXPECT_EQ(dialog.Description()->toPlainText(),
              devLib->ShowDescription(devLib->FindByName(QStringLiteral("KR2-32T"))));
    ASSERT_TRUE(dialog.grab().save(ScreenshotDir() + "/new-project.png"));

    // The colon makes the name invalid. The second attempt shows that surrounding blanks are no
    // error: "  泵站 " is accepted and stored as "泵站".
    dialog.NameEdit()->setText(QStringLiteral("泵站:1"));
    dialog.accept();
    EXPECT_EQ(prompts.Texts(), QStringList{ProjectTexts::kInvalidProjectName.toString()});
    // 0 is the value a `QDialog` starts with, while `Accepted` is 1, so this shows that `accept()`
    // was turned down.
    EXPECT_EQ(dialog.result(), 0) << "the dialog stays open";
    dialog.NameEdit()->setText(QStringLiteral("  泵站 "));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Info().name, QStringLiteral("泵站"));
}

TEST_F(ProjectWindows, BothDialogsKeepTheNameToWhatOneDownloadFrameCarries) {
    // Must stay longer than `kFramedTextCharacters`, or neither dialog would have anything to cut
    // and the test would pass without a limit.
    const QString typed(200, u'名');
    CDlgNewPrj created(*devLib, DevTypeInfo(), ProjectInfo());
    created.NameEdit()->setText(typed);
    EXPECT_EQ(created.NameEdit()->text(), typed.left(TransferFormat::kFramedTextCharacters));
    ProjectPropertyValues values;
    values.name = typed;
    CDlgPrjProperty properties(*devLib, values, ProjectPropertiesContext{true, false, false, {}});
    EXPECT_EQ(properties.NameEdit()->text(), typed.left(TransferFormat::kFramedTextCharacters));
}

TEST_F(ProjectWindows, PropertiesOfALockedProjectShowOnlyTheVerification) {
    ProjectInfo info;
    info.name = QStringLiteral("灌装线");
    info.company = QStringLiteral("Morvik");
    // The project keeps only a digest, never the password text. The dialog can therefore fill its
    // password field only with what the user typed for the verification, which is checked after
    // unlocking.
    info.passwordDigest = GetPasswordDigest(u"secret");
    info.unlocked = 0;
    const ProjectPropertyValues values =
        ProjectPropertyValues::FromProject(info, devLib->FindByName(QStringLiteral("KR1-24T")));
    CDlgPrjProperty dialog(*devLib, values, ProjectPropertiesContext{true, false, false, {}});
    // `isVisible()` is true only when all parents are shown as well, so the checks on the two
    // groups need the dialog on screen.
    dialog.show();
    Settle();
    EXPECT_TRUE(dialog.VerificationGroup()->isVisible());
    EXPECT_FALSE(dialog.PasswordGroup()->isVisible());
    EXPECT_FALSE(dialog.NameEdit()->isEnabled());
    ASSERT_TRUE(dialog.grab().save(ScreenshotDir() + "/project-properties-locked.png"));

    dialog.VerificationEdit()->setText(QStringLiteral("guess"));
    dialog.VerifyButton()->click();
    EXPECT_EQ(prompts.Texts(), QStringList{ProjectTexts::kWrongPassword.toString()});
    EXPECT_TRUE(dialog.VerificationEdit()->text().isEmpty());
    EXPECT_TRUE(dialog.VerificationGroup()->isVisible());

    dialog.VerificationEdit()->setText(QStringLiteral("secret"));
    dialog.VerifyButton()->click();
    EXPECT_FALSE(dialog.VerificationGroup()->isVisible());
    EXPECT_TRUE(dialog.PasswordGroup()->isVisible());
    EXPECT_TRUE(dialog.NameEdit()->isEnabled());
    EXPECT_EQ(dialog.PasswordEdit()->text(), QStringLiteral("secret"));
    ASSERT_TRUE(dialog.grab().save(ScreenshotDir() + "/project-properties.png"));

    // The password field still holds "secret" from the verification, so "other" is a mismatch and
    // the dialog stays open. Clearing both fields makes them equal again, which is accepted and
    // removes the password.
    dialog.ConfirmationEdit()->setText(QStringLiteral("other"));
    dialog.accept();
    // The prompt list also still contains the wrong password message from above, so only its last
    // entry is compared.
    EXPECT_EQ(prompts.Texts().last(), ProjectTexts::kPasswordMismatch.toString());
    EXPECT_EQ(dialog.result(), 0);
    dialog.PasswordEdit()->clear();
    dialog.ConfirmationEdit()->clear();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Values().digest.isEmpty()) << "the password was given, then removed";
    EXPECT_TRUE(dialog.Values().unlocked);
}

TEST_F(ProjectWindows, PropertiesCannotBeConfirmedOnlineAndAutoSaveNeedsAPath) {
    ProjectPropertyValues values;
    values.name = QStringLiteral("灌装线");
    CDlgPrjProperty online(*devLib, values, ProjectPropertiesContext{true, true, true, {}});
    EXPECT_FALSE(online.OkButton()->isEnabled());

    // Counts the calls of the save callback, which returns the path the project was saved to. It
    // is compared only after both clicks, so the value 1 also proves that answering No saved
    // nothing.
    int saves = 0;
    ProjectPropertiesContext context{true, false, false, [&saves] {
                                         ++saves;
                                         return QStringLiteral("/p/line.qproj");
                                     }};
    CDlgPrjProperty dialog(*devLib, values, context);
    EXPECT_FALSE(dialog.IntervalBox()->isEnabled());
    prompts.answers = {PromptAnswer::No};
    // `values` has no path, so ticking the box asks to save first. No leaves the box unticked; Yes
    // saves, keeps it ticked and enables the interval.
    dialog.AutoSaveBox()->click();
    EXPECT_EQ(prompts.Texts(), QStringList{ProjectTexts::kSaveBeforeAutoSave.toString()});
    EXPECT_FALSE(dialog.AutoSaveBox()->isChecked());
    prompts.answers = {PromptAnswer::Yes};
    dialog.AutoSaveBox()->click();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(dialog.AutoSaveBox()->isChecked());
    EXPECT_TRUE(dialog.IntervalBox()->isEnabled());
    dialog.IntervalBox()->setValue(45);
    dialog.accept();
    EXPECT_EQ(dialog.Values().autoSaveMinutes, 45);
    EXPECT_TRUE(dialog.Values().autoSave);
}

// The comment of 项目属性 takes 1024 characters: typing on past them
// changes nothing, and a paste is cut to what fits, wherever the caret is.
TEST_F(ProjectWindows, TheProjectCommentStopsAtItsLimitWithTheTypedTextInOrder) {
    ASSERT_TRUE(frame.OnFileNew());
    Settle();
    // 1100 characters are typed, 76 more than fit. Neighbours in this 36 character cycle always
    // differ, so characters that arrive swapped show up in the comparison.
    const QString digits = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString typed;
    for (int i = 0; i < 1100; ++i)
        typed += digits[i % digits.size()];
    QString atLimit;
    int caretAtLimit = -1;
    QString pasted;
    int caretAfterPaste = -1;
    bool ran = false;
    // Both watches must exist before the context menu event is sent: the menu and the modal dialog
    // run inside that call, and the code after it continues only when they are closed. The first
    // function finds the window, the second one works on it.
    TestSupport::WindowWatch properties(
        [] { return qobject_cast<CDlgPrjProperty*>(QApplication::activeModalWidget()); },
        [&](QWidget* shown) {
            auto* dialog = static_cast<CDlgPrjProperty*>(shown);
            ASSERT_TRUE(TestSupport::WaitFor([&] { return dialog->isActiveWindow(); }));
            // An `ASSERT` in this lambda leaves only the lambda, not the test. The flag tells the
            // test body that the dialog came up and became active.
            ran = true;
            auto* comment = dialog->findChild<QPlainTextEdit*>();
            ASSERT_NE(comment, nullptr);
            // Keys go to the window rather than the editor, so they take the normal route to
            // whichever widget has the focus. That is why the click and the focus check come
            // first.
            QWindow* window = dialog->windowHandle();
            QTest::mouseClick(comment->viewport(), Qt::LeftButton);
            ASSERT_TRUE(comment->hasFocus());
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(window, Qt::Key_Delete);
            ASSERT_TRUE(comment->toPlainText().isEmpty());
            for (QChar c : typed)
                QTest::keyClick(window, c.toLatin1());
            atLimit = comment->toPlainText();
            caretAtLimit = comment->textCursor().position();

            // Five characters out after the hundredth, then twelve pasted there.
            QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
            for (int i = 0; i < 100; ++i)
                QTest::keyClick(window, Qt::Key_Right);
            // Removes positions 100 to 104, leaving 1019 characters and room for five. Of the
            // twelve pasted characters only "PASTE" fits, and the caret ends at 105.
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(window, Qt::Key_Delete);
            QApplication::clipboard()->setText(QStringLiteral("PASTEDLETTER"));
            QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
            pasted = comment->toPlainText();
            caretAfterPaste = comment->textCursor().position();
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            // If OK did not close the dialog, it is closed here, since the event call below cannot
            // return while the dialog is open.
            if (dialog->isVisible()) dialog->reject();
        });
    // 属性 from the context menu of the project's root in the tree.
    CPrjTree& tree = *frame.ProjectTree();
    QTreeWidgetItem* root = tree.ItemOf(ItemCode::kProject);
    ASSERT_NE(root, nullptr);
    TestSupport::WindowWatch menu(
        [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
        [](QWidget* popup) { QTest::keyClick(popup, Qt::Key_P); });
    // The item's rectangle is in viewport coordinates, so the event is sent to the viewport and
    // carries the same point once more as a global position.
    const QPoint at = tree.visualItemRect(root).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree.viewport(), &event);
    EXPECT_TRUE(menu.Seen());
    ASSERT_TRUE(ran);
    EXPECT_EQ(atLimit, typed.left(1024));
    EXPECT_EQ(caretAtLimit, 1024);
    // 100 characters before the caret, 5 pasted and 919 from position 105 on make 1024 again: the
    // paste pushes nothing off the end.
    const QString expected = typed.left(100) + QStringLiteral("PASTE") + typed.mid(105, 919);
    EXPECT_EQ(pasted, expected);
    EXPECT_EQ(caretAfterPaste, 105);
    EXPECT_EQ(data->projectInfo.comment, expected) << "what the dialog shows is kept";
}

TEST_F(ProjectWindows, ChangeModelReloadsTheModelData) {
    ASSERT_TRUE(frame.OnFileNew());
    const int other = devLib->FindByName(QStringLiteral("KR2-32T"));
    frame.Dialogs().changeModel = [other](const DevTypeInfo&) { return other; };
    // Queued before the trigger, because changing the model asks for confirmation while the
    // command runs.
    prompts.answers = {PromptAnswer::Yes};
    frame.Action(kIdChangeModel)->trigger();
    Settle();
    EXPECT_EQ(data->model.name, QStringLiteral("KR2-32T"));
    EXPECT_EQ(data->modified, 1);
    EXPECT_FALSE(WindowTitles().isEmpty()) << "the element windows opened again";
}

TEST_F(ProjectWindows, ProjectPropertiesUnlockTheProjectAndOpenItsWindows) {
    ASSERT_TRUE(frame.OnFileNew());
    data->projectInfo.passwordDigest = GetPasswordDigest(u"secret");
    data->projectInfo.unlocked = 0;
    frame.ElementViews().CloseAllElementViews();
    Settle();
    // Objects released with `deleteLater()` wait for an event loop to delete them, and the test
    // body runs none. Delivering these events now removes the closed windows, so any window found
    // later was opened by the unlocking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(WindowTitles().isEmpty());

    // Cancelled: nothing changes.
    frame.Dialogs().properties = [](ProjectPropertyValues&) { return false; };
    EXPECT_FALSE(frame.EditProjectProperties());
    EXPECT_EQ(data->modified, 0);

    // The password given in the dialog: unlocked, windows open, name taken.
    QSignalSpy shown(&frame, &CMainFrame::ProjectShown);
    frame.Dialogs().properties = [](ProjectPropertyValues& values) {
        ProjectPropertiesForm form(values);
        // `Verify` and `Accept` give a result that tests true when they refuse. Returning false
        // then counts as a cancelled dialog, and the `EXPECT_TRUE` on `EditProjectProperties()`
        // fails.
        if (form.Verify(QStringLiteral("secret"))) return false;
        form.Values().name = QStringLiteral("泵站");
        if (form.Accept()) return false;
        // The form's edits reach the frame only through this assignment; returning true without it
        // would drop the new name and the unlocking.
        values = form.Values();
        return true;
    };
    EXPECT_TRUE(frame.EditProjectProperties());
    Settle();
    EXPECT_EQ(data->projectInfo.unlocked, 1u);
    EXPECT_EQ(data->projectInfo.name, QStringLiteral("泵站"));
    // Unlocking does not remove the password: the digest is the same as before, and only the
    // `unlocked` flag has changed.
    EXPECT_EQ(data->projectInfo.passwordDigest, GetPasswordDigest(u"secret"));
    EXPECT_EQ(data->modified, 1);
    EXPECT_FALSE(WindowTitles().isEmpty());
    EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("泵站 - Korvane")));
    EXPECT_EQ(shown.size(), 1) << "the project tree is built again";
    EXPECT_TRUE(prompts.shown.isEmpty()) << "the model did not change: nothing asked";
}

}  // namespace
