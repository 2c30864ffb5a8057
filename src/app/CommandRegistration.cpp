#include "app/CommandRegistration.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/CMainFrame.h"
#include "app/ElementWindows.h"
#include "app/ShellCommands.h"
#include "cnc/ui/CamViews.h"
#include "cnc/ui/CncViews.h"
#include "comm/CComCom.h"
#include "comm/ui/CommCommands.h"
#include "comm/ui/LinkMonitorAccess.h"
#include "devtables/MonitorRowView.h"
#include "devtables/ui/DeviceTableAccess.h"
#include "devtables/ui/RegisterDeviceTableViews.h"
#include "hardware/ui/HardwareViews.h"
#include "model/CDevLib.h"
#include "model/CMemLib.h"
#include "network/NetworkViewHooks.h"
#include "network/QZCanWindowHooks.h"
#include "output/OutputList.h"
#include "project/CData.h"
#include "project/ProjectViews.h"

void RegisterStartupCommands(CommandTable& table, ElementViewFactories& views, CMainFrame& frame) {
    RegisterShellCommands(table, frame);
    RegisterCncViews(views);
    RegisterCamViews(views);
    RegisterProjectElementViews(views);
    RegisterLinkCommands(table, frame);
}

namespace {

// The open window of a network, found among the element windows.
class FrameNetworkViews final : public NetworkViewHooks {
public:
    explicit FrameNetworkViews(CMainFrame& frame) : frame_(frame) {}
    QZCanWindowHooks* FindQZCanWindow(quint32 itemCode) override {
        QMdiSubWindow* window = frame_.ElementViews().Find(ProjectItemCode(itemCode));
        return window ? dynamic_cast<QZCanWindowHooks*>(window->widget()) : nullptr;
    }

private:
    CMainFrame& frame_;
};

}  // namespace

void RegisterLinkCommands(CommandTable& table, CMainFrame& frame) {
    CommCommandContext link;
    link.parent = [&frame]() -> QWidget* { return &frame; };
    link.reactivateActiveView = [&frame] { OnElementWindowActivated(frame.ActiveElementWindow()); };
    link.views.dialogParent = link.parent;
    link.views.activeElementCode = [] { return quint32(TheProjectViews().ActiveElementCode()); };
    link.views.refreshAfterComm = [&frame] {
        FrameNetworkViews networks(frame);
        TheData().RefreshAfterComm(TheProjectViews(), networks);
    };
    link.views.deviceMonitorView = [&frame]() -> MonitorRowView* {
        QMdiSubWindow* window = frame.ElementViews().Find(ItemCode::kDeviceMonitor);
        return window ? dynamic_cast<MonitorRowView*>(window->widget()) : nullptr;
    };
    RegisterCommCommands(table, std::move(link));
    QObject::connect(
        frame.MdiArea(), &QMdiArea::subWindowActivated, &frame,
        [&frame](QMdiSubWindow*) { OnElementWindowActivated(frame.ActiveElementWindow()); });
}

void RegisterProjectElementViews(ElementViewFactories& views) {
    HwEditContext hardware;
    hardware.config = []() -> CHWConfg& { return TheData().hwConfig; };
    hardware.model = []() -> const DevTypeInfo& { return TheData().model; };
    hardware.devLib = []() -> const CDevLib& { return TheDevLib(); };
    hardware.markModified = [] { TheData().modified = 1; };
    hardware.isOnline = [] { return TheComCom().IsOnlineMode(); };
    hardware.compile = [] {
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
    RegisterDeviceTableViews(views, std::move(tables));
}
