#include "shell/CommandGating.h"

#include "shell/CommandId.h"

bool IsRoutedToActiveView(int commandId) {
    switch (commandId) {
        case kIdEditUndo:
        case kIdEditRedo:
        case kIdEditCut:
        case kIdEditCopy:
        case kIdEditPaste:
        case kIdEditDelete:
        case kIdEditSelectAll:
        case kIdEditFind:
        case kIdEditReplace:
        case kIdEditGoto:
        case kIdBookmarkToggle:
        case kIdBookmarkPrevious:
        case kIdBookmarkNext:
        case kIdBookmarkClearAll:
        case kIdZoomIn:
        case kIdZoomOut:
        case kIdCompile:
        case kIdSetOn:
        case kIdSetOff:
        case kIdWriteValue:
        case kIdForceOn:
        case kIdForceOff:
        case kIdCancelForce:
        case kIdCancelAllForces:
        case kIdLdSeriesContact:
        case kIdLdSeriesLdi:
        case kIdLdSeriesLdp:
        case kIdLdSeriesLdf:
        case kIdLdParallelContact:
        case kIdLdAddBranch:
        case kIdLdInsertNetworkAbove:
        case kIdLdInsertNetworkBelow:
        case kIdVarAddInternal:
        case kIdVarAddInput:
        case kIdVarAddOutput:
        case kIdVarAddInOut:
        case kIdCamNewPoint:
        case kIdCamNewLine:
        case kIdCamTool33260:
        case kIdCamTool33259:
            return true;
        default:
            return false;
    }
}

CommandState GateCommand(int commandId, const GatingFacts& f) {
    const bool idle = f.operation == 0;
    const bool online = f.OnlineMode();
    const bool mayCompile = !f.locked || f.allowedWhileLocked;
    const bool plcCommand = f.open && !f.locked && f.operation == 3;

    CommandState s;
    if (IsRoutedToActiveView(commandId)) {
        s.enabled = false;
        return s;
    }
    switch (commandId) {
        case kIdFileNew:
        case kIdFileOpen:
        case kIdUpload:
        case kIdLinkSettings:
            s.enabled = idle;
            break;
        case kIdFileClose:
            s.enabled = f.open && idle;
            break;
        case kIdFileSave:
        case kIdFileSaveAs:
            s.enabled = f.open && !online;
            break;
        case kIdFilePrint:
        case kIdFilePrintPreview:
            s.enabled = f.open && !f.locked && !online;
            break;
        case kIdFindInPrograms:
        case kIdPidSimulator:
        case kIdInstructionManual:
            s.enabled = f.open;
            break;
        case kIdToolbarGeneral:
        case kIdToolbarSystem:
        case kIdToolbarDebug:
        case kIdToolbarBookmarks:
        case kIdToolbarLd:
        case kIdToolbarVariables:
        case kIdViewStatusBar:
            s.checkable = true;
            break;
        case kIdViewProjectPane:
        case kIdViewOutputPane:
            s.checkable = true;
            s.enabled = f.open;
            break;
        case kIdViewHardware:
            s.enabled = f.open && !f.locked && !f.hardwareLocked;
            break;
        case kIdViewDeviceComments:
            s.enabled = f.open && !f.locked && !f.commentsLocked;
            break;
        case kIdViewUsedDevices:
            s.enabled = f.open && !f.locked && !f.usedDevicesLocked;
            break;
        case kIdViewMonitorTable:
            s.enabled = f.open && !f.locked && !f.monitorTableLocked;
            break;
        case kIdCompileAll:
            s.enabled = !f.editorActive && f.open && !online && mayCompile;
            break;
        case kIdDownload:
            s.enabled = !f.editorActive && f.open && idle && mayCompile && f.mainProgramsPresent;
            break;
        case kIdPlcRun:
        case kIdPlcStop:
        case kIdPlcInfo:
        case kIdPlcClock:
        case kIdClearRetain:
        case kIdClearNonRetain:
        case kIdFactoryReset:
            s.enabled = plcCommand;
            break;
        case kIdPlcReset:
            s.enabled = f.open && !f.locked && online;
            break;
        case kIdChangeModel:
            s.enabled = f.open && !f.locked && f.operation != 3;
            break;
        case kIdProjectProperties:
            // A locked project's properties ask for its password.
            s.enabled = f.open;
            break;
        case kIdOnlineMode:
            s.enabled = !f.editorActive && f.open && !f.locked;
            s.checkable = true;
            s.checked = online;
            break;
        case kIdDeviceMonitor:
            s.enabled = f.open && !f.locked && !online;
            s.checkable = true;
            s.checked = f.DeviceMonitorMode();
            break;
        case kIdNoHandler:
            s.enabled = false;
            break;
        default:
            // Page setup, print setup, exit, the retentive and batch data
            // transfers (they refuse by themselves while online), Verisum,
            // Gearcalc, the calculator, the manuals and About.
            break;
    }
    return s;
}
