/*
 * Checks the byte encoding of instruction lists in both directions: source lines are checked and
 * turned into code, the bytes are compared with expected ones, and the disassembler must give the
 * lines back. Code and Decode wrap the two directions around the fixture's program, and the
 * parameterized cases run one line through both. The other tests cover the listing, the terminator
 * that compiling appends and StripProgramTerminator removes again, the texts of constants, and the
 * errors for damaged bytes.
 */
#include <QStringList>

#include "CompileFixture.h"
#include "TestSupport.h"
#include "common/ConstantText.h"
#include "program/ILCodeGen.h"
#include "program/ILDisassembler.h"
#include "program/ProgramCode.h"

using TestSupport::Hex;

namespace {

struct CodeCase {
    const char* name;
    const char16_t* line;
    // Bit addresses count eight bits per group: X1.3 is 1 * 8 + 3 = 0B and M10.7 is 87, or 57 in
    // hex. Word addresses count bytes: D0 is 16C4, so D10 lies 20 bytes further at 16D8 and D100
    // 200 bytes further at 178C.
    const char* bytes;        // computed by hand from the address maps
    // Can differ from line, because decoding gives a normalized form: 16#7FFF comes back as 32767,
    // and start as the declared name Start.
    const char16_t* decoded;  // the disassembled line
};

// A main program with an output variable Q (row 0) and the internal
// variables Start (BOOL, slot 0) and W (INT16, slot 1), and function
// block 3 with one BOOL input, registered in the library.
class ILCodeTest : public CompileTest {
protected:
    void SetUp() override {
        program_ = NewProgram();
        // The order of these calls fixes the numbers in the expected bytes. Internal variables are
        // counted apart from Q, so Start encodes as 90 00 and W as 90 01, while Q encodes as 8A
        // 00.
        AddVar(*program_, VC_OUTPUT, DT_BOOL, QStringLiteral("Q"));
        AddVar(*program_, VC_INTERNAL, DT_BOOL, QStringLiteral("Start"));
        AddVar(*program_, VC_INTERNAL, DT_INT16, QStringLiteral("W"));
        block_ = NewProgram(PK_FUNCTION_BLOCK, 3);
        AddVar(*block_, VC_INPUT, DT_BOOL, QStringLiteral("In"));
        RegisterBlock(*block_);
    }

    // Checks `lines` and generates their code; fails the test on any
    // diagnostic other than the power flow.
    QByteArray Code(const QStringList& lines, QStringList* listing = nullptr) {
        SetLines(*program_, lines);
        out_.Clear();
        Check(*program_);
        // A single instruction may leave the power flow incomplete, so that message is tolerated.
        // Another diagnostic means the case's own line is wrong, and its bytes would prove
        // nothing.
        for (int i = 0; i < out_.Count(); ++i) {
            if (!out_.Line(i).text.endsWith(QStringLiteral("能流错误.")))
                ADD_FAILURE() << out_.Line(i).text.toStdString();
        }
        QByteArray code;
        ILCode::GenerateCodeListing(program_->GetIL(), insLib_, code, listing);
        return code;
    }

    QStringList Decode(const QByteArray& code, bool expectOk = true) {
        QStringList lines;
        QString error;
        EXPECT_EQ(DisassembleCode(code, program_->GetVarList(), libs_, lines, &error), expectOk)
            << error.toStdString();
        return lines;
    }

    std::unique_ptr<CProgram> program_;
    std::unique_ptr<CProgram> block_;
};

class ILCodeFormTest : public ILCodeTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ILCodeFormTest, EncodesAndDecodesBack) {
    const CodeCase& c = GetParam();
    const QByteArray code = Code({QString::fromUtf16(c.line)});
    EXPECT_EQ(code.toHex(' ').toUpper(), Hex(c.bytes).toHex(' ').toUpper());
    EXPECT_EQ(Decode(code), QStringList{QString::fromUtf16(c.decoded)});
}

