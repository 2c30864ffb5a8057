/*
 * Runs instruction lists through the checker and compares what it leaves behind: error and warning
 * counts, the power-flow flag, the lines in out_, and the codes, labels and device uses recorded
 * on the way. Short programs go through a table of cases, while the later tests cover results that
 * build up over several lines or programs. Tests of operands that no code form can carry bring
 * their own libraries or records and call the checking code directly; the others go through the
 * fixture's Check. A program needs its variables and lines set before it is checked.
 */
#include <QStringList>

#include "CompileFixture.h"
#include "TestSupport.h"
#include "program/ILCodeGen.h"

namespace {

struct CheckCase {
    // Becomes the test name, so it must be unique in the table and consist of letters, digits and
    // underscores.
    const char* name;
    ProgramKind kind;
    QStringList lines;
    // Counts diagnostics, not faulty lines: two lines of LBL 256 give 3, a range error on each and
    // one duplicate.
    int errors;
    int warnings;
    // Independent of the error count: a ninth nested FOR is an error but leaves this false, while
    // a misplaced INV sets it and still yields just the one error with its own text.
    bool powerFlowError;
    const char16_t* firstText;  // null: no output line
    // Counts from 0, one less than the number in the text. It is not looked at when firstText is
    // null.
    int firstIndex;             // line index of the first diagnostic
};

QStringList Repeat(const QString& line, int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(line);
    return lines;
}

QStringList Concat(std::initializer_list<QStringList> parts) {
    QStringList all;
    for (const QStringList& part : parts)
        all += part;
    return all;
}

class ILCheckerTableTest : public CompileTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ILCheckerTableTest, CountsFlagAndFirstDiagnostic) {
    const CheckCase& c = GetParam();
    auto program = NewProgram(c.kind, 0);
    // Lets a case refer to a local variable; the table spells it sTaRt to show that names match
    // without regard to case.
    AddVar(*program, VC_INTERNAL, DT_BOOL, QStringLiteral("Start"));
    SetLines(*program, c.lines);

    const ILCheckCounts counts = Check(*program);

    EXPECT_EQ(counts.errors, c.errors);
    EXPECT_EQ(counts.warnings, c.warnings);
    // Warnings alone do not fail a check, so the K1Y0 case returns true with one warning.
    EXPECT_EQ(lastResult_, c.errors == 0);
    EXPECT_EQ(program->GetIL().HasPowerFlowError(), c.powerFlowError);
    // The flag is kept in the instruction list and in the program, and the two have to agree.
    EXPECT_EQ(program->powerFlowError, c.powerFlowError);
    if (!c.firstText) {
        EXPECT_EQ(out_.Count(), 0);
        return;
    }
    ASSERT_GE(out_.Count(), 1);
    const OutputLine& first = out_.Line(0);
    EXPECT_EQ(first.text, QString::fromUtf16(c.firstText));
    ASSERT_TRUE(first.locator.has_value());
    // The locator is compared whole, so a diagnostic that points at the right line of the wrong
    // program fails as well.
    MsgLocator expected;
    expected.kind = MsgLocator::kCompileMessage;
    expected.program = ProgramIdOf(c.kind, 0);
    expected.part = 1;
    expected.index = quint16(c.firstIndex);
    EXPECT_EQ(*first.locator, expected);
}

const QString kLd = QStringLiteral("LD\tX0.0");
const QString kOut = QStringLiteral("OUT\tY0.0");

