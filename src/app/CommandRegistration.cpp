#include "app/CommandRegistration.h"

#include <QApplication>
#include <QMessageBox>

#include "app/ShellCommands.h"
#include "cnc/ui/CamViews.h"
#include "cnc/ui/CncViews.h"
#include "comm/CComCom.h"
#include "devtables/ui/DeviceTableAccess.h"
#include "devtables/ui/RegisterDeviceTableViews.h"
#include "hardware/ui/CSelModDlg.h"
#include "hardware/ui/HardwareViews.h"
#include "model/CDevLib.h"
#include "model/CMemLib.h"
#include "network/QZCanComLink.h"
#include "network/ui/NetworkViews.h"
#include "output/OutputList.h"
#include "project/CData.h"

void RegisterStartupCommands(CommandTable& table, ElementViewFactories& views, CMainFrame& frame) {
    RegisterShellCommands(table, frame);
    RegisterCncViews(views);
    RegisterCamViews(views);
    RegisterProjectElementViews(views);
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
    // The monitor table stays offline until the link drives it.
    tables.link = []() -> MonitorLink* { return nullptr; };
    const std::shared_ptr<DeviceTableViews> tableViews =
        RegisterDeviceTableViews(views, std::move(tables));

    NetworkEditContext networks;
    networks.group = []() -> CNetGro& { return TheData().NetGro(); };
    networks.devLib = []() -> const CDevLib& { return TheDevLib(); };
    networks.memLib = []() -> const CMemLib& { return TheMemLib(); };
    networks.markModified = [] { TheData().modified = 1; };
    networks.deviceTables = [tableViews]() -> DeviceTableViews& { return *tableViews; };
    // Made at the first use, once the link exists.
    networks.link = [holder = std::make_shared<std::unique_ptr<QZCanComLink>>()]() -> QZCanLink* {
        CComCom& com = TheComCom();
        if (!*holder || &(*holder)->Com() != &com) *holder = std::make_unique<QZCanComLink>(com);
        return holder->get();
    };
    networks.chooseDevice = [](QWidget* parent) {
        CSelModDlg dialog(TheDevLib(), parent);
        dialog.sideFilter = 0;
        dialog.folder = QStringLiteral("QZ-CAN");
        return dialog.exec() == QDialog::Accepted ? dialog.deviceName : QString();
    };
    networks.showMessage = [](const QString& text) {
        QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Korvane"), text);
    };
    RegisterNetworkViews(views, networks);
}
