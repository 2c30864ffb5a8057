#pragma once

#include <QList>
#include <QtGlobal>

#include "model/InsGroup.h"

// The building blocks of the compiled-in instruction tables: the recurring
// device-kind lists, an operand as a table writes it, and an instruction row
// that stands for all code forms of one operation.
namespace Catalogue {

using KindList = QList<quint8>;

// Device-kind lists, in the order in which they are stored.
inline const KindList WordSources{1, 2, 3, 4, 7, 8, 10, 12, 11, 5, 6, 13};
inline const KindList WordSourcesNoCounter{1, 2, 3, 4, 7, 10, 12, 11, 5, 6, 13};
inline const KindList DWordSources{1, 2, 3, 4, 7, 8, 9, 10, 12, 11, 5, 6, 13};
inline const KindList BitSources{1, 2, 3, 4, 7, 8, 9};
inline const KindList WordTargets{2, 3, 4, 7, 8, 11, 5, 6, 13};
inline const KindList WordTargetsNoCounter{2, 3, 4, 7, 11, 5, 6, 13};
inline const KindList DWordTargets{2, 3, 4, 7, 8, 9, 11, 5, 6, 13};
inline const KindList BitTargets{2, 3, 4};
inline const KindList BitResetTargets{2, 3, 4, 7, 8, 9};
inline const KindList WordResetTargets{2, 3, 4, 11, 5, 6, 13};
inline const KindList IoBits{1, 2};
inline const KindList CompactCoilKinds{2, 4};
inline const KindList CompactContactKinds{1, 2, 7, 8, 9, 4};
inline const KindList EdgeContactKinds{1, 2, 7, 8, 9, 3, 4};
inline const KindList ByteBitKinds{3};
inline const KindList NoDevice{};

// One operand of a table row. Without a name of its own an operand is named
// after its direction and numbered within it: In1, In2 ..., InOut1 ...,
// Out1 ...
struct Operand {
    quint16 flags = 0;
    KindList kinds = {};
    const char* name = nullptr;
    const char* typeText = "";

    Operand Named(const char* operandName) const {
        Operand copy = *this;
        copy.name = operandName;
        return copy;
    }
};

// The recurring operand patterns (flags and kind list).
inline const Operand WordIn{0x03D0, WordSources};
inline const Operand WordInNoCounter{0x03D0, WordSourcesNoCounter};
inline const Operand DWordIn{0x03DC, DWordSources};
inline const Operand RealIn{0x03E8, DWordSources};
inline const Operand SwitchIn{0x0380, BitSources};
inline const Operand WordOut{0x0391, WordTargets};
inline const Operand DWordOut{0x039D, DWordTargets};
inline const Operand RealOut{0x03A9, DWordTargets};
inline const Operand WordInOut{0x0392, WordTargets};
inline const Operand DWordInOut{0x039E, DWordTargets};
inline const Operand WordDeviceIn{0x0090, WordSources};
inline const Operand DWordDeviceIn{0x009C, DWordSources};
inline const Operand WordDeviceOut{0x0091, WordTargets};
inline const Operand WordDeviceInOut{0x0092, WordTargets};
inline const Operand BitOut{0x0081, BitTargets};
inline const Operand LocalBitOut{0x0381, BitTargets};
inline const Operand BitInOut{0x0082, BitTargets};
inline const Operand BitDeviceIn{0x0080, BitSources};

// The code forms of one operation: base, pulse (+0x1000, suffix P), 32-bit
// (+0x0800, prefix D) and 32-bit pulse (+0x1800).
enum Form : quint8 { Base = 1, Pulse = 2, Double = 4, DoublePulse = 8 };
inline constexpr quint8 AllForms = Base | Pulse | Double | DoublePulse;
inline constexpr quint8 BaseAndPulse = Base | Pulse;
inline constexpr quint8 BaseAndDouble = Base | Double;
inline constexpr quint8 DoubleForms = Double | DoublePulse;
inline constexpr quint8 PulseForms = Pulse | DoublePulse;

// One operation with every code form it has. `mnemonic` and `code` are those
// of its first form; the other forms follow from the rules above:
// P = base mnemonic + "P", D = "D" + base mnemonic (or `doubleMnemonic`),
// D and P = D mnemonic + "P". Where the first form is the P form, the base
// mnemonic is the first one less its P; where it is the D form, the D
// mnemonic is the first one. The records come out in the order base, P, D,
// D and P; when the 32-bit form keeps the base mnemonic, the order is base,
// D, P, D and P so that records of one mnemonic stay together.
struct Instruction {
    const char* mnemonic;
    quint16 code;
    quint8 forms;
    const char* description;
    QList<Operand> operands;             // the base and P forms (or the only ones)
    QList<Operand> doubleOperands = {};  // the D and D-and-P forms beside a base or P form
    const char* doubleMnemonic = nullptr;
    const char* firstDescription = nullptr;   // when the first form's text differs
    const char* doubleDescription = nullptr;  // when the 32-bit forms' text differs
};

// A single record: one code, no further forms.
inline Instruction Record(const char* mnemonic, quint16 code, const char* description,
                          QList<Operand> operands) {
    return Instruction{mnemonic, code, Base, description, std::move(operands)};
}

// Appends the records of every form of the instruction to the group.
void AppendForms(InsGroup& group, const Instruction& instruction);

// A group with the values that every catalogue group shares. The maker's
// name, the info text and the remark go into the group's three texts.
InsGroup MakeGroup(const char* name, const char* makerText = "", const char* infoText = "",
                   const char* remarkText = "");

// The maker's name and the info text of the basic-system, bit-output and
// contact groups.
inline constexpr const char* MakerText = "Morvik Industry Automation";
inline constexpr const char* UnknownInfo = "未知";

}  // namespace Catalogue
