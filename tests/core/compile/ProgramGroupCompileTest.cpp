/*
 * Compiles whole program groups and checks what one program's compile cannot show: limits that
 * span programs, the nesting of function-block calls, terminators, masked messages for locked
 * content, and the way back from uploaded code. Tests fill group_ through Add, then CompileAll
 * registers the function blocks as instructions and compiles the group, writing messages to out_
 * and totals to the counters. Errors and HasLine read out_ as it stands, so a test that compiles
 * twice and looks at the messages clears it in between. The last tests decode, convert and search
 * programs.
 */
#include <QStringList>

#include "CompileFixture.h"
#include "TestSupport.h"
#include "output/OutputTexts.h"
#include "program/CProGro.h"
#include "program/CompileTexts.h"

namespace {

const QString kLd = QStringLiteral("LD\tX0.0");

QStringList Repeat(const QString& line, int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(line);
    return lines;
}

// A program group compiled as compile-all does it.
class GroupCompileTest : public CompileTest {
protected:
    CProgram& Add(ProgramKind kind, int number, const QStringList& lines) {
        auto program = NewProgram(kind, number);
        SetLines(*program, lines);
        QString refusal;
        CProgram* inserted = group_.InsertProgram(std::move(program), &refusal);
        EXPECT_NE(inserted, nullptr) << refusal.toStdString();
        return *inserted;
    }

    // Function blocks without pins, called by their mnemonic alone.
    CProgram& AddBlock(int number, const QList<int>& callees) {
        QStringList lines{kLd};
        for (const int callee : callees)
            lines.append(QStringLiteral("FB%1").arg(callee));
        // A lone LD is a power-flow error, so a block without callees gets an OUT to complete its
        // network; in the others the calls do that.
        if (callees.isEmpty()) lines.append(QStringLiteral("OUT\tM0.0"));
        return Add(PK_FUNCTION_BLOCK, number, lines);
    }

    void CompileAll(quint32 commentBytes = 0) {
        // Has to come before the compile: the bodies call blocks by mnemonics such as FB1, which
        // the checker can only know once they are in insLib_.
        group_.RegisterFBInstructions(insLib_);
        const ProgramCompileContext context{libs_, &memUse_, out_, -1};
        group_.CompileAll(errors_, warnings_, codeBytes_, context, projectLocked_,
                          [commentBytes] { return commentBytes; });
    }

    // The texts of the error lines.
    QStringList Errors() const {
        QStringList texts;
        for (int i = 0; i < out_.Count(); ++i) {
            if (out_.Line(i).image == kImageError) texts.append(out_.Line(i).text);
        }
        return texts;
    }

    bool HasLine(QStringView text) const {
        for (int i = 0; i < out_.Count(); ++i) {
            if (out_.Line(i).text == text) return true;
        }
        return false;
    }

