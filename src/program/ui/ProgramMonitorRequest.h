#pragma once

#include "program/ui/ProgramViewAccess.h"

class CProgram;

// A request of a program window to the online operation, only while online
// mode runs: the project's selected monitor row is reset, the program's
// monitored rows are rebuilt from what its window shows (its selected item
// becomes the project's selected row) and the request code `step` goes to
// the link, which serves it at its next tick. A request that acts on the
// selected row (`needsSelection`: a write or a force) goes out only when the
// window has one. Returns whether the request went out.
bool RequestProgramMonitor(const ProgramViewAccess& access, CProgram& program, int step,
                           bool needsSelection = false);
