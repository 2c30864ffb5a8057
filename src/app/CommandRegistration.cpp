#include "app/CommandRegistration.h"

#include "app/CMainFrame.h"
#include "app/CPrintController.h"
#include "app/CPrjTree.h"
#include "app/ShellCommands.h"
#include "cnc/ui/CamViews.h"
#include "cnc/ui/CncViews.h"
#include "comm/CComCom.h"
#include "devtables/ui/DeviceTableAccess.h"
#include "devtables/ui/RegisterDeviceTableViews.h"
#include "hardware/ui/HardwareViews.h"
#include "model/CDevLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "project/CData.h"

void RegisterStartupCommands(CommandTable& table, ElementViewFactories& views, CMainFrame& frame) {
    RegisterShellCommands(table, frame);
    RegisterCncViews(views);
    RegisterCamViews(views);
    RegisterPrintCommands(table, frame.Printing());
    ProjectTreeHost host = frame.ProjectTree()->Host();
    host.deviceTables = RegisterProjectElementViews(views);
    frame.ProjectTree()->SetHost(std::move(host));
}

std::shared_ptr<DeviceTableViews> RegisterProjectElementViews(ElementViewFactories& views) {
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
    // The monitor table stays offline until the link drives it.
    tables.link = []() -> MonitorLink* { return nullptr; };
    return RegisterDeviceTableViews(views, std::move(tables));
}
