/*
 * Connects the subsystems to the main window and the project at start-up. Each function fills a
 * context with callbacks and hands it to a subsystem's registration function, so the project, the
 * link and the libraries are looked up when a callback runs, not when it is registered. One
 * start-up function calls the rest in turn and passes the device-table windows on to the project
 * tree. Callbacks that capture the frame by reference need it alive whenever they run; those
 * holding a QPointer check for it first.
 */
#include "app/CommandRegistration.h"

#include <QPointer>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include "app/CMainFrame.h"
#include "app/CPrintController.h"
#include "app/CPrjTree.h"
#include "app/CompileCommands.h"
#include "app/CompletionPopupFilter.h"
#include "app/ElementWindows.h"
#include "app/ProgramPrinters.h"
#include "app/ProjectCommands.h"
#include "app/QZCanPageRouting.h"
#include "app/ShellCommands.h"
#include "cnc/ui/CamViews.h"
#include "cnc/ui/CncViews.h"
#include "comm/CComCom.h"
#include "comm/ui/CommCommands.h"
#include "comm/ui/LinkMonitorAccess.h"
#include "comm/ui/TransferCommands.h"
#include "common/UiPrompts.h"
#include "devtables/MonitorRowView.h"
#include "devtables/ui/DeviceTableAccess.h"
#include "devtables/ui/RegisterDeviceTableViews.h"
#include "hardware/ui/CSelModDlg.h"
#include "hardware/ui/HardwareViews.h"
#include "ladder/LadderCode.h"
#include "ladder/ui/LadderViews.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CMemLib.h"
#include "model/ModelLibraries.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "network/NetworkViewHooks.h"
#include "network/QZCanComLink.h"
#include "network/QZCanWindowHooks.h"
#include "network/ui/NetworkViews.h"
#include "output/OutputList.h"
#include "program/CProGro.h"
#include "program/ILChecker.h"
#include "program/ui/CAssist.h"
#include "program/ui/CViewVar.h"
#include "program/ui/ProgramMonitorRequest.h"
#include "program/ui/ProgramViews.h"
#include "project/CData.h"
#include "project/ProGroMonitorRows.h"
#include "project/ProjectOnline.h"
#include "project/ProjectViews.h"
#include "shell/CommandId.h"

void RegisterStartupCommands(CommandTable& table, ElementViewFactories& views, CMainFrame& frame) {
    RegisterShellCommands(table, frame);
    RegisterCompileCommands(table, frame);
    RegisterProjectCommands(table, frame);
    RegisterCncViews(views);
    RegisterCamViews(views);
    RegisterPrintCommands(table, frame.Printing());
    RegisterProgramPrinters(frame.Printing().Printers());
    // The host is copied, given its device tables and set back whole, so that whatever it already
    // held is kept. RefreshAfterCompile later finds the used-device window through this entry.
    ProjectTreeHost host = frame.ProjectTree()->Host();
    host.deviceTables = RegisterProjectElementViews(views);
    frame.ProjectTree()->SetHost(std::move(host));
    RegisterProgramWindows(table, views, frame);
    RegisterLinkCommands(table, frame);
}

namespace {

// The open window of a network, found among the element windows.
class FrameNetworkViews final : public NetworkViewHooks {
public:
    explicit FrameNetworkViews(CMainFrame& frame) : frame_(frame) {}
    QZCanWindowHooks* FindQZCanWindow(quint32 itemCode) override {
        QMdiSubWindow* window = frame_.ElementViews().Find(ProjectItemCode(itemCode));
        // Null covers both cases: no window is open for the code, or its content does not
        // implement the hooks.
        return window ? dynamic_cast<QZCanWindowHooks*>(window->widget()) : nullptr;
    }

private:
    // Not owned. These objects are made on the stack for a single refresh and go before the frame
    // can.
    CMainFrame& frame_;
};

}  // namespace

