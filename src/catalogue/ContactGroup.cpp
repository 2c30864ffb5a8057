// The contact and switch group: bit contacts in their code forms, word
// contacts that combine or compare two values (16-bit, 32-bit and floating
// point), contacts on one bit of a word, and the block, stack and end
// instructions.

#include <QString>

#include "catalogue/CatalogueRows.h"
#include "catalogue/InsCatalogue.h"

using namespace Catalogue;

namespace {

struct BitContact {
    const char* mnemonic;
    quint16 compact;  // 0: no compact form
    quint16 general;
    quint16 local;
    const char* description;
};

struct Variant {
    const char* symbol;
    const char* text;
};

// The start, series and parallel forms of a word-contact family.
struct Position {
    const char* prefix;
    quint16 firstCode;
    const char* description;
};

const Variant Operations[] = {{"&", "与"}, {"|", "或"}, {"^", "异或"}};
const Variant Relations[] = {{"=", "等于"},    {"<", "小于"},      {">", "大于"},
                             {"<>", "不等于"}, {"<=", "小于等于"}, {">=", "大于等于"}};

// Appends one family of word contacts: for each position and variant in
// turn, the mnemonic prefix + symbol with a code that rises by one.
void AppendWordContacts(InsGroup& group, const Position (&positions)[3], const Variant* variants,
                        int variantCount, const char* suffix, quint8 forms,
                        const QList<Operand>& operands, const QList<Operand>& doubleOperands) {
    for (const Position& position : positions) {
        for (int i = 0; i < variantCount; ++i) {
            const QByteArray mnemonic = QByteArray(position.prefix) + variants[i].symbol;
            const QByteArray description =
                QByteArray(position.description) + variants[i].text + suffix;
            AppendForms(group,
                        Instruction{mnemonic.constData(), quint16(position.firstCode + i), forms,
                                    description.constData(), operands, doubleOperands});
        }
    }
}

}  // namespace

void InsCatalogue::AddContactGroup(QList<InsGroup>& groups) {
    const char* const contact = "(IN):BOOL";
    const Operand compactBit{0x0000, CompactContactKinds, "", contact};
    const Operand generalBit{0x0080, ByteBitKinds, "", contact};
    const Operand generalEdge{0x0080, EdgeContactKinds, "", contact};
    const Operand localBit{0x0300, NoDevice, "", contact};

    const BitContact bitContacts[] = {
        {"LD", 0x2000, 0xD000, 0x0F00, "常开开关,逻辑开始"},
        {"LDI", 0x3000, 0xD100, 0x0F01, "常闭开关,逻辑开始"},
        {"LDP", 0, 0xDA00, 0x0F0A, "逻辑开始,上升沿触发开关"},
        {"LDF", 0, 0xDB00, 0x0F0B, "逻辑开始,下降沿触发开关"},
        {"AND", 0x4000, 0xD200, 0x0F02, "串联常开节点"},
        {"ANI", 0x5000, 0xD300, 0x0F03, "串联常闭节点"},
        {"ANDP", 0, 0xDC00, 0x0F0C, "串联上升沿节点"},
        {"ANDF", 0, 0xDD00, 0x0F0D, "串联下降沿节点"},
        {"OR", 0x6000, 0xD400, 0x0F04, "并联常开节点"},
        {"ORI", 0x7000, 0xD500, 0x0F05, "并联常闭节点"},
        {"ORP", 0, 0xDE00, 0x0F0E, "并联上升沿节点"},
        {"ORF", 0, 0xDF00, 0x0F0F, "并联下降沿节点"},
    };

    InsGroup group = MakeGroup("接点开关型指令", MakerText, UnknownInfo, "接点开关型指令");

    for (const BitContact& c : bitContacts) {
        const bool edge = c.compact == 0;
        Operand general = edge ? generalEdge : generalBit;
        // The general form of ORF refuses an indexed device.
        if (c.general == 0xDF00) general.flags = 0x0000;
        if (!edge) AppendForms(group, Record(c.mnemonic, c.compact, c.description, {compactBit}));
        AppendForms(group, Record(c.mnemonic, c.general, c.description, {general}));
        AppendForms(group, Record(c.mnemonic, c.local, c.description, {localBit}));
    }

    const QList<Operand> word16{WordIn, WordIn};
    const QList<Operand> word32{DWordIn, DWordIn};
    const QList<Operand> real{RealIn, RealIn};
    const QList<Operand> bitOfWord32{DWordIn, WordIn};

    const Position logic[] = {{"LD", 0x00AC, "逻辑块开始,接点型态逻辑"},
                              {"AND", 0x00AF, "AND接点型态,逻辑"},
                              {"OR", 0x00B2, "OR接点型态,逻辑"}};
    AppendWordContacts(group, logic, Operations, 3, "运算", BaseAndDouble, word16, word32);

    const Position compare[] = {{"LD", 0x00B5, "接点型态比较LD"},
                                {"AND", 0x00BB, "接点型态比较AND"},
                                {"OR", 0x00C1, "接点型态比较OR"}};
    AppendWordContacts(group, compare, Relations, 6, "", BaseAndDouble, word16, word32);

    const Instruction bitOfWord[] = {
        {"BLD", 0x00CA, BaseAndDouble, "逻辑块常开开始,接点型态字符取装置位", word16, bitOfWord32},
        {"BLDI", 0x00CB, BaseAndDouble, "逻辑块常闭开始,接点型态字符取装置位", word16, bitOfWord32},
        {"BAND", 0x00CC, BaseAndDouble, "AND接点型态字符取装置位", word16, bitOfWord32},
        {"BANI", 0x00CD, BaseAndDouble, "ANI接点型态字符取装置位", word16, bitOfWord32},
        {"BOR", 0x00CE, BaseAndDouble, "OR接点型态字符取装置位", word16, bitOfWord32},
        {"BORI", 0x00CF, BaseAndDouble, "ORI接点型态字符取装置位", word16, bitOfWord32},
    };
    for (const Instruction& row : bitOfWord)
        AppendForms(group, row);

    // Floating-point comparisons exist in their 32-bit codes only.
    const Position realCompare[] = {{"FLD", 0x08D0, "浮点数接点型态比较LD"},
                                    {"FAND", 0x08D6, "浮点数接点型态比较AND"},
                                    {"FOR", 0x08DC, "浮点数接点型态比较OR"}};
    AppendWordContacts(group, realCompare, Relations, 6, "", Double, real, {});

    const Instruction noOperand[] = {
        Record("ANB", 0xFF00, "块串联", {}),
        Record("ORB", 0xFF01, "块并联", {}),
        Record("MPS", 0xFF02, "压入堆栈", {}),
        Record("MRD", 0xFF03, "读取堆栈", {}),
        Record("MPP", 0xFF04, "弹出堆栈", {}),
        Record("INV", 0xFF05, "反转状态", {}),
        Record("RET", 0xFF06, "功能块/功能块返回", {}),
        Record("NOP", 0xFFFE, "空指令", {}),
        Record("END", 0xFFFF, "结束程序", {}),
    };
    for (const Instruction& row : noOperand)
        AppendForms(group, row);

    groups.append(group);
}
