// Compiling the whole program group and the limits across programs.

#include <QHash>
#include <QSet>
#include <algorithm>
#include <climits>

#include "output/OutputList.h"
#include "output/OutputTexts.h"
#include "program/CProGro.h"
#include "program/CompileTexts.h"
#include "program/ProgramLocationTarget.h"

namespace {

// Compared with >, so exactly 1280 edges over all main programs together still pass and 1281 is an
// error.
constexpr int kMaxMainEdges = 1280;
constexpr int kMaxLocalVars = 500;
// Counts the calls below a block. Depths are capped one above this, at 8, so every chain that is
// too deep and every recursion has the same value.
constexpr int kMaxNesting = 7;
// Compared with >=, unlike the edge, variable and nesting limits: 40000 bytes is already an error
// and 39999 is the most that passes. The comment limit below works the same way.
constexpr quint32 kMaxCodeBytes = 40000;
constexpr quint32 kMaxCommentBytes = 80000;

// The call depth below each function block, computed once per block.
class NestingDepths {
public:
    explicit NestingDepths(const CProGro& group) : group_(group) {}

    // Depth below a list of calls, capped at kMaxNesting + 1.
    int Below(const QList<quint32>& calls) {
        if (calls.isEmpty()) return 0;
        // The result is the deepest callee plus one for the call itself. If A calls B and B calls
        // C, which calls nothing, C has depth 0, B has 1 and A has 2.
        int deepest = 0;
        for (const quint32 callee : calls) {
            deepest = std::max(deepest, OfBlock(callee));
            // At 7 the result is already 8, the cap, so the remaining calls cannot change it.
            if (deepest > kMaxNesting - 1) break;
        }
        return std::min(deepest + 1, kMaxNesting + 1);
    }

private:
    // Depth below one block; a missing block has none, a block met again on
    // its own call path is a recursion and too deep.
    int OfBlock(quint32 number) {
        const auto known = depths_.constFind(number);
        if (known != depths_.constEnd()) return *known;
        // A number above INT_MAX would turn negative in the conversion to int, so it is treated as
        // a missing block.
        const CProgram* block = number <= quint32(INT_MAX)
                                    ? group_.GetProgram(int(number), PK_FUNCTION_BLOCK)
                                    : nullptr;
        // The call to a missing block still counts: Below adds one to this 0.
        if (!block) return 0;
        if (onPath_.contains(number)) return kMaxNesting + 1;
        // The number is on the path only while the blocks below it are walked. Without the removal
        // afterwards, a block reached by two separate branches would pass for a recursion.
        onPath_.insert(number);
        const int depth = Below(block->calledBlocks);
        onPath_.remove(number);
        // The stored depth holds for every later caller, whatever the path. A recursion lifts all
        // blocks that lead into it to the cap: if A calls B and B calls A, both are stored as 8.
        depths_.insert(number, depth);
        return depth;
    }

    const CProGro& group_;
    // Valid only while the call lists stay as they are, so an instance must be made after the
    // blocks are compiled and dropped before the next compile.
    QHash<quint32, int> depths_;
    QSet<quint32> onPath_;
};

// The error counts even when `visible` is false; the flag only changes the last field of the
// output entry.
void AddLimitError(OutputList& out, int& errors, QStringView message, bool visible) {
    ++errors;
    out.Add({message.toString(), std::nullopt, kImageError, visible ? 1u : 0u});
}

}  // namespace

int CProGro::GetLastMainNumber() const {
    const ProgramList& mains = GetList(PK_MAIN);
    return mains.empty() ? -1 : mains.back()->number;
}

// Adds the depth below the calls to the depth the caller has already reached: 3 on entry and 2
// below give 5, and the sum stops at 8.
void CProGro::CheckFBNesting(const QList<quint32>& calledBlocks, int& depth) const {
    NestingDepths depths(*this);
    depth = std::min(depth + depths.Below(calledBlocks), kMaxNesting + 1);
}

