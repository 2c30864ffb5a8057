/*
 * Runs the main window: it builds the actions, menus, toolbars and docked panes from tables and
 * sends the commands through one dispatcher. An action triggers OnCommand with its id, after which
 * UpdateCommandStates enables and checks the actions from facts read from the project and the
 * link. Opening, saving, closing and changing the model are handed to the lifecycle object, which
 * was given this window as its user interface. Work that may open or close many element windows
 * holds a batch, so that the clean-up after window changes runs once at its end. A single timer
 * drives both the link and auto-save.
 */
#include "app/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>
#include <limits>

#include "app/AppTexts.h"
#include "app/CCoolBar.h"
#include "app/CDlgChgPlc.h"
#include "app/CDlgNewPrj.h"
#include "app/CDlgPrjProperty.h"
#include "app/CDlgWizard.h"
#include "app/CMsgList.h"
#include "app/CPrintController.h"
#include "app/CPrjTree.h"
#include "app/CSplashWnd.h"
#include "app/CStatusBarEx.h"
#include "app/CZelkorCtrlApp.h"
#include "app/CommandRegistration.h"
#include "app/CompletionPopupFilter.h"
#include "app/ElementWindows.h"
#include "app/ProjectTreeProgramOps.h"
#include "app/ShownTiming.h"
#include "cnc/GCodeDefinitions.h"
#include "comm/CComCom.h"
#include "common/ProductIdentity.h"
#include "common/UiPrompts.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "program/CProGro.h"
#include "project/CData.h"
#include "project/ProjectElements.h"
#include "project/ProjectTexts.h"
#include "project/ui/ElementWindow.h"
#include "shell/CommandId.h"
#include "shell/ui/CProgressDlg.h"

namespace {

// Icon of a command: our own picture, and for the standard actions the
// desktop theme's name, which wins where the theme has it.
struct CommandIcon {
    int id;
    // Base name of a picture under :/icons/; MakeAction adds the .svg ending.
    const char* file;
    // Null means that no theme is asked and the own picture is used directly.
    const char* theme;
};

// MakeAction looks ids up here by a linear search. A command without a row still works, it just
// has no icon.
constexpr CommandIcon kCommandIcons[] = {
    {kIdFileNew, "file-new", "document-new"},
    {kIdFileOpen, "file-open", "document-open"},
    {kIdFileSave, "file-save", "document-save"},
    {kIdViewProjectPane, "pane-project", nullptr},
    {kIdViewOutputPane, "pane-output", nullptr},
    {kIdEditCut, "edit-cut", "edit-cut"},
    {kIdEditCopy, "edit-copy", "edit-copy"},
    {kIdEditPaste, "edit-paste", "edit-paste"},
    {kIdEditDelete, "edit-delete", "edit-delete"},
    {kIdEditUndo, "edit-undo", "edit-undo"},
    {kIdEditRedo, "edit-redo", "edit-redo"},
    {kIdEditFind, "edit-find", "edit-find"},
    {kIdEditReplace, "edit-replace", "edit-find-replace"},
    {kIdEditGoto, "edit-goto", "go-jump"},
    {kIdCompile, "compile", nullptr},
    {kIdCompileAll, "compile-all", nullptr},
    {kIdDownload, "download", nullptr},
    {kIdUpload, "upload", nullptr},
    {kIdChangeModel, "change-model", nullptr},
    {kIdPlcRun, "plc-run", nullptr},
    {kIdPlcStop, "plc-stop", nullptr},
    {kIdLinkSettings, "link-settings", nullptr},
    {kIdOnlineMode, "online", nullptr},
    {kIdDeviceMonitor, "device-monitor", nullptr},
    {kIdWriteValue, "write-value", nullptr},
    {kIdBookmarkToggle, "bookmark-toggle", nullptr},
    {kIdBookmarkPrevious, "bookmark-previous", nullptr},
    {kIdBookmarkNext, "bookmark-next", nullptr},
    {kIdBookmarkClearAll, "bookmark-clear", nullptr},
    {kIdLdSeriesContact, "ld-series", nullptr},
    {kIdLdSeriesLdi, "ld-series-ldi", nullptr},
    {kIdLdSeriesLdp, "ld-series-ldp", nullptr},
    {kIdLdSeriesLdf, "ld-series-ldf", nullptr},
    {kIdLdParallelContact, "ld-parallel", nullptr},
    {kIdLdAddBranch, "ld-branch", nullptr},
    {kIdLdInsertNetworkAbove, "ld-network-above", nullptr},
    {kIdLdInsertNetworkBelow, "ld-network-below", nullptr},
    {kIdVarAddInternal, "var-internal", nullptr},
    {kIdVarAddInput, "var-input", nullptr},
    {kIdVarAddOutput, "var-output", nullptr},
    {kIdVarAddInOut, "var-inout", nullptr},
    {kIdCamNewPoint, "cam-point", nullptr},
    {kIdCamNewLine, "cam-line", nullptr},
    {kIdCamTool33260, "cam-tool-a", nullptr},
    {kIdCamTool33259, "cam-tool-b", nullptr},
};

// The accelerator table.
struct Accelerator {
    int id;
    QKeyCombination keys;
};

// MakeAction collects the keys of all rows with its id, so a command can be given a second key by
// adding a second row. An id that has a row here but no command text still gets an action, and so
// its key works without a menu entry. Keep each key to one row: Qt treats a key shared by two
// enabled actions as ambiguous and triggers neither.
const Accelerator kAccelerators[] = {
    {kIdFileNew, Qt::CTRL | Qt::Key_N},
    {kIdFileOpen, Qt::CTRL | Qt::Key_O},
    {kIdFileSave, Qt::CTRL | Qt::Key_S},
    {kIdFilePrint, Qt::CTRL | Qt::Key_P},
    {kIdEditUndo, Qt::CTRL | Qt::Key_Z},
    {kIdEditRedo, Qt::CTRL | Qt::Key_Y},
    {kIdEditCut, Qt::CTRL | Qt::Key_X},
    {kIdEditCopy, Qt::CTRL | Qt::Key_C},
    {kIdEditPaste, Qt::CTRL | Qt::Key_V},
    {kIdEditDelete, QKeyCombination(Qt::Key_Delete)},
    {kIdEditSelectAll, Qt::CTRL | Qt::Key_A},
    {kIdEditFind, Qt::CTRL | Qt::Key_F},
    {kIdEditReplace, Qt::CTRL | Qt::Key_H},
    {kIdEditGoto, Qt::CTRL | Qt::Key_G},
    {kIdLdInsertNetworkAbove, Qt::CTRL | Qt::Key_U},
    {kIdLdInsertNetworkBelow, Qt::CTRL | Qt::Key_D},
    {kIdWriteValue, Qt::CTRL | Qt::Key_W},
    {kIdOnlineMode, Qt::CTRL | Qt::Key_F4},
    {kIdSoftwareManual, QKeyCombination(Qt::Key_F1)},
    {kIdNextPane, QKeyCombination(Qt::Key_F6)},
    {kIdPrevPane, Qt::SHIFT | Qt::Key_F6},
    {kIdCompile, Qt::CTRL | Qt::Key_F7},
    {kIdCompileAll, QKeyCombination(Qt::Key_F7)},
    {kIdZoomIn, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)},
    {kIdZoomOut, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)},
    {kIdNoHandler, QKeyCombination(Qt::Key_F9)},
};

