// Compiling a program, converting its body to the other language, its
// uploaded code, its body comments and find in programs.

#include "devtables/CMemUse.h"
#include "ladder/LadderCode.h"
#include "model/ModelLibraries.h"
#include "output/OutputList.h"
#include "output/OutputTexts.h"
#include "program/CProgram.h"
#include "program/CompileTexts.h"
#include "program/ProgramCode.h"
#include "program/ProgramTexts.h"

namespace {

// Edge instructions a function block or an interrupt program may hold.
constexpr int kMaxBlockEdges = 64;
constexpr int kMaxInterruptEdges = 8;

}  // namespace

// Checks and compiles the body in its own language, then applies the limits on variables and
// edges, and keeps the code only if the totals in counts hold no error. A program in neither
// language gets empty code but still goes through the limit checks.
void CProgram::Compile(ProgramCompileCounts& counts, bool visible,
                       const ProgramCompileContext& context) {
    using namespace CompileTexts;
    // A locked program hides its messages even when the caller asks for visible ones.
    if (IsLocked()) visible = false;
    // ConvertLDToIL reads this flag right after a compile, so a value left from an earlier run
    // would refuse a body that has since been corrected.
    powerFlowError = false;
    if (context.memUse) context.memUse->ClearRecordedOperands();

    const bool last = kind == PK_MAIN && number == context.lastMainNumber;
    // The body compile starts from the totals so far, and its results are copied back before the
    // limit checks, which may add further errors.
    ILCheckCounts running{counts.errors, counts.warnings, counts.edges};
    ProgramCodeResult result;
    if (language == PL_IL)
        result =
            CompileIL(*this, context.libs, context.memUse, context.out, running, visible, last);
    else if (language == PL_LADDER)
        result =
            CompileLD(*this, context.libs, context.memUse, context.out, running, visible, last);
    else
        code.clear();
    counts.errors = running.errors;
    counts.warnings = running.warnings;
    counts.edges = running.edges;

    // The program's own limits.
    const auto limitError = [&](QStringView message) {
        ++counts.errors;
        MsgLocator locator;
        locator.kind = MsgLocator::kCompileMessage;
        locator.program = GetProgramId();
        locator.part = 0;
        context.out.Add({kProgramError.arg(GetShortName().leftJustified(6), message), locator,
                         kImageError, visible ? 1u : 0u});
    };
    if (vars_.CountTempVars() > CVarList::kMaxTempVars) limitError(ProgramTexts::kTempVarLimit);
    if (kind == PK_FUNCTION_BLOCK && vars_.CountIoVars() > CVarList::kMaxIoVars)
        limitError(ProgramTexts::kIoVarLimit);
    // Both edge limits are inclusive: a function block passes with 64 edges and fails with 65, an
    // interrupt program passes with 8 and fails with 9.
    if (kind == PK_FUNCTION_BLOCK && counts.edges > kMaxBlockEdges) limitError(kBlockEdgeLimit);
    if (kind == PK_INTERRUPT && counts.edges > kMaxInterruptEdges) limitError(kInterruptEdgeLimit);

    // Code only while the whole compile has no error so far.
    if (counts.errors != 0) {
        // An error counted before this call has the same effect as one found here: if counts
        // arrives with errors at 1, even a faultless program ends with empty code and adds nothing
        // to codeBytes.
        code.clear();
        return;
    }
    counts.codeBytes += quint32(code.size());
}

// The output is emptied and the title line added before compiling, so the messages follow their
// title. The counts are not reset here, so the caller decides where they start.
void CProgram::CompileAndReport(ProgramCompileCounts& counts,
                                const ProgramCompileContext& context) {
    context.out.Clear();
    const bool visible = !IsLocked();
    context.out.Add(
        {OutputTexts::kCompiling.arg(GetTitle()), std::nullopt, kImagePlain, visible ? 1u : 0u});
    Compile(counts, visible, context);
}

// Compiles into scratch counts to leave the caller's totals alone, though the program's code and
// the output list do change. Only a power flow error refuses the conversion; other compile errors
// do not stop it.
bool CProgram::ConvertLDToIL(const ProgramCompileContext& context, QString* error) {
    ProgramCompileCounts scratch;
    Compile(scratch, true, context);
    if (powerFlowError) {
        if (error) *error = CompileTexts::kLdToIlRefused.toString();
        return false;
    }
    ConvertLadderToIL(*this, context.libs);
    return true;
}

bool CProgram::ConvertILToLD(const ProgramCompileContext& context, QString* error) {
    ProgramCompileCounts scratch;
    Compile(scratch, true, context);
    // The body's flags are read after the compile. The language is tested here too, so a program
    // that is not an instruction list is compiled before it is refused.
    if (language != PL_IL || il_.HasPowerFlowError() || il_.HasUnknownInstruction()) {
        if (error) *error = CompileTexts::kIlToLdRefused.toString();
        return false;
    }
    ConvertILToLadder(*this, context.libs);
    return true;
}

// A false result can still come with a new body: the lines decoded before a failure are kept.
// Without any lines the existing body stays as it was.
bool CProgram::DisassembleUploadedCode(const ModelLibraries& libs, QString* error) {
    QStringList lines;
    const bool decoded = DisassembleProgramCode(*this, libs, lines, error);
    if (!lines.isEmpty()) {
        il_.InitEmpty();
        il_.InsertTextAtCaret(lines);
        // The editor opens with the caret after the last decoded line.
        il_.SetAnchor(il_.GetCaret());
    }
    return decoded;
}

// --- body comments -----------------------------------------------------------

// A ladder body downloads its network titles; an instruction-list body
// answers for its line comments.
int CProgram::GetCommentCount() const {
    if (language == PL_LADDER) return ladder_.GetNetworkCommentCount();
    return language == PL_IL ? il_.GetCommentCount() : 0;
}

QString CProgram::GetCommentText(int i) const {
    if (language == PL_LADDER) return ladder_.GetNetworkComment(i);
    return language == PL_IL ? il_.GetCommentText(i) : QString();
}

// Turns a comment's ordinal into its place in the body: the network for a ladder, the line for an
// instruction list.
int CProgram::GetCommentIndex(int i) const {
    if (language == PL_LADDER) return ladder_.GetNetworkCommentIndex(i);
    return language == PL_IL ? il_.GetCommentLineIndex(i) : 0;
}

void CProgram::SetCommentText(int i, const QString& text) {
    // Here i is used as a line of the body, not as the ordinal that GetCommentText takes.
    if (language == PL_IL) il_.AppendToLine(i, text);
    if (language == PL_LADDER) ladder_.SetNetworkComment(i, text);
}

// --- find ----------------------------------------------------------------------

int CProgram::FindInProgram(const QString& text, bool matchCase, bool wholeWord,
                            OutputList& out) const {
    // Hits in a locked program are still counted and listed, but their content is marked as not
    // visible.
    const bool visible = !IsLocked();
    int hits =
        vars_.FindInTable(text, matchCase, wholeWord, GetShortName(), GetProgramId(), visible, out);
    if (language == PL_IL)
        hits += il_.FindInProgram(text, matchCase, wholeWord, visible, *this, out);
    if (language == PL_LADDER)
        hits += FindInLadderProgram(ladder_, text, matchCase, wholeWord, visible, *this, out);
    return hits;
}
