// The ladder checker and code generator: the compiled lists checked against
// the model's instruction library, operands resolved and written back, the
// power flow followed network by network, and the checked lists encoded.

#include <QHash>
#include <algorithm>
#include <utility>

#include "common/ConstantText.h"
#include "devtables/CMemUse.h"
#include "ladder/CLadder.h"
#include "ladder/LadderDiagnostics.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdWalk.h"
#include "model/ModelLibraries.h"
#include "program/CProgram.h"
#include "program/CompileTexts.h"
#include "program/ILChecker.h"
#include "program/ILCodeGen.h"
#include "program/ILOperand.h"
#include "program/LogicStack.h"

namespace {

// The operand in the form the shared operand parser and the encoder use.
ILOperand ToIl(const LdOperand& operand) {
    // The text goes over but FromIl does not bring it back. What a resolved operand shows is
    // decided later, in StoreCheckedOperands.
    ILOperand il;
    il.text = operand.text;
    il.address = operand.device;
    il.value = operand.value1;
    il.slot = operand.extra;
    quint16 flags = 0;
    if (operand.flags & LdOperand::Constant) flags |= ILOperand::kConstant;
    if (operand.flags & LdOperand::TempLocal) flags |= ILOperand::kTempLocal;
    if (operand.flags & LdOperand::IoLocal) flags |= ILOperand::kIoLocal;
    if (operand.flags & LdOperand::Accepted) flags |= ILOperand::kAccepted;
    // Class and display form share one flag word with the single-bit flags, so each is shifted
    // into its field and masked. The mask keeps a value too large for its field from spilling into
    // the neighbouring bits.
    flags |= quint16(operand.GetClass() << ILOperand::kDataTypeShift) & ILOperand::kDataTypeMask;
    const quint16 display = (operand.flags & LdOperand::FormatMask) >> LdOperand::FormatShift;
    flags |= quint16(display << ILOperand::kDisplayShift) & ILOperand::kDisplayMask;
    il.flags = flags;
    return il;
}

// The reverse of ToIl, used once the shared parser has worked on the copy. It is also called after
// a failed parse, so a cleared Accepted bit reaches the ladder operand too.
void FromIl(const ILOperand& il, LdOperand& operand) {
    operand.device = il.address;
    operand.value1 = il.value;
    operand.extra = il.slot;
    // The bits that travel through ILOperand are cleared first, so a flag the parser withdrew does
    // not survive from an earlier check. The other bits have no counterpart there and are kept.
    // The cast is needed because ~ works on a promoted int.
    quint16 flags = quint16(operand.flags &
                            ~(LdOperand::Constant | LdOperand::FormatMask | LdOperand::ClassMask |
                              LdOperand::TempLocal | LdOperand::IoLocal | LdOperand::Accepted));
    if (il.flags & ILOperand::kConstant) flags |= LdOperand::Constant;
    if (il.flags & ILOperand::kTempLocal) flags |= LdOperand::TempLocal;
    if (il.flags & ILOperand::kIoLocal) flags |= LdOperand::IoLocal;
    if (il.flags & ILOperand::kAccepted) flags |= LdOperand::Accepted;
    const quint16 display = (il.flags & ILOperand::kDisplayMask) >> ILOperand::kDisplayShift;
    flags |= quint16(display << LdOperand::FormatShift) & LdOperand::FormatMask;
    operand.flags = flags;
    // The class goes last, because the assignment to operand.flags just before has left its field
    // at zero.
    operand.SetClass(quint8((il.flags & ILOperand::kDataTypeMask) >> ILOperand::kDataTypeShift));
}

bool IsAccepted(const LdOperand& operand) {
    return (operand.flags & LdOperand::Accepted) != 0;
}

// Screens an operand before its device kind and number are compared. Constants and local variables
// are excluded, so the device rules in Output do not apply to them.
bool IsAcceptedDevice(const LdOperand& operand) {
    return IsAccepted(operand) && !(operand.flags & LdOperand::Constant) &&
           !operand.device.IsLocalVariable();
}

// The text the editor shows for a resolved constant: the type's full width
// in the operand's display form, as long as it reads back to the same value
// (otherwise, as for a REAL32 that no shorter text gives exactly, or a
// character constant, the text as typed stays).
QString ConstantText(const LdOperand& operand, quint8 type) {
    const auto format =
        DisplayFormat((operand.flags & LdOperand::FormatMask) >> LdOperand::FormatShift);
    // Character constants leave before any formatting, so they keep the text as typed.
    if (type == DT_STR2 || type == DT_STR4) return operand.text;
    const QString text = FormatConstantText(DataType(type), operand.value1, format, true);
    quint32 value = 0;
    DisplayFormat readFormat = DF_DECIMAL;
    QString error;
    // The formatted text is parsed again and accepted only if it gives the same 32 bits. Both a
    // parse failure and a different value fall back to the typed text, so normalising never
    // changes what a program means.
    if (!ParseConstant(text, DataType(type), value, readFormat, error) || value != operand.value1)
        return operand.text;
    return text;
}

// The state of one network, replaced at the start of each. Once `broken` is set it stays set until
// the next network, which limits a network to one counted power flow error.
struct PowerFlow {
    LogicStack stack;
    bool broken = false;
};

// One object serves one check: Run is called once, because the loop depth is not reset there. It
// holds references to the ladder, program, counts and libraries, so these must outlive it.
class LadderCheck {
public:
    LadderCheck(CLadder& ladder, ILCheckCounts& counts, CProgram& program, bool visible,
                const ModelLibraries& libs, CMemUse* memUse, OutputList& out)
        : ladder_(ladder),
          counts_(counts),
          program_(program),
          libs_(libs),
          memUse_(memUse),
          diagnostics_(program, out, visible),
          inBlock_(program.GetKind() != PK_MAIN) {}