// One row of kToolbars, from which CreateToolBars makes a toolbar. The id is also the key in
// toolbars_ and part of the object name, so it must be unique.
struct ToolbarSpec {
    int id;
    QStringView title;
    int toggleId;  // 0: no View menu toggle
    // False hides the bar only after it has been docked, so it already has its place in the row
    // when it is shown later.
    bool shownAtStart;
    // The list does not own its numbers but refers to an array that lives as long as the spec it
    // was written in. That is the whole run for the static table below; a list copied out of a
    // temporary spec would be left dangling.
    std::initializer_list<int> buttons;  // 0: separator
};

// In docking order: the general, system and debug toolbars side by side,
// then each further one just right of the debug toolbar, which puts the
// last one docked nearest to it.
const ToolbarSpec kToolbars[] = {
    {CMainFrame::kToolbarGeneral,
     AppTexts::kToolbarGeneral,
     kIdToolbarGeneral,
     true,
     {kIdFileNew, kIdFileOpen, kIdFileSave, 0, kIdViewProjectPane, kIdViewOutputPane, 0, kIdEditCut,
      kIdEditCopy, kIdEditPaste, 0, kIdEditDelete, 0, kIdEditUndo, kIdEditRedo, 0, kIdEditFind,
      kIdEditReplace, kIdEditGoto}},
    {CMainFrame::kToolbarSystem,
     AppTexts::kToolbarSystem,
     kIdToolbarSystem,
     true,
     {kIdCompile, kIdCompileAll, 0, kIdDownload, kIdUpload, 0, kIdChangeModel, 0, kIdPlcRun,
      kIdPlcStop, 0, kIdLinkSettings}},
    {CMainFrame::kToolbarDebug,
     AppTexts::kToolbarDebug,
     kIdToolbarDebug,
     true,
     {kIdOnlineMode, kIdDeviceMonitor, 0, kIdWriteValue}},
    {CMainFrame::kToolbarBookmarks,
     AppTexts::kToolbarBookmarks,
     kIdToolbarBookmarks,
     true,
     {kIdBookmarkToggle, kIdBookmarkPrevious, kIdBookmarkNext, kIdBookmarkClearAll}},
    {CMainFrame::kToolbarVariables,
     AppTexts::kToolbarVariables,
     kIdToolbarVariables,
     true,
     {kIdVarAddInternal, kIdVarAddInput, kIdVarAddOutput, kIdVarAddInOut}},
    {CMainFrame::kToolbarCam,
     AppTexts::kToolbarCam,
     0,
     false,
     {kIdCamNewPoint, kIdCamNewLine, kIdCamTool33260, kIdCamTool33259}},
    {CMainFrame::kToolbarLd,
     AppTexts::kToolbarLd,
     kIdToolbarLd,
     true,
     {kIdLdSeriesContact, kIdLdSeriesLdi, kIdLdSeriesLdp, kIdLdSeriesLdf, 0, kIdLdParallelContact,
      kIdLdAddBranch, kIdLdInsertNetworkAbove, kIdLdInsertNetworkBelow}},
};

// The top row, left to right: general, system, debug, then the bars docked
// just right of the debug one in reverse order of docking.
const int kTopRowOrder[] = {CMainFrame::kToolbarGeneral,  CMainFrame::kToolbarSystem,
                            CMainFrame::kToolbarDebug,    CMainFrame::kToolbarLd,
                            CMainFrame::kToolbarCam,      CMainFrame::kToolbarVariables,
                            CMainFrame::kToolbarBookmarks};

}  // namespace

