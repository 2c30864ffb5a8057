#pragma once

#include <QtGlobal>

// What the enabling rules of the main window's commands read.
struct GatingFacts {
    bool open = false;                // a project is open
    bool locked = false;              // the project's password is set and not given
    bool allowedWhileLocked = false;  // compile and download stay allowed while locked
    quint32 operation = 0;            // the link's operation (0 idle, 1, 2, 3, 5-8)
    bool monitorOnly = false;         // with operation 3: device-monitor mode
    bool hardwareLocked = false;
    bool commentsLocked = false;
    bool usedDevicesLocked = false;
    bool monitorTableLocked = false;
    bool editorActive = false;  // an in-place editor is open in the active element window
    bool mainProgramsPresent = false;

    bool OnlineMode() const { return operation == 3 && !monitorOnly; }
    bool DeviceMonitorMode() const { return operation == 3 && monitorOnly; }
};

struct CommandState {
    bool enabled = true;
    bool checkable = false;
    bool checked = false;

    friend bool operator==(const CommandState&, const CommandState&) = default;
};

// The state of a main-window command under the given facts. Commands that the
// active editor handles (edit, bookmarks, zoom, ladder, variables, compile of
// one program, the device commands) come out disabled: the active element window
// decides them. The view toggles' ticks follow their bars' visibility, which
// the window knows; here only their enabling is decided.
CommandState GateCommand(int commandId, const GatingFacts& facts);

// True for the commands that go to the active element window.
bool IsRoutedToActiveView(int commandId);