void RegisterLinkCommands(CommandTable& table, CMainFrame& frame) {
    TransferCommandContext transfer;
    transfer.parent = [&frame]() -> QWidget* { return &frame; };
    transfer.compileAll = [&frame] { return CompileAllFromFrame(frame); };
    transfer.closeProject = [&frame] { return frame.CloseProject(); };
    transfer.projectUploaded = [&frame] { frame.OnProjectUploaded(); };

    CommCommandContext link;
    // A checksum difference at the start of online mode: download, then
    // online mode again after a pause.
    link.views.downloadThenGoOnline = [&frame, transfer] {
        if (!DownloadProject(transfer)) return;
        TheComCom().RunAfterPause(CComCom::kOnlineAgainPauseMs, [&frame] {
            static_cast<void>(frame.Commands().Execute(kIdOnlineMode));
        });
    };
    link.parent = [&frame]() -> QWidget* { return &frame; };
    // The QZ-CAN pages follow the mode now running whether their window is
    // in front or not; the window in front publishes what it shows.
    link.reactivateActiveView = [&frame] {
        // The network pages are refreshed first, then the active window takes over the monitoring.
        // The second step does nothing unless the link's current operation is online mode.
        FrameNetworkViews networks(frame);
        TheData().NetGro().RefreshQZCanViews(networks);
        frame.ElementViews().HandOverMonitoring();
    };
    // Copies the callback, so `link.parent` has to be set before this line.
    link.views.dialogParent = link.parent;
    link.views.activeElementCode = [&frame] {
        // Gives 0 when no element window is active.
        return quint32(frame.ElementViews().ActiveElementCode());
    };
    link.views.refreshAfterComm = [&frame] {
        FrameNetworkViews networks(frame);
        TheData().RefreshAfterComm(frame.ElementViews(), networks);
    };
    link.views.deviceMonitorView = [&frame]() -> MonitorRowView* {
        QMdiSubWindow* window = frame.ElementViews().Find(ItemCode::kDeviceMonitor);
        return window ? dynamic_cast<MonitorRowView*>(window->widget()) : nullptr;
    };
    // The open QZ-CAN window shows what the link polls for its pages.
    RouteQZCanPages(
        link.views,
        [&frame](quint32 itemCode) -> QWidget* {
            QMdiSubWindow* window = frame.ElementViews().Find(ProjectItemCode(itemCode));
            return window ? window->widget() : nullptr;
        },
        [] {
            const CNetQZCAN* net = TheData().NetGro().FindQZCan();
            // Without a QZ-CAN network in the project the code is 0.
            return net ? net->GetItemCode() : 0u;
        });
    // Online mode compiles the project first and compares its checksum with
    // the controller's.
    link.compileAll = [&frame] { return CompileAllFromFrame(frame); };
    link.projectChecksum = [] { return TheData().GetProjectChecksum(); };
    // Static because `link.programs` keeps only its address, which must stay valid after this
    // function returns. The program group is fetched anew at each use rather than stored.
    static ProGroMonitorRows programRows([]() -> CProGro& { return TheData().ProGro(); });
    link.programs = &programRows;
    RegisterCommCommands(table, std::move(link));
    // HandOverMonitoring calls this just before the active window starts monitoring, so the ranges
    // are reset before that window publishes its own.
    frame.ElementViews().resetMonitorRanges = [] { ResetOnlineMonitorRanges(); };

    RegisterTransferCommands(table, std::move(transfer));
}