// In the standard form each operand byte follows its own tag, high byte first: 1234 is 04D2 and
// becomes 82 04 81 D2, and a 32-bit constant runs from tag 84 down to 81. Word addresses use 88
// and 87, byte groups 8C, 8D or 8F for K1, K2 or K4, then 8B, and bit devices 86 and 85. An index
// register puts 89 and its number before the low address byte, so D0V3 is 88 16 89 03 87 C4. The
// code's high byte marks the variant: 00 for MOV, 10 for MOVP, 08 for DMOV.
INSTANTIATE_TEST_SUITE_P(
    Forms, ILCodeFormTest,
    ::testing::Values(
        // Compact bit form: code + compact bit address, nothing more.
        CodeCase{"CompactInput", u"LD\tX0.0", "27 00", u"LD\tX0.0"},
        CodeCase{"CompactInputBit", u"LDI\tX1.3", "37 0B", u"LDI\tX1.3"},
        CodeCase{"CompactCoil", u"OUT\tY0.0", "A6 00", u"OUT\tY0.0"},
        CodeCase{"CompactSpecialBit", u"SET\tSM1.2", "B0 0A", u"SET\tSM1.2"},
        CodeCase{"CompactTimer", u"AND\tT5", "48 05", u"AND\tT5"},
        CodeCase{"CompactCounter", u"ORI\tC3", "79 03", u"ORI\tC3"},
        CodeCase{"CompactHighSpeedCounter", u"LD\tHC2", "2A 02", u"LD\tHC2"},
        // General bit form: high byte of the code, the bit address around 0x80.
        CodeCase{"GeneralBit", u"LD\tM3.2", "D0 00 80 1A", u"LD\tM3.2"},
        CodeCase{"GeneralBitIndexed", u"LD\tM3V1.2", "D0 00 89 01 80 1A", u"LD\tM3V1.2"},
        CodeCase{"GeneralCoil", u"OUT\tM10.7", "D7 00 80 57", u"OUT\tM10.7"},
        CodeCase{"GeneralEdgeContact", u"LDP\tX0.0", "DA 47 80 00", u"LDP\tX0.0"},
        CodeCase{"GeneralPulse", u"PLS\tY0.1", "E0 46 80 01", u"PLS\tY0.1"},
        // Local-variable instructions.
        CodeCase{"LocalTemp", u"LD\tstart", "0F 00 90 00", u"LD\tStart"},
        CodeCase{"LocalIo", u"OUT\tQ", "0F 07 8A 00", u"OUT\tQ"},
        // Standard form: constants, word devices, byte groups, bit devices.
        CodeCase{"Constant16AndWord", u"MOV\t1234\tD100", "00 0D 82 04 81 D2 88 17 87 8C",
                 u"MOV\t1234\tD100"},
        CodeCase{"NegativeConstantAndIndex", u"MOV\t-2\tD0V3",
                 "00 0D 82 FF 81 FE 88 16 89 03 87 C4", u"MOV\t-2\tD0V3"},
        CodeCase{"HexConstant", u"MOV\t16#7FFF\tT5", "00 0D 82 7F 81 FF 88 0A 87 4E",
                 u"MOV\t32767\tT5"},
        CodeCase{"PulseVariant", u"MOVP\t1\tSD2", "10 0D 82 00 81 01 88 0E 87 F8", u"MOVP\t1\tSD2"},
        CodeCase{"Constant32", u"DMOV\t100000\tD10", "08 0D 84 00 83 01 82 86 81 A0 88 16 87 D8",
                 u"DMOV\t100000\tD10"},
        CodeCase{"Counter32", u"DMOV\t-1\tC200", "08 0D 84 FF 83 FF 82 FF 81 FF 88 0D 87 D4",
                 u"DMOV\t-1\tC200"},
        CodeCase{"ByteGroupK4", u"DMOV\tK4Y0\tD0", "08 0D 8F 08 8B C0 88 16 87 C4",
                 u"DMOV\tK4Y0\tD0"},
        CodeCase{"IndexRegisterWord", u"MOV\tK2Y0\tV2", "00 0D 8D 08 8B C0 88 64 87 E8",
                 u"MOV\tK2Y0\tV2"},
        CodeCase{"ByteGroupK2", u"MOV\tK2X1\tD0", "00 0D 8D 08 8B E1 88 16 87 C4",
                 u"MOV\tK2X1\tD0"},
        CodeCase{"ByteGroupK1Indexed", u"MOV\tK1M4V2\tD0", "00 0D 8C 00 89 02 8B 04 88 16 87 C4",
                 u"MOV\tK1M4V2\tD0"},
        CodeCase{"Real32", u"FLD=\t1.5\tD0", "08 D0 84 3F 83 C0 82 00 81 00 88 16 87 C4",
                 u"FLD=\t1.5\tD0"},
        CodeCase{"BitDevices", u"ZRST\tY0.0\tM0.7", "00 2C 86 46 85 00 86 00 85 07",
                 u"ZRST\tY0.0\tM0.7"},
        CodeCase{"BitTimer", u"RST\tT5", "00 03 86 48 85 05", u"RST\tT5"},
        CodeCase{"LocalWord", u"MOV\tw\tD0", "00 0D 90 01 88 16 87 C4", u"MOV\tW\tD0"},
        CodeCase{"FunctionBlockCall", u"FB3\tX0.1", "F1 03 86 47 85 01", u"FB3\tX0.1"},
        // Special form.
        CodeCase{"Anb", u"ANB", "FF 00", u"ANB"}, CodeCase{"Mps", u"MPS", "FF 02", u"MPS"},
        CodeCase{"Nop", u"NOP", "FF FE", u"NOP"}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// The comment line yields no bytes but keeps an entry of its own, so the entry numbers match the
// source lines and not the instructions.
TEST_F(ILCodeTest, ListingHasOneEntryPerLine) {
    QStringList listing;
    const QByteArray code = Code(
        {QStringLiteral("LD\tX0.0"), QStringLiteral("// a comment"), QStringLiteral("OUT\tM10.7")},
        &listing);
    EXPECT_EQ(code, Hex("27 00 D7 00 80 57"));
    EXPECT_EQ(listing, (QStringList{QStringLiteral("0001:   27 00 "), QStringLiteral("0002:   "),
                                    QStringLiteral("0003:   D7 00 80 57 ")}));
}

TEST_F(ILCodeTest, CompileAppendsTheTerminatorOrEmptiesTheCode) {
    SetLines(*program_, {QStringLiteral("LD\tX0.0"), QStringLiteral("OUT\tY0.0")});
    ILCheckCounts counts;
    // The last argument asks for the main terminator FF FF; with false, as below, a main program
    // ends without one. counts goes in as well as out, so errors it already holds can prevent
    // generation.
    ProgramCodeResult result = CompileIL(*program_, libs_, &memUse_, out_, counts, true, true);
    EXPECT_TRUE(result.generated);
    EXPECT_EQ(program_->code, Hex("27 00 A6 00 FF FF"));
    result = CompileIL(*program_, libs_, &memUse_, out_, counts, true, false);
    EXPECT_EQ(program_->code, Hex("27 00 A6 00"));

    // A function block gets its own terminator FF 06 even with the argument false. In is row 0 of
    // this block's table, hence 0F 00 8A 00.
    SetLines(*block_, {QStringLiteral("LD\tIn"), QStringLiteral("OUT\tY0.0")});
    result = CompileIL(*block_, libs_, &memUse_, out_, counts, true, false);
    EXPECT_EQ(block_->code, Hex("0F 00 8A 00 A6 00 FF 06"));

    // An error (here one counted before) skips generation and empties the code.
    counts.errors = 1;
    result = CompileIL(*block_, libs_, &memUse_, out_, counts, true, false);
    EXPECT_FALSE(result.generated);
    EXPECT_TRUE(block_->code.isEmpty());
    SetLines(*block_, {QStringLiteral("LD\tQ9")});
    counts = {};
    result = CompileIL(*block_, libs_, &memUse_, out_, counts, true, false);
    EXPECT_EQ(result.added.errors, 2);
    EXPECT_TRUE(block_->code.isEmpty());
}

TEST_F(ILCodeTest, TerminatorIsStrippedOrRefused) {
    QByteArray code = Hex("27 00 FF 06");
    QString error;
    EXPECT_TRUE(StripProgramTerminator(code, PK_INTERRUPT, false, &error));
    EXPECT_EQ(code, Hex("27 00"));
    // Too short, half a terminator, or the terminator of another kind: each is refused, and the
    // bytes must stay as they were.
    for (const char* bytes : {"", "FF", "06", "27 00 FF FF"}) {
        QByteArray shortCode = Hex(bytes);
        EXPECT_FALSE(StripProgramTerminator(shortCode, PK_FUNCTION_BLOCK, false, &error)) << bytes;
        EXPECT_EQ(shortCode, Hex(bytes));
    }
    QByteArray last = Hex("FF");
    EXPECT_FALSE(StripProgramTerminator(last, PK_MAIN, true, &error));
    QByteArray other = Hex("27 00");
    EXPECT_TRUE(StripProgramTerminator(other, PK_MAIN, false, &error));
    EXPECT_EQ(other, Hex("27 00"));
}

// --- the disassembler on its own ----------------------------------------------------

TEST_F(ILCodeTest, SpecialWordsDecodeToTheirMnemonic) {
    // FF 06 is also the terminator of blocks and interrupts, so one that is not stripped before
    // decoding shows up as an extra RET line.
    EXPECT_EQ(Decode(Hex("FF 06 FF 05")), (QStringList{"RET", "INV"}));
}

TEST_F(ILCodeTest, PulseAndPlainVariantsStandForEachOther) {
    // WDT has no 32-bit form; JMP has plain and pulse forms. Take a library
    // without MOVP: its code then decodes with the plain record's mnemonic.
    InsGroup group;
    InsRecord mov;
    mov.mnemonic = QStringLiteral("MOV");
    // Pulse and plain codes differ by 0x1000. This library holds 000D but not 100D, and 1009 but
    // not 0009, while the bytes decoded below use the missing code of each pair.
    mov.code = 0x000D;
    OperandSpec word;
    word.flags = OperandSpec::ConstantAllowed | quint16(DT_INT16 << OperandSpec::DataTypeShift);
    mov.operands = {word};
    InsRecord pulseOnly;
    pulseOnly.mnemonic = QStringLiteral("EIP");
    pulseOnly.code = 0x1009;
    pulseOnly.operands = {word};
    group.records = {mov, pulseOnly};
    CInsLib lib;
    lib.AppendGroup(group);
    ModelLibraries libs{memLib_, lib, keywords_};
    QStringList lines;
    QString error;
    EXPECT_TRUE(DisassembleCode(Hex("10 0D 82 00 81 05 00 09 82 FF 81 FE"), program_->GetVarList(),
                                libs, lines, &error));
    EXPECT_EQ(lines, (QStringList{"MOV\t5", "EIP\t-2"}));
}

// The type decides how the same bits read: FFFE is -2 for INT16 but 65536 - 2 = 65534 for UINT16.
TEST_F(ILCodeTest, UnsignedSixteenBitConstantsKeepTheirRange) {
    EXPECT_EQ(DisassembledConstantText(DT_INT16, 0xFFFE, true), QStringLiteral("-2"));
    EXPECT_EQ(DisassembledConstantText(DT_UINT16, 0xFFFE, true), QStringLiteral("65534"));
    EXPECT_EQ(DisassembledConstantText(DT_WORD, 0x8000, true), QStringLiteral("32768"));
    EXPECT_EQ(DisassembledConstantText(DT_INT32, 0xFFFFFFFF, false), QStringLiteral("-1"));
    EXPECT_EQ(DisassembledConstantText(DT_DWORD, 0xFFFFFFFF, false), QStringLiteral("4294967295"));
}

TEST_F(ILCodeTest, RealConstantsReadBackToTheSameBits) {
    // Values whose text could easily lose bits: among them 0.1, negative zero, the smallest
    // subnormal, the largest finite value, a NaN and infinity.
    for (quint32 bits : {0x3DCCCCCDu, 0x3F800000u, 0x80000000u, 0x00000001u, 0x7F7FFFFFu,
                         0xC0490FDBu, 0x7FC00000u, 0x7F800000u, 0x4B189680u}) {
        const QString text = DisassembledConstantText(DT_REAL32, bits, false);
        quint32 back = 0;
        DisplayFormat format = DF_DECIMAL;
        QString error;
        ASSERT_TRUE(ParseConstant(text, DT_REAL32, back, format, error))
            << text.toStdString() << " " << error.toStdString();
        // Compared as bits, because as floats a NaN would differ from itself and -0.0 would equal
        // 0.0.
        EXPECT_EQ(back, bits) << text.toStdString();
    }
}

TEST_F(ILCodeTest, GarbageStopsWithAnErrorNamingTheOffset) {
    struct Garbage {
        const char* bytes;
        int decodedLines;
        const char16_t* error;
    };
    // An unknown operand tag is reported at its own offset, 6 here, but a cut-off instruction at
    // its start, 0. A missing local is reported at the offset after its number and counted from
    // one: slot 7 reads as variable 8, while the program has slots 0 and 1.
    const Garbage cases[] = {
        {"27 00 90 00", 1, u"程序代码错误: 偏移2处的字节16#90无法识别"},
        {"00 0D 82 00 81 01 99 00", 0, u"程序代码错误: 偏移6处的操作数标记16#99无法识别"},
        {"27", 0, u"程序代码错误: 偏移0处的指令不完整"},
        {"00 0D 82 00 81", 0, u"程序代码错误: 偏移0处的指令不完整"},
        {"D0 00 89 01", 0, u"程序代码错误: 偏移0处的指令不完整"},
        {"0F 00 90 07", 0, u"程序代码错误: 偏移4处的局部变量8不存在"},
        {"FF 77", 0, u"程序代码错误: 偏移0处的指令代码16#FF77不在当前机种的指令库中"},
        {"F5 3C", 0, u"程序代码错误: 偏移0处的字节16#F5无法识别"},
    };
    for (const Garbage& g : cases) {
        QStringList lines;
        QString error;
        EXPECT_FALSE(DisassembleCode(Hex(g.bytes), program_->GetVarList(), libs_, lines, &error))
            << g.bytes;
        // Lines decoded before the bad instruction are kept, as LD X0.0 in the first case; the
        // failing instruction adds none.
        EXPECT_EQ(lines.size(), g.decodedLines) << g.bytes;
        EXPECT_EQ(error, QString::fromUtf16(g.error)) << g.bytes;
    }
}

}  // namespace
