#include "app/CZelkorCtrlApp.h"

#include <QApplication>
#include <QCommandLineParser>

#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "app/ElementWindows.h"
#include "app/TitleBarIconStyle.h"
#include "common/ProgramPaths.h"
#include "model/ui/DevLibWidgets.h"
#include "project/ProjectPreload.h"

namespace {

// The organisation and application names come first: they name the per-user
// directory and the settings, and the link reads its settings from that
// directory as soon as it is built, before InitInstance.
QString NamedProgramDir() {
    ProgramPaths::SetApplicationNames();
    return ProgramPaths::ProgramDir();
}

}  // namespace

CZelkorCtrlApp::CZelkorCtrlApp(UiPrompts* prompts)
    : programDir_(NamedProgramDir()), prompts_(prompts ? prompts : &messageBoxes_) {
    instance_ = this;
    TitleBarIconStyle::Install();
    qApp->installEventFilter(&captionFit_);
    data_->cncStores = &*cncLineStores_;
    data_->camStores = &*camCurveStores_;
}

CZelkorCtrlApp::~CZelkorCtrlApp() {
    qApp->removeEventFilter(&captionFit_);
    data_->cncStores = nullptr;
    data_->camStores = nullptr;
    projectViews_.reset();
    mainFrame_.reset();
    instance_ = nullptr;
}

bool CZelkorCtrlApp::InitInstance(const QStringList& arguments) {
    // 1. The splash window may show.
    CSplashWnd::EnableSplashScreen(true);
    // 3. The picture the program editors draw beside a forced device.
    forcedIcon_ = QIcon(QStringLiteral(":/icons/forced.svg"));

    // 14. A project named on the command line is read on a worker thread
    //     while the main window is built.
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("project file"));
    parser.parse(arguments);
    const QStringList named = parser.positionalArguments();
    std::unique_ptr<ProjectPreload> preload;
    if (!named.isEmpty()) preload = std::make_unique<ProjectPreload>(named.first(), TheDevLib());

    // 5.-7. The recent-project list, from the settings of the names that
    //       the constructor set.
    recent_.Load(*ProgramPaths::UserSettings());
    startupRecent_ = recent_.Entries();

    // 8.-10. The main window; each subsystem registers its commands and its
    //        element views (one factory per element kind) as it is built.
    mainFrame_ = std::make_unique<CMainFrame>();
    projectViews_ = std::make_unique<GlobalInstallation<ProjectViews>>(&mainFrame_->ElementViews());
    // A missing or damaged "Device.cof" is reported once there is a window;
    // the catalogue keeps what it could read and the program goes on.
    ShowDevLibLoadError(TheDevLib());

    // 11. The completion popup is created here, hidden, and handed to the
    //     main window's event filter.

    // 12. An empty project.
    TheData().Reset();

    // 15. A project named on the command line is opened before the window
    //     shows.
    {
        // The element windows of a project opened here show together once
        // the main window is up.
        const ElementWindows::Batch batch(mainFrame_->ElementViews());
        if (!named.isEmpty()) mainFrame_->OpenProject(named.first(), std::move(preload));

        // 16. The window, maximised.
        mainFrame_->showMaximized();
        mainFrame_->UpdateTitle();
    }

    // 17. Without a project named, the start wizard follows once the window
    //     is shown.
    if (named.isEmpty())
        QMetaObject::invokeMethod(mainFrame_.get(), &CMainFrame::OnStartupWizard,
                                  Qt::QueuedConnection);

    // 18. Dropped files are accepted (the main window opens them).
    mainFrame_->setAcceptDrops(true);
    return true;
}

int CZelkorCtrlApp::ExitInstance(int exitCode) {
    recent_.Save(*ProgramPaths::UserSettings());
    return exitCode;
}

void CZelkorCtrlApp::RemoveFromRecentList(const QString& path) {
    startupRecent_.removeOne(path);
    recent_.Remove(path);
    recent_.Save(*ProgramPaths::UserSettings());
}

void CZelkorCtrlApp::AddToRecentList(const QString& path) {
    recent_.Add(path);
    recent_.Save(*ProgramPaths::UserSettings());
}
