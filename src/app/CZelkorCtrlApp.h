#pragma once

#include <QIcon>
#include <QStringList>
#include <memory>

#include "app/MessageBoxPrompts.h"
#include "app/ShellLauncher.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CamSwitches.h"
#include "cnc/CncLineStores.h"
#include "cnc/GCodeDefinitions.h"
#include "comm/CComCom.h"
#include "common/GlobalObject.h"
#include "common/QtTranslations.h"
#include "common/ui/DialogCaptionFit.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "project/CData.h"
#include "project/ProjectViews.h"
#include "shell/LastFindTexts.h"
#include "shell/RecentProjectList.h"

class CMainFrame;

// The application object: it is built right after the QApplication and
// builds and installs the program's global objects in their fixed order
// (destroyed in the reverse order), starts the main window and keeps the
// recent-project list.
class CZelkorCtrlApp {
public:
    // `prompts` answers the program's questions; without one, message boxes do.
    explicit CZelkorCtrlApp(UiPrompts* prompts = nullptr);
    ~CZelkorCtrlApp();
    CZelkorCtrlApp(const CZelkorCtrlApp&) = delete;
    CZelkorCtrlApp& operator=(const CZelkorCtrlApp&) = delete;

    // The one application object; null before it is built and after it is gone.
    static CZelkorCtrlApp* Instance() { return instance_; }

    // Start-up; false ends the program. `arguments` is the command line,
    // program name first.
    bool InitInstance(const QStringList& arguments);
    // Shut-down; returns the exit code it was given.
    int ExitInstance(int exitCode);

    // Drops a path from the recent-project list after it failed to open.
    void RemoveFromRecentList(const QString& path);
    // Puts a path opened or saved on top of the recent-project list.
    void AddToRecentList(const QString& path);

    const QString& ProgramDir() const { return programDir_; }
    // The recent projects as they were at start-up (the start wizard offers them).
    const QStringList& StartupRecentList() const { return startupRecent_; }
    RecentProjectList& RecentList() { return recent_; }
    // Drawn by the program editors beside a forced device.
    const QIcon& ForcedIcon() const { return forcedIcon_; }
    CMainFrame* MainFrame() const { return mainFrame_.get(); }

private:
    static inline CZelkorCtrlApp* instance_ = nullptr;

    QString programDir_;
    // Qt's own dialogs and buttons speak Chinese like the rest.
    QtTranslations qtTranslations_;
    // No dialog cuts its caption short.
    DialogCaptionFit captionFit_;

    // The global objects, in the order they are built and installed; this is
    // the one place that installs them.
    ScopedGlobal<CDevLib> devLib_;               // 2. the model catalogue (reads "Device.cof")
    ScopedGlobal<CComCom> comCom_;               // 3. the link to the controller
    ScopedGlobal<CData> data_;                   // 4. the project
    ScopedGlobal<CInsLib> insLib_;               // 5. the instruction library
    ScopedGlobal<CMemLib> memLib_;               // 6. the device-kind table
    ScopedGlobal<CKeywordLib> keywordLib_;       // 7. the keyword list
    ScopedGlobal<LastFindTexts> lastFindTexts_;  // 8. and 9. the last find and replace texts
    ScopedGlobal<CncLineStores> cncLineStores_;  // the texts of the CNC programs
    ScopedGlobal<GCodeDefinitions> gcodeDefinitions_;  // the model's G-code definitions
    ScopedGlobal<CamCurveStores> camCurveStores_;      // the curves of the cams
    ScopedGlobal<CamSwitches> camSwitches_;            // the cam window's display switches
    // Then the shell's own: the output list, the prompts and the launcher.
    ScopedGlobal<OutputList> outputList_;
    MessageBoxPrompts messageBoxes_;
    GlobalInstallation<UiPrompts> prompts_;
    ScopedGlobal<ShellLauncher> launcher_;

    QIcon forcedIcon_;
    RecentProjectList recent_;
    QStringList startupRecent_;
    std::unique_ptr<CMainFrame> mainFrame_;
    // The main window's element windows, once it exists.
    std::unique_ptr<GlobalInstallation<ProjectViews>> projectViews_;
};
