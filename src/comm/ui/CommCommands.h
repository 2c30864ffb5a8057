#pragma once

#include <QtGlobal>

#include <functional>

#include "comm/ui/LinkOnlineViews.h"

class CMemMon;
class CommandTable;
class CProgram;
class ElementWindow;
class ProgramMonitorRows;
class QWidget;

// What the link's commands need of the main window and the project.
struct CommCommandContext {
    // The parent of the dialogs.
    std::function<QWidget*()> parent;
    // Online mode compiles all first; false when that failed (the compile
    // reported why).
    std::function<bool()> compileAll;
    // Activates the active element window again, so that its view publishes
    // what it shows.
    std::function<void()> reactivateActiveView;
    // The project checksum the PLC keeps.
    std::function<quint32()> projectChecksum;
    // The windows around the online operation.
    LinkOnlineViews views;
    // The programs' monitored rows; may be null.
    ProgramMonitorRows* programs = nullptr;
};

// Registers the link's commands (Debug: online mode, device monitor; PLC:
// run, stop, information, clock, reset, the clears, factory settings; Tools:
// link settings) and installs the project's side of the online operation
// into the link for as long as the table lives.
void RegisterCommCommands(CommandTable& table, CommCommandContext context);

// An element window came in front (or was activated again): while online,
// every published range is unset, so that the window in front publishes its
// own alone.
void ResetOnlineMonitorRanges();

// The global monitor row of a program's first monitored row while the
// online operation runs; -1 otherwise.
int OnlineProgramRowBase(const CProgram& program);
// The global monitor row of a monitor table's first visible row while the
// online operation runs; -1 otherwise.
int OnlineMonitorTableBase(const CMemMon& table);

// The windows hooks of the installed link commands, for the views that
// register later (the QZ-CAN pages fill their page hooks here); null before
// RegisterCommCommands and after its table is gone.
LinkOnlineViews* CurrentLinkOnlineViews();