// Compiles main programs, then function blocks, then interrupts. The label and nesting checks come
// last because they read the `labels` and `calledBlocks` that each compile fills. `errors` and
// `warnings` carry on from the values passed in, and the code length is added to `codeBytes`.
void CProGro::CompileAll(int& errors, int& warnings, quint32& codeBytes,
                         const ProgramCompileContext& context, bool projectLocked,
                         const std::function<quint32()>& commentAndMonitorBytes) {
    using namespace CompileTexts;
    OutputList& out = context.out;
    const bool visible = !projectLocked && !groupProtection.IsLocked();
    // Passes on the caller's libraries, memory use and output list, but always with this group's
    // own last main number.
    const ProgramCompileContext programContext{context.libs, context.memUse, out,
                                               GetLastMainNumber()};
    ProgramCompileCounts counts;
    // Starting from the caller's count matters: a program gets code only while the count is 0, so
    // one earlier error leaves all programs compiled afterwards without code.
    counts.errors = errors;
    counts.warnings = warnings;

    const auto compile = [&](CProgram& program) {
        // The progress line depends on the project lock alone, while the diagnostics also depend
        // on the group's protection.
        out.Add({OutputTexts::kCompiling.arg(program.GetTitle()), std::nullopt, kImagePlain,
                 projectLocked ? 0u : 1u});
        program.Compile(counts, visible, programContext);
    };

    // Main programs share the edge count and one variable table.
    int localVars = 0;
    for (const auto& program : GetList(PK_MAIN)) {
        // Assigned, not added: the main programs share one table, so adding would count the same
        // variables once per program.
        localVars = program->GetVarList().CountTempVars();
        compile(*program);
    }
    if (!GetList(PK_MAIN).empty() && counts.edges > kMaxMainEdges)
        AddLimitError(out, counts.errors, kMainEdgeLimit, true);

    for (const ProgramKind kind : {PK_FUNCTION_BLOCK, PK_INTERRUPT}) {
        for (const auto& program : GetList(kind)) {
            // Unlike the main programs, each block and interrupt counts its edges from 0.
            counts.edges = 0;
            localVars += program->GetVarList().CountTempVars();
            compile(*program);
        }
    }
    // The shared main table counts once, every other program with its own: 200 for the mains and
    // two blocks of 150 make 500, which passes; one more variable fails.
    if (localVars > kMaxLocalVars) AddLimitError(out, counts.errors, kLocalVarTotal, true);

    // A label number belongs to one main program.
    const ProgramList& mains = GetList(PK_MAIN);
    if (!mains.empty()) {
        // The first main program only fills the set; the comparison starts with the second. The
        // search ends at the first repeated number, so at most one error is reported.
        QSet<quint32> labels(mains.front()->labels.cbegin(), mains.front()->labels.cend());
        bool duplicate = false;
        for (size_t i = 1; i < mains.size() && !duplicate; ++i) {
            for (const quint32 label : mains[i]->labels) {
                if (labels.contains(label)) {
                    duplicate = true;
                    break;
                }
                labels.insert(label);
            }
        }
        if (duplicate) AddLimitError(out, counts.errors, kMainLabelDuplicate, visible);
    }

    // One instance serves the whole loop, so a block called from many places is walked only once.
    NestingDepths depths(*this);
    for (const auto& block : GetList(PK_FUNCTION_BLOCK)) {
        if (depths.Below(block->calledBlocks) <= kMaxNesting) continue;
        AddLimitError(out, counts.errors,
                      kBlockNesting.arg(kBlockNestingName.toString().arg(block->number)), visible);
    }

    if (counts.codeBytes >= kMaxCodeBytes)
        AddLimitError(out, counts.errors, kCodeSizeLimit, visible);
    codeBytes += counts.codeBytes;

    // The callback may be empty, and then this limit is not checked. It is called after all
    // programs are compiled.
    if (commentAndMonitorBytes && commentAndMonitorBytes() >= kMaxCommentBytes)
        AddLimitError(out, counts.errors, kCommentSizeLimit, visible);

    errors = counts.errors;
    warnings = counts.warnings;
}

bool CProGro::GotoLocation(int number, ProgramKind kind, const MsgLocator& locator,
                           ProgramLocationTarget& target) const {
    const CProgram* program = GetProgram(number, kind);
    // A locked program is refused like a missing one, and the target is not touched.
    if (!program || program->IsLocked()) return false;
    target.ShowProgramPlace(program->GetItemCode(), locator);
    return true;
}
