#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct ModelLibraries;
struct ILOperand;
struct OperandSpec;
struct InsRecord;
class CMemLib;
class CMemUse;
class CILData;
class CProgram;
class CVarList;
class OutputList;

// The running counters of one compile; every check adds to them.
struct ILCheckCounts {
    int errors = 0;
    int warnings = 0;
    // Edge-triggered output instructions (pulse variants, CNT, DCNT, HCNT,
    // PLF, PLS and STMR).
    int edges = 0;
};

// Resolves one operand token (`operand.text`) for an operand specification:
// a constant, a local variable of `vars` or a device of `memLib`. Fills the
// operand's flags, value, slot and address. A parsed device is counted once
// in `memUse` (may be null). On failure `message` holds the reason; on
// success `warning` tells whether `message` holds a warning. Shared by the
// instruction-list and the ladder checker.
[[nodiscard]] bool ParseOperand(ILOperand& operand, const OperandSpec& spec, const CVarList& vars,
                                const CMemLib& memLib, CMemUse* memUse, bool& warning,
                                QString& message);

// Tries `records` (the library's records of one mnemonic) in order and
// returns the first whose operand specifications `operands` satisfy, or the
// last one tried when none does. Resolves the operands for the record on the
// way (ParseOperand). `errors` and `warnings` hold the messages for the
// returned record: no error means it fitted. Shared by the instruction-list
// and the ladder checker.
const InsRecord* ChooseInstructionRecord(QList<ILOperand>& operands,
                                         const QList<const InsRecord*>& records,
                                         const CVarList& vars, const CMemLib& memLib,
                                         CMemUse* memUse, QStringList& errors,
                                         QStringList& warnings);

// Checks an instruction-list program against the model's instruction
// library: resolves every line to an instruction record and its operands,
// follows the power flow through the logic stack, and writes every problem
// to the output list. Leaves in each line the chosen record's code and the
// resolved operands that the code generator reads.
class ILChecker {
public:
    ILChecker(const ModelLibraries& libs, CMemUse* memUse, OutputList& out)
        : libs_(libs), memUse_(memUse), out_(out) {}

    // Checks the current lines of `program`'s instruction-list body. Fills
    // the program's called-block and label lists and its power-flow flag,
    // and the body's power-flow and unknown-instruction flags. True when it
    // added no error.
    [[nodiscard]] bool Check(CProgram& program, ILCheckCounts& counts, bool contentVisible);

private:
    const ModelLibraries& libs_;
    CMemUse* memUse_;
    OutputList& out_;
};