ProgramViewAccess MakeProgramViewAccess(CMainFrame& frame) {
    ProgramViewAccess access;
    access.programs = []() -> CProGro& { return TheData().ProGro(); };
    access.libraries = [] { return ModelLibraries::FromGlobals(); };
    access.output = []() -> OutputList& { return TheOutputList(); };
    access.markModified = [] { TheData().modified = 1; };
    access.isOnlineMode = [] { return TheComCom().IsOnlineMode(); };
    access.registerFBInstructions = [] { TheData().ProGro().RegisterFBInstructions(TheInsLib()); };
    // The program windows' online commands go to the link; their selected
    // rows are numbered by the online routing.
    access.monitorLink = []() -> MonitorLink* { return &LinkMonitorAccess::ForDeviceMonitor(); };
    access.monitorRowBase = [](const CProgram& program) { return OnlineProgramRowBase(program); };
    // `requests` is a copy of `access` as filled so far: it has the link and the row base set
    // above, but neither this callback nor `compile`. Any callback that RequestProgramMonitor
    // needs must therefore be set before this line.
    access.refreshMonitoring = [requests = access](CProgram& program) {
        (void)RequestProgramMonitor(requests, program, kStepStatus);
    };
    // The QPointer turns null when the main window is destroyed. The program is then still
    // compiled and reported; only the focus move and the redraw are left out.
    access.compile = [window = QPointer<CMainFrame>(&frame)](CProgram& program) {
        // Comes before the compile because losing the focus makes an open in-place editor commit
        // its text; otherwise the compile would miss the last edit.
        if (window) window->MoveFocusToSystemToolbar();
        TheData().CompileProgramAndReport(program, ModelLibraries::FromGlobals(), TheOutputList());
        if (window) RefreshAfterCompile(*window);
    };
    return access;
}

void RegisterProgramWindows(CommandTable& table, ElementViewFactories& views, CMainFrame& frame) {
    // One set of callbacks serves both the instruction-list windows and the variable pane of the
    // ladder window, so the two act on the same project in the same way.
    const ProgramViewAccess access = MakeProgramViewAccess(frame);
    RegisterProgramViews(
        table, views, access,
        [&frame]() -> CProgram* {
            return TheData().ProGro().GetProgramByCode(frame.ElementViews().ActiveElementCode());
        },
        [&frame]() -> QWidget* { return &frame; });

    LadderViewContext ladder;
    ladder.program = [](ProjectItemCode code) { return TheData().ProGro().GetProgramByCode(code); };
    ladder.insLib = []() -> const CInsLib& { return TheInsLib(); };
    ladder.markModified = [] { TheData().modified = 1; };
    ladder.isOnline = [] { return TheComCom().IsOnlineMode(); };
    ladder.compile = [&frame](CProgram& program) {
        TheData().CompileProgramAndReport(program, ModelLibraries::FromGlobals(), TheOutputList());
        // Runs whatever the outcome of the compile, whose result is not looked at here.
        RefreshAfterCompile(frame);
    };
    // On success `formatted` receives the device written back in the library's own form, which may
    // differ from what was typed. On failure it is left as it was.
    ladder.parse = [](const QString& text, CMem& device, QString& formatted) {
        if (!device.Parse(text, nullptr, TheMemLib())) return false;
        formatted = device.Format(TheMemLib());
        return true;
    };
    // The variable pane of the ladder window is the program's variable view.
    ladder.variableView = [access](ProjectItemCode code, QWidget* parent) {
        return static_cast<QWidget*>(new CViewVar(code, access, parent));
    };
    ladder.deviceComment = [](const CMem& device) { return TheData().memCom.GetComment(device); };
    // The online display reaches the link as the device monitor does; its
    // rows follow the tables' in the global numbering.
    ladder.link = []() -> MonitorLink* {
        // Made at the first call and kept, so that the returned pointer stays valid. It is a
        // separate object from the one ForDeviceMonitor returns, which the instruction-list
        // windows use.
        static LinkMonitorAccess programs;
        return &programs;
    };
    ladder.monitorRowBase = [](const CProgram& program) { return OnlineProgramRowBase(program); };
    RegisterLadderViews(views, std::move(ladder));

    // The completion popup is served by the main window's event filter and
    // follows the model's libraries.
    CAssist::SetHost([window = QPointer<CMainFrame>(&frame)](QWidget* popup, QWidget* keyTarget) {
        if (window && window->PopupFilter()) window->PopupFilter()->SetPopup(popup, keyTarget);
    });
    // The hook is stored in the project object, so it can be set only when one is installed. A
    // project object installed later does not get it from here.
    if (GlobalObject<CData>::IsInstalled())
        TheData().rebuildCompletionTree = [] {
            CAssist::FillFromLibraries(TheKeywordLib(), TheInsLib());
        };
}

