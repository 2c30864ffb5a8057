#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>

#include "ScopedEnv.h"
#include "ScriptedPrompts.h"
#include "TestSupport.h"
#include "WaitFor.h"
#include "app/AppTexts.h"
#include "app/CDlgWizard.h"
#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "app/CZelkorCtrlApp.h"
#include "app/ElementWindows.h"
#include "comm/CComCom.h"
#include "common/ProductIdentity.h"
#include "common/ProgramPaths.h"
#include "model/CDevLib.h"
#include "project/CData.h"
#include "project/ProjectFileHold.h"
#include "project/ProjectViews.h"
#include "shell/CommandId.h"

namespace {

class ApplicationStart : public ::testing::Test {
protected:
    ~ApplicationStart() override { CSplashWnd::EnableSplashScreen(false); }

    static void WriteRecent(const QStringList& paths, QSettings& settings) {
        settings.beginGroup(QStringLiteral("Recent File List"));
        for (int i = 0; i < paths.size(); ++i)
            settings.setValue(QStringLiteral("File%1").arg(i + 1), paths[i]);
        settings.endGroup();
    }
    static void WriteRecent(const QStringList& paths) {
        WriteRecent(paths, *ProgramPaths::UserSettings());
    }
    static QStringList ReadRecent(QSettings& settings) {
        QStringList paths;
        for (int i = 1; i <= 4; ++i) {
            const QString path =
                settings.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
            if (!path.isEmpty()) paths.append(path);
        }
        return paths;
    }
    static QStringList ReadRecent() { return ReadRecent(*ProgramPaths::UserSettings()); }

    // A copy of the KR1 sample, to name on the command line.
    QString SampleCopy() {
        const QString path = projects.filePath(QStringLiteral("line.qproj"));
        QFile::copy(QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR1示例.qproj")),
                    path);
        return path;
    }

    // Each test has a user directory of its own, which holds the settings.
    QTemporaryDir userDir;
    ScopedEnv userDirEnv{"KORVANE_USER_DIR", userDir.path().toUtf8()};
    // Every box the start-up shows is answered by the script, so a missing
    // "Device.cof" (a run outside ctest) never waits on a real box.
    ScriptedPrompts prompts;
    QTemporaryDir projects;
};

TEST_F(ApplicationStart, BuildsTheGlobalsAndShowsTheMaximisedWindow) {
    ScopedGlobal<CData> outer;
    CData* before = &TheData();
    {
        CZelkorCtrlApp app(&prompts);
        EXPECT_EQ(CZelkorCtrlApp::Instance(), &app);
        EXPECT_NE(&TheData(), before) << "the application's own project is installed";
        TheData().open = 1;
        ASSERT_TRUE(app.InitInstance({QStringLiteral("korvane")}));
        EXPECT_EQ(TheData().open, 0) << "start-up resets the project";
        ASSERT_NE(app.MainFrame(), nullptr);
        EXPECT_TRUE(app.MainFrame()->isVisible());
        EXPECT_TRUE(app.MainFrame()->windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(app.MainFrame()->acceptDrops());
        EXPECT_NE(CSplashWnd::Current(), nullptr) << "the splash shows after the window is made";
        EXPECT_FALSE(app.ForcedIcon().isNull());
        QApplication::processEvents();  // the start wizard's turn
        app.ExitInstance(0);
    }
    EXPECT_EQ(CZelkorCtrlApp::Instance(), nullptr);
    EXPECT_EQ(&TheData(), before) << "globals are gone with the application";
    EXPECT_FALSE(GlobalObject<CComCom>::IsInstalled());
    EXPECT_FALSE(GlobalObject<ProjectViews>::IsInstalled());
    EXPECT_EQ(&ThePrompts(), &prompts);
}

TEST_F(ApplicationStart, RecentListSkipsEmptyEntriesAndForgetsAFailedProject) {
    WriteRecent({"/p/one.qproj", "", "/p/three.qproj", "/p/four.qproj"});
    CZelkorCtrlApp app(&prompts);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("korvane")}));
    EXPECT_EQ(app.StartupRecentList(),
              (QStringList{"/p/one.qproj", "/p/three.qproj", "/p/four.qproj"}));

    app.RemoveFromRecentList("/p/three.qproj");
    EXPECT_EQ(app.StartupRecentList(), (QStringList{"/p/one.qproj", "/p/four.qproj"}));
    EXPECT_EQ(ReadRecent(), (QStringList{"/p/one.qproj", "/p/four.qproj"}));
    app.ExitInstance(0);
    EXPECT_EQ(ReadRecent(), (QStringList{"/p/one.qproj", "/p/four.qproj"}));
}

