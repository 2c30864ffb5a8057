#pragma once

#include <QtGlobal>

struct ModelLibraries;
class CMemUse;
class OutputList;

// What a program's compile reads besides the program: the model libraries,
// the used-device list (may be null), the output list for its diagnostics,
// and the number of the group's last main program, which alone ends with
// the main-program terminator (-1 when the group has none).
struct ProgramCompileContext {
    const ModelLibraries& libs;
    CMemUse* memUse;
    OutputList& out;
    int lastMainNumber = -1;
};

// The running counters of a compile, shared by the programs compiled in one
// pass: errors and warnings over the whole pass, edge instructions over all
// main programs (each function block and interrupt program counts its own),
// code bytes of the programs that generated code.
struct ProgramCompileCounts {
    int errors = 0;
    int warnings = 0;
    int edges = 0;
    quint32 codeBytes = 0;
};