    CProGro group_;
    bool projectLocked_ = false;
    int errors_ = 0;
    int warnings_ = 0;
    quint32 codeBytes_ = 0;
};

TEST_F(GroupCompileTest, OnlyTheHighestMainProgramEndsWithTheMainTerminator) {
    const QStringList body{kLd, QStringLiteral("OUT\tY0.0")};
    CProgram& m0 = Add(PK_MAIN, 0, body);
    CProgram& m3 = Add(PK_MAIN, 3, body);
    CProgram& m7 = Add(PK_MAIN, 7, body);
    CProgram& fb = Add(PK_FUNCTION_BLOCK, 0, body);
    CProgram& in = Add(PK_INTERRUPT, 2, body);
    CompileAll();
    ASSERT_EQ(errors_, 0) << Errors().join('\n').toStdString();

    // MPG0 serves as the yardstick: it is a main program but not the highest, so its code has no
    // terminator. The highest number present decides, here 7, not the count of main programs.
    const QByteArray plain = m0.code;
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_FALSE(plain.endsWith(QByteArray::fromHex("ffff")));
    EXPECT_EQ(m3.code, plain) << "a main program below the last carries no terminator";
    EXPECT_EQ(m7.code, plain + QByteArray::fromHex("ffff"));
    EXPECT_EQ(fb.code, plain + QByteArray::fromHex("ff06"));
    EXPECT_EQ(in.code, plain + QByteArray::fromHex("ff06"));
    // Three of the five programs carry a two-byte terminator. With 27 00 A6 00 as the plain code
    // this makes 5 * 4 + 6 = 26 bytes.
    EXPECT_EQ(codeBytes_, quint32(5 * plain.size() + 6));
    EXPECT_TRUE(HasLine(u"正在编译“MPG7: ”..."));
    EXPECT_TRUE(HasLine(u"正在编译“INT2: ”..."));
}

TEST_F(GroupCompileTest, ProgramsAfterAnErrorAreCheckedButGenerateNoCode) {
    Add(PK_MAIN, 0, {kLd});  // power-flow error
    // Its OUT without an operand is the second error, which is found only if checking goes on
    // after the first program has failed.
    CProgram& second = Add(PK_MAIN, 1, {kLd, QStringLiteral("OUT\tY0.0"), QStringLiteral("OUT")});
    CProgram& third = Add(PK_MAIN, 2, {kLd, QStringLiteral("OUT\tY0.0")});
    // Bytes as an earlier compile would leave them, which must not pass for current code.
    second.code = QByteArray::fromHex("0102");
    third.code = QByteArray::fromHex("0102");
    CompileAll();
    EXPECT_EQ(errors_, 2) << "the second program is still checked";
    EXPECT_TRUE(third.code.isEmpty()) << "a correct program after an error generates nothing";
    EXPECT_TRUE(second.code.isEmpty()) << "no stale code survives a skipped generation";
    EXPECT_EQ(codeBytes_, 0u);
}

TEST_F(GroupCompileTest, EdgeLimitsPerProgramAndAcrossMainPrograms) {
    // Nine pulses exceed the interrupt limit of 8, while the same nine in a main program are
    // allowed, so INT1 alone is reported.
    Add(PK_MAIN, 0, QStringList{kLd} + Repeat(QStringLiteral("PLS\tM0.0"), 9));
    CProgram& in = Add(PK_INTERRUPT, 1, QStringList{kLd} + Repeat(QStringLiteral("PLS\tM0.0"), 9));
    CompileAll();
    EXPECT_EQ(
        Errors(),
        QStringList{QStringLiteral("INT1   错误:  每个中断程序中最多可使用8个边沿触发指令.")});
    ASSERT_TRUE(out_.Line(out_.Count() - 1).locator.has_value());
    MsgLocator expected;
    expected.program = in.GetProgramId();
    expected.part = 0;
    EXPECT_EQ(*out_.Line(out_.Count() - 1).locator, expected);
}

TEST_F(GroupCompileTest, MainProgramsShareTheEdgeLimitAndBlocksHaveTheirOwn) {
    // 700 + 600 = 1300 exceeds 1280, though neither main program does so alone. The block's 700
    // stay out of that sum and are measured against its own limit of 64.
    Add(PK_MAIN, 0, QStringList{kLd} + Repeat(QStringLiteral("PLS\tM0.0"), 700));
    Add(PK_MAIN, 1, QStringList{kLd} + Repeat(QStringLiteral("PLS\tM0.0"), 600));
    Add(PK_FUNCTION_BLOCK, 0, QStringList{kLd} + Repeat(QStringLiteral("PLS\tM0.0"), 700));
    CompileAll();
    EXPECT_EQ(
        Errors(),
        (QStringList{QStringLiteral("所有主程序总共可以使用1280个边沿触发指令"),
                     QStringLiteral("FB0    错误:  每个功能块中最多可使用64个边沿触发指令")}));
}

TEST_F(GroupCompileTest, LocalVariablesCountTheSharedMainTableOnce) {
    // The three main programs declare the same ten names, which count as 10 and not 30; otherwise
    // the sum would be 520 and the first compile would fail.
    for (int number = 0; number < 3; ++number) {
        CProgram& main = Add(PK_MAIN, number, {});
        for (int i = 0; i < 10; ++i)
            AddVar(main, VC_INTERNAL, DT_BOOL, QStringLiteral("M%1").arg(i));
    }
    CProgram& fb0 = Add(PK_FUNCTION_BLOCK, 0, {});
    CProgram& fb1 = Add(PK_FUNCTION_BLOCK, 1, {});
    for (int i = 0; i < 245; ++i) {
        AddVar(fb0, VC_INTERNAL, DT_INT16, QStringLiteral("A%1").arg(i));
        AddVar(fb1, VC_INTERNAL, DT_INT16, QStringLiteral("B%1").arg(i));
    }
    CompileAll();
    EXPECT_EQ(errors_, 0) << "10 + 245 + 245 = 500 is allowed";

    AddVar(fb1, VC_INTERNAL, DT_INT32, QStringLiteral("Last"));
    out_.Clear();
    errors_ = 0;
    CompileAll();
    EXPECT_EQ(Errors(), QStringList{QStringLiteral("所有程序的局部变量不能超过500个.")});
}

TEST_F(GroupCompileTest, AProgramWithTooManyInternalVariablesFails) {
    // The table refuses a 256th variable; an uploaded or loaded one may hold it.
    CProgram& fb = Add(PK_FUNCTION_BLOCK, 4, {});
    // 256 internal variables and nine IO variables, each one above its limit. Both errors are
    // expected, so the first must not end the check.
    fb.GetVarList().BuildFbVarsForUpload(9, 0, 0, 0x15555, 256, 0, 0);
    CompileAll();
    EXPECT_EQ(
        Errors(),
        (QStringList{QStringLiteral("FB4    错误:  单个程序最大支持255个VAR_TEMP类型的局部变量."),
                     QStringLiteral("FB4    错误:  每个功能块最大支持8个IO型的局部变量.")}));
}

TEST_F(GroupCompileTest, ALabelNumberBelongsToOneMainProgram) {
    // Labels 5 and 6 both clash in MPG2, yet a single message is expected. FB0 may use 5 again,
    // because blocks are not compared with main programs.
    Add(PK_MAIN, 0, {QStringLiteral("LBL\t5")});
    Add(PK_MAIN, 1, {QStringLiteral("LBL\t6")});
    Add(PK_MAIN, 2, {QStringLiteral("LBL\t5"), QStringLiteral("LBL\t6")});
    Add(PK_FUNCTION_BLOCK, 0, {QStringLiteral("LBL\t5")});
    CompileAll();
    EXPECT_EQ(Errors(), QStringList{QStringLiteral("主程序LBL标签编号不能重复")})
        << "one error, and the check stops there";
}

TEST_F(GroupCompileTest, SevenNestedCallsPassAndEightFail) {
    for (int number = 0; number <= 7; ++number)
        AddBlock(number, number < 7 ? QList<int>{number + 1} : QList<int>{});
    CompileAll();
    EXPECT_EQ(errors_, 0) << Errors().join('\n').toStdString();

    // The chain below uses the same numbers again, so the first one has to go, together with its
    // messages.
    group_.DeleteAll();
    out_.Clear();
    // With FB8 added, FB0 has eight levels below it and is the one block over the limit.
    for (int number = 0; number <= 8; ++number)
        AddBlock(number, number < 8 ? QList<int>{number + 1} : QList<int>{});
    CompileAll();
    EXPECT_EQ(
        Errors(),
        QStringList{QStringLiteral("错误：\"\"FB0: \"\" 嵌套调用大于7次，亦可能存在相互调用")})
        << "FB1 has seven levels below it and passes";
}

TEST_F(GroupCompileTest, SelfAndMutualCallsFailTheNestingCheck) {
    AddBlock(3, {3});
    AddBlock(5, {6});
    AddBlock(6, {5});
    CompileAll();
    const QStringList errors = Errors();
    EXPECT_TRUE(errors.contains(QStringLiteral("FB3    行2     错误:  功能块不能递归调用")));
    EXPECT_TRUE(
        errors.contains(QStringLiteral("错误：\"\"FB3: \"\" 嵌套调用大于7次，亦可能存在相互调用")));
    EXPECT_TRUE(
        errors.contains(QStringLiteral("错误：\"\"FB5: \"\" 嵌套调用大于7次，亦可能存在相互调用")));
    EXPECT_TRUE(
        errors.contains(QStringLiteral("错误：\"\"FB6: \"\" 嵌套调用大于7次，亦可能存在相互调用")));
}

TEST_F(GroupCompileTest, NestingDepthCountsLevelsAndCallsOfMissingBlocks) {
    // The call lists as the checker leaves them.
    AddBlock(0, {}).calledBlocks = {1, 2};
    AddBlock(1, {});
    AddBlock(2, {}).calledBlocks = {40};  // no such block: one level, no further
    int depth = 0;
    // FB0 is level 1, FB1 and FB2 are level 2 and the missing FB40 is level 3. The deepest branch
    // decides, so the result is 3 and not the number of blocks.
    group_.CheckFBNesting({0}, depth);
    EXPECT_EQ(depth, 3);
    // depth is passed by reference, so it is set back to 0 to keep the result before from playing
    // into the next one.
    depth = 0;
    group_.CheckFBNesting({1}, depth);
    EXPECT_EQ(depth, 1);
    depth = 0;
    group_.CheckFBNesting({}, depth);
    EXPECT_EQ(depth, 0);
    // FB0 now calls FB1 and FB1 calls FB0. The walk has to end by itself, and it does so at 8, one
    // more than the seven levels allowed.
    group_.GetProgram(1, PK_FUNCTION_BLOCK)->calledBlocks = {0};
    depth = 0;
    group_.CheckFBNesting({0}, depth);
    EXPECT_EQ(depth, 8) << "a cycle is too deep";
}

TEST_F(GroupCompileTest, CodeAndCommentSizeLimits) {
    // 8000 two-operand moves: well over 40000 bytes.
    Add(PK_MAIN, 0, QStringList{kLd} + Repeat(QStringLiteral("MOV\t1000\tD100"), 8000));
    // At ten bytes per MOV the moves alone make 80000 bytes. The argument becomes the comment size
    // that the compile asks for through its callback. Both limits are reported, so exceeding the
    // first does not stop the second check.
    CompileAll(80000);
    EXPECT_EQ(Errors(),
              (QStringList{QStringLiteral("超出PLC程序容量限制"),
                           QStringLiteral("待下载注释信息和监控信息之和不能超过80000字节.")}));
    EXPECT_GE(codeBytes_, 40000u) << "the total is still handed back";
}

TEST_F(GroupCompileTest, ALockedGroupMasksAllButTheEdgeAndVariableTotals) {
    group_.groupProtection.digest = QStringLiteral("0123456789ab");
    group_.groupProtection.unlocked = false;
    // 1281 pulses are one over the edge limit, 2 * 251 = 502 variables are over 500, and label 5
    // is used twice. The label error is the one that comes out as the masked line.
    Add(PK_MAIN, 0,
        QStringList{QStringLiteral("LBL\t5"), kLd} + Repeat(QStringLiteral("PLS\tM0.0"), 1281));
    Add(PK_MAIN, 1, {QStringLiteral("LBL\t5")});
    CProgram& fb = Add(PK_FUNCTION_BLOCK, 0, {});
    CProgram& fb1 = Add(PK_FUNCTION_BLOCK, 1, {});
    for (int i = 0; i < 251; ++i) {
        AddVar(fb, VC_INTERNAL, DT_BOOL, QStringLiteral("A%1").arg(i));
        AddVar(fb1, VC_INTERNAL, DT_BOOL, QStringLiteral("B%1").arg(i));
    }
    CompileAll();
    const QString masked = OutputTexts::kMaskedLine.toString();
    EXPECT_EQ(Errors(), (QStringList{QStringLiteral("所有主程序总共可以使用1280个边沿触发指令"),
                                     QStringLiteral("所有程序的局部变量不能超过500个."), masked}));
    EXPECT_TRUE(HasLine(u"正在编译“MPG0: ”...")) << "the project itself is not locked";

    // Without clearing, the progress line of the first run would still be found by HasLine.
    out_.Clear();
    projectLocked_ = true;
    CompileAll();
    EXPECT_FALSE(HasLine(u"正在编译“MPG0: ”...")) << "a locked project leaves out the progress";
}

TEST_F(GroupCompileTest, ALockedProgramCompilesWithMaskedMessages) {
    CProgram& main = Add(PK_MAIN, 0, {kLd});
    main.protection.digest = QStringLiteral("0123456789ab");
    main.protection.unlocked = false;
    ProgramCompileCounts counts;
    main.CompileAndReport(counts, {libs_, &memUse_, out_, 0});
    ASSERT_EQ(out_.Count(), 1) << "no progress line for a locked program";
    EXPECT_EQ(out_.Line(0).text, OutputTexts::kMaskedLine.toString());
    EXPECT_EQ(out_.Line(0).image, quint32(kImageError));
    // The error is still counted, but its line gives away neither the text nor, through a locator,
    // the place.
    EXPECT_FALSE(out_.Line(0).locator.has_value());
    EXPECT_EQ(counts.errors, 1);
}

TEST_F(GroupCompileTest, ConversionsAreRefusedOnPowerFlowErrorsAndUnknownInstructions) {
    CProgram& broken = Add(PK_MAIN, 0, {kLd});
    const ProgramCompileContext context{libs_, &memUse_, out_, 0};
    QString error;
    EXPECT_FALSE(broken.ConvertILToLD(context, &error));
    EXPECT_EQ(error, QStringLiteral("能流错误或者含有未知的指令, 不能执行转换操作."));

    CProgram& unknown = Add(PK_MAIN, 1, {QStringLiteral("FROB\tX0.0")});
    EXPECT_FALSE(unknown.ConvertILToLD(context, &error));

    CProgram& fine = Add(PK_MAIN, 2, {kLd, QStringLiteral("OUT\tY0.0")});
    EXPECT_TRUE(fine.ConvertILToLD(context, &error));

    CProgram& ladder = Add(PK_MAIN, 3, {});
    ladder.language = PL_LADDER;
    ladder.powerFlowError = true;
    EXPECT_TRUE(ladder.ConvertLDToIL(context, &error))
        << "the flag is the compile's own, cleared when the compile starts";
}

TEST_F(GroupCompileTest, UploadedCodeComesBackAsTheSameInstructionList) {
    const QStringList body{kLd, QStringLiteral("AND\tM3.1"), QStringLiteral("OUT\tY0.0"),
                           QStringLiteral("MOV\t100\tD7")};
    CProgram& m0 = Add(PK_MAIN, 0, body);
    CProgram& m1 = Add(PK_MAIN, 1, body);
    CProgram& fb = Add(PK_FUNCTION_BLOCK, 0, body);
    CompileAll();
    ASSERT_EQ(errors_, 0);
    // Copies are needed because decoding strips the terminators from the programs' own code.
    const QByteArray code0 = m0.code;
    const QByteArray code1 = m1.code;
    const QByteArray codeFb = fb.code;
    // With the text gone, the lines found later can come from the bytes alone.
    for (CProgram* program : {&m0, &m1, &fb})
        program->GetIL().InitEmpty();

    EXPECT_TRUE(group_.DisassembleAllUploaded(libs_).isEmpty());
    EXPECT_EQ(m1.code, code1.chopped(2)) << "the terminators are removed";
    EXPECT_EQ(fb.code, codeFb.chopped(2));
    EXPECT_EQ(m0.GetIL().GetLineCount(), body.size());
    // The caret and the anchor stand at the end of the decoded text.
    const ILPosition end{qint32(body.size() - 1), qint32(body.back().size())};
    for (CProgram* program : {&m0, &m1, &fb}) {
        EXPECT_EQ(program->GetIL().GetCaret(), end);
        EXPECT_EQ(program->GetIL().GetAnchor(), end);
    }

    out_.Clear();
    CompileAll();
    EXPECT_EQ(errors_, 0);
    // Compiling the decoded text restores the exact bytes, including the terminators that decoding
    // removed.
    EXPECT_EQ(m0.code, code0);
    EXPECT_EQ(m1.code, code1);
    EXPECT_EQ(fb.code, codeFb);
}

TEST_F(GroupCompileTest, DamagedUploadedCodeIsReportedAndKept) {
    CProgram& main = Add(PK_MAIN, 0, {QStringLiteral("// kept")});
    // Nothing but the terminator of the last main program: it strips down to empty code, which
    // counts as valid and gives no message.
    main.code = QByteArray::fromHex("ffff");
    CProgram& block = Add(PK_FUNCTION_BLOCK, 0, {});
    block.code = QByteArray::fromHex("06");  // shorter than its terminator
    const QStringList messages = group_.DisassembleAllUploaded(libs_);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("“FB0: ”: "))) << messages[0].toStdString();
    EXPECT_EQ(block.code, QByteArray::fromHex("06"));
    EXPECT_TRUE(main.code.isEmpty());
}