// The order of the steps matters. Actions come before the menus and toolbars that show them, and
// the element windows, toolbars and panes before ConnectCommands, which joins their signals.
// Commands are registered before the first UpdateCommandStates asks for their state. That first
// refresh also reads the project and the link, so both global objects must be usable before this
// window is made.
CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/korvane.svg")));
    // Without this Qt delivers no drag events, and dragEnterEvent and dropEvent would not run.
    setAcceptDrops(true);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    // Element windows open maximised and stay so behind the one in front:
    // bringing one forward does not restore (and lay out again) the last.
    mdiArea_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(mdiArea_);
    elementWindows_ = std::make_unique<ElementWindows>(mdiArea_);
    lifecycle_ = std::make_unique<ProjectLifecycle>(static_cast<ProjectLifecycleUi&>(*this));

    statusBar_ = new CStatusBarEx(this);
    setStatusBar(statusBar_);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);

    CreateActions();
    CreateWindowKeys();
    CreateMenus();
    CreateToolBars();
    CreatePanes();
    printing_ = new CPrintController(this);
    RegisterStartupCommands(commands_, elementWindows_->Factories(), *this);
    ConnectCommands();

    progressDlg_ = new CProgressDlg(this);

    autoSave_.Restart();
    connect(&timer_, &QTimer::timeout, this, &CMainFrame::OnTimer);
    timer_.start(kTimerMs);

    CSplashWnd::ShowSplashScreen(this);

    shownTiming_ = new ShownTiming(this);
    popupFilter_ = new CompletionPopupFilter(this);
    // Installed on the application, so it sees the events of all windows, not just of this one.
    // The destructor takes it out again.
    qApp->installEventFilter(popupFilter_);

    // The refresh of the status bar also refreshes the commands, so their states follow the
    // project and the link even while the user chooses nothing.
    connect(statusBar_, &CStatusBarEx::Refreshed, this, &CMainFrame::UpdateCommandStates);
    statusBar_->UpdatePanes();
    UpdateTitle();
    UpdateCommandStates();
    resize(1024, 720);
}

CMainFrame::~CMainFrame() {
    // Taken out first, so that the filter gets no more events while the window is being torn down.
    qApp->removeEventFilter(popupFilter_);
    // The bars report their visibility while they are destroyed with the
    // window, and closed element windows still waiting to be deleted report
    // that they go; by then there is no frame left to update.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

// ---------------------------------------------------------------- creation

QAction* CMainFrame::MakeAction(int id) {
    // An id gets one action for the whole window: a second request returns the first action, so
    // the menu entry, the toolbar button and the key share one enabled and checked state.
    QAction* action = actions_.value(id);
    if (action) return action;
    action = new QAction(this);
    action->setData(id);
    for (const AppTexts::CommandText& text : AppTexts::kCommandTexts) {
        if (text.id != id) continue;
        action->setText(text.menuText.toString());
        const QString tip = text.toolTip.toString();
        const QString prompt = text.prompt.toString();
        // With an empty tip the action keeps Qt's default, which is made from the menu text.
        if (!tip.isEmpty()) action->setToolTip(tip);
        // The status bar shows the prompt, or the tool tip for a command that has no prompt.
        action->setStatusTip(prompt.isEmpty() ? tip : prompt);
    }
    for (const CommandIcon& icon : kCommandIcons) {
        if (icon.id != id) continue;
        const QIcon ours(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon.file)));
        action->setIcon(icon.theme ? QIcon::fromTheme(QLatin1String(icon.theme), ours) : ours);
    }
    QList<QKeySequence> keys;
    for (const Accelerator& accelerator : kAccelerators)
        if (accelerator.id == id) keys.append(QKeySequence(accelerator.keys));
    action->setShortcuts(keys);
    actions_.insert(id, action);
    addAction(action);  // keys work wherever the action is shown, or not shown
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    return action;
}

// Goes through both tables. An id found in both is made by the first loop and only looked up by
// the second.
void CMainFrame::CreateActions() {
    for (const AppTexts::CommandText& text : AppTexts::kCommandTexts)
        MakeAction(text.id);
    // Commands reached by a key alone.
    for (const Accelerator& accelerator : kAccelerators)
        MakeAction(accelerator.id);
}

// The MDI frame's own keys, which no menu shows: Ctrl+Tab and Ctrl+F6 bring
// the next element window forward, with Shift the one before. They go
// through every open window, those still waiting behind the one in front
// included; the MDI area's own Ctrl+Tab knows only the windows shown, and a
// key that a shortcut takes never reaches it.
void CMainFrame::CreateWindowKeys() {
    // The table is local to this function, so the connection below copies the direction into its
    // lambda instead of referring to the row.
    const struct {
        bool forward;
        QList<QKeySequence> keys;
    } kinds[] = {
        {true, {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_F6)}},
        {false,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)}},
    };
    for (const auto& kind : kinds) {
        // Not entered in actions_, because these keys have no command id. UpdateCommandStates
        // therefore does not touch them and they stay enabled.
        auto* action = new QAction(this);
        action->setShortcuts(kind.keys);
        addAction(action);
        connect(action, &QAction::triggered, this,
                [this, forward = kind.forward] { elementWindows_->BringNextForward(forward); });
    }
}

// Fills a menu from a list of ids in which 0 stands for a separator, and returns it so that the
// caller can go on adding to it. States are refreshed each time the menu is about to open, which
// covers changes that reported nothing since the last refresh.
QMenu* CMainFrame::AddMenu(QMenu* menu, std::initializer_list<int> ids) {
    for (int id : ids) {
        if (id == 0)
            menu->addSeparator();
        else
            menu->addAction(Action(id));
    }
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    return menu;
}

