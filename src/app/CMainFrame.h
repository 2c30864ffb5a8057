#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "project/ProjectLifecycle.h"
#include "project/ProjectPropertiesForm.h"
#include "shell/AutoSaveCounter.h"
#include "shell/CommandGating.h"
#include "shell/CommandTable.h"

class CCoolBar;
class CMsgList;
class CPrintController;
class CPrjTree;
class CProgressDlg;
class CStatusBarEx;
class CompletionPopupFilter;
class ElementWindow;
class ElementWindows;
class ShownTiming;
class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

// The one main window: menus, the seven toolbars, the project and output
// panes, the status bar, the element windows (MDI children) and the 10 ms
// timer that steps the link and counts the auto-save interval.
class CMainFrame : public QMainWindow, private ProjectLifecycleUi {
    Q_OBJECT
public:
    // Stand-ins for the file and new-project dialogs (tests script them);
    // an empty hook shows the real dialog.
    struct DialogHooks {
        std::function<QString()> openPath;
        std::function<QString(const QString& initialName)> savePath;
        std::function<bool(DevTypeInfo& model, ProjectInfo& info)> newProject;
        std::function<int(const DevTypeInfo& current)> changeModel;  // -1: cancelled
        // The properties dialog: false when cancelled, else the values chosen.
        std::function<bool(ProjectPropertyValues& values)> properties;
        // The start wizard: the command chosen (0 none) and the path chosen.
        std::function<std::pair<int, QString>(const QStringList& recent)> wizard;
    };

    static constexpr int kTimerMs = 10;

    // Toolbar resources, in the order they are created.
    enum ToolbarId {
        kToolbarGeneral = 108,
        kToolbarSystem = 104,
        kToolbarDebug = 105,
        kToolbarBookmarks = 106,
        kToolbarVariables = 190,
        kToolbarCam = 213,
        kToolbarLd = 110,
    };

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    QAction* Action(int commandId) const { return actions_.value(commandId); }
    QToolBar* ToolBar(int toolbarId) const { return toolbars_.value(toolbarId); }
    QList<QToolBar*> ToolBarsInDockingOrder() const;
    // The View menu's toolbar toggles: command id -> toolbar id.
    const QHash<int, int>& ToolBarToggles() const { return toolbarToggles_; }
    CCoolBar* ProjectPane() const { return projectPane_; }
    CCoolBar* OutputPane() const { return outputPane_; }
    CPrjTree* ProjectTree() const { return projectTree_; }
    CPrintController& Printing() const { return *printing_; }
    CMsgList* MessageList() const { return msgList_; }
    CStatusBarEx* StatusBarEx() const { return statusBar_; }
    CProgressDlg* ProgressDlg() const { return progressDlg_; }
    QMdiArea* MdiArea() const { return mdiArea_; }
    CompletionPopupFilter* PopupFilter() const { return popupFilter_; }

    // The commands every subsystem registered at start-up.
    const CommandTable& Commands() const { return commands_; }
    // The element windows, by element code, and the registry of their views.
    ElementWindows& ElementViews() const { return *elementWindows_; }

    // Project files.
    [[nodiscard]] bool CloseProject();
    // File > New: true when a new project is open.
    bool OnFileNew();
    // Opens a project file; an empty path asks for one. True when it is open.
    // What `preload` read is taken when it is the same file, unchanged.
    bool OpenProject(const QString& path, std::unique_ptr<ProjectPreload> preload = nullptr);
    // True when the project was written.
    [[nodiscard]] bool SaveProject();
    [[nodiscard]] bool SaveProjectAs();
    // PLC > Change model: the dialog, then the change; true when changed.
    bool ChangeModel();
    // The project properties of the project tree's root: the dialog, then
    // the values taken into the project (another model after asking, the
    // windows opened again when the project became unlocked). True after OK.
    bool EditProjectProperties();
    // After a successful upload: the project is open and modified without a
    // path; the panes, trees and standard element windows are shown.
    void OnProjectUploaded();
    void OnDropFiles(const QStringList& paths);
    ProjectLifecycle& Lifecycle() { return *lifecycle_; }
    DialogHooks& Dialogs() { return dialogHooks_; }

signals:
    // A project was created, opened or uploaded, or got another model: the
    // project tree and the instruction-set tree are to be built again.
    void ProjectShown();
    // The project was closed: the project tree is to be emptied.
    void ProjectHidden();

public:
    // The element window in front, or none.
    ElementWindow* ActiveElementWindow() const;
    // An in-place editor is open in the element window in front.
    bool IsEditorActive() const;
    GatingFacts CollectGatingFacts() const;
    // Runs the enabling rules over every command.
    void UpdateCommandStates();

    void RestartAutoSaveCount() { autoSave_.Restart(); }
    // The title of the main window: the open project's name and the
    // product's, or the product's alone.
    QString FrameTitle() const;
    void UpdateTitle() override;
    void MoveFocusToSystemToolbar();

public slots:
    void OnTimer();
    void OnStartupWizard();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateWindowKeys();
    void CreateMenus();
    void CreateToolBars();
    void CreatePanes();
    void ConnectCommands();
    void FreeAcceleratorKeys();
    void KeepProjectInTitle();
    QAction* MakeAction(int commandId);
    QMenu* AddMenu(QMenu* menu, std::initializer_list<int> commandIds);
    void DockToolBarsInTopRow();
    bool ToolBarsOutOfPlace() const;
    void OnCommand(int commandId);
    ProjectLifecycleParts LifecycleParts() const;

    // ProjectLifecycleUi
    QString AskOpenPath() override;
    QString AskSavePath(const QString& initialName) override;
    bool AskNewProject(DevTypeInfo& model, ProjectInfo& info) override;
    void CommitEdits() override { MoveFocusToSystemToolbar(); }
    void ShowProject() override;
    void HideProject() override;
    void RestartAutoSave() override { autoSave_.Restart(); }
    void AddToRecentList(const QString& path) override;
    void RemoveFromRecentList(const QString& path) override;

    QHash<int, QAction*> actions_;
    QHash<int, QToolBar*> toolbars_;
    QHash<int, int> toolbarToggles_;  // toggle command -> toolbar
    QMdiArea* mdiArea_ = nullptr;
    CCoolBar* projectPane_ = nullptr;
    CPrjTree* projectTree_ = nullptr;
    CPrintController* printing_ = nullptr;
    CCoolBar* outputPane_ = nullptr;
    CMsgList* msgList_ = nullptr;
    CStatusBarEx* statusBar_ = nullptr;
    CProgressDlg* progressDlg_ = nullptr;
    CompletionPopupFilter* popupFilter_ = nullptr;
    ShownTiming* shownTiming_ = nullptr;
    std::unique_ptr<ElementWindows> elementWindows_;
    CommandTable commands_;
    AutoSaveCounter autoSave_;
    std::unique_ptr<ProjectLifecycle> lifecycle_;
    DialogHooks dialogHooks_;
    QTimer timer_;
    bool docking_ = false;
    bool titling_ = false;
};
