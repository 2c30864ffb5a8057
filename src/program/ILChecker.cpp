/*
 * Turns the text of an instruction-list program into resolved records and operands and reports
 * what does not fit. A walk visits the lines in order: each line is split, its mnemonic looked up,
 * and the candidate records are tried until the operands resolve and can be encoded. The chosen
 * record's role then drives a logic stack whose state carries over from line to line, so a fault
 * may come from an earlier line. Messages go to the output list and are counted in counters that
 * the caller shares between checks. The resolved operands and the record's code stay in the line
 * for code generation.
 */
#include "program/ILChecker.h"

#include <QHash>
#include <QStringList>

#include "common/CommonTexts.h"
#include "common/ConstantText.h"
#include "devtables/CMemUse.h"
#include "model/ModelLibraries.h"
#include "output/OutputList.h"
#include "program/CProgram.h"
#include "program/CompileTexts.h"
#include "program/ILCodeGen.h"
#include "program/LogicStack.h"

namespace {

bool Is8Bit(quint8 type) {
    return type == DT_INT8 || type == DT_UINT8 || type == DT_BYTE;
}
bool Is16Bit(quint8 type) {
    return type == DT_INT16 || type == DT_UINT16 || type == DT_WORD;
}
bool Is32Bit(quint8 type) {
    return type == DT_INT32 || type == DT_UINT32 || type == DT_DWORD || type == DT_REAL32;
}

// Whether a local variable of `varType` may stand for an operand of `specType`.
bool VariableTypeSuits(quint8 specType, quint8 varType) {
    if (specType == DT_BOOL) return varType == DT_BOOL;
    if (Is8Bit(specType)) return Is8Bit(varType);
    if (Is16Bit(specType)) return Is16Bit(varType) || varType > 10;
    if (Is32Bit(specType)) return Is32Bit(varType);
    return false;
}

// Clears the old type bits first, so a second attempt on the same operand cannot mix two types.
// The final mask keeps a large type number from spilling into neighbouring flags.
void SetDataType(ILOperand& operand, quint8 type) {
    operand.flags = quint16((operand.flags & ~ILOperand::kDataTypeMask) |
                            ((type << ILOperand::kDataTypeShift) & ILOperand::kDataTypeMask));
}

void SetDisplay(ILOperand& operand, quint8 format) {
    operand.flags = quint16((operand.flags & ~ILOperand::kDisplayMask) |
                            ((format << ILOperand::kDisplayShift) & ILOperand::kDisplayMask));
}

bool IsCounterFrom200(const CMem& device) {
    return device.GetKind() == 8 && device.GetNumber() >= 200;
}

// The width rule for a device: 0 refused, 1 accepted, 2 accepted with a warning.
int DeviceWidthFits(const CMem& device, const OperandSpec& spec, const CMemLib& memLib) {
    // Inputs may be narrower than the operand, but narrower outputs lose data. A device that
    // supports only class 1 gives 1 as a 16-bit input and 2 as a 16-bit output.
    const quint8 type = spec.GetDataType();
    const bool out = spec.GetDirection() == OperandSpec::Output;
    const auto has = [&](int widthClass) { return device.SupportsClass(widthClass, memLib); };
    if (type == DT_BOOL) return has(0) ? 1 : 0;
    if (Is8Bit(type)) return has(1) ? 1 : 0;
    if (Is16Bit(type)) {
        // Tested before the width classes, so these counters are refused for 16-bit inputs and
        // outputs alike, whatever classes they support.
        if (IsCounterFrom200(device)) return 0;
        if (!out) return has(1) || has(2) ? 1 : 0;
        if (has(2)) return 1;
        return has(1) ? 2 : 0;
    }
    if (Is32Bit(type)) {
        if (!out) return has(1) || has(2) || has(3) || has(4) ? 1 : 0;
        // For a 32-bit output only class 4 passes silently; a device with class 2 but not 4
        // returns 2 and leads to the data-loss warning.
        if (has(4)) return 1;
        return has(1) || has(2) || has(3) ? 2 : 0;
    }
    return 0;
}

}  // namespace