std::shared_ptr<DeviceTableViews> RegisterProjectElementViews(ElementViewFactories& views) {
    HwEditContext hardware;
    hardware.config = []() -> CHWConfg& { return TheData().hwConfig; };
    hardware.model = []() -> const DevTypeInfo& { return TheData().model; };
    hardware.devLib = []() -> const CDevLib& { return TheDevLib(); };
    hardware.markModified = [] { TheData().modified = 1; };
    hardware.isOnline = [] { return TheComCom().IsOnlineMode(); };
    hardware.compile = [] {
        // CheckAndReport needs somewhere to put its totals; they are dropped here, and the user
        // reads the result in the output list.
        int errors = 0;
        int warnings = 0;
        quint32 bytes = 0;
        (void)TheData().hwConfig.CheckAndReport(errors, warnings, bytes,
                                                TheData().HardwareContext(), TheOutputList());
    };
    RegisterHardwareViews(views, hardware);

    DeviceTableAccess tables;
    tables.comments = []() -> CMemCom& { return TheData().memCom; };
    tables.usedDevices = []() -> CMemUse& { return TheData().memUse; };
    tables.monitorTable = []() -> CMemMon& { return TheData().memMon; };
    tables.memLib = []() -> const CMemLib& { return TheMemLib(); };
    tables.output = []() -> OutputList& { return TheOutputList(); };
    tables.markModified = [] { TheData().modified = 1; };
    tables.link = []() -> MonitorLink* { return &LinkMonitorAccess::ForDeviceMonitor(); };
    // Shared between the network views' callback below and the caller, so the object lives until
    // the last of them lets go.
    std::shared_ptr<DeviceTableViews> deviceTables =
        RegisterDeviceTableViews(views, std::move(tables));

    NetworkEditContext networks;
    networks.group = []() -> CNetGro& { return TheData().NetGro(); };
    networks.devLib = []() -> const CDevLib& { return TheDevLib(); };
    networks.memLib = []() -> const CMemLib& { return TheMemLib(); };
    networks.markModified = [] { TheData().modified = 1; };
    networks.deviceTables = [deviceTables]() -> DeviceTableViews& { return *deviceTables; };
    // Made at the first use, once the link exists.
    networks.link = [holder = std::make_shared<std::unique_ptr<QZCanComLink>>()]() -> QZCanLink* {
        CComCom& com = TheComCom();
        // Builds the link at the first call and again whenever TheComCom() is a different object
        // from the one it was built on. The old link is destroyed then, so a pointer returned
        // earlier must not be kept across such a change.
        if (!*holder || &(*holder)->Com() != &com) *holder = std::make_unique<QZCanComLink>(com);
        return holder->get();
    };
    // The ND list of the node status page writes and forces its own rows,
    // which the online operation numbers after the project's monitor rows.
    networks.ndListLink = []() -> MonitorLink* {
        static LinkMonitorAccess ndList([] {
            const CNetQZCAN* net = TheData().NetGro().FindQZCan();
            // The base is worked out at each request, because the project may change. It is 0
            // without a network, and a negative base is raised to 0: -1 gives 0, while 40 stays
            // 40.
            return std::max(net ? OnlineMonitorTableBase(net->monitorTable) : 0, 0);
        });
        return &ndList;
    };
    networks.chooseDevice = [](QWidget* parent) {
        CSelModDlg dialog(TheDevLib(), parent);
        dialog.sideFilter = 0;
        dialog.folder = QStringLiteral("QZ-CAN");
        // Runs modally, so the filter and folder must be set before it. Anything but acceptance
        // gives an empty name, which means no device was chosen.
        return dialog.exec() == QDialog::Accepted ? dialog.deviceName : QString();
    };
    networks.showMessage = [](const QString& text) { ThePrompts().Warn(text); };
    RegisterNetworkViews(views, networks);

    return deviceTables;
}
