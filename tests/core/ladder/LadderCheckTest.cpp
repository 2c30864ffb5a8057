/*
 * Compiles small ladder programs and compares the error counts, the output lines with their
 * locators, the operands written back and the code bytes. Rung or a hand-built Graph makes a
 * network, Add lays it out, and CompileLadder then fills out_, memUse_ and program_. Row and
 * column come from the layout, so expected texts that use them are built from the elements after
 * they were added. Two tests also compile the same logic as an instruction list and expect equal
 * results.
 */
#include "LadderCompileFixture.h"
#include "common/ConstantText.h"
#include "program/ILCodeGen.h"
#include "program/ProgramCode.h"

namespace {

using G = LadderCompileTest::Graph;

QString T(const char* text) {
    return QString::fromUtf8(text);
}

class LadderCheckTest : public LadderCompileTest {
protected:
    // "行r   列c " as a diagnostic shows the element's place.
    static QString At(const LdElement& element) {
        // The shown numbers start at 1, and two grid columns make one shown column: row 0, column
        // 2 gives "行1   列2 ". The padding keeps the messages aligned, so it is part of the
        // expected text.
        return QStringLiteral("行%1 列%2")
            .arg(QString::number(element.row + 1).leftJustified(3),
                 QString::number(element.column / 2 + 1).leftJustified(2));
    }

    // The network index starts at 0, while messages count from 1. The network must have a root
    // with at least one element, since front() on an empty list is undefined.
    LdElement& First(std::size_t network) {
        return *Ladder().Networks().at(network)->root->outgoing.front();
    }

    // The column comes before the row, as in position1 and position2. Both are raw grid values,
    // not the halved and shifted numbers of the message text.
    MsgLocator Locator(quint16 network, quint16 column, quint16 row) const {
        MsgLocator locator;
        locator.kind = MsgLocator::kCompileMessage;
        locator.program = program_->GetProgramId();
        locator.index = network;
        locator.position1 = column;
        locator.position2 = row;
        return locator;
    }
};

TEST_F(LadderCheckTest, NopAlonePassesAndIsCoded) {
    Rung({"NOP"});
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 0);
    EXPECT_TRUE(lastResult_);
    EXPECT_TRUE(out_.Count() == 0) << OutputTexts().join(u'\n').toStdString();
    ASSERT_GE(program_->code.size(), 4);
    EXPECT_TRUE(program_->code.endsWith(QByteArray("\xFF\xFF", 2)));
    // Freed after the generator.
    EXPECT_TRUE(Ladder().CompiledData().empty());
}

TEST_F(LadderCheckTest, NopBesideAnotherRungMustStandAlone) {
    Graph graph = NewGraph();
    graph.Put(graph.root, nullptr, T("NOP"));
    LdNode* a = G::Node();
    graph.Put(graph.root, a, T("LD X0.0"));
    graph.Put(a, nullptr, T("OUT Y0.0"));
    Add(std::move(graph));
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 1);
    // The NOP was put first, so it is the first element out of the root and the one the message
    // must point at.
    const LdElement& nop = First(0);
    EXPECT_EQ(
        OutputTexts(),
        QStringList{
            QStringLiteral("MPG0   网络1    %1 错误:  此指令必须单独一个网络段 .").arg(At(nop))});
}

TEST_F(LadderCheckTest, PendingResultBreaksOnlyItsOwnNetwork) {
    Graph open = NewGraph();
    open.Put(open.root, G::Node(), T("LD X0.0"));  // ends at a node that leads nowhere
    Add(std::move(open));
    // This network is sound and adds no message, yet the failure of the first one leaves the whole
    // program without code.
    Rung({"LD X0.1", "OUT Y0.0"});
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 1);
    EXPECT_FALSE(lastResult_);
    EXPECT_TRUE(program_->powerFlowError);
    EXPECT_TRUE(program_->code.isEmpty());
    ASSERT_EQ(out_.Count(), 1);
    EXPECT_EQ(out_.Line(0).text, T("MPG0   网络1    行1   列1  错误:  能流错误."));
    EXPECT_EQ(out_.Line(0).image, quint32(kImageError));
    EXPECT_EQ(*out_.Line(0).locator, Locator(0, 0, 0));
    EXPECT_TRUE(Ladder().CompiledData().empty());
}

TEST_F(LadderCheckTest, ForWithoutNextIsReportedAfterTheLastNetwork) {
    Rung({"FOR 5"});
    Rung({"LD X0.0", "OUT Y0.0"});
    // The disabled last network still counts as a position: the missing NEXT is reported at
    // network 3, index 2 in the locator, with row and column 0.
    Rung({"LD X0.1", "OUT Y0.1"}).flags |= LdNetwork::Disabled;
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 1);
    EXPECT_EQ(OutputTexts(), QStringList{T("MPG0   网络3    错误:  缺少与FOR配对的NEXT指令.")});
    EXPECT_EQ(*out_.Line(0).locator, Locator(2, 0, 0));
}

