#pragma once

#include <functional>

#include "model/ModelLibraries.h"

class CProGro;
class CProgram;
class MonitorLink;
class OutputList;

// What the program windows read and call outside themselves: the program
// group, the model libraries, the output list and the project's state. The
// application fills it from its global objects; tests fill it from their own.
struct ProgramViewAccess {
    std::function<CProGro&()> programs;
    std::function<ModelLibraries()> libraries;
    std::function<OutputList&()> output;
    // The project's modified flag.
    std::function<void()> markModified;
    // The link runs online mode (writes allowed): program editing is read-only.
    std::function<bool()> isOnlineMode;
    // Refills the instruction library's function-block group from the programs.
    std::function<void()> registerFBInstructions;
    // While online mode runs, after the visible part of a program's window
    // changed (size, scrolling, wheel): the program's monitored rows are
    // rebuilt from what is shown and a fresh poll is requested.
    std::function<void(CProgram&)> refreshMonitoring;
    // The link's side of the online commands: the request codes, the force
    // state, the project's selected monitor row and the set-value dialog.
    // None leaves the online commands without effect.
    std::function<MonitorLink*()> monitorLink;
    // The global monitor row of a program's first monitored row; -1 when the
    // online routing does not number the program.
    std::function<int(const CProgram&)> monitorRowBase;
    // The Compile command of one program (the editor's Ctrl+F7).
    std::function<void(CProgram&)> compile;
};