// Loads may stack 16 deep: in the case of 17 loads the last one, index 16, breaks the flow, and
// the fifteen ANB after it add no further error. The MPS case starts with an LD, which moves its
// seventeenth MPS to index 17. OR is accepted after LD and AND but not after an output, whereas a
// second OUT may follow the first. The cases with C200 and C5 turn on counter width: C200 is
// refused for 16-bit use and C5 for DCNT.
INSTANTIATE_TEST_SUITE_P(
    Programs, ILCheckerTableTest,
    ::testing::Values(
        CheckCase{"EmptyProgramPasses", PK_MAIN, {}, 0, 0, false, nullptr, 0},
        CheckCase{"LoadWithoutOutputBreaksAtLastLine",
                  PK_MAIN,
                  {kLd},
                  1,
                  0,
                  true,
                  u"MPG0   行1     错误:  能流错误.",
                  0},
        CheckCase{
            "SecondOutputReusesResult", PK_MAIN, {kLd, kOut, "OUT\tY0.1"}, 0, 0, false, nullptr, 0},
        CheckCase{"OrAfterOutputBreaks",
                  PK_MAIN,
                  {kLd, kOut, "OR\tX0.1"},
                  1,
                  0,
                  true,
                  u"MPG0   行3     错误:  能流错误.",
                  2},
        CheckCase{"OrAfterLoadAndAndPasses",
                  PK_MAIN,
                  {kLd, "AND\tX0.1", "OR\tX0.2", kOut},
                  0,
                  0,
                  false,
                  nullptr,
                  0},
        CheckCase{"SeventeenthLoadBreaks", PK_MAIN,
                  Concat({Repeat(kLd, 17), Repeat("ANB", 15), {kOut}}), 1, 0, true,
                  u"MPG0   行17    错误:  能流错误.", 16},
        CheckCase{"SeventeenthMpsBreaks", PK_MAIN, Concat({{kLd}, Repeat("MPS", 17)}), 1, 0, true,
                  u"MPG0   行18    错误:  能流错误.", 17},
        CheckCase{"NinthForReportsNestingButKeepsPowerFlow", PK_MAIN,
                  Concat({Repeat("FOR\t2", 9), Repeat("NEXT", 9)}), 1, 0, false,
                  u"MPG0   行9     错误:  FOR循环嵌套超过限制", 8},
        CheckCase{"NextWithoutForBreaks",
                  PK_MAIN,
                  {"NEXT"},
                  1,
                  0,
                  true,
                  u"MPG0   行1     错误:  能流错误.",
                  0},
        CheckCase{"LabelRangeAndDuplicateInMain",
                  PK_MAIN,
                  {"LBL\t256", "LBL\t256"},
                  3,
                  0,
                  false,
                  u"MPG0   行1     错误:  标签范围错误,主程序为0~255;功能块和中断程序为0~7",
                  0},
        CheckCase{"LabelRangeInFunctionBlock",
                  PK_FUNCTION_BLOCK,
                  {"LBL\t8"},
                  1,
                  0,
                  false,
                  u"FB0    行1     错误:  标签范围错误,主程序为0~255;功能块和中断程序为0~7",
                  0},
        CheckCase{"RetInMain",
                  PK_MAIN,
                  {"RET"},
                  1,
                  0,
                  false,
                  u"MPG0   行1     错误:  主程序中不能使用此指令",
                  0},
        CheckCase{"EndInMain",
                  PK_MAIN,
                  {"END"},
                  1,
                  0,
                  false,
                  u"MPG0   行1     错误:  用户不能添加该指令,软件会自动产生",
                  0},
        CheckCase{"RetInInterrupt",
                  PK_INTERRUPT,
                  {"RET"},
                  1,
                  0,
                  false,
                  u"INT0   行1     错误:  用户不能添加该指令,软件会自动产生",
                  0},
        CheckCase{"EndInFunctionBlock",
                  PK_FUNCTION_BLOCK,
                  {"END"},
                  1,
                  0,
                  false,
                  u"FB0    行1     错误:  功能块、中断程序中不能使用此指令",
                  0},
        CheckCase{
            "LocalVariableInOtherCase", PK_MAIN, {"LD\tsTaRt", kOut}, 0, 0, false, nullptr, 0},
        CheckCase{"SixteenBitOutputOnEightBitDeviceWarns",
                  PK_MAIN,
                  {kLd, "MOV\t1\tK1Y0"},
                  0,
                  1,
                  false,
                  u"MPG0   行2     警告:  “K1Y0” 可能发生数据丢失",
                  1},
        CheckCase{"SixteenBitOperandOnCounter200Fails",
                  PK_MAIN,
                  {kLd, "MOV\t1\tC200"},
                  1,
                  0,
                  false,
                  u"MPG0   行2     错误:  “C200” 装置与数据类型不匹配",
                  1},
        CheckCase{"SecondRecordChosenOnTypeMismatch",
                  PK_MAIN,
                  {kLd, "OUT\tM0.0"},
                  0,
                  0,
                  false,
                  nullptr,
                  0},
        CheckCase{"OperandCountReportedAtOnce",
                  PK_MAIN,
                  {kLd, "OUT"},
                  1,
                  0,
                  false,
                  u"MPG0   行2     错误:  缺少操作数",
                  1},
        CheckCase{"SurplusOperand",
                  PK_MAIN,
                  {kLd, "OUT\tY0.0\tY0.1"},
                  1,
                  0,
                  false,
                  u"MPG0   行2     错误:  操作数多余",
                  1},
        CheckCase{"UnknownInstruction",
                  PK_MAIN,
                  {"FOO\tX0.0"},
                  1,
                  0,
                  false,
                  u"MPG0   行1     错误:  “FOO” 当前机种不支持该指令",
                  0},
        CheckCase{"BadDevice",
                  PK_MAIN,
                  {"LD\tQ9", kOut},
                  1,
                  0,
                  false,
                  u"MPG0   行1     错误:  “Q9” 装置不正确或者未定义的局部变量",
                  0},
        CheckCase{"InvFirstIsMisplaced",
                  PK_MAIN,
                  {"INV"},
                  1,
                  0,
                  true,
                  u"MPG0   行1     错误:  INV指令的放置位置错误",
                  0},
        CheckCase{"EdgeContactInFunctionBlock",
                  PK_FUNCTION_BLOCK,
                  {"LDP\tX0.0", kOut},
                  1,
                  0,
                  false,
                  u"FB0    行1     错误:  功能块/中断程序禁止使用边沿触点开关",
                  0},
        CheckCase{"EdgeContactBanIgnoresLetterCase",
                  PK_INTERRUPT,
                  {"ldp\tX0.0", kOut},
                  1,
                  0,
                  false,
                  u"INT0   行1     错误:  功能块/中断程序禁止使用边沿触点开关",
                  0},
        CheckCase{"WordCounterForCnt",
                  PK_MAIN,
                  {kLd, "CNT\t10\tC200"},
                  1,
                  0,
                  false,
                  u"MPG0   行2     错误:  操作数必须为字计数器",
                  1},
        CheckCase{"DoubleWordCounterForDcnt",
                  PK_MAIN,
                  {kLd, "DCNT\t10\tC5"},
                  1,
                  0,
                  false,
                  u"MPG0   行2     错误:  操作数必须为双字计数器",
                  1},
        CheckCase{"ZrstKindsMustMatch",
                  PK_MAIN,
                  {kLd, "ZRST\tY0.0\tM0.7"},
                  1,
                  0,
                  false,
                  u"MPG0   行2     错误:  ZRST/ZRSTP指令操作装置的类型必须相同",
                  1},
        CheckCase{"RtmuParameterRange",
                  PK_MAIN,
                  {"RTMU\t10"},
                  1,
                  0,
                  false,
                  u"MPG0   行1     错误:  RTMU和RTMD指令参数必须为0~9的立即数.",
                  0}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The limit is 65535 lines, so only the last line, index 65535, is over it. That index is also the
// largest a quint16 can hold.
TEST_F(CompileTest, LineLimitIsReportedAndTheLineStillChecked) {
    auto program = NewProgram();
    QStringList lines = Repeat(QStringLiteral("NOP"), 65535);
    // The bad device sits on the surplus line to show that checking goes on there; the unfinished
    // LD then breaks the power flow at the end.
    lines.append(QStringLiteral("LD\tQ1"));
    SetLines(*program, lines);
    const ILCheckCounts counts = Check(*program);
    // The line limit, the bad device and the power flow broken at the end.
    EXPECT_EQ(counts.errors, 3);
    ASSERT_GE(out_.Count(), 2);
    EXPECT_EQ(out_.Line(0).text, QStringLiteral("MPG0   行65536 错误:  程序达到最大行数"));
    EXPECT_EQ(out_.Line(1).text,
              QStringLiteral("MPG0   行65536 错误:  “Q1” 装置不正确或者未定义的局部变量"));
    EXPECT_EQ(out_.Line(0).locator->index, 65535);
}

// The check writes its choice back into each line, and code generation reads it from there.
TEST_F(CompileTest, ChosenRecordAndResolvedOperandsStayInTheLine) {
    auto program = NewProgram();
    AddVar(*program, VC_INTERNAL, DT_BOOL, QStringLiteral("Start"));
    SetLines(*program, {QStringLiteral("LD\tstart"), QStringLiteral("OUT\tM3.2")});
    Check(*program);
    const ILLine& load = program->GetIL().GetLine(0);
    EXPECT_EQ(load.code, 0x0F00);
    ASSERT_EQ(load.operands.size(), 1);
    EXPECT_TRUE(load.operands[0].flags & ILOperand::kTempLocal);
    EXPECT_TRUE(load.operands[0].flags & ILOperand::kAccepted);
    EXPECT_EQ(load.operands[0].address.GetKind(), CMem::kLocalTempKind);
    const ILLine& out = program->GetIL().GetLine(1);
    EXPECT_EQ(out.code, 0xD700);
    // OUT has several records, and those tried before the matching one leave no error mark.
    EXPECT_FALSE(out.flags & ILLine::kError);
}

TEST_F(CompileTest, ErrorAndWarningFlagsMarkTheLines) {
    auto program = NewProgram();
    SetLines(*program,
             {QStringLiteral("LD\tQ1"), QStringLiteral("MOV\t1\tK1Y0"), QStringLiteral("")});
    Check(*program);
    EXPECT_TRUE(program->GetIL().GetLine(0).flags & ILLine::kError);
    EXPECT_TRUE(program->GetIL().GetLine(1).flags & ILLine::kWarning);
    EXPECT_TRUE(program->GetIL().GetLine(2).flags & ILLine::kNoInstruction);
}

TEST_F(CompileTest, PowerFlowIsReportedOncePerProgram) {
    auto program = NewProgram();
    // Each of these lines would break the power flow; the first is reported and the other two stay
    // silent.
    SetLines(*program, {QStringLiteral("NEXT"), QStringLiteral("NEXT"), QStringLiteral("ANB")});
    const ILCheckCounts counts = Check(*program);
    EXPECT_EQ(counts.errors, 1);
    EXPECT_EQ(out_.Count(), 1);
}

TEST_F(CompileTest, EdgeInstructionsAreCounted) {
    auto program = NewProgram();
    // PLS, MOVP and CNT make up the 3 edges; LD and the plain MOV do not count.
    SetLines(*program, {QStringLiteral("LD\tX0.0"), QStringLiteral("PLS\tY0.0"),
                        QStringLiteral("MOVP\t1\tD0"), QStringLiteral("CNT\t5\tC0"),
                        QStringLiteral("MOV\t1\tD1")});
    const ILCheckCounts counts = Check(*program);
    EXPECT_EQ(counts.errors, 0);
    EXPECT_EQ(counts.edges, 3);
}

TEST_F(CompileTest, FunctionBlockCallsAreListedAndRecursionRefused) {
    auto block = NewProgram(PK_FUNCTION_BLOCK, 3);
    AddVar(*block, VC_INPUT, DT_BOOL, QStringLiteral("In"));
    // Registration makes FB3 known as an instruction, so it has to precede the check of the main
    // program that calls it.
    RegisterBlock(*block);
    auto main = NewProgram();
    SetLines(*main, {QStringLiteral("LD\tX0.0"), QStringLiteral("FB3\tX0.1")});
    EXPECT_EQ(Check(*main).errors, 0);
    EXPECT_EQ(main->calledBlocks, QList<quint32>{3});

    SetLines(*block, {QStringLiteral("LD\tX0.0"), QStringLiteral("FB3\tIn")});
    out_.Clear();
    EXPECT_EQ(Check(*block).errors, 1);
    EXPECT_EQ(out_.Line(0).text, QStringLiteral("FB3    行2     错误:  功能块不能递归调用"));
}

TEST_F(CompileTest, LabelsAreListedOnce) {
    auto program = NewProgram();
    SetLines(*program,
             {QStringLiteral("LBL\t4"), QStringLiteral("LBL\t9"), QStringLiteral("LBL\t4")});
    // The third line is an error and adds nothing to the list, which keeps the order of first
    // appearance.
    EXPECT_EQ(Check(*program).errors, 1);
    // The extra parentheses keep the comma from splitting the macro's arguments.
    EXPECT_EQ(program->labels, (QList<quint32>{4, 9}));
}

TEST_F(CompileTest, DevicesAreEnteredOncePerOperand) {
    auto program = NewProgram();
    // OUT tries three records on M0.0; the device counts once.
    SetLines(*program, {QStringLiteral("LD\tX0.0"), QStringLiteral("OUT\tM0.0"),
                        QStringLiteral("LD\tX0.0"), QStringLiteral("OUT\tY0.0")});
    Check(*program);
    // Three devices are in use: X0.0 twice, M0.0 and Y0.0 once each, so the counts sum to 4.
    // Counting each tried record for M0.0 would make it 6.
    ASSERT_EQ(memUse_.GetCount(), 3);
    int total = 0;
    for (int i = 0; i < memUse_.GetCount(); ++i)
        total += int(memUse_.GetAt(i).count);
    EXPECT_EQ(total, 4);
}

// --- records and operands that no code form can carry ------------------------------

TEST_F(CompileTest, CompactAddressBeyondTwelveBitsIsAnError) {
    // A model whose inputs reach past the compact band.
    CMemLib wide;
    // X runs to 63 here, so X40.0 is a known device and gets past the lookup; the error comes
    // later, from an address too large for the code form.
    LoadDeviceTable(wide,
                    "[Memory]\nMemTypeNum=2\n1=1,X,0,1,1,(1,0,63,0,1,13),\n"
                    "2=2,Y,0,1,1,(1,0,31,0,1,0),\n");
    ModelLibraries libs{wide, insLib_, keywords_};
    auto program = NewProgram();
    SetLines(*program, {QStringLiteral("LD\tX40.0"), QStringLiteral("OUT\tY0.0")});
    ILCheckCounts counts;
    ILChecker checker(libs, nullptr, out_);
    EXPECT_FALSE(checker.Check(*program, counts, true));
    EXPECT_EQ(counts.errors, 1);
    EXPECT_EQ(out_.Line(0).text,
              QStringLiteral("MPG0   行1     错误:  “X40.0” 操作数不支持此装置."));
}

TEST_F(CompileTest, UnencodableOperandTypesAreErrors) {
    InsGroup group;
    group.name = QStringLiteral("test");
    InsRecord boolConstant;
    boolConstant.mnemonic = QStringLiteral("TSTB");
    boolConstant.code = 0x01F0;
    OperandSpec boolIn;
    // Constants are explicitly allowed, so ON is not refused by this flag but because a BOOL
    // constant cannot be encoded.
    boolIn.flags = OperandSpec::ConstantAllowed | (DT_BOOL << OperandSpec::DataTypeShift);
    boolIn.deviceKinds = {1, 2, 3};
    boolConstant.operands = {boolIn};
    InsRecord byteOperand;
    byteOperand.mnemonic = QStringLiteral("TSTY");
    byteOperand.code = 0x01F1;
    OperandSpec byteIn;
    byteIn.flags = quint16(DT_BYTE << OperandSpec::DataTypeShift);
    byteIn.deviceKinds = {1, 2, 3};
    byteOperand.operands = {byteIn};
    InsRecord noForm;
    noForm.mnemonic = QStringLiteral("TSTX");
    // Has no operands, so the code itself is what cannot be encoded.
    noForm.code = 0x8100;
    group.records = {boolConstant, byteOperand, noForm};
    CInsLib lib;
    lib.AppendGroup(group);
    ModelLibraries libs{memLib_, lib, keywords_};

    for (const char* line : {"TSTB\tON", "TSTY\tK1X0", "TSTX"}) {
        auto program = NewProgram();
        SetLines(*program, {QString::fromLatin1(line)});
        ILCheckCounts counts;
        ILChecker checker(libs, nullptr, out_);
        EXPECT_FALSE(checker.Check(*program, counts, true)) << line;
    }
    EXPECT_TRUE(out_.Line(0).text.endsWith(QStringLiteral("“ON” 此操作数不支持立即数")));
}

TEST_F(CompileTest, IndexOnCompactFormIsRefused) {
    ILOperand operand;
    ASSERT_TRUE(operand.address.Parse(u"X0.0", nullptr, memLib_));
    // The index is added after parsing, so the combination reaches the encoder without passing the
    // text checks.
    operand.address.SetIndex(13, 1);
    InsRecord record;
    record.code = 0x2000;
    // Starts at -1 so that the 0 below proves the function reported the operand. The returned text
    // is empty when the record can be encoded.
    qsizetype at = -1;
    EXPECT_FALSE(ILCode::CheckEncodable(record, {operand}, at).isEmpty());
    EXPECT_EQ(at, 0);
}

}  // namespace

namespace {

TEST_F(CompileTest, ProtectedProgramsGetMaskedDiagnostics) {
    auto program = NewProgram();
    SetLines(*program, {QStringLiteral("LD\tQ9")});
    // With false the output line still shows through its image that there is an error, but neither
    // its content nor its place.
    Check(*program, false);
    ASSERT_GE(out_.Count(), 1);
    EXPECT_EQ(out_.Line(0).contentVisible, 0u);
    EXPECT_FALSE(out_.Line(0).locator.has_value());
    EXPECT_EQ(out_.Line(0).image, quint32(kImageError));
}

}  // namespace