    void Run();

private:
    void CheckElement(LdElement& element, bool last, bool alone);
    void UpdatePowerFlow(LdElement& element, const InsRecord& record, bool fitted, bool alone);
    void UpdateOthers(LdElement& element, const InsRecord& record, bool fitted, bool alone);
    void Output(LdElement& element, const InsRecord& record);
    // `alone` comes from the compiled list, not the drawing, so stack instructions added by the
    // network compiler would count as company too. The element is reported but still takes effect.
    void StandAlone(LdElement& element, bool alone) {
        if (!alone) Error(element, LadderTexts::kStandAlone.toString());
    }
    // Counts the first break in a network and ignores later ones. It prints nothing: CheckElement
    // compares `broken` before and after the element and gives the message there.
    void Fail() {
        if (flow_.broken) return;
        ++counts_.errors;
        flow_.broken = true;
    }
    void Error(const LdElement& element, const QString& message) {
        ++counts_.errors;
        diagnostics_.Element(network_, element, message, true);
    }
    void Warning(const LdElement& element, const QString& message) {
        ++counts_.warnings;
        diagnostics_.Element(network_, element, message, false);
    }
    // Finds the drawn element a compiled copy came from by its column and row, or returns null.
    // The compiled list holds copies, so there is no pointer back to the editor's element.
    LdElement* EditorElement(const LdElement& compiled);
    static constexpr quint8 kLoadForm = 1;
    static constexpr quint8 kAndForm = 2;
    static constexpr quint8 kOrForm = 4;
    // Which contact form a record's mnemonic is, remembered per record.
    quint8 Forms(const InsRecord& record) {
        // The key is the record's address. That works because the records belong to the library
        // held by reference and keep their place during the check.
        auto hit = forms_.find(&record);
        if (hit == forms_.end()) {
            const QString& m = record.mnemonic;
            const quint8 forms = quint8((CInsLib::IsLdForm(m) ? kLoadForm : 0) |
                                        (CInsLib::IsAndForm(m) ? kAndForm : 0) |
                                        (CInsLib::IsOrForm(m) ? kOrForm : 0));
            hit = forms_.insert(&record, forms);
        }
        return *hit;
    }

