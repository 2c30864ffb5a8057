#include "app/CommandRegistration.h"

#include <QPointer>

#include "app/CMainFrame.h"
#include "app/CompletionPopupFilter.h"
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
#include "program/CProGro.h"
#include "program/ui/CAssist.h"
#include "program/ui/ProgramViews.h"
#include "project/CData.h"
#include "project/ProjectViews.h"

void RegisterStartupCommands(CommandTable& table, ElementViewFactories& views, CMainFrame& frame) {
    RegisterShellCommands(table, frame);
    RegisterCncViews(views);
    RegisterCamViews(views);
    RegisterProjectElementViews(views);
    RegisterProgramWindows(table, views, frame);
}

ProgramViewAccess MakeProgramViewAccess(CMainFrame& frame) {
    ProgramViewAccess access;
    access.programs = []() -> CProGro& { return TheData().ProGro(); };
    access.libraries = [] { return ModelLibraries::FromGlobals(); };
    access.output = []() -> OutputList& { return TheOutputList(); };
    access.markModified = [] { TheData().modified = 1; };
    access.isOnlineMode = [] { return TheComCom().IsOnlineMode(); };
    access.registerFBInstructions = [] { TheData().ProGro().RegisterFBInstructions(TheInsLib()); };
    // access.refreshMonitoring stays empty until the link drives the online monitor.
    access.compile = [window = QPointer<CMainFrame>(&frame)](CProgram& program) {
        if (window) window->MoveFocusToSystemToolbar();
        const auto& mains = TheData().ProGro().GetList(PK_MAIN);
        const bool lastMain = !mains.empty() && mains.back().get() == &program;
        CompileFromEditor(program, ModelLibraries::FromGlobals(), &TheData().memUse,
                          TheOutputList(), lastMain);
    };
    return access;
}

void RegisterProgramWindows(CommandTable& table, ElementViewFactories& views, CMainFrame& frame) {
    const ProgramViewAccess access = MakeProgramViewAccess(frame);
    RegisterProgramViews(
        table, views, access,
        []() -> CProgram* {
            return TheData().ProGro().GetProgramByCode(TheProjectViews().ActiveElementCode());
        },
        [&frame]() -> QWidget* { return &frame; });
    // The completion popup is served by the main window's event filter and
    // follows the model's libraries.
    CAssist::SetHost([window = QPointer<CMainFrame>(&frame)](QWidget* popup, QWidget* keyTarget) {
        if (window && window->PopupFilter()) window->PopupFilter()->SetPopup(popup, keyTarget);
    });
    if (GlobalObject<CData>::IsInstalled())
        TheData().rebuildCompletionTree = [] {
            CAssist::FillFromLibraries(TheKeywordLib(), TheInsLib());
        };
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
    RegisterDeviceTableViews(views, std::move(tables));
}