// Eight open FOR levels pass and the ninth, in network 9, is refused. The nine NEXT still find
// their partners, so the depth error is the sole message and the power flow flag stays clear.
TEST_F(LadderCheckTest, NineNestedForLevelsKeepThePowerFlow) {
    for (int i = 0; i < 9; ++i)
        Rung({"FOR 2"});
    for (int i = 0; i < 9; ++i)
        Rung({"NEXT"});
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 1);
    EXPECT_FALSE(program_->powerFlowError);
    EXPECT_EQ(
        OutputTexts(),
        QStringList{
            QStringLiteral("MPG0   网络9    %1 错误:  FOR循环嵌套超过限制").arg(At(First(8)))});
}

// The INV stands first at the rail. The specific message and the general power flow message share
// one place, and the pair raises the error count by one.
TEST_F(LadderCheckTest, MisplacedInvGivesTwoLinesAndOneError) {
    Rung({"INV", "OUT Y0.0"});
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 1);
    EXPECT_TRUE(program_->powerFlowError);
    EXPECT_EQ(OutputTexts(),
              (QStringList{T("MPG0   网络1    行1   列1  错误:  INV指令的放置位置错误"),
                           T("MPG0   网络1    行1   列1  错误:  能流错误.")}));
}

// An INV below a contact, neither first out of its start nor first into its
// end, is refused while the network is collected.
TEST_F(LadderCheckTest, InvInParallelIsMisplaced) {
    Graph graph = NewGraph();
    LdNode* a = G::Node();
    graph.Put(graph.root, a, T("LD X0.0"));
    graph.Put(graph.root, a, T("INV"));
    graph.Put(a, nullptr, T("OUT Y0.0"));
    LdNetwork& network = Add(std::move(graph));
    // Both elements leave the root, and the INV was put second, hence index 1.
    const LdElement& inv = *network.root->outgoing.at(1);
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 1);
    EXPECT_TRUE(program_->powerFlowError);
    // One line here, where an INV first at the rail gives two.
    ASSERT_EQ(out_.Count(), 1);
    EXPECT_EQ(out_.Line(0).text,
              QStringLiteral("MPG0   网络1    行%1   列1  错误:  INV指令的放置位置错误")
                  .arg(QString::number(inv.row + 1).leftJustified(3).trimmed()));
    EXPECT_EQ(*out_.Line(0).locator, Locator(0, quint16(inv.column), quint16(inv.row)));
}

TEST_F(LadderCheckTest, UnknownInstructionIsANetworkError) {
    // Parsing the text must still yield an element for the unknown name, because Put expects one.
    // The refusal comes from the compile, and its message names the network without row or column.
    Rung({"LD X0.0", "FOO X0.1"});
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 1);
    EXPECT_FALSE(program_->powerFlowError);
    EXPECT_EQ(OutputTexts(), QStringList{T("MPG0   网络1    错误:  “FOO” 当前机种不支持该指令")});
}

TEST_F(LadderCheckTest, OperandsAreNormalisedInTheEditor) {
    Rung({"LD x0.0", "MOV 16#ff D0"});
    const ILCheckCounts counts = CompileLadder();
    ASSERT_EQ(counts.errors, 0) << OutputTexts().join(u'\n').toStdString();
    // The compile writes the normal form back into the editor's element: the device in capitals
    // and the hexadecimal word padded to four digits.
    EXPECT_EQ(First(0).operands.at(0).text, T("X0.0"));
    // The box is reached from the contact through its end node. The reference is used again after
    // the second compile, so that compile must keep the element in place.
    const LdElement& mov = *First(0).endNode->outgoing.front();
    EXPECT_EQ(mov.operands.at(0).text, T("16#00FF"));
    EXPECT_EQ(mov.operands.at(1).text, T("D0"));
    EXPECT_TRUE(mov.operands.at(0).flags & LdOperand::Constant);
    EXPECT_TRUE(mov.operands.at(0).flags & LdOperand::Accepted);
    // A second compile changes nothing.
    const QByteArray code = program_->code;
    out_.Clear();
    static_cast<void>(CompileLadder());
    EXPECT_EQ(program_->code, code);
    EXPECT_EQ(mov.operands.at(0).text, T("16#00FF"));
}

