/*
 * Loads two sample project files through CData::LoadBytes and compares programs, variables, device
 * comments and monitor items with fixed expectations. The helpers turn a program into plain rows
 * or strings, so one comparison covers content, count and order. Each test loops over both samples
 * with a fresh CData, and SCOPED_TRACE adds the file name to a failure. The expected values are
 * the same for both samples, so a change to the content of one must be made in the other and here
 * too.
 */
#include <tuple>

#include "ProjectFileFixture.h"
#include "devtables/CMemCom.h"
#include "devtables/CMemMon.h"
#include "ladder/CLadder.h"
#include "ladder/LdNetwork.h"
#include "program/CProGro.h"
#include "program/CProgram.h"
#include "program/CVarList.h"

// The sample projects as they were written by the build, read back through
// the project reader: each holds what the sample builder put into it.
namespace {

using VarRow = std::tuple<QString, quint8, quint8, QString>;  // name, class, type, comment

// Copies the four compared fields into a tuple, which already has an equality operator; other
// fields of VarRecord do not take part in the check.
QList<VarRow> Rows(const CProgram& program) {
    QList<VarRow> rows;
    for (const VarRecord& var : program.GetVarList().GetCurrentVars())
        rows.append({var.name, var.varClass, var.type, var.comment});
    return rows;
}

// Keeps one string per instruction line, mnemonic and operands together, so spacing inside a line
// matters.
QStringList ILText(const CProgram& program) {
    QStringList lines;
    const CILData& il = program.GetIL();
    for (int i = 0; i < il.GetLineCount(); ++i)
        lines.append(il.GetLine(i).text);
    return lines;
}

// Each network's title and its operands from the left rail to the right one.
QStringList LadderText(const CProgram& program) {
    // Starts at the network's root node and follows the first outgoing element from node to node
    // until one has none. Three elements in series give "网络1:X0.0 M0.0 Y0.0". A parallel branch
    // would not appear in the text, because only front() is followed.
    QStringList networks;
    for (const auto& network : program.GetLadder().Networks()) {
        QStringList operands;
        for (const LdNode* node = network->root.get(); node && !node->outgoing.empty();) {
            const LdElement& element = *node->outgoing.front();
            for (const LdOperand& operand : element.operands)
                operands.append(operand.text);
            // The element's end node is where the next element starts, which moves the walk one
            // step to the right.
            node = element.endNode;
        }
        networks.append(network->title + QLatin1Char(':') + operands.join(QLatin1Char(' ')));
    }
    return networks;
}

class SampleProjectContent : public ProjectFileTest {
protected:
    // ASSERT macros need a function returning void, so the project is filled through a reference.
    // A failure is recorded but leaves only Load, not the calling test.
    void Load(CData& data, const QString& name) {
        // An empty result is reported with the file name before the reader sees it, which tells a
        // file that could not be read from one that fails to load.
        const QByteArray bytes = SampleFile(name);
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        QString error;
        ASSERT_TRUE(data.LoadBytes(bytes, Context(), &error)) << error.toStdString();
    }

    const QString samples[2] = {QStringLiteral("KR1示例.qproj"), QStringLiteral("KR2示例.qproj")};
};

}  // namespace

TEST_F(SampleProjectContent, EveryMainProgramListsTheVariablesTheBuilderNamed) {
    const QList<VarRow> expected = {
        {QStringLiteral("running"), VC_INTERNAL, DT_BOOL, QStringLiteral("运行中")},
        {QStringLiteral("count"), VC_INTERNAL, DT_INT16, QStringLiteral("计数")},
        {QStringLiteral("limit"), VC_INTERNAL, DT_INT16, QStringLiteral("计数上限")},
    };
    for (const QString& name : samples) {
        SCOPED_TRACE(name.toStdString());
        CData data;
        Load(data, name);
        for (int number : {0, 1}) {
            SCOPED_TRACE(number);
            const CProgram* main = data.ProGro().GetProgram(number, PK_MAIN);
            ASSERT_NE(main, nullptr);
            EXPECT_EQ(Rows(*main), expected);
            // FindName returns a negative value when the name is absent. "L1" would be a row that
            // was added but never renamed.
            EXPECT_LT(main->GetVarList().FindName(QStringLiteral("L1")), 0)
                << "a new row left with its default name";
        }
    }
}

