// Placeholders until the ladder checker, code generator and search exist.
#include "ladder/LadderCode.h"

#include "program/CProgram.h"

// Drops any code from an earlier compile, so it cannot pass for the result of this call; the
// counters stay untouched.
ProgramCodeResult CompileLD(CProgram& program, const ModelLibraries&, CMemUse*, OutputList&,
                            ILCheckCounts&, bool, bool) {
    program.code.clear();
    return {};
}

int FindInLadderProgram(const CLadder&, const QString&, bool, bool, bool, const CProgram&,
                        OutputList&) {
    // Zero hits, and no output line.
    return 0;
}

void ConvertLadderToIL(CProgram&, const ModelLibraries&) {}

void ConvertILToLadder(CProgram&, const ModelLibraries&) {}
