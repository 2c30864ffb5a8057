#pragma once

// The kinds of element window, one per view that an element window can hold
// on its own or as its main view. Each kind has one factory that builds the
// view for an element code; element windows are opened through it.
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
};

inline constexpr int kElementViewKindCount = 11;