// Tries the readings of the text in a fixed order: number for the string types, constant, local
// variable, device. The first reading that matches decides, and its failure is final rather than a
// reason to try the next. A local variable named like a device therefore hides that device.
bool ParseOperand(ILOperand& operand, const OperandSpec& spec, const CVarList& vars,
                  const CMemLib& memLib, CMemUse* memUse, bool& warning, QString& message) {
    using namespace CompileTexts;
    // The same operand may be parsed against several records, so the marks of an earlier attempt
    // must go first. kAccepted is not among them: ChooseInstructionRecord manages that flag.
    operand.flags = quint16(operand.flags & ~(ILOperand::kConstant | ILOperand::kDataTypeMask |
                                              ILOperand::kTempLocal | ILOperand::kIoLocal |
                                              ILOperand::kDisplayMask));
    SetDisplay(operand, DF_DECIMAL);
    warning = false;
    const quint8 specType = spec.GetDataType();

    if (specType == DT_STR2 || specType == DT_STR4) {
        quint32 value = 0;
        // A true result means the number does not fit the type, the opposite of ParseConstant
        // below. This branch does not consult ConstantAllowed.
        if (ParseDecimalForType(operand.text, DataType(specType), value)) {
            message = CommonTexts::kDataOverflow.toString();
            return false;
        }
        operand.address.Reset();
        operand.value = value;
        operand.flags |= ILOperand::kConstant;
        SetDataType(operand, specType);
        return true;
    }

    const QString upper = operand.text.toUpper();
    const QChar first = upper.isEmpty() ? QChar() : upper[0];
    // The first character alone makes the text a constant, apart from ON and OFF. A variable name
    // that starts with a digit thus never reaches the search below.
    if (first == u'+' || first == u'-' || first == u'.' || first.isDigit() || upper == u"ON" ||
        upper == u"OFF") {
        if (!(spec.flags & OperandSpec::ConstantAllowed)) {
            message = kNoConstant.toString();
            return false;
        }
        quint32 value = 0;
        DisplayFormat format = DF_DECIMAL;
        QString error;
        if (!ParseConstant(upper, DataType(specType), value, format, error)) {
            message = error;
            return false;
        }
        operand.address.Reset();
        operand.value = value;
        operand.flags |= ILOperand::kConstant;
        SetDisplay(operand, format);
        SetDataType(operand, specType);
        return true;
    }

    const QList<VarRecord>& records = vars.GetCurrentVars();
    for (qsizetype row = 0; row < records.size(); ++row) {
        const VarRecord& var = records[row];
        // Names match without regard to case. The size comparison comes first because it is
        // cheaper than making an upper-case copy for every row.
        if (var.name.size() != upper.size() || var.name.toUpper() != upper) continue;
        if (!(spec.flags & (OperandSpec::LocalVarAllowed | OperandSpec::FbInOutVarAllowed))) {
            message = kNoLocalVariable.toString();
            return false;
        }
        // An input/output variable needs FbInOutVarAllowed; a temporary one passes with either of
        // the two flags tested above.
        if (var.IsIo() && !(spec.flags & OperandSpec::FbInOutVarAllowed)) {
            message = kNoIoLocalVariable.toString();
            return false;
        }
        if (!VariableTypeSuits(specType, var.type)) {
            message = CommonTexts::kTypeMismatch.toString();
            return false;
        }
        // The two kinds of variable are numbered differently: an input/output variable by its row
        // in the whole list, a temporary one by the slot the list assigns. The kind and flag set
        // here must agree, since code generation chooses the prefix byte by the flag.
        operand.address.Reset();
        if (var.IsIo()) {
            operand.flags |= ILOperand::kIoLocal;
            operand.address.SetKind(CMem::kLocalIoKind);
            operand.address.SetNumber(quint16(row));
            operand.slot = quint16(row);
        } else {
            const int slot = vars.GetTempSlot(int(row));
            operand.flags |= ILOperand::kTempLocal;
            operand.address.SetKind(CMem::kLocalTempKind);
            // qMax keeps a negative slot from wrapping to a large unsigned number; it is stored as
            // 0.
            operand.address.SetNumber(quint16(qMax(slot, 0)));
            operand.slot = quint16(qMax(slot, 0));
        }
        operand.address.SetValid(true);
        // A local variable keeps its declared type, whereas constants and devices take the type of
        // the specification.
        SetDataType(operand, var.type);
        return true;
    }

    if (!operand.address.Parse(upper, nullptr, memLib)) {
        message = kBadDevice.toString();
        return false;
    }
    // Counted as soon as the text parses, so a device refused below for its index, kind or width
    // is counted as well.
    if (memUse) memUse->AddOperand(operand.address, memLib);
    const CMem& device = operand.address;
    if (device.GetIndexKind() != 0 && !(spec.flags & OperandSpec::IndexAllowed)) {
        message = kNoIndex.toString();
        return false;
    }
    if (!CInsLib::AllowsDeviceType(spec, device.GetKind())) {
        message = kDeviceNotAllowed.toString();
        return false;
    }
    const int fits = DeviceWidthFits(device, spec, memLib);
    if (fits == 0) {
        message = kWidthMismatch.toString();
        return false;
    }
    SetDataType(operand, specType);
    // Here the message accompanies a success, so callers must look at `warning` and not at whether
    // `message` is empty.
    if (fits == 2) {
        warning = true;
        message = kDataLoss.toString();
    }
    return true;
}