TEST_F(LadderCheckTest, RealConstantKeepsItsValue) {
    Rung({"LD X0.0", "DMOVR 0.1 D0"});
    const ILCheckCounts counts = CompileLadder();
    ASSERT_EQ(counts.errors, 0) << OutputTexts().join(u'\n').toStdString();
    const LdElement& mov = *First(0).endNode->outgoing.front();
    quint32 written = 0;
    DisplayFormat format = DF_DECIMAL;
    QString error;
    // The text left in the editor is parsed again and must give the same bits as the stored value.
    // With too few digits, a later compile would produce another constant.
    ASSERT_TRUE(ParseConstant(mov.operands.at(0).text, DT_REAL32, written, format, error))
        << mov.operands.at(0).text.toStdString();
    EXPECT_EQ(written, mov.operands.at(0).value1);
    // This is 0.1 rounded to the nearest single-precision value.
    EXPECT_EQ(written, 0x3DCCCCCDu);
}

TEST_F(LadderCheckTest, LocalVariableMatchesInAnyCaseAndKeepsItsText) {
    AddVar(*program_, VC_INTERNAL, DT_BOOL, QStringLiteral("Start"));
    Rung({"LD sTaRt", "OUT Y0.0"});
    const ILCheckCounts counts = CompileLadder();
    ASSERT_EQ(counts.errors, 0) << OutputTexts().join(u'\n').toStdString();
    // The name is found as the variable "Start" despite its letters, but unlike a device name it
    // is not rewritten. The link to the variable shows in the flag and the device kind.
    const LdOperand& operand = First(0).operands.at(0);
    EXPECT_EQ(operand.text, T("sTaRt"));
    EXPECT_TRUE(operand.flags & LdOperand::TempLocal);
    EXPECT_EQ(operand.device.GetKind(), CMem::kLocalTempKind);
}

TEST_F(LadderCheckTest, OperandDiagnosticsAtTheBox) {
    Rung({"LD X0.0", "MOV 1 K1Y0"});
    Rung({"LD X0.0", "MOV 1 C200"});
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 1);
    EXPECT_EQ(counts.warnings, 1);
    const LdElement& warned = *First(0).endNode->outgoing.front();
    const LdElement& failed = *First(1).endNode->outgoing.front();
    // Both rungs have the same shape, one contact and one box, so the place taken from the first
    // serves for both messages.
    const QString at =
        QStringLiteral("行1   列%1").arg(QString::number(warned.column / 2 + 1).leftJustified(2));
    EXPECT_EQ(
        OutputTexts(),
        (QStringList{
            QStringLiteral("MPG0   网络1    %1 警告:  “K1Y0” 可能发生数据丢失").arg(at),
            QStringLiteral("MPG0   网络2    %1 错误:  “C200” 装置与数据类型不匹配").arg(at)}));
    EXPECT_EQ(out_.Line(0).image, quint32(kImageWarning));
    // The locator holds index 1 for the network shown as 2, and the raw grid column.
    EXPECT_EQ(*out_.Line(1).locator, Locator(1, quint16(failed.column), quint16(failed.row)));
    // Not written back when the record did not fit.
    EXPECT_FALSE(failed.operands.at(1).flags & LdOperand::Accepted);
}

TEST_F(LadderCheckTest, LabelRangeAndDuplicate) {
    // 256 is the first number past the main program's range of 0 to 255.
    Rung({"LBL 256"});
    Rung({"LBL 4"});
    Rung({"LBL 4"});
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 2);
    EXPECT_EQ(OutputTexts(),
              (QStringList{
                  QStringLiteral(
                      "MPG0   网络1    %1 错误:  标签范围错误,主程序为0~255;功能块和中断程序为0~7")
                      .arg(At(First(0))),
                  QStringLiteral("MPG0   网络3    %1 错误:  标签编号不能重复").arg(At(First(2)))}));
    // The label out of range is still recorded, while the second 4 is reported and not added
    // again.
    EXPECT_EQ(program_->labels, (QList<quint32>{256, 4}));
}

TEST_F(LadderCheckTest, DisabledNetworkIsNotExamined) {
    // A lone contact without any output; being disabled, it must add nothing to the counts.
    Rung({"LD X0.0"}).flags |= LdNetwork::Disabled;
    Rung({"LD X0.1", "OUT Y0.0"});
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 0);
    EXPECT_TRUE(lastResult_);
}