void CMainFrame::CreateMenus() {
    QMenuBar* bar = menuBar();
    AddMenu(bar->addMenu(AppTexts::kMenuFile.toString()),
            {kIdFileNew, kIdFileOpen, kIdFileClose, 0, kIdFileSave, kIdFileSaveAs, 0, kIdFilePrint,
             kIdFilePrintPreview, kIdFilePageSetup, kIdFilePrintSetup, 0, kIdAppExit});

    // The closing 0 puts a separator under the last entry, which sets off the bookmarks submenu
    // added next.
    QMenu* edit = AddMenu(
        bar->addMenu(AppTexts::kMenuEdit.toString()),
        {kIdEditUndo, kIdEditRedo, 0, kIdEditCut, kIdEditCopy, kIdEditPaste, kIdEditDelete,
         kIdEditSelectAll, 0, kIdEditFind, kIdEditReplace, kIdEditGoto, kIdFindInPrograms, 0});
    AddMenu(edit->addMenu(AppTexts::kMenuBookmarks.toString()),
            {kIdBookmarkToggle, kIdBookmarkPrevious, kIdBookmarkNext, kIdBookmarkClearAll});

    // The toolbars submenu is added before the menu's own entries and so stands at the top. The
    // CAM bar is not listed, as its toggle id is 0.
    QMenu* view = bar->addMenu(AppTexts::kMenuView.toString());
    AddMenu(view->addMenu(AppTexts::kMenuToolbars.toString()),
            {kIdToolbarGeneral, kIdToolbarSystem, kIdToolbarDebug, kIdToolbarBookmarks,
             kIdToolbarVariables, kIdToolbarLd});
    AddMenu(view, {kIdViewStatusBar, 0, kIdViewProjectPane, kIdViewOutputPane, 0, kIdViewHardware,
                   kIdViewDeviceComments, kIdViewUsedDevices, kIdViewMonitorTable, 0, kIdZoomIn,
                   kIdZoomOut});

    AddMenu(bar->addMenu(AppTexts::kMenuCompile.toString()), {kIdCompile, kIdCompileAll});
    AddMenu(
        bar->addMenu(AppTexts::kMenuPlc.toString()),
        {kIdDownload, kIdUpload, 0, kIdPlcRun, kIdPlcStop, 0, kIdPlcInfo, kIdPlcClock, kIdPlcReset,
         0, kIdClearRetain, kIdClearNonRetain, kIdFactoryReset, 0, kIdChangeModel});
    AddMenu(bar->addMenu(AppTexts::kMenuDebug.toString()),
            {kIdOnlineMode, kIdDeviceMonitor, 0, kIdSetOn, kIdSetOff, kIdWriteValue, 0, kIdForceOn,
             kIdForceOff, kIdCancelForce, kIdCancelAllForces, 0, kIdRetainData, kIdBatchData, 0,
             kIdPidSimulator});
    AddMenu(bar->addMenu(AppTexts::kMenuTools.toString()),
            {kIdLinkSettings, 0, kIdVerisum, kIdGearcalc, kIdCalculator});
    AddMenu(bar->addMenu(AppTexts::kMenuHelp.toString()),
            {kIdInstructionManual, kIdSoftwareManual, kIdQzCanManual, 0, kIdAbout});
}

// All bars are made before any is docked, because DockToolBarsInTopRow looks up every id of
// kTopRowOrder in toolbars_. Hiding comes last, because docking shows each bar that had no place
// before.
void CMainFrame::CreateToolBars() {
    for (const ToolbarSpec& spec : kToolbars) {
        auto* toolbar = new QToolBar(spec.title.toString(), this);
        toolbar->setObjectName(QStringLiteral("toolbar%1").arg(spec.id));
        toolbar->setIconSize(QSize(16, 16));
        toolbar->setAllowedAreas(Qt::AllToolBarAreas);
        for (int id : spec.buttons) {
            if (id == 0)
                toolbar->addSeparator();
            else
                toolbar->addAction(Action(id));
        }
        toolbars_.insert(spec.id, toolbar);
        // Maps the View menu command to its toolbar. A bar with toggle id 0 stays out, and
        // ConnectCommands then does not listen to its visibility either.
        if (spec.toggleId) toolbarToggles_.insert(spec.toggleId, spec.id);
    }
    DockToolBarsInTopRow();
    for (const ToolbarSpec& spec : kToolbars)
        if (!spec.shownAtStart) toolbars_.value(spec.id)->hide();
}

// Follows kToolbars, not the row on the screen: the bookmarks bar is fourth in this list but last
// in kTopRowOrder.
QList<QToolBar*> CMainFrame::ToolBarsInDockingOrder() const {
    QList<QToolBar*> list;
    for (const ToolbarSpec& spec : kToolbars)
        list.append(toolbars_.value(spec.id));
    return list;
}

// Rebuilds the row from left to right: addToolBar puts a bar at the end of the top area, so
// docking them one after another in kTopRowOrder gives that order, wherever they were before.
// While docking_ is set, resizeEvent does not start a second pass inside this one.
void CMainFrame::DockToolBarsInTopRow() {
    docking_ = true;
    for (int id : kTopRowOrder) {
        QToolBar* toolbar = toolbars_.value(id);
        // A bar that was never docked has no area yet and must be docked and shown even though it
        // is not visible. After that first pass, not visible means hidden, and such a bar is
        // skipped.
        const bool docked = toolBarArea(toolbar) != Qt::NoToolBarArea;
        if (docked && !toolbar->isVisibleTo(this)) continue;  // hidden bars stay hidden
        addToolBar(Qt::TopToolBarArea, toolbar);
        // A break in front of a bar would start a second row.
        if (toolBarBreak(toolbar)) removeToolBarBreak(toolbar);
        toolbar->show();
    }
    docking_ = false;
}