    CLadder& ladder_;
    ILCheckCounts& counts_;
    CProgram& program_;
    const ModelLibraries& libs_;
    CMemUse* memUse_;
    LadderDiagnostics diagnostics_;
    bool inBlock_;
    PowerFlow flow_;
    // Carried from network to network, since FOR and NEXT must each stand alone in a network and a
    // loop therefore spans several. Run demands zero at the end.
    int loopDepth_ = 0;
    qint32 network_ = 0;
    // Elements of the current editor network by place (the first in walk
    // order at each), built when first needed.
    std::vector<std::pair<qint64, LdElement*>> places_;
    bool placesBuilt_ = false;
    // The library's records by mnemonic, for the length of one check.
    QHash<QString, QList<const InsRecord*>> records_;
    QList<ILOperand> operands_;
    QHash<const InsRecord*, quint8> forms_;
};

// Needs the lists CompileNetworks has left in the ladder and changes them in place: operands are
// resolved and instruction codes filled in, which GenerateCodeListing then reads.
void LadderCheck::Run() {
    // Both lists are rebuilt by this run, from the LBL elements and the block calls. Labels are
    // cleared once here and not per network, so a duplicate is found across the whole program.
    program_.calledBlocks.clear();
    program_.labels.clear();
    auto& compiled = ladder_.CompiledData();
    const auto& networks = ladder_.Networks();
    qint32 lastIndex = -1;
    for (std::size_t i = 0; i < compiled.size() && i < networks.size(); ++i) {
        // Set before the skip below, so a missing NEXT is reported at the last network even when
        // that one was not compiled.
        lastIndex = qint32(i);
        if (!compiled[i].compiled) continue;
        network_ = qint32(i);
        // Indices start at zero, so this is the 65536th network. The test is for equality, so the
        // message comes at most once, and the network itself is still checked.
        if (i == 65535) {
            diagnostics_.Network(network_, nullptr, LadderTexts::kNetworkLimit.toString());
            ++counts_.errors;
        }
        flow_ = {};
        // The places belong to one network's graph. Without this reset, operands would be written
        // back into elements of the network before.
        placesBuilt_ = false;
        if (!compiled[i].reducible) {
            // Never half-emitted: the network is reported and has no code.
            diagnostics_.Network(network_, nullptr, LadderTexts::kNotSeriesParallel.toString());
            ++counts_.errors;
            program_.powerFlowError = true;
            continue;
        }
        auto& list = compiled[i].list;
        for (std::size_t k = 0; k < list.size(); ++k)
            CheckElement(list[k], k + 1 == list.size(), list.size() == 1);
    }
    // One error is given however many loops are still open. lastIndex stays at -1 for a ladder
    // without networks, which has no place to report at.
    if (loopDepth_ != 0 && lastIndex >= 0) {
        diagnostics_.Network(lastIndex, nullptr, LadderTexts::kForWithoutNext.toString());
        ++counts_.errors;
    }
}

LdElement* LadderCheck::EditorElement(const LdElement& compiled) {
    // The column fills the upper 32 bits and the row the lower, so places sort by column, then
    // row. Column 2, row 3 gives 2 * 4294967296 + 3 = 8589934595.
    auto key = [](const LdElement& e) { return (qint64(e.column) << 32) | quint32(e.row); };
    if (!placesBuilt_) {
        placesBuilt_ = true;
        places_.clear();
        WalkElements(ladder_.Networks()[std::size_t(network_)]->root.get(), [&](LdElement& e) {
            places_.push_back({key(e), &e});
            return false;
        });
        // Stable, so elements with an equal place keep their walk order and the search below,
        // which returns the first match, finds the first one walked.
        std::stable_sort(places_.begin(), places_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    const auto hit =
        std::lower_bound(places_.begin(), places_.end(), key(compiled),
                         [](const auto& place, qint64 wanted) { return place.first < wanted; });
    // lower_bound returns the first place not below the wanted one, which may be a different
    // place, so the key is compared again.
    return hit == places_.end() || hit->first != key(compiled) ? nullptr : hit->second;
}

// The order matters: operands are resolved first, because the range and device tests in
// UpdateOthers and Output read the resolved values and Accepted flags. The power flow follows, and
// the test for the end of the network comes last.
void LadderCheck::CheckElement(LdElement& element, bool last, bool alone) {
    using namespace CompileTexts;
    const bool wasBroken = flow_.broken;
    // The result is remembered even when it is empty, so an unknown mnemonic is looked up in the
    // library once per check.
    auto found = records_.find(element.mnemonic);
    if (found == records_.end())
        found = records_.insert(element.mnemonic, libs_.insLib.FindByName(element.mnemonic));
    const QList<const InsRecord*>& records = *found;
    if (records.isEmpty()) {
        diagnostics_.Network(network_, &element,
                             kQuoted.arg(element.mnemonic, kUnknownInstruction));
        ++counts_.errors;
        // Without a record there is neither an operand rule nor a code, so the element is passed
        // over and the logic stack stays as it was.
        return;
    }
    // The operands are resolved in the instruction-list form, then taken back.
    // Those copies are the operand objects the used-device list records; the
    // next element's copies take the same places, so what was recorded
    // belongs to the elements before and is forgotten here: each operand of
    // each element then counts once, however many records are tried for it.
    QStringList errors;
    QStringList warnings;
    operands_.clear();
    for (const LdOperand& operand : element.operands)
        operands_.append(ToIl(operand));
    if (memUse_) memUse_->ClearRecordedOperands();
    const InsRecord& record = *ChooseInstructionRecord(operands_, records, program_.GetVarList(),
                                                       libs_.memLib, memUse_, errors, warnings);
    // Written back even when there were errors. The Accepted flags then show the later tests which
    // operands hold a usable value.
    for (qsizetype k = 0; k < operands_.size(); ++k)
        FromIl(operands_[k], element.operands[k]);
    const bool fitted = errors.isEmpty();
    for (const QString& error : errors)
        Error(element, error);
    // The drawn element is rewritten only when every operand fitted, so a faulty one keeps the
    // text the user typed and can correct.
    if (fitted && !element.operands.isEmpty()) {
        if (LdElement* target = EditorElement(element))
            CLadder::StoreCheckedOperands(record, target, element, libs_.memLib);
    }
    for (const QString& warning : warnings)
        Warning(element, warning);
    // Stored even when there were errors. The encoder finds the record again through this code,
    // not through the mnemonic.
    element.code = record.code;

    UpdatePowerFlow(element, record, fitted, alone);
    if (inBlock_ && CInsLib::IsEdgeContact(record.mnemonic))
        Error(element, kEdgeContactInBlock.toString());
    // The last element must leave the logic stack free. Otherwise a result was loaded that no
    // output took, and the network counts as broken at this element.
    if (last && !flow_.stack.StackFree()) Fail();
    // Only the element at which the flow breaks gets the message; those after it in the network
    // are consequences. The error itself was counted where `broken` was set.
    if (flow_.broken && !wasBroken) {
        diagnostics_.Element(network_, element, kPowerFlow.toString(), true);
        program_.powerFlowError = true;
    }
}

void LadderCheck::UpdatePowerFlow(LdElement& element, const InsRecord& record, bool fitted,
                                  bool alone) {
    using namespace CompileTexts;
    PowerFlow& f = flow_;
    LogicStack& stack = f.stack;
    const QString& m = record.mnemonic;
    if (m == u"INV") {
        // Inv is called even when the flow is already broken; only the message depends on that.
        // `broken` is set by hand, not through Fail, because the error is counted right here.
        if (!stack.Inv() && !f.broken) {
            // The message counts for the broken power flow.
            diagnostics_.Element(network_, element, kInvPlacement.toString(), true);
            ++counts_.errors;
            f.broken = true;
        }
        return;
    }
    // The mnemonic picks the matching operation on the logic stack, which returns false when the
    // instruction cannot stand at this point. What fits no branch goes on to UpdateOthers.
    const quint8 forms = Forms(record);
    bool passed = true;
    if (forms & kLoadForm)
        passed = stack.Load();
    else if (m == u"MRD" || m == u"MPP")
        passed = stack.ReadBranch(m == u"MPP");
    else if (m == u"ANB")
        passed = stack.Anb();
    else if (m == u"ORB")
        passed = stack.Orb();
    else if (m == u"MPS")
        passed = stack.Mps();
    else if (forms & kAndForm)
        passed = stack.And();
    else if (forms & kOrForm)
        passed = stack.Or();
    else
        return UpdateOthers(element, record, fitted, alone);
    if (!passed) Fail();
}

// Handles what neither loads, combines nor branches. Program-control instructions need a free
// stack and a network of their own; outputs go to Output. An instruction in neither group passes
// without touching the power flow.
void LadderCheck::UpdateOthers(LdElement& element, const InsRecord& record, bool fitted,
                               bool alone) {
    using namespace CompileTexts;
    LogicStack& stack = flow_.stack;
    const QString& m = record.mnemonic;
    const bool stackFree = stack.StackFree();
    if (m == u"NOP") {
        // A misplaced instruction only breaks the flow and gets no stand-alone message on top. The
        // program-control cases below follow the same pattern.
        if (!stackFree) return Fail();
        StandAlone(element, alone);
        // These instructions do not go through the stack's own operations, so the flag is cleared
        // by hand.
        stack.afterOutput = false;
        return;
    }
    if (m == u"RET") {
        // Wrong in either kind of program, only the reason differs: RET is added automatically in
        // a block and has no place in the main program. END below is the mirror image.
        Error(element, (inBlock_ ? kAddedAutomatically : kNotInMain).toString());
        return;
    }
    if (m == u"END") {
        Error(element, (inBlock_ ? kNotInBlock : kAddedAutomatically).toString());
        return;
    }
    if (m == u"FOR" || m == u"DFOR") {
        if (!stackFree) return Fail();
        StandAlone(element, alone);
        ++loopDepth_;
        stack.afterOutput = false;
        // Eight levels are allowed, so the ninth open FOR is the first reported. The depth still
        // counts it, which keeps the matching NEXT instructions in balance.
        if (loopDepth_ > 8) Error(element, kForNesting.toString());
        return;
    }
    if (m == u"NEXT") {
        // A NEXT without an open FOR breaks the flow before the depth is lowered, so the depth
        // never goes below zero.
        if (!stackFree || loopDepth_ < 1) return Fail();
        --loopDepth_;
        StandAlone(element, alone);
        stack.afterOutput = false;
        return;
    }
    if (m == u"RTMU" || m == u"RTMD") {
        if (!stackFree) return Fail();
        StandAlone(element, alone);
        stack.afterOutput = false;
        if (!element.operands.isEmpty() && IsAccepted(element.operands[0])) {
            // Read as signed, so a constant such as 0xFFFFFFFF becomes -1 and fails the lower
            // limit. Values 0 to 9 pass.
            const auto value = qint32(element.operands[0].value1);
            if (value < 0 || value > 9) Error(element, kRtmRange.toString());
        }
        return;
    }
    if (m == u"LBL") {
        if (!stackFree || loopDepth_ != 0) return Fail();
        // With a faulty operand the number means nothing, and its error has been reported already.
        if (!fitted) return;
        StandAlone(element, alone);
        stack.afterOutput = false;
        if (element.operands.isEmpty()) return;
        const auto number = qint32(element.operands[0].value1);
        // Label 8 is therefore accepted in the main program and reported in a block.
        const qint32 limit = inBlock_ ? 7 : 255;
        if (number < 0 || number > limit) Error(element, kLabelRange.toString());
        if (program_.labels.contains(quint32(number)))
            Error(element, kLabelDuplicate.toString());
        else
            program_.labels.append(quint32(number));
        return;
    }
    if (IsOutputInstruction(record.code, m)) Output(element, record);
}

void LadderCheck::Output(LdElement& element, const InsRecord& record) {
    using namespace CompileTexts;
    // An output in an impossible place breaks the flow and skips everything below, so it adds
    // neither a called block nor an edge to the counts.
    if (!flow_.stack.Output()) return Fail();
    const QString& m = record.mnemonic;
    const QList<LdOperand>& ops = element.operands;
    if (CInsLib::IsFbCallCode(record.code)) {
        // The low byte of the call code is the block number: a code ending in hex 0A calls block
        // 10. Each block is listed once, however often it is called.
        const quint32 block = record.code & 0xFF;
        if (!program_.calledBlocks.contains(block)) program_.calledBlocks.append(block);
        // Only a block that calls itself directly is seen here; a circle through other blocks is
        // not visible from one program.
        if (program_.GetKind() == PK_FUNCTION_BLOCK && qint32(block) == program_.number)
            Error(element, kRecursiveCall.toString());
    } else if (IsEdgeTriggeredOutput(record.code, m)) {
        ++counts_.edges;
        // The size test comes first because ops[1] is read after it. Number 200 is the border: CNT
        // with 200 is an error, and so is DCNT with 199.
        if (m == u"CNT" && ops.size() >= 2 && IsAcceptedDevice(ops[1]) &&
            ops[1].device.GetKind() == 8 && ops[1].device.GetNumber() >= 200)
            Error(element, kWordCounter.toString());
        if (m == u"DCNT" && ops.size() >= 2 && IsAcceptedDevice(ops[1]) &&
            ops[1].device.GetKind() == 8 && ops[1].device.GetNumber() < 200)
            Error(element, kDoubleWordCounter.toString());
    } else if (m == u"SET" && !ops.isEmpty() && IsAcceptedDevice(ops[0]) &&
               (ops[0].device.GetKind() == 7 || ops[0].device.GetKind() == 8)) {
        Warning(element, kSetTimerCounter.toString());
    }
    // Stands apart from the chain above, so it also runs for an instruction that was already
    // handled there as edge-triggered.
    if ((m == u"ZRST" || m == u"ZRSTP") && ops.size() >= 2 && IsAccepted(ops[0]) &&
        IsAccepted(ops[1]) && ops[0].device.GetKind() != ops[1].device.GetKind())
        Error(element, kZrstKinds.toString());
}

}  // namespace

bool CLadder::CheckOperand(LdOperand& operand, const OperandSpec& spec, const CVarList& vars,
                           const CMemLib& memLib, CMemUse* memUse, bool& warning,
                           QString& message) {
    // A single operand takes the same way as in the full check: converted, parsed, converted back.
    // The operand is updated on failure too, so the caller must go by the result and not by the
    // operand.
    ILOperand il = ToIl(operand);
    const bool ok = ParseOperand(il, spec, vars, memLib, memUse, warning, message);
    FromIl(il, operand);
    return ok;
}

void CLadder::StoreCheckedOperands(const InsRecord& record, LdElement* target,
                                   const LdElement& compiled, const CMemLib& memLib) {
    if (target == nullptr || compiled.operands.isEmpty()) return;
    // Counts operands, not specs. A spec without direction has no operand, so with the specs none,
    // in, out, operand 0 belongs to the second spec.
    qsizetype k = 0;
    for (const OperandSpec& spec : record.operands) {
        if (spec.GetDirection() == OperandSpec::NoDirection) continue;
        if (k >= compiled.operands.size() || k >= target->operands.size()) break;
        LdOperand operand = compiled.operands[k];
        // Constants get their normal form and devices the library's spelling. Local variables fall
        // through both branches and keep the text as typed.
        if (operand.flags & LdOperand::Constant)
            operand.text = ConstantText(operand, spec.GetDataType());
        else if (!(operand.flags & (LdOperand::TempLocal | LdOperand::IoLocal)))
            operand.text = operand.device.Format(memLib);
        // Unchanged operands are left alone, so a compile of a program
        // already normalised copies nothing.
        const LdOperand& now = std::as_const(*target).operands[k];
        // The current operand is read through std::as_const because a non-const access would
        // detach the implicitly shared QList and copy it even when nothing changes.
        if (now.text != operand.text || now.flags != operand.flags ||
            now.value1 != operand.value1 || now.extra != operand.extra ||
            !(now.device == operand.device))
            target->operands[k] = std::move(operand);
        ++k;
    }
}

// Compiles, checks, and keeps the compiled lists only when there are no errors, ready for
// GenerateCodeListing. `counts` is not reset here, so errors already in it on entry also make the
// result false.
bool CLadder::CheckAndCompile(ILCheckCounts& counts, CProgram& program, bool contentVisible,
                              const ModelLibraries& libs, CMemUse* memUse, OutputList& out) {
    counts.errors += CompileNetworks(false, libs.insLib, &program, contentVisible, &out);
    // The result is dropped because counts.errors, tested next, covers both steps.
    static_cast<void>(CheckProgram(counts, program, contentVisible, libs, memUse, out));
    if (counts.errors != 0) FreeCompiledData();
    return counts.errors == 0;
}

bool CLadder::CheckProgram(ILCheckCounts& counts, CProgram& program, bool contentVisible,
                           const ModelLibraries& libs, CMemUse* memUse, OutputList& out) {
    LadderCheck(*this, counts, program, contentVisible, libs, memUse, out).Run();
    return counts.errors == 0;
}

// Uses up the compiled lists: they are freed at the end, so a second call without a new compile
// gives empty output. `listing` may be null when only the code is wanted.
void CLadder::GenerateCodeListing(QByteArray& code, QStringList* listing, const CInsLib& insLib) {
    code.clear();
    if (listing) listing->clear();
    for (const LdCompiledNetwork& network : compiled_) {
        if (!network.compiled) continue;
        int position = 0;
        QList<ILOperand> operands;
        for (const LdElement& element : network.list) {
            const qsizetype start = code.size();
            // A code the library does not know adds no bytes, yet the element still takes a
            // numbered line in the listing.
            if (const InsRecord* record = insLib.FindByCode(element.code)) {
                operands.clear();
                for (const LdOperand& operand : element.operands)
                    operands.append(ToIl(operand));
                ILCode::AppendUnit(record->code, operands, code);
            }
            if (!listing) continue;
            // The numbering starts again in each network. A third element encoded as the bytes 0A
            // and FF gives "0003:   0A FF ". The quint8 cast below keeps FF from being printed as
            // a negative int.
            QString text = QString::asprintf("%04d:   ", ++position);
            for (qsizetype b = start; b < code.size(); ++b)
                text += QString::asprintf("%02X ", quint8(code[b]));
            listing->append(text);
        }
        if (listing) *listing << QString() << QString() << QString();
    }
    FreeCompiledData();
}
