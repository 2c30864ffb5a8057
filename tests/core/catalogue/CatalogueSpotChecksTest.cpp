// Single records and operands that the catalogue must get exactly right:
// the overloads a lookup by name finds, operands that break a family's
// pattern, texts with unusual characters and empty operand lists.

#include <gtest/gtest.h>

#include "CatalogueLibrary.h"
#include "QStringPrinter.h"

namespace {

// The catalogue as a model's library holds it, searched by the library's
// own lookups.
const CInsLib& Library() {
    static const CInsLib library = CatalogueLibrary();
    return library;
}

QList<quint16> CodesByName(const QString& mnemonic) {
    QList<quint16> codes;
    for (const InsRecord* r : Library().FindByName(mnemonic))
        codes.append(r->code);
    return codes;
}

const InsRecord* ByCode(quint16 code) {
    return Library().FindByCode(code);
}

const QList<quint8> WordSources{1, 2, 3, 4, 7, 8, 10, 12, 11, 5, 6, 13};
const QList<quint8> WordSourcesNoCounter{1, 2, 3, 4, 7, 10, 12, 11, 5, 6, 13};
const QList<quint8> DWordSources{1, 2, 3, 4, 7, 8, 9, 10, 12, 11, 5, 6, 13};
const QList<quint8> WordTargets{2, 3, 4, 7, 8, 11, 5, 6, 13};
const QList<quint8> WordTargetsNoCounter{2, 3, 4, 7, 11, 5, 6, 13};
const QList<quint8> DWordTargets{2, 3, 4, 7, 8, 9, 11, 5, 6, 13};
const QList<quint8> EdgeContactKinds{1, 2, 7, 8, 9, 3, 4};

}  // namespace