TEST_F(ApplicationStart, DamagedCatalogueIsReportedAndTheProgramStillStarts) {
    QTemporaryDir programDir;
    const QByteArray previous = qgetenv("KORVANE_PROGRAM_DIR");
    qputenv("KORVANE_PROGRAM_DIR", programDir.path().toUtf8());
    // The header with a count of two, then a record cut short.
    ASSERT_TRUE(TestSupport::WriteAll(programDir.filePath("Device.cof"),
                                      TestSupport::Hex("00 01 02 00 00 00 20 00 FF FE")));
    {
        CZelkorCtrlApp app(&prompts);
        ASSERT_TRUE(app.InitInstance({QStringLiteral("korvane")}));
        ASSERT_NE(app.MainFrame(), nullptr);
        EXPECT_TRUE(app.MainFrame()->isVisible());
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].text, TheDevLib().GetLoadError());
        EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("Device.cof")));
        EXPECT_TRUE(TheDevLib().Entries().isEmpty());
        app.ExitInstance(0);
    }
    qputenv("KORVANE_PROGRAM_DIR", previous);
}

TEST_F(ApplicationStart, AProjectOnTheCommandLineOpensInsteadOfTheWizard) {
    const QString path = SampleCopy();
    ASSERT_TRUE(QFile::exists(path));
    WriteRecent({"/p/one.qproj"});
    {
        CZelkorCtrlApp app(&prompts);
        ASSERT_TRUE(app.InitInstance({QStringLiteral("korvane"), path}));
        QApplication::processEvents();
        EXPECT_EQ(TheData().open, 1) << prompts.Texts().join('\n').toStdString();
        EXPECT_EQ(TheData().projectInfo.path, path);
        EXPECT_EQ(app.MainFrame()->findChild<CDlgWizard*>(), nullptr) << "no start wizard";
        // The title names the project, as after File > Open of the same file.
        const QString name = TheData().projectInfo.name;
        ASSERT_FALSE(name.isEmpty());
        const QString fromCommandLine = app.MainFrame()->windowTitle();
        EXPECT_TRUE(fromCommandLine.startsWith(name + AppTexts::kTitleSeparator.toString() +
                                               ProductIdentity::kProductName))
            << fromCommandLine.toStdString();
        app.MainFrame()->Dialogs().openPath = [&path] { return path; };
        ASSERT_TRUE(app.MainFrame()->Action(kIdFileOpen)->isEnabled());
        app.MainFrame()->Action(kIdFileOpen)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(TheData().open, 1);
        EXPECT_EQ(app.MainFrame()->windowTitle(), fromCommandLine);
        app.MainFrame()->Dialogs().openPath = nullptr;
        EXPECT_EQ(ReadRecent(), (QStringList{path, "/p/one.qproj"}));
        // Closing the program lets the file go.
        EXPECT_TRUE(app.MainFrame()->close());
        EXPECT_FALSE(ProjectFileHold::IsHeldElsewhere(path));
        app.ExitInstance(0);
    }
    {
        CZelkorCtrlApp app(&prompts);
        ASSERT_TRUE(app.InitInstance({QStringLiteral("korvane")}));
        QApplication::processEvents();
        auto* wizard = app.MainFrame()->findChild<CDlgWizard*>();
        ASSERT_NE(wizard, nullptr) << "without a project the start wizard shows";
        EXPECT_EQ(wizard->RecentList()->count(), 2);
        app.ExitInstance(0);
    }
}