TEST_F(LadderCheckTest, ListingNumbersRestartPerNetwork) {
    Rung({"LD X0.0", "LD X0.1", "OUT Y0.0"});
    Rung({"LD X0.1", "OUT Y0.1"}).flags |= LdNetwork::Disabled;
    Rung({"LD X0.2", "OUT Y0.2"});
    ILCheckCounts counts;
    // Called directly because CompileLadder leaves no compiled data behind, and the listing below
    // is made from that data.
    ASSERT_TRUE(Ladder().CheckAndCompile(counts, *program_, true, libs_, &memUse_, out_));
    QByteArray code;
    QStringList listing;
    Ladder().GenerateCodeListing(code, &listing, insLib_);
    ASSERT_EQ(listing.size(), 11);
    // Three instructions and three blank lines for the first network, then two and three for the
    // last: 3 + 3 + 2 + 3 = 11. The disabled network leaves no lines, and the numbering starts
    // again at 0001.
    const QStringList numbers = {"0001", "0002", "0003", "", "", "", "0001", "0002", "", "", ""};
    for (int i = 0; i < listing.size(); ++i)
        EXPECT_EQ(listing[i].left(4), numbers[i]) << i;
    EXPECT_TRUE(listing[0].startsWith(u"0001:   "));

    // The same bytes as the instruction list of the enabled networks.
    auto il = NewProgram(PK_MAIN, 0);
    // The ladder's second contact, typed as LD, stands in series and so becomes AND here.
    SetLines(*il, {"LD\tX0.0", "AND\tX0.1", "OUT\tY0.0", "LD\tX0.2", "OUT\tY0.2"});
    ILCheckCounts ilCounts;
    ASSERT_TRUE(CompileIL(*il, libs_, &memUse_, out_, ilCounts, true, false).generated);
    EXPECT_EQ(code.toHex(' '), il->code.toHex(' '));
}

// Every device operand of every element counts once in the used-device list,
// as in the instruction list of the same program: coils and box operands
// too, whatever came before them.
TEST_F(LadderCheckTest, UsedDevicesCountEachOperandOnceAsTheInstructionListDoes) {
    Rung({"LD X0.0", "AND X0.1", "OUT Y0.0"});
    Rung({"LD X0.0", "MOV D1 D2"});
    Rung({"LD X0.1", "OUT Y0.1"});
    ASSERT_EQ(CompileLadder().errors, 0);
    const auto listed = [this] {
        QStringList rows;
        for (int i = 0; i < memUse_.GetCount(); ++i)
            rows.append(memUse_.GetAt(i).device.Format(memLib_) + u' ' +
                        QString::number(memUse_.GetAt(i).count));
        return rows;
    };
    const QStringList ladder = listed();
    // X0.0 is read in networks 1 and 2 and X0.1 in networks 1 and 3, so both count 2. The
    // remaining devices appear once.
    EXPECT_EQ(ladder, (QStringList{"X0.0 2", "X0.1 2", "Y0.0 1", "Y0.1 1", "D1 1", "D2 1"}));

    // Both compiles add to the same list, so without this the second would count on top of the
    // first.
    memUse_.Clear();
    auto il = NewProgram(PK_MAIN, 0);
    SetLines(*il, {"LD\tX0.0", "AND\tX0.1", "OUT\tY0.0", "LD\tX0.0", "MOV\tD1\tD2", "LD\tX0.1",
                   "OUT\tY0.1"});
    ILCheckCounts ilCounts;
    ASSERT_TRUE(CompileIL(*il, libs_, &memUse_, out_, ilCounts, true, false).generated);
    EXPECT_EQ(listed(), ladder);
}

TEST_F(LadderCheckTest, CalledBlocksAndRecursion) {
    auto block = NewProgram(PK_FUNCTION_BLOCK, 3);
    AddVar(*block, VC_INPUT, DT_BOOL, QStringLiteral("In"));
    RegisterBlock(*block);
    // The program under test takes the number of the registered block, so FB3 resolves and is a
    // call to itself. The fixture set the ladder language on the replaced program, so it must be
    // set again.
    program_ = NewProgram(PK_FUNCTION_BLOCK, 3);
    program_->language = PL_LADDER;
    AddVar(*program_, VC_INPUT, DT_BOOL, QStringLiteral("In"));
    Rung({"LD X0.0", "FB3 X0.1"});
    Rung({"LD X0.1", "FB3 X0.1"});
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 2);
    // Both calls are reported, but the called block is listed once.
    EXPECT_EQ(program_->calledBlocks, QList<quint32>{3});
    EXPECT_TRUE(OutputTexts().first().endsWith(T("错误:  功能块不能递归调用")));
}

}  // namespace

namespace {

TEST_F(LadderCheckTest, EdgeOutputsAndDeviceRules) {
    Rung({"LD X0.0", "PLS Y0.0"});
    Rung({"LD X0.1", "SET Y0.1"});
    // C200 is refused by CNT with a message of its own, different from the type mismatch that MOV
    // gives for the same device.
    Rung({"LD X0.2", "CNT 10 C200"});
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.edges, 2);
    EXPECT_EQ(counts.warnings, 0);
    EXPECT_EQ(counts.errors, 1);
    const LdElement& cnt = *First(2).endNode->outgoing.front();
    EXPECT_EQ(
        OutputTexts(),
        QStringList{QStringLiteral("MPG0   网络3    %1 错误:  操作数必须为字计数器").arg(At(cnt))});
}

}  // namespace