TEST(CatalogueLookup, NameFindsTheOverloadsInOrder) {
    struct Case {
        const char* mnemonic;
        QList<quint16> codes;
    };
    const Case cases[] = {
        {"rst", {0x0003, 0x0803}},
        {"RSTP", {0x1003, 0x1803}},
        {"zrst", {0x002C, 0x082C}},
        {"ZRSTP", {0x102C, 0x182C}},
        {"OUT", {0xA000, 0xD700, 0x0F07}},
        {"SET", {0xB000, 0xD800, 0x0F08}},
        {"PLS", {0xE000, 0x0F10}},
        {"ld", {0x2000, 0xD000, 0x0F00}},
        {"orf", {0xDF00, 0x0F0F}},
        {"wtod", {0x00F0}},
        {"DAND", {0x081E}},
        {"dbld", {0x08CA}},
        {"SELFP", {0x1081}},
        {"PLSY", {}},
        {"DWAND", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodesByName(c.mnemonic), c.codes) << c.mnemonic;
}

TEST(CatalogueLookup, CodesAbsentFromTheCatalogue) {
    // The bus follow instruction has no pulse form; PWM and the counter
    // input instructions have no other forms; BMOV and MMOV have no 32-bit
    // form; 0x072-0x074 and 0x09C are unused.
    for (quint16 code : {0x150F, 0x103B, 0x083B, 0x0047, 0x1047, 0x0872, 0x0873, 0x0874, 0x009C,
                         0x0F06, 0x0F09, 0x004E, 0x0052, 0x0053, 0x0810, 0x0816}) {
        EXPECT_EQ(ByCode(code), nullptr) << std::hex << code;
    }
    ASSERT_NE(ByCode(0x050F), nullptr);
    EXPECT_EQ(ByCode(0x050F)->mnemonic, "MC_SVOFollow");
}

TEST(CatalogueOperands, OperandsThatBreakTheirFamilyPattern) {
    struct Case {
        quint16 code;
        int index;
        const char* name;
        quint16 flags;
        QList<quint8> kinds;
    };
    const Case cases[] = {
        // Serial group: LRC may write a local variable, CRC may not; the
        // buffers are devices only.
        {0x005D, 2, "Out1", 0x0391, WordTargets},
        {0x005E, 2, "Out1", 0x0091, WordTargets},
        {0x004D, 1, "In2", 0x0090, WordSources},
        {0x0050, 0, "In1", 0x0090, WordSources},
        {0x0854, 0, "InOut1", 0x039E, DWordTargets},
        // Contacts: ORF refuses an indexed device, DBLD keeps a 16-bit bit number.
        {0xDF00, 0, "", 0x0000, EdgeContactKinds},
        {0xDA00, 0, "", 0x0080, EdgeContactKinds},
        {0x08CA, 0, "In1", 0x03DC, DWordSources},
        {0x08CA, 1, "In2", 0x03D0, WordSources},
        {0x0F00, 0, "", 0x0300, {}},
        // Bus follow: the followed device only, and 16-bit ratios in both forms.
        {0x050F, 1, "Var", 0x0010, DWordSources},
        {0x050F, 4, "Dece", 0x03D0, DWordSources},
        {0x0D0F, 1, "Var", 0x001C, DWordSources},
        {0x0D0F, 2, "PropNume", 0x03D0, DWordSources},
        {0x0D0F, 4, "Dece", 0x03DC, DWordSources},
        {0x1510, 1, "Velo", 0x03DC, WordSourcesNoCounter},
        {0x0580, 1, "Pulse", 0x009D, WordTargetsNoCounter},
        // Basic and bit output groups.
        {0x0008, 0, "In1", 0x0050, {}},
        {0x0034, 1, "Out1", 0x0081, {1, 2}},
        {0x0001, 1, "InOut1", 0x0002, {7}},
        {0x0802, 1, "InOut1", 0x0002, {8}},
        {0x0003, 0, "Out1", 0x0301, {2, 3, 4, 7, 8, 9}},
        {0x0803, 0, "Out1", 0x0391, {2, 3, 4, 11, 5, 6, 13}},
        {0xA000, 0, "", 0x0001, {2, 4}},
        {0xD700, 0, "", 0x0081, {3}},
        {0xE000, 0, "Out1", 0x0081, {2, 3, 4}},
        {0x08C7, 1, "InOut1", 0x03A6, DWordTargets},
        // High-speed groups.
        {0x0836, 1, "In2", 0x009C, {9}},
        {0x0039, 1, "InOut1", 0x0082, {9}},
        {0x1092, 0, "In1", 0x0090, WordSources},
        {0x1892, 0, "In1", 0x009C, DWordSources},
        {0x1090, 2, "In3", 0x03DC, DWordSources},
        // Applied group.
        {0x000B, 0, "In1", 0x03D0, WordSourcesNoCounter},
        {0x000C, 0, "In1", 0x03D0, WordSources},
        {0x080B, 0, "In1", 0x03DC, DWordSources},
        {0x0017, 2, "In3", 0x01D0, WordSources},
        {0x0817, 2, "In3", 0x03D0, WordSources},
        {0x0811, 2, "Out1", 0x009D, DWordTargets},
        {0x00E6, 2, "Out1", 0x0391, WordTargetsNoCounter},
        {0x0822, 0, "In1", 0x03D0, WordSources},
        {0x0026, 0, "In1", 0x0080, {1, 2, 3, 4, 7, 8, 9}},
        {0x0026, 3, "InOut1", 0x0082, {2, 3, 4}},
        {0x002C, 1, "Out2", 0x0001, {2, 3, 4, 7, 8, 9}},
        {0x082C, 1, "Out2", 0x0011, {2, 3, 4, 11, 5, 6, 13}},
        {0x0031, 1, "In2", 0x01D0, WordSources},
        {0x00F1, 0, "In1", 0x03DC, WordSourcesNoCounter},
        {0x003F, 2, "InOut1", 0x0092, {8}},
        {0x0041, 1, "InOut1", 0x0082, {7}},
        {0x0045, 0, "In1", 0x0080, {1, 2, 3, 4, 7, 8}},
        {0x0846, 3, "Out1", 0x0081, {2}},
        {0x004B, 0, "In1", 0x006C, {}},
        {0x084B, 0, "In1", 0x0070, {}},
        {0x0871, 1, "In2", 0x00A8, DWordSources},
        {0x0083, 0, "In1", 0x0080, {1}},
        {0x0855, 0, "In1", 0x03D0, WordSources},
        {0x0855, 1, "In2", 0x03DC, DWordSources},
        {0x0855, 3, "InOut1", 0x009E, DWordTargets},
        {0x0855, 4, "Out1", 0x019D, DWordTargets},
        {0x0055, 4, "Out1", 0x0191, WordTargets},
        {0x0081, 1, "In2", 0x0380, {1, 2, 4, 3}},
        {0x1081, 4, "Out2", 0x0011, DWordTargets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " operand " << c.index);
        const InsRecord* r = ByCode(c.code);
        ASSERT_NE(r, nullptr);
        ASSERT_LT(c.index, r->operands.size());
        const OperandSpec& op = r->operands[c.index];
        EXPECT_EQ(op.name, c.name);
        EXPECT_EQ(op.flags, c.flags);
        EXPECT_EQ(op.deviceKinds, c.kinds);
    }
}

TEST(CatalogueTexts, DescriptionsKeepTheirExactCharacters) {
    struct Case {
        quint16 code;
        const char* description;
    };
    const Case cases[] = {
        {0x0033, "BIN整数到浮点数装换"},  // FLT alone
        {0x1033, "BIN整数到浮点数转换"},
        {0x0833, "BIN整数到浮点数转换"},
        {0x0836, "比较置位（高速计数器）"},  // full-width parentheses
        {0x0837, "比较复位(高速计数器)"},
        {0x0030, "ON位判定(读取指定位))"},
        {0x00A1, "矩阵与（AND）运算"},
        {0x10F1, "双字转字"},
        {0x10F0, "字转双字"},
        {0x0002, "启动计数器"},
        {0x0802, "启动高速计数器"},
        {0x0861, "浮点数比较"},
        {0x00B8, "接点型态比较LD不等于"},
        {0x08E1, "浮点数接点型态比较OR大于等于"},
        {0x00B4, "OR接点型态,逻辑异或运算"},
        {0xFF06, "功能块/功能块返回"},
        {0x000A, "中断禁能(失能)"},
        {0x009F, "BIN->GRAY码转换"},
    };
    for (const Case& c : cases) {
        const InsRecord* r = ByCode(c.code);
        ASSERT_NE(r, nullptr) << std::hex << c.code;
        EXPECT_EQ(r->description, QString::fromUtf8(c.description)) << std::hex << c.code;
    }
}

TEST(CatalogueOperands, RecordsWithoutOperands) {
    for (quint16 code : {0x0004, 0x1004, 0x0006, 0x009D, 0x109D, 0x0093, 0xFF00, 0xFF01, 0xFF02,
                         0xFF03, 0xFF04, 0xFF05, 0xFF06, 0xFFFE, 0xFFFF}) {
        const InsRecord* r = ByCode(code);
        ASSERT_NE(r, nullptr) << std::hex << code;
        EXPECT_TRUE(r->operands.isEmpty()) << std::hex << code;
    }
    // MC_HDWToSVO has a single operand and no node.
    ASSERT_NE(ByCode(0x050D), nullptr);
    ASSERT_EQ(ByCode(0x050D)->operands.size(), 1);
    EXPECT_EQ(ByCode(0x050D)->operands[0].name, "Acce");
}
