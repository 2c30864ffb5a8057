/*
 * Bridges callers that hold a CProgram to the CLadder inside it. Compiling checks the ladder first
 * and generates code only after a pass; the other functions hand their work straight on to the
 * ladder.
 */
#include "ladder/LadderCode.h"

#include "ladder/CLadder.h"
#include "model/ModelLibraries.h"
#include "program/CProgram.h"

ProgramCodeResult CompileLD(CProgram& program, const ModelLibraries& libs, CMemUse* memUse,
                            OutputList& out, ILCheckCounts& counts, bool contentVisible,
                            bool lastMainProgram) {
    ProgramCodeResult result;
    // The counters run on from earlier calls, so this snapshot yields the share of this program: 5
    // errors before and 7 after make 2 added.
    const ILCheckCounts before = counts;
    CLadder& ladder = program.GetLadder();
    const bool passed = ladder.CheckAndCompile(counts, program, contentVisible, libs, memUse, out);
    result.added.errors = counts.errors - before.errors;
    result.added.warnings = counts.warnings - before.warnings;
    result.added.edges = counts.edges - before.edges;
    // Emptied before the result is tested, so a failed check does not leave the code of an earlier
    // compile behind.
    program.code.clear();
    if (!passed) return result;
    ladder.GenerateCodeListing(program.code, nullptr, libs.insLib);
    program.code += ProgramTerminator(program.GetKind(), lastMainProgram);
    result.generated = true;
    return result;
}

int FindInLadderProgram(const CLadder& ladder, const QString& text, bool matchCase, bool wholeWord,
                        bool contentVisible, const CProgram& program, OutputList& out) {
    return ladder.FindInProgram(text, matchCase, wholeWord, contentVisible, program, out);
}

void ConvertLadderToIL(CProgram& program, const ModelLibraries& libs) {
    program.GetLadder().ConvertToIL(program.GetIL(), libs.insLib);
}

void ConvertILToLadder(CProgram& program, const ModelLibraries& libs) {
    program.GetLadder().ConvertFromIL(program.GetIL(), libs.insLib);
}