// Out of place: a visible bar floats, sits in another area or row, stands
// out of the row's order, or is squeezed behind its chevron although the
// window has room for the whole row (a drag along the row leaves its
// neighbours squeezed until they are docked again).
bool CMainFrame::ToolBarsOutOfPlace() const {
    // Starts at the lowest int so that the first visible bar passes the order check wherever its
    // left edge lies; top stays -1 until a bar has been seen.
    int right = std::numeric_limits<int>::min();
    int top = -1;
    int rowWidth = 0;
    bool squeezed = false;
    for (int id : kTopRowOrder) {
        QToolBar* toolbar = toolbars_.value(id);
        if (!toolbar->isVisibleTo(this)) continue;
        if (toolbar->isFloating() || toolBarArea(toolbar) != Qt::TopToolBarArea ||
            toolBarBreak(toolbar))
            return true;
        const QRect place = toolbar->geometry();
        // QRect::right() is the last column inside the bar. After a bar that covers 0 to 199 the
        // next may start at 200, while one starting at 199 or further left is out of order. Tops
        // must be equal, as a different one means another row.
        if (place.left() <= right || (top >= 0 && place.top() != top)) return true;
        right = place.right();
        top = place.top();
        const int fullWidth = toolbar->sizeHint().width();
        rowWidth += fullWidth;
        if (place.width() < fullWidth) squeezed = true;
    }
    // Say the visible bars need 900 pixels together. One squeezed in a window 1024 wide can be
    // cured by docking again, so the row is out of place. In a window 800 wide there is no room
    // for all of them, and docking again at each resize would gain nothing.
    return squeezed && rowWidth <= width();
}

void CMainFrame::CreatePanes() {
    projectPane_ = new CCoolBar(AppTexts::kProjectPaneTitle.toString(), QSize(250, 300), this);
    projectPane_->setObjectName(QStringLiteral("projectPane"));
    projectTree_ = new CPrjTree(projectPane_);
    ProjectTreeHost host;
    // A disabled action does not trigger, but a request from the tree comes past the action. The
    // state is therefore checked here, with fresh facts, before the command runs.
    host.runCommand = [this](int id) {
        if (commands_.State(id, CollectGatingFacts()).enabled) OnCommand(id);
    };
    // The print controller is created after the panes. The lambda reads printing_ when it is
    // called, not now, while the pointer is still null.
    host.printProgram = [this](ProjectItemCode code) { printing_->PreviewProgram(code); };
    host.activeWindow = [this] { return ActiveElementWindow(); };
    host.programOps = std::make_shared<ProjectTreeProgramOps>();
    projectTree_->SetHost(std::move(host));
    // Every time a project is shown (created, opened, uploaded, its model or
    // properties changed) both branches of the tree are built anew.
    connect(this, &CMainFrame::ProjectShown, projectTree_, [this] {
        projectTree_->BuildProjectTree();
        projectTree_->BuildInstructionTree();
    });
    projectPane_->SetChild(projectTree_);
    projectPane_->setAllowedAreas(Qt::LeftDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, projectPane_);

    outputPane_ = new CCoolBar(AppTexts::kOutputPaneTitle.toString(), QSize(400, 100), this);
    outputPane_->setObjectName(QStringLiteral("outputPane"));
    msgList_ = new CMsgList(TheOutputList(), outputPane_);
    outputPane_->SetChild(msgList_);
    outputPane_->setAllowedAreas(Qt::BottomDockWidgetArea);
    addDockWidget(Qt::BottomDockWidgetArea, outputPane_);

    // Only the size that the docking edge leaves free is set: the width of the pane on the left
    // and the height of the one at the bottom. The other one follows from the window.
    resizeDocks({projectPane_}, {projectPane_->DefaultSize().width()}, Qt::Horizontal);
    resizeDocks({outputPane_}, {outputPane_->DefaultSize().height()}, Qt::Vertical);

    // The panes are shown while a project is open.
    projectPane_->hide();
    outputPane_->hide();
}

// ---------------------------------------------------------------- commands

void CMainFrame::ConnectCommands() {
    // Bars and panes can be shown or hidden without a command, for instance by their own close
    // button or the context menu of the main window. Listening to their visibility keeps the check
    // marks in the View menu right.
    for (auto it = toolbarToggles_.cbegin(); it != toolbarToggles_.cend(); ++it) {
        QToolBar* toolbar = toolbars_.value(it.value());
        connect(toolbar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandStates);
    }
    connect(projectPane_, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateCommandStates);
    connect(outputPane_, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateCommandStates);
    // FreeAcceleratorKeys ends in UpdateCommandStates, so a change of the active element window
    // refreshes the commands too. During a batch it returns at once, and afterBatch makes up for
    // all the activations with one call.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &CMainFrame::FreeAcceleratorKeys);
    elementWindows_->afterBatch = [this] { FreeAcceleratorKeys(); };
    // A maximised element window that goes puts back the title it found
    // when it came forward, which may name a project closed since.
    elementWindows_->afterWindowGone = [this] { UpdateTitle(); };
}