// A project named on the command line shows its windows as File > Open
// does: the last one opened in front, maximised, the others waiting behind
// it until the one in front closes.
TEST_F(ApplicationStart, AProjectOnTheCommandLineShowsOnlyItsFrontWindow) {
    const QString path = SampleCopy();
    ASSERT_TRUE(QFile::exists(path));
    CZelkorCtrlApp app(&prompts);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("korvane"), path}));
    QApplication::processEvents();
    CMainFrame& frame = *app.MainFrame();
    const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
    ASSERT_GE(windows.size(), 3);
    EXPECT_EQ(frame.MdiArea()->activeSubWindow(), windows.last());
    for (QMdiSubWindow* child : windows)
        EXPECT_EQ(child->isVisible(), child == windows.last())
            << child->windowTitle().toStdString();
    EXPECT_TRUE(windows.last()->isMaximized());

    frame.ElementViews().CloseElementView(frame.ElementViews().ActiveElementCode());
    ASSERT_TRUE(TestSupport::WaitFor(
        [&] { return frame.MdiArea()->activeSubWindow() == windows[windows.size() - 2]; }));
    EXPECT_TRUE(windows[windows.size() - 2]->isVisible());
    EXPECT_TRUE(windows[windows.size() - 2]->isMaximized());
    EXPECT_TRUE(frame.close());
    app.ExitInstance(0);
}

// Two runs with different user directories: each keeps its link settings
// and its recent projects in its own directory and sees nothing of the other.
TEST_F(ApplicationStart, LinkSettingsAndRecentProjectsStayInTheUserDirectory) {
    QTemporaryDir otherUserDir;
    const QString path = SampleCopy();
    ASSERT_TRUE(QFile::exists(path));
    {
        CZelkorCtrlApp app(&prompts);
        ASSERT_TRUE(app.InitInstance({QStringLiteral("korvane"), path}));
        QApplication::processEvents();
        EXPECT_TRUE(app.MainFrame()->close());
        app.ExitInstance(0);
    }
    EXPECT_TRUE(QFile::exists(QDir(userDir.path()).filePath(QStringLiteral("swconf.cof"))));
    QSettings first(QDir(userDir.path()).filePath(QStringLiteral("Korvane.ini")),
                    QSettings::IniFormat);
    EXPECT_EQ(ReadRecent(first), QStringList{path});

    const ScopedEnv other("KORVANE_USER_DIR", otherUserDir.path().toUtf8());
    {
        CZelkorCtrlApp app(&prompts);
        ASSERT_TRUE(app.InitInstance({QStringLiteral("korvane")}));
        EXPECT_TRUE(app.StartupRecentList().isEmpty()) << "the other run's list is not shared";
        app.ExitInstance(0);
    }
    EXPECT_TRUE(QFile::exists(QDir(otherUserDir.path()).filePath(QStringLiteral("swconf.cof"))));
}

// Without KORVANE_USER_DIR the link settings go to
// ~/.local/share/Morvik Industry Automation/Korvane and the recent projects to
// ~/.config/Morvik Industry Automation/Korvane.conf, as the README says, also
// though the link reads its settings before start-up proper (here in a home
// of the test's own).
TEST_F(ApplicationStart, WithoutAUserDirectoryFilesGoWhereTheReadmeSays) {
    QTemporaryDir home;
    const QDir homeDir(home.path());
    const QString path = SampleCopy();
    ASSERT_TRUE(QFile::exists(path));
    const ScopedEnv noUserDir("KORVANE_USER_DIR", QByteArray());
    const ScopedEnv homeEnv("HOME", home.path().toUtf8());
    const ScopedEnv dataEnv("XDG_DATA_HOME", homeDir.filePath(".local/share").toUtf8());
    const ScopedEnv configEnv("XDG_CONFIG_HOME", homeDir.filePath(".config").toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, homeDir.filePath(".config"));
    // As in a fresh process: no names set yet.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QString());
    {
        CZelkorCtrlApp app(&prompts);
        ASSERT_TRUE(app.InitInstance({QStringLiteral("korvane"), path}));
        QApplication::processEvents();
        EXPECT_TRUE(app.MainFrame()->close());
        app.ExitInstance(0);
    }
    EXPECT_TRUE(QFile::exists(
        homeDir.filePath(".local/share/Morvik Industry Automation/Korvane/swconf.cof")));
    EXPECT_EQ(
        QDir(homeDir.filePath(".local/share")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList{"Morvik Industry Automation"});
    QSettings settings(homeDir.filePath(".config/Morvik Industry Automation/Korvane.conf"),
                       QSettings::IniFormat);
    EXPECT_EQ(ReadRecent(settings), QStringList{path});
}

}  // namespace
