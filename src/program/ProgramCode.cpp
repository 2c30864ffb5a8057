/*
 * Takes one program from instruction list to stored code and back. CompileIL checks the text,
 * generates code only when no errors are counted, and appends the terminator for the program's
 * kind. StripProgramTerminator has to be called with the same kind and last-program flag to find
 * that ending again.
 */
#include "program/ProgramCode.h"

#include "model/ModelLibraries.h"
#include "program/CProgram.h"
#include "program/CompileTexts.h"
#include "program/ILCodeGen.h"
#include "program/ILDisassembler.h"

ProgramCodeResult CompileIL(CProgram& program, const ModelLibraries& libs, CMemUse* memUse,
                            OutputList& out, ILCheckCounts& counts, bool contentVisible,
                            bool lastMainProgram) {
    ProgramCodeResult result;
    // The counts run on from the caller, so this program's share is the difference: 2 errors
    // before and 5 after add 3.
    const ILCheckCounts before = counts;
    ILChecker checker(libs, memUse, out);
    static_cast<void>(checker.Check(program, counts, contentVisible));
    result.added.errors = counts.errors - before.errors;
    result.added.warnings = counts.warnings - before.warnings;
    result.added.edges = counts.edges - before.edges;
    // Cleared before the error exit, so a failed check leaves no code from an earlier compile.
    program.code.clear();
    // This tests the running total, so errors counted before this call also prevent generation.
    if (counts.errors != 0) return result;
    ILCode::GenerateCodeListing(program.GetIL(), libs.insLib, program.code, nullptr);
    program.code += ProgramTerminator(program.GetKind(), lastMainProgram);
    result.generated = true;
    return result;
}

QByteArray ProgramTerminator(ProgramKind kind, bool lastMainProgram) {
    if (kind != PK_MAIN) return QByteArray(reinterpret_cast<const char*>(ILCode::kBlockEnd), 2);
    if (lastMainProgram) return QByteArray(reinterpret_cast<const char*>(ILCode::kMainEnd), 2);
    return {};
}

bool StripProgramTerminator(QByteArray& code, ProgramKind kind, bool lastMainProgram,
                            QString* error) {
    const QByteArray terminator = ProgramTerminator(kind, lastMainProgram);
    // A main program that is not the last has an empty terminator, which matches any code and
    // removes nothing. On a mismatch the code stays as it was.
    if (!code.endsWith(terminator)) {
        if (error) *error = CompileTexts::kCodeNoTerminator.toString();
        return false;
    }
    code.chop(terminator.size());
    return true;
}

bool DisassembleProgramCode(const CProgram& program, const ModelLibraries& libs, QStringList& lines,
                            QString* error) {
    return DisassembleCode(program.code, program.GetVarList(), libs, lines, error);
}