const InsRecord* ChooseInstructionRecord(QList<ILOperand>& operands,
                                         const QList<const InsRecord*>& records,
                                         const CVarList& vars, const CMemLib& memLib,
                                         CMemUse* memUse, QStringList& errors,
                                         QStringList& warnings) {
    using namespace CompileTexts;
    const InsRecord* chosen = nullptr;
    for (const InsRecord* record : records) {
        // Set before any test, so that the last record tried is returned when none fits. Clearing
        // both lists on each round keeps the messages matched to that record. An empty `records`
        // gives null.
        chosen = record;
        errors.clear();
        warnings.clear();
        bool fits = true;
        bool stop = false;
        const qsizetype specs = record->operands.size();
        // Running to the larger of the two sizes lets one loop find both faults. With three
        // directed specifications and two operands, round j = 2 finds k = 2 and reports a missing
        // operand; with two specifications and three operands, round j = 2 reports a surplus one.
        const qsizetype positions = qMax(specs, operands.size());
        qsizetype k = 0;
        for (qsizetype j = 0; j < positions; ++j) {
            if (j >= specs) {
                errors.append(kSurplusOperand.toString());
                fits = false;
                stop = true;
                break;
            }
            const OperandSpec& spec = record->operands[j];
            // A specification without a direction takes no operand from the line, so k stays
            // behind j from here on.
            if (spec.GetDirection() == OperandSpec::NoDirection) continue;
            if (k >= operands.size()) {
                errors.append(kMissingOperand.toString());
                fits = false;
                stop = true;
                break;
            }
            ILOperand& operand = operands[k++];
            // Removes the mark of an earlier record's attempt; otherwise an operand that fails now
            // would still look resolved to the power-flow checks.
            operand.flags &= quint16(~ILOperand::kAccepted);
            bool warning = false;
            QString message;
            if (!ParseOperand(operand, spec, vars, memLib, memUse, warning, message)) {
                errors.append(kQuoted.arg(operand.text, message));
                fits = false;
                // Goes on to the remaining operands, so that each bad one gets its own message.
                continue;
            }
            operand.flags |= ILOperand::kAccepted;
            if (warning) warnings.append(kQuoted.arg(operand.text, message));
        }
        // A wrong operand count ends the search: the mnemonic's remaining records are not tried,
        // and the count error is what the caller sees.
        if (stop) break;
        if (fits) {
            // A record whose form cannot carry these operands exactly would
            // give wrong code: it does not fit either.
            qsizetype at = -1;
            // `at` stays -1 when the fault belongs to the record as a whole; the message then
            // quotes the mnemonic instead of an operand.
            const QString why = ILCode::CheckEncodable(*record, operands, at);
            if (why.isEmpty()) break;
            errors.append(at >= 0 && at < operands.size() ? kQuoted.arg(operands[at].text, why)
                                                          : kQuoted.arg(record->mnemonic, why));
        }
    }
    return chosen;
}

// --- the line walk ------------------------------------------------------------------