// An element window's own window menu closes it with Ctrl+F4 and, on some
// desktops, Ctrl+W; two actions on one key leave the key doing nothing, and
// those keys belong to online mode and write value here.
void CMainFrame::FreeAcceleratorKeys() {
    if (elementWindows_->InBatch()) return;  // once, after the batch
    // All windows are gone through each time, since one opened after the last pass brings a menu
    // that still has its keys. Only the shortcuts are removed; the menu entries keep working.
    for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
        if (QMenu* menu = child->systemMenu()) {
            for (QAction* action : menu->actions())
                action->setShortcuts({});
        }
    }
    UpdateCommandStates();
}

void CMainFrame::OnCommand(int id) {
    if (!commands_.Execute(id)) {
        // Nothing registered this command yet: it does nothing.
    }
    // Needed even when nothing ran: Qt flips the check mark of a checkable action before it
    // reports the trigger, and this puts back the state that really holds.
    UpdateCommandStates();
}

ElementWindow* CMainFrame::ActiveElementWindow() const {
    return elementWindows_->Active();
}

bool CMainFrame::IsEditorActive() const {
    // Without an element window in front the answer is false.
    const ElementWindow* window = ActiveElementWindow();
    return window && window->IsInPlaceEditorOpen();
}

// Takes one snapshot of what the command states depend on. UpdateCommandStates passes the same
// snapshot to every command, so all of them are judged on the same facts. Callers that check a
// single command take a new one, as it is not kept up to date afterwards.
GatingFacts CMainFrame::CollectGatingFacts() const {
    const CData& data = TheData();
    const CComCom& link = TheComCom();
    GatingFacts facts;
    facts.open = data.open != 0;
    facts.locked = data.IsLocked();
    facts.allowedWhileLocked = data.projectInfo.compileWhileLocked != 0;
    facts.operation = link.operation;
    facts.monitorOnly = link.monitorOnly != 0;
    facts.hardwareLocked = IsElementLocked(data, ItemCode::kHardware);
    facts.commentsLocked = IsElementLocked(data, ItemCode::kDeviceComments);
    facts.usedDevicesLocked = IsElementLocked(data, ItemCode::kUsedDevices);
    facts.monitorTableLocked = IsElementLocked(data, ItemCode::kDeviceMonitor);
    // Programs of other kinds do not count; one PK_MAIN program is enough.
    facts.mainProgramsPresent = !data.ProGro().GetList(PK_MAIN).empty();
    facts.editorActive = IsEditorActive();
    return facts;
}

void CMainFrame::UpdateCommandStates() {
    const GatingFacts facts = CollectGatingFacts();
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const CommandState state = commands_.State(it.key(), facts);
        QAction* action = it.value();
        action->setCheckable(state.checkable);
        // Setting the check mark emits toggled but not triggered, so a refresh does not start a
        // command through the connection made in MakeAction.
        action->setChecked(state.checkable && state.checked);
        action->setEnabled(state.enabled);
    }
}

// ---------------------------------------------------------------- projects

QString CMainFrame::FrameTitle() const {
    // The one place that forms the title without a window name. KeepProjectInTitle compares
    // against it, so a title put together elsewhere would be replaced.
    const CData& data = TheData();
    return data.open ? data.projectInfo.name + AppTexts::kTitleSeparator.toString() +
                           ProductIdentity::kProductName
                     : ProductIdentity::kProductName;
}

// The element window in front, maximised, adds its own title to the frame's
// in brackets ("<frame title> - [<window title>]") as it comes forward.
void CMainFrame::UpdateTitle() {
    // A title that really changes raises WindowTitleChange, and so changeEvent lets
    // KeepProjectInTitle look at the result.
    setWindowTitle(FrameTitle());
}

// A maximised element window keeps the frame's title that it found when it
// first came forward, and puts it back, with its own name added, as it
// comes forward again, as another one goes, or as the title is set anew;
// that kept title may name a project closed or renamed since. Whatever set
// it, the title names the open project: its first part is built again from
// the project, the window name that follows is kept.
void CMainFrame::KeepProjectInTitle() {
    // The setWindowTitle at the end raises a title change of its own, which comes back here
    // through changeEvent. The flag ends that inner call at once.
    if (titling_) return;
    const QString title = windowTitle();
    const QString frameTitle = FrameTitle();
    const QString separator = AppTexts::kTitleSeparator.toString();
    // Two forms are right already: the frame's title alone, and the same title followed by the
    // separator and an opening bracket.
    if (title == frameTitle || title.startsWith(frameTitle + separator + QLatin1Char('['))) return;
    // Say project B is open and the title comes back as "A - product - [Main]". It does not start
    // with B's title, but its end matches the child window Main, so it becomes "B - product -
    // [Main]". If no child matches, because that window has gone, the frame's title stands alone.
    QString shown = frameTitle;
    for (const QMdiSubWindow* child : mdiArea_->subWindowList()) {
        const QString added =
            separator + QLatin1Char('[') + child->windowTitle() + QLatin1Char(']');
        if (title.endsWith(added)) {
            shown += added;
            break;
        }
    }
    titling_ = true;
    setWindowTitle(shown);
    titling_ = false;
}

void CMainFrame::MoveFocusToSystemToolbar() {
    if (QToolBar* system = ToolBar(kToolbarSystem)) system->setFocus(Qt::OtherFocusReason);
}

ProjectLifecycleParts CMainFrame::LifecycleParts() const {
    // The G-code definitions are optional. Their accessor is called only when they are installed;
    // otherwise the lifecycle gets a null pointer.
    GCodeDefinitions* gcode =
        GlobalObject<GCodeDefinitions>::IsInstalled() ? &TheGCodeDefinitions() : nullptr;
    return ProjectLifecycleParts{TheData(),       TheDevLib(),
                                 TheComCom(),     {TheInsLib(), TheMemLib(), TheKeywordLib()},
                                 TheOutputList(), *elementWindows_,
                                 ThePrompts(),    gcode};
}