TEST_F(GroupCompileTest, AnUploadedLadderProgramThatCannotConvertStaysInstructionList) {
    CProgram& main = Add(PK_MAIN, 0, {kLd});  // power-flow error
    main.language = PL_LADDER;
    main.code = QByteArray::fromHex("0102");
    CProgram& fine = Add(PK_MAIN, 1, {kLd, QStringLiteral("OUT\tY0.0")});
    fine.language = PL_LADDER;
    // MPG0 fails and falls back to an instruction list with its code and line kept; MPG1 after it
    // is still converted.
    const QStringList messages = group_.ConvertUploadedToLD({libs_, &memUse_, out_, -1});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("“MPG0: ”不能转换为梯形图, 保留为指令表程序: "
                                          "能流错误或者含有未知的指令, 不能执行转换操作."));
    EXPECT_EQ(main.language, PL_IL);
    EXPECT_EQ(main.code, QByteArray::fromHex("0102")) << "nothing is lost";
    EXPECT_EQ(main.GetIL().GetLineCount(), 1);
    EXPECT_EQ(fine.language, PL_LADDER);
}

TEST_F(GroupCompileTest, FindListsHitsInVariablesThenBodyLines) {
    CProgram& block = Add(PK_FUNCTION_BLOCK, 2, {kLd, QStringLiteral("OUT\tY0.0\t// X0.0 motor")});
    AddVar(block, VC_INTERNAL, DT_BOOL, QStringLiteral("X0_0"));
    // The pattern is lower case and the text upper case, so false in the second argument ignores
    // case. The dot is literal, as X0_0 is not hit, and the comment behind OUT is searched too.
    EXPECT_EQ(block.FindInProgram(QStringLiteral("x0.0"), false, true, out_), 2);
    ASSERT_EQ(out_.Count(), 2);
    EXPECT_EQ(out_.Line(0).text, QStringLiteral("FB2    程序代码 行1     字串:  LD\tX0.0"));
    EXPECT_EQ(out_.Line(1).text,
              QStringLiteral("FB2    程序代码 行2     字串:  OUT\tY0.0\t// X0.0 motor"));
    MsgLocator hit;
    hit.kind = MsgLocator::kFindHit;
    hit.program = block.GetProgramId();
    hit.part = 1;
    // Counted from zero, while the message text counts from one and says 行2. Part 1 is the body.
    hit.index = 1;
    EXPECT_EQ(out_.Line(1).image, quint32(kImageFindHit));
    EXPECT_EQ(*out_.Line(1).locator, hit);

    out_.Clear();
    // X0_ is only a part of the name X0_0 and still gives a hit.
    EXPECT_EQ(block.FindInProgram(QStringLiteral("X0_"), true, false, out_), 1);
    EXPECT_TRUE(out_.Line(0).text.startsWith(QStringLiteral("FB2    局部变量表 行1")));

    out_.Clear();
    block.protection.digest = QStringLiteral("0123456789ab");
    block.protection.unlocked = false;
    // A locked program still returns the number of hits, but the lines hide what was found.
    EXPECT_EQ(block.FindInProgram(QStringLiteral("X0.0"), false, false, out_), 2);
    EXPECT_EQ(out_.Line(0).text, OutputTexts::kMaskedLine.toString());
}

}  // namespace