namespace {

// The state carried from one line to the next. Once `broken` is set it stays set for the rest of
// the walk, which limits the power-flow message to one per program.
struct PowerFlow {
    LogicStack stack;
    int loopDepth = 0;
    bool broken = false;
};

bool IsAccepted(const ILOperand& operand) {
    return operand.flags & ILOperand::kAccepted;
}

bool IsDeviceOperand(const ILOperand& operand) {
    // kAccepted comes first because the address of a refused operand may be only partly resolved.
    // Constants and local variables carry no real device, so their kind and number must not be
    // compared with device numbers.
    return IsAccepted(operand) && !(operand.flags & ILOperand::kConstant) &&
           !operand.address.IsLocalVariable();
}

// What a record does to the power flow, told by its mnemonic.
enum class Role : quint8 {
    Inv,
    Load,
    // Mrd to Mps must stay adjacent and in this order: Classify tests them as one range, and a
    // role inserted between them would be taken for a stack operation.
    Mrd,
    Mpp,
    Anb,
    Orb,
    Mps,
    And,
    Or,
    Nop,
    Ret,
    End,
    For,
    Next,
    Rtm,
    Label,
    Output,
    None,
};

struct RecordFacts {
    const InsRecord* record = nullptr;
    Role role = Role::None;
    bool edgeContact = false;
    bool edgeOutput = false;
};

// Reduces a record to what the walk needs, so that the string tests run once per record and not
// once per line. A mnemonic that matches no test keeps Role::None and leaves the power flow as it
// is.
RecordFacts Classify(const InsRecord& record) {
    RecordFacts facts;
    facts.record = &record;
    const QString& m = record.mnemonic;
    facts.edgeContact = CInsLib::IsEdgeContact(m);
    facts.edgeOutput = IsEdgeTriggeredOutput(record.code, m);
    static const QHash<QString, Role> named{
        {"INV", Role::Inv},  {"MRD", Role::Mrd},  {"MPP", Role::Mpp},   {"ANB", Role::Anb},
        {"ORB", Role::Orb},  {"MPS", Role::Mps},  {"NOP", Role::Nop},   {"RET", Role::Ret},
        {"END", Role::End},  {"FOR", Role::For},  {"DFOR", Role::For},  {"NEXT", Role::Next},
        {"RTMU", Role::Rtm}, {"RTMD", Role::Rtm}, {"LBL", Role::Label},
    };
    // Tested in the order of the power-flow rules.
    const Role byName = named.value(m, Role::None);
    // Order matters here. ANB and ORB are settled by the range test before the AND and OR forms
    // are tried, so they cannot be mistaken for contacts. The other named roles come after those
    // forms, and the general output test comes last.
    if (byName == Role::Inv)
        facts.role = Role::Inv;
    else if (CInsLib::IsLdForm(m))
        facts.role = Role::Load;
    else if (byName >= Role::Mrd && byName <= Role::Mps)
        facts.role = byName;
    else if (CInsLib::IsAndForm(m))
        facts.role = Role::And;
    else if (CInsLib::IsOrForm(m))
        facts.role = Role::Or;
    else if (byName != Role::None)
        facts.role = byName;
    else if (IsOutputInstruction(record.code, m))
        facts.role = Role::Output;
    return facts;
}

// One walk over one program: create it, call Run once, drop it. The flow state and the cache start
// empty and are not reset by Run, and everything held by reference must outlive the walk.
class LineWalk {
public:
    LineWalk(const ModelLibraries& libs, CMemUse* memUse, OutputList& out, CProgram& program,
             ILCheckCounts& counts, bool visible)
        : libs_(libs),
          memUse_(memUse),
          out_(out),
          program_(program),
          counts_(counts),
          visible_(visible),
          name_(program.GetShortName()),
          inBlock_(program.GetKind() != PK_MAIN) {}

