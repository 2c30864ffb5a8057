#pragma once

// Identifiers of the main window's commands: menus, toolbar buttons and the
// accelerator table agree on them.
enum CommandId : int {
    // File
    kIdFileNew = 57600,
    kIdFileOpen = 57601,
    kIdFileClose = 32813,
    kIdFileSave = 57603,
    kIdFileSaveAs = 57604,
    kIdFilePrint = 57607,
    kIdFilePrintPreview = 57609,
    kIdFilePageSetup = 57605,
    kIdFilePrintSetup = 57606,
    // The project's properties (the project tree's properties of its root)
    kIdProjectProperties = 32868,
    kIdAppExit = 57665,

    // Edit (handled by the active editor)
    kIdEditUndo = 57643,
    kIdEditRedo = 57644,
    kIdEditCut = 57635,
    kIdEditCopy = 57634,
    kIdEditPaste = 57637,
    kIdEditDelete = 32776,
    kIdEditSelectAll = 57642,
    kIdEditFind = 57636,
    kIdEditReplace = 57641,
    kIdEditGoto = 32817,
    kIdBookmarkToggle = 32807,
    kIdBookmarkPrevious = 32809,
    kIdBookmarkNext = 32811,
    kIdBookmarkClearAll = 32812,
    // Edit (handled by the main window)
    kIdFindInPrograms = 218,

    // View
    kIdToolbarGeneral = 32822,
    kIdToolbarSystem = 32823,
    kIdToolbarDebug = 32824,
    kIdToolbarBookmarks = 32825,
    kIdToolbarLd = 32826,
    kIdToolbarVariables = 193,
    kIdViewProjectPane = 32771,
    kIdViewOutputPane = 32773,
    kIdViewStatusBar = 59393,
    kIdViewHardware = 32869,
    kIdViewDeviceComments = 32870,
    kIdViewUsedDevices = 32871,
    kIdViewMonitorTable = 32872,
    kIdZoomIn = 32778,
    kIdZoomOut = 32780,
    // Keyboard focus to the next or previous pane of the element window in front
    kIdNextPane = 57680,
    kIdPrevPane = 57681,
    // The F9 key's command, which nothing handles
    kIdNoHandler = 32818,

    // Compile
    kIdCompile = 32782,  // the active program (handled by the active editor)
    kIdCompileAll = 32783,

    // PLC
    kIdDownload = 32784,
    kIdUpload = 32785,
    kIdPlcRun = 32786,
    kIdPlcStop = 32787,
    kIdPlcInfo = 32840,
    kIdPlcClock = 32846,
    kIdPlcReset = 229,
    kIdClearRetain = 32816,
    kIdClearNonRetain = 206,
    kIdFactoryReset = 32849,
    kIdChangeModel = 207,

    // Debug
    kIdOnlineMode = 32790,
    kIdDeviceMonitor = 32775,
    // Device commands (handled by the active editor or monitor view)
    kIdSetOn = 32779,
    kIdSetOff = 32781,
    kIdWriteValue = 32798,
    kIdForceOn = 196,
    kIdForceOff = 197,
    kIdCancelForce = 32800,
    kIdCancelAllForces = 32789,
    // Display form of the selected operand (program editors)
    kIdDecimal = 32831,
    kIdHexadecimal = 32833,
    kIdRetainData = 232,
    kIdBatchData = 233,
    kIdPidSimulator = 198,

    // Tools
    kIdLinkSettings = 32788,
    kIdVerisum = 32857,
    kIdGearcalc = 230,
    kIdCalculator = 32859,

    // Help
    kIdInstructionManual = 225,
    kIdSoftwareManual = 32865,
    kIdQzCanManual = 234,
    kIdAbout = 57664,

    // Ladder toolbar (handled by the ladder editor)
    kIdLdSeriesContact = 32843,
    kIdLdSeriesLdi = 199,
    kIdLdSeriesLdp = 202,
    kIdLdSeriesLdf = 203,
    kIdLdParallelContact = 32845,
    kIdLdAddBranch = 32837,
    kIdLdInsertNetworkAbove = 32848,
    kIdLdInsertNetworkBelow = 32850,

    // Variable toolbar (handled by the local-variable view)
    kIdVarAddInternal = 187,
    kIdVarAddInput = 188,
    kIdVarAddOutput = 32836,
    kIdVarAddInOut = 189,

    // Cam toolbar (handled by the cam editor)
    kIdCamNewPoint = 32853,
    kIdCamNewLine = 32856,
    kIdCamTool33260 = 33260,
    kIdCamTool33259 = 33259,
};