bool CMainFrame::CloseProject() {
    // Lives until the function returns, so the refresh below still runs inside the batch. When the
    // batch ends, afterBatch clears the window menus' keys and refreshes the commands once more.
    const ElementWindows::Batch batch(*elementWindows_);
    // False means that the project was not closed. closeEvent then keeps the window open.
    const bool closed = lifecycle_->CloseProject(LifecycleParts());
    UpdateCommandStates();
    return closed;
}

bool CMainFrame::OnFileNew() {
    const ElementWindows::Batch batch(*elementWindows_);
    const bool created = lifecycle_->NewProject(LifecycleParts());
    UpdateCommandStates();
    return created;
}

bool CMainFrame::OpenProject(const QString& path, std::unique_ptr<ProjectPreload> preload) {
    const ElementWindows::Batch batch(*elementWindows_);
    // The preload is handed over whether or not opening succeeds, so the caller must not use it
    // afterwards.
    const bool opened = lifecycle_->OpenProject(LifecycleParts(), path, std::move(preload));
    UpdateCommandStates();
    // Armed only after a successful open, so that a failed one does not time some unrelated paint.
    if (opened) shownTiming_->WatchNextPaint();
    return opened;
}

bool CMainFrame::SaveProject() {
    // Saving takes no batch and refreshes no states here. A save chosen from the menu gets its
    // refresh from OnCommand.
    return lifecycle_->SaveProject(LifecycleParts());
}

bool CMainFrame::SaveProjectAs() {
    return lifecycle_->SaveProjectAs(LifecycleParts());
}

bool CMainFrame::ChangeModel() {
    const CDevLib& lib = TheDevLib();
    const DevTypeInfo current = TheData().model;
    // Stands for nothing chosen. It stays so when the dialog is cancelled, and the range check
    // below then ends the function.
    int index = -1;
    // A hook takes the place of the dialog altogether. Its answer goes through the same range
    // check, so an index outside the library changes nothing.
    if (dialogHooks_.changeModel) {
        index = dialogHooks_.changeModel(current);
    } else {
        CDlgChgPlc dialog(lib, current, this);
        if (dialog.exec() == QDialog::Accepted) index = dialog.SelectedIndex();
    }
    if (index < 0 || index >= lib.Count()) return false;
    // Begun only after the dialog has closed, so that element windows are not held in a batch
    // while the user is still deciding.
    const ElementWindows::Batch batch(*elementWindows_);
    const bool changed = lifecycle_->ChangeModel(LifecycleParts(), lib.At(index));
    UpdateCommandStates();
    return changed;
}

// Works on a copy of the properties: the hook or the dialog edits it, and a false return comes
// before any of its values are applied. After OK the order is fixed: first the model, then the
// other values, then the title, the windows and the tree that show them.
bool CMainFrame::EditProjectProperties() {
    CData& data = TheData();
    const CDevLib& lib = TheDevLib();
    const CComCom& link = TheComCom();
    ProjectPropertyValues values = ProjectPropertyValues::FromProject(
        data.projectInfo, lib.FindIndex(data.model.kind, data.model.code1, data.model.code2));
    if (dialogHooks_.properties) {
        if (!dialogHooks_.properties(values)) return false;
    } else {
        ProjectPropertiesContext context;
        context.projectOpen = data.open != 0;
        context.operationRunning = link.operation != kCommIdle;
        context.onlineMode = link.IsOnlineMode();
        // Runs while the dialog is still open. The path is read from the project after the save,
        // because the values copied for the dialog may date from before it had one.
        context.saveProject = [this] {
            return SaveProject() ? TheData().projectInfo.path : QString();
        };
        CDlgPrjProperty dialog(lib, values, context, this);
        if (dialog.exec() != QDialog::Accepted) return false;
        values = dialog.Values();
    }

    // Spans the model change and the closing and opening of views below, so the clean-up for all
    // of them runs once.
    const ElementWindows::Batch batch(*elementWindows_);
    // Another model first (it asks, and opens the windows again itself).
    if (values.modelIndex >= 0 && values.modelIndex < lib.Count())
        lifecycle_->ChangeModel(LifecycleParts(), lib.At(values.modelIndex));
    // Read after the model change and before the values are applied, so that the test further down
    // sees only an unlocking that these values bring.
    const bool wasLocked = data.projectInfo.unlocked == 0;
    // The flag is only ever set here. When applying reports no change, it keeps what it had, so
    // earlier unsaved work still counts.
    if (ApplyProjectProperties(values, data.projectInfo)) data.modified = 1;
    // Auto-save may have been switched on or given another interval, so its count starts anew.
    autoSave_.Restart();
    UpdateTitle();
    // Only the step from locked to unlocked closes the views and opens them again, so that they
    // are built with the lock gone. Other values leave the open windows alone.
    if (wasLocked && data.projectInfo.unlocked != 0) {
        elementWindows_->CloseAllElementViews();
        data.OpenAllElementViews(*elementWindows_);
    }
    emit ProjectShown();
    UpdateCommandStates();
    return true;
}

void CMainFrame::OnProjectUploaded() {
    const ElementWindows::Batch batch(*elementWindows_);
    lifecycle_->ShowUploadedProject(LifecycleParts());
    UpdateCommandStates();
}