    void Run();

private:
    void CheckLine(qsizetype index, bool last);
    void UpdatePowerFlow(qsizetype index, ILLine& line, const RecordFacts& facts, bool fitted);
    // The reference points into the hash and holds only until the next insertion, so use it before
    // asking for the facts of another record.
    const RecordFacts& Facts(const InsRecord& record) {
        auto hit = facts_.find(&record);
        if (hit == facts_.end()) hit = facts_.insert(&record, Classify(record));
        return *hit;
    }
    void Output(qsizetype index, ILLine& line, const RecordFacts& facts);
    // Counts the fault but writes nothing; CheckLine writes the message when it sees that `broken`
    // has changed. Further calls do nothing, so follow-on faults do not raise the error count.
    void Fail() {
        if (flow_.broken) return;
        ++counts_.errors;
        flow_.broken = true;
    }
    // An error line; `flag` marks the line as erroneous.
    void Error(qsizetype index, const QString& message, ILLine* flag) {
        ++counts_.errors;
        Write(index, message, true);
        // Callers pass null to report a problem without marking the line, as for the line limit
        // and a misplaced INV.
        if (flag) flag->flags |= ILLine::kError;
    }
    void Warning(qsizetype index, const QString& message, ILLine* flag) {
        ++counts_.warnings;
        Write(index, message, false);
        if (flag) flag->flags |= ILLine::kWarning;
    }
    void Write(qsizetype index, const QString& message, bool error);

