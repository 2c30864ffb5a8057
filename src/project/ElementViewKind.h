#pragma once

// The kinds of element window, one per view that an element window can hold
// on its own or as its main view. Each kind has one factory that builds the
// view for an element code; element windows are opened through it. The
// factories of Ladder, InstructionList and LocalVariables build a pane of a
// program window (CChildFrame), the others the whole window.
enum class ElementViewKind {
    MotionNetwork,
    Bus,
    QZCanNetwork,
    Hardware,
    DeviceComments,
    UsedDevices,
    DeviceMonitor,
    InstructionList,
    Ladder,
    CncProgram,
    Cam,
    // The local-variable pane above a program's editor (the program window
    // holds it with the ladder or instruction-list view of the program).
    LocalVariables,
};

inline constexpr int kElementViewKindCount = 12;