TEST_F(SampleProjectContent, TheFunctionBlockListsItsPinsAndItsCounter) {
    // The block's interface comes first, one input and one output, followed by its internal
    // counter. The order is part of the comparison.
    const QList<VarRow> expected = {
        {QStringLiteral("start"), VC_INPUT, DT_BOOL, QStringLiteral("启动")},
        {QStringLiteral("running"), VC_OUTPUT, DT_BOOL, QStringLiteral("运行中")},
        {QStringLiteral("count"), VC_INTERNAL, DT_INT16, QStringLiteral("计数")},
    };
    for (const QString& name : samples) {
        SCOPED_TRACE(name.toStdString());
        CData data;
        Load(data, name);
        const CProgram* block = data.ProGro().GetProgram(0, PK_FUNCTION_BLOCK);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(Rows(*block), expected);
        EXPECT_EQ(block->name, QStringLiteral("FB_计数"));
        EXPECT_EQ(block->comment, QStringLiteral("FB_计数"));
        // Two rungs of LD, AND and OUT make six lines. The addresses step from bit 7 of byte 0 to
        // bit 0 of byte 1, so X0.7 is followed by X1.0.
        EXPECT_EQ(ILText(*block), (QStringList{"LD X0.7", "AND M0.7", "OUT Y0.7", "LD X1.0",
                                               "AND M1.0", "OUT Y1.0"}));
    }
}

TEST_F(SampleProjectContent, ProgramsAndTablesHoldWhatTheBuilderWrote) {
    for (const QString& name : samples) {
        SCOPED_TRACE(name.toStdString());
        CData data;
        Load(data, name);
        const CProGro& programs = data.ProGro();

        const CProgram* main0 = programs.GetProgram(0, PK_MAIN);
        ASSERT_NE(main0, nullptr);
        EXPECT_EQ(main0->language, PL_LADDER);
        EXPECT_EQ(main0->GetLadder().GetProgramComment(), QStringLiteral("主程序: 启动与停止"));
        // The programs use consecutive bits: this ladder has 0.0 to 0.2, main program 1 has 0.3 to
        // 0.6, and the function block goes on at 0.7.
        EXPECT_EQ(LadderText(*main0), (QStringList{"网络1:X0.0 M0.0 Y0.0", "网络2:X0.1 M0.1 Y0.1",
                                                   "网络3:X0.2 M0.2 Y0.2"}));

        const CProgram* main1 = programs.GetProgram(1, PK_MAIN);
        ASSERT_NE(main1, nullptr);
        EXPECT_EQ(main1->language, PL_IL);
        EXPECT_EQ(main1->name, QStringLiteral("指令表程序"));
        EXPECT_EQ(main1->comment, QStringLiteral("指令表程序"));
        // Four rungs of three instructions give twelve lines, one rung for each of the bits 0.3 to
        // 0.6.
        EXPECT_EQ(ILText(*main1), (QStringList{"LD X0.3", "AND M0.3", "OUT Y0.3", "LD X0.4",
                                               "AND M0.4", "OUT Y0.4", "LD X0.5", "AND M0.5",
                                               "OUT Y0.5", "LD X0.6", "AND M0.6", "OUT Y0.6"}));

        const CProgram* interrupt = programs.GetProgram(0, PK_INTERRUPT);
        ASSERT_NE(interrupt, nullptr);
        EXPECT_EQ(interrupt->language, PL_LADDER);
        EXPECT_EQ(interrupt->comment, QStringLiteral("外部输入中断"));
        // The interrupt program uses bits 0.5 and 0.6 again, which also occur in main program 1.
        EXPECT_EQ(LadderText(*interrupt),
                  (QStringList{"网络1:X0.5 M0.5 Y0.5", "网络2:X0.6 M0.6 Y0.6"}));
        // Unlike the main programs and the function block, the interrupt program declares no
        // variables.
        EXPECT_TRUE(interrupt->GetVarList().GetCurrentVars().isEmpty());

        const struct {
            const char* device;
            const char* comment;
        } comments[] = {{"X0.0", "启动按钮"},
                        {"X0.1", "停止按钮"},
                        {"Y0.0", "电机"},
                        {"M10.0", "运行标志"},
                        {"D100", "速度设定"}};
        for (const auto& c : comments) {
            CMem device;
            // Comments are looked up by device, not by text, so the address is parsed first.
            // Parsing needs the fixture's memLib, and a failure stops the test before an unset
            // device is looked up.
            ASSERT_TRUE(device.Parse(QString::fromUtf8(c.device), nullptr, *memLib)) << c.device;
            EXPECT_EQ(data.memCom.GetComment(device), QString::fromUtf8(c.comment)) << c.device;
        }
        QStringList monitored;
        for (const MonitorItem& item : data.memMon.items)
            monitored.append(item.device.Format(*memLib));
        // The list keeps the order of the monitor table. D101 is monitored although the comment
        // table above does not check it.
        EXPECT_EQ(monitored, (QStringList{"X0.0", "Y0.0", "M10.0", "D100", "D101"}));
    }
}