    const ModelLibraries& libs_;
    CMemUse* memUse_;
    OutputList& out_;
    CProgram& program_;
    ILCheckCounts& counts_;
    bool visible_;
    QString name_;
    bool inBlock_;
    PowerFlow flow_;
    // Per record, for the length of one check.
    QHash<const InsRecord*, RecordFacts> facts_;
};

void LineWalk::Write(qsizetype index, const QString& message, bool error) {
    using namespace CompileTexts;
    OutputLine line;
    // The text shows the line number from one, while the locator below keeps the index from zero.
    // For index 4 the number column reads 5, padded to five characters.
    line.text =
        (error ? kIlError : kIlWarning)
            .arg(name_.leftJustified(6), QString::number(index + 1).leftJustified(5), message);
    line.image = error ? kImageError : kImageWarning;
    MsgLocator locator;
    locator.kind = MsgLocator::kCompileMessage;
    locator.program = program_.GetProgramId();
    locator.part = 1;
    locator.index = quint16(index);
    line.locator = locator;
    line.contentVisible = visible_ ? 1 : 0;
    out_.Add(std::move(line));
}

// Clears the results of an earlier check before the first line, since the lines only add called
// blocks and labels. The program's own powerFlowError is not cleared here, only set when the flow
// breaks.
void LineWalk::Run() {
    CILData& il = program_.GetIL();
    il.SetPowerFlowError(false);
    il.SetUnknownInstruction(false);
    program_.calledBlocks.clear();
    program_.labels.clear();
    // The count is taken once because the last line needs to know that it is last: it also has to
    // prove that every block, branch and loop is closed.
    const qsizetype count = il.GetLineCount();
    for (qsizetype i = 0; i < count; ++i)
        CheckLine(i, i + 1 == count);
    il.SetPowerFlowError(flow_.broken);
}

void LineWalk::CheckLine(qsizetype index, bool last) {
    using namespace CompileTexts;
    CILData& il = program_.GetIL();
    const QString mnemonic = il.SplitLine(index);
    ILLine& line = il.LineForCheck(index);
    // Clears just the marks that a check sets, so the bookmark bit in the same byte survives.
    line.flags &= quint8(~(ILLine::kNoInstruction | ILLine::kError | ILLine::kWarning));
    // Remembered so that the end of this method can tell a flow broken by this line from one
    // broken earlier.
    const bool wasBroken = flow_.broken;

    // Equality instead of a greater-than test gives one message, at the first line over the limit.
    // That line and those after it are still checked.
    if (index == CILData::kMaxLines) Error(index, kLineLimit.toString(), nullptr);

    if (mnemonic.isEmpty()) {
        line.flags |= ILLine::kNoInstruction;
    } else {
        const QList<const InsRecord*> records = libs_.insLib.FindByName(mnemonic);
        if (records.isEmpty()) {
            Error(index, kQuoted.arg(mnemonic, kUnknownInstruction), &line);
            il.SetUnknownInstruction(true);
            // With no record there is no role to apply, so the logic stack stays as the previous
            // line left it, and the tests at the end of the method are skipped.
            return;
        }
        QStringList errors;
        QStringList warnings;
        // The result cannot be null here, because an empty list of records has already returned.
        const InsRecord* record = ChooseInstructionRecord(
            line.operands, records, program_.GetVarList(), libs_.memLib, memUse_, errors, warnings);
        for (const QString& error : errors)
            Error(index, error, &line);
        for (const QString& warning : warnings)
            Warning(index, warning, &line);
        // Stored even when the operands did not fit; whether the code is usable is told by the
        // errors, not by this field.
        line.code = record->code;
        const RecordFacts& facts = Facts(*record);
        // The flow is followed despite operand errors, so that one bad operand does not unbalance
        // the stack and cause false power-flow errors on later lines.
        UpdatePowerFlow(index, line, facts, errors.isEmpty());
        if (inBlock_ && facts.edgeContact) Error(index, kEdgeContactInBlock.toString(), &line);
    }

    const LogicStack& stack = flow_.stack;
    // On the last line nothing may remain open. A FOR without its NEXT, for example, leaves
    // loopDepth at 1 and fails here.
    if (last && (stack.pending != 0 || stack.branchDepth != 0 || flow_.loopDepth != 0)) Fail();
    // Tested after every line with an accepted mnemonic or none, so nesting deeper than 16 fails
    // where it occurs, even if it is closed again later.
    if (stack.pending > 16 || stack.branchDepth > 16) Fail();
    if (flow_.broken && !wasBroken) {
        // Uses Write and not Error because the fault has already been counted, by Fail or by the
        // INV message.
        Write(index, kPowerFlow.toString(), true);
        line.flags |= ILLine::kError;
        program_.powerFlowError = true;
    }
}

// Applies one record to the logic stack. A stack operation that returns false breaks the flow
// through Fail, while placement, range and nesting faults are reported with Error and let the walk
// go on with an intact flow.
void LineWalk::UpdatePowerFlow(qsizetype index, ILLine& line, const RecordFacts& facts,
                               bool fitted) {
    using namespace CompileTexts;
    PowerFlow& f = flow_;
    LogicStack& stack = f.stack;
    // Read before the role changes anything; NOP, FOR, NEXT, RTMU, RTMD and LBL are accepted only
    // when it is true.
    const bool stackFree = stack.StackFree();
    switch (facts.role) {
        case Role::Inv:
            if (!stack.Inv() && !f.broken) {
                Error(index, kInvPlacement.toString(), nullptr);
                // The message above counts for the broken power flow.
                f.broken = true;
            }
            return;
        case Role::Load:
            if (!stack.Load()) Fail();
            return;
        case Role::Mrd:
        case Role::Mpp:
            if (!stack.ReadBranch(facts.role == Role::Mpp)) Fail();
            return;
        case Role::Anb:
            if (!stack.Anb()) Fail();
            return;
        case Role::Orb:
            if (!stack.Orb()) Fail();
            return;
        case Role::Mps:
            if (!stack.Mps()) Fail();
            return;
        case Role::And:
            if (!stack.And()) Fail();
            return;
        case Role::Or:
            if (!stack.Or()) Fail();
            return;
        case Role::Nop:
            if (!stackFree) return Fail();
            // Keeps the state left by an earlier output from reaching past this instruction. The
            // loop instructions, RTMU, RTMD and a fitting LBL do the same.
            stack.afterOutput = false;
            return;
        case Role::Ret:
            // RET is an error everywhere and only the wording differs; END below mirrors it.
            // inBlock_ holds for every kind but PK_MAIN, and neither instruction touches the
            // stack.
            Error(index, (inBlock_ ? kAddedAutomatically : kNotInMain).toString(), &line);
            return;
        case Role::End:
            Error(index, (inBlock_ ? kNotInBlock : kAddedAutomatically).toString(), &line);
            return;
        case Role::For:
            if (!stackFree) return Fail();
            ++f.loopDepth;
            stack.afterOutput = false;
            // The ninth open FOR is reported but still counted in loopDepth, so that its NEXT
            // finds a match and the flow stays balanced.
            if (f.loopDepth > 8) Error(index, kForNesting.toString(), &line);
            return;
        case Role::Next:
            // Checking for an open loop first keeps loopDepth from going below 0.
            if (!stackFree || f.loopDepth < 1) return Fail();
            --f.loopDepth;
            stack.afterOutput = false;
            return;
        case Role::Rtm:
            if (!stackFree) return Fail();
            stack.afterOutput = false;
            if (!line.operands.isEmpty() && IsAccepted(line.operands[0])) {
                // Read as signed, so a constant entered as negative is caught by the lower bound;
                // 0 to 9 pass.
                const qint32 value = qint32(line.operands[0].value);
                if (value < 0 || value > 9) Error(index, kRtmRange.toString(), &line);
            }
            return;
        case Role::Label: {
            if (!stackFree || f.loopDepth != 0) return Fail();
            // The number is read only if the operands resolved. Without this test a leftover value
            // could be recorded as a label and cause a false duplicate.
            if (!fitted) return;
            stack.afterOutput = false;
            if (line.operands.isEmpty()) return;
            const qint32 number = qint32(line.operands[0].value);
            // Labels run from 0 to 255 in a main program and from 0 to 7 in the others.
            const qint32 limit = inBlock_ ? 7 : 255;
            if (number < 0 || number > limit) Error(index, kLabelRange.toString(), &line);
            // Independent of the range test: label 300 in a main program gets a range error and is
            // recorded all the same, so a second 300 gets both the range and the duplicate error.
            if (program_.labels.contains(quint32(number)))
                Error(index, kLabelDuplicate.toString(), &line);
            else
                program_.labels.append(quint32(number));
            return;
        }
        case Role::Output:
            return Output(index, line, facts);
        case Role::None:
            return;
    }
}

void LineWalk::Output(qsizetype index, ILLine& line, const RecordFacts& facts) {
    const InsRecord& record = *facts.record;
    using namespace CompileTexts;
    // An output that the stack refuses ends the method, so it adds no called block, no edge count
    // and no operand message.
    if (!flow_.stack.Output()) return Fail();
    const QString& m = record.mnemonic;
    const QList<ILOperand>& ops = line.operands;
    if (CInsLib::IsFbCallCode(record.code)) {
        // The low byte of a call code is the block's number, so a code ending in 05 calls block 5.
        // Each block is listed once, however often it is called.
        const quint32 block = record.code & 0xFF;
        if (!program_.calledBlocks.contains(block)) program_.calledBlocks.append(block);
        // Finds only a block that calls itself directly; a cycle through another block does not
        // show in this comparison.
        if (program_.GetKind() == PK_FUNCTION_BLOCK && qint32(block) == program_.number)
            Error(index, kRecursiveCall.toString(), &line);
    } else if (facts.edgeOutput) {
        // Counts each edge-triggered output that the stack accepts, including those whose operands
        // have errors.
        ++counts_.edges;
        // The second operand is the counter. CNT takes numbers below 200 and DCNT those from 200,
        // so CNT with counter 200 and DCNT with counter 199 are both errors.
        if (m == u"CNT" && ops.size() >= 2 && IsDeviceOperand(ops[1]) &&
            ops[1].address.GetKind() == 8 && ops[1].address.GetNumber() >= 200)
            Error(index, kWordCounter.toString(), &line);
        if (m == u"DCNT" && ops.size() >= 2 && IsDeviceOperand(ops[1]) &&
            ops[1].address.GetKind() == 8 && ops[1].address.GetNumber() < 200)
            Error(index, kDoubleWordCounter.toString(), &line);
    } else if (m == u"SET" && !ops.isEmpty() && IsDeviceOperand(ops[0]) &&
               (ops[0].address.GetKind() == 7 || ops[0].address.GetKind() == 8)) {
        // The null flag reports the warning without marking the line.
        Warning(index, kSetTimerCounter.toString(), nullptr);
    }
    // Both operands must have resolved, so that one already reported does not bring a second error
    // about differing kinds.
    if ((m == u"ZRST" || m == u"ZRSTP") && ops.size() >= 2 && IsAccepted(ops[0]) &&
        IsAccepted(ops[1]) && ops[0].address.GetKind() != ops[1].address.GetKind())
        Error(index, kZrstKinds.toString(), &line);
}

}  // namespace

// Compares the error counter with its value on entry because `counts` accumulates over several
// programs; errors of earlier programs do not make this one fail, and warnings do not count.
bool ILChecker::Check(CProgram& program, ILCheckCounts& counts, bool contentVisible) {
    const int errorsBefore = counts.errors;
    LineWalk(libs_, memUse_, out_, program, counts, contentVisible).Run();
    return counts.errors == errorsBefore;
}