QString CMainFrame::AskOpenPath() {
    const QString path = dialogHooks_.openPath ? dialogHooks_.openPath()
                                               : QFileDialog::getOpenFileName(
                                                     this, QString(), QString(),
                                                     ProjectTexts::kProjectFileFilter.toString());
    // Marked when the choice is made, which leaves the time spent in the dialog out. A cancelled
    // dialog gives an empty path and no mark.
    if (!path.isEmpty()) ShownTiming::Mark("project-chosen");
    return path;
}

QString CMainFrame::AskSavePath(const QString& initialName) {
    if (dialogHooks_.savePath) return dialogHooks_.savePath(initialName);
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(ProjectTexts::kProjectFileFilter.toString());
    // A name typed without an ending gets the project extension. A path from the hook above is
    // returned as it is.
    dialog.setDefaultSuffix(ProjectTexts::kProjectExtension.toString());
    dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

// Both parameters carry the proposed values in and the chosen ones out. With the dialog they are
// written only after OK, so cancelling leaves the caller's values as they were.
bool CMainFrame::AskNewProject(DevTypeInfo& model, ProjectInfo& info) {
    if (dialogHooks_.newProject) return dialogHooks_.newProject(model, info);
    CDlgNewPrj dialog(TheDevLib(), model, info, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    model = dialog.Model();
    info = dialog.Info();
    return true;
}

void CMainFrame::ShowProject() {
    projectPane_->show();
    outputPane_->show();
    // Rebuilds both branches of the tree through the connection made in CreatePanes. Without it
    // the pane would show the tree of the project before.
    emit ProjectShown();
}

void CMainFrame::HideProject() {
    // Emptied and not just hidden, so that no item of the closed project is left in the tree.
    projectTree_->clear();
    projectPane_->hide();
    outputPane_->hide();
    emit ProjectHidden();
}

void CMainFrame::AddToRecentList(const QString& path) {
    // Instance() can be null when no such application object exists; the list is then left alone.
    if (CZelkorCtrlApp* app = CZelkorCtrlApp::Instance()) app->AddToRecentList(path);
}

void CMainFrame::RemoveFromRecentList(const QString& path) {
    if (CZelkorCtrlApp* app = CZelkorCtrlApp::Instance()) app->RemoveFromRecentList(path);
}

void CMainFrame::OnDropFiles(const QStringList& paths) {
    activateWindow();
    for (const QString& path : paths) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        // The dot is kept: "work/Part.CLS" gives ".CLS", which matches whatever its case and is
        // only warned about. A name without a dot gives an empty extension and goes to OpenProject
        // like any other. The loop goes on after a warning, so one unsupported file does not stop
        // the rest.
        const QString extension = dot < 0 ? QString() : path.mid(dot);
        if (extension.compare(QStringLiteral(".cls"), Qt::CaseInsensitive) == 0)
            ThePrompts().Warn(AppTexts::kUnsupportedFileType.toString());
        else
            OpenProject(path);
    }
}

void CMainFrame::OnStartupWizard() {
    const CZelkorCtrlApp* app = CZelkorCtrlApp::Instance();
    const QStringList recent = app ? app->StartupRecentList() : QStringList();
    // After the wizard has closed: a button's command runs as if chosen from
    // the menu; a recent project chosen is opened.
    auto finish = [this](int command, const QString& path) {
        // Queued, so that the command runs from the event loop after the wizard's finished signal
        // has been dealt with. A command that opens a dialog of its own would otherwise do so
        // while the wizard is still closing.
        if (command != 0)
            QMetaObject::invokeMethod(
                this, [this, command] { OnCommand(command); }, Qt::QueuedConnection);
        // A button sets only the command and a double click only the path. Cancel sets neither,
        // and then nothing happens.
        if (!path.isEmpty()) OpenProject(path);
    };
    if (dialogHooks_.wizard) {
        const auto [command, path] = dialogHooks_.wizard(recent);
        finish(command, path);
        return;
    }
    // Modal to the main window, without a nested event loop of its own.
    auto* wizard = new CDlgWizard(recent, this);
    // Qt puts the deletion off until control is back in the event loop, so the wizard still exists
    // when the finished handler reads its choice.
    wizard->setAttribute(Qt::WA_DeleteOnClose);
    connect(wizard, &QDialog::finished, this,
            [wizard, finish] { finish(wizard->ChosenCommand(), wizard->ChosenPath()); });
    wizard->open();
}

// ---------------------------------------------------------------- events

void CMainFrame::OnTimer() {
    TheComCom().OnTimerTick(1);
    const ProjectInfo& info = TheData().projectInfo;
    // Called on every tick, also while auto-save is off. The switch and the interval are read from
    // the project each time, so a changed setting takes effect without touching the timer.
    if (autoSave_.Tick(info.autoSave != 0, info.autoSaveMinutes)) {
        // As if File > Save were chosen: nothing while saving is not allowed.
        // A save that fails reports that itself.
        if (commands_.State(kIdFileSave, CollectGatingFacts()).enabled)
            static_cast<void>(SaveProject());
    }
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) KeepProjectInTitle();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // This also covers leaving the program by closing the window: it stays open unless the project
    // could be closed.
    if (CloseProject())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A row that is in place is left alone, so ordinary resizing moves no bars. The flag is tested
    // first, since docking can itself cause a resize while the row is half built.
    if (!docking_ && ToolBarsOutOfPlace()) DockToolBarsInTopRow();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Takes any drag that carries URLs; which of them are local files is decided only at the drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.append(url.toLocalFile());
    // Web addresses were left out above. If nothing local remains, the drop is not accepted; a
    // mixed drop goes on with its local files alone.
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    OnDropFiles(paths);
}
