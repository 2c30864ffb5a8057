// Project files written field by field from the documented layout (not by
// the project's own writer): the oldest format with its old model record,
// and a variable table holding a variable the table has no place for.
#include "HandWrittenProjectFile.h"
#include "ProjectFileFixture.h"
#include "model/ModelLibraries.h"
#include "output/OutputList.h"
#include "program/CProGro.h"

namespace {

namespace Hand = HandWrittenProjectFile;

// Codes for the last two fields of a hand-written variable: where it is declared and its type. The
// loaded project confirms two of the meanings: the kInt16 variable comes back as DT_INT16, and the
// input and output variables are the ones CountIoVars counts.
constexpr quint32 kInput = 0, kOutput = 1, kInternal = 3;
constexpr quint32 kBool = 0, kInt8 = 1, kInt16 = 4, kInt32 = 7;

// The old record carries kind 0 and no folder, so the loader has to find the model in the
// catalogue by the rest. The loaded project is expected to show kind 2 and folder KR2 instead.
Hand::Model KR2() {
    return {0, QStringLiteral("KR2-24T"), QString(), 3, 0x0100, 1};
}

// A project of each program kind, with variables, hardware settings and a
// right module, a device comment and a monitor entry.
Hand::File OldProject() {
    // The version is not set here. A test that wants another format must set file.version and also
    // replace the model, because KR2() fills in only what the old record holds.
    Hand::File file;
    file.model = KR2();
    file.hardware.modules = {
        {0, QStringLiteral("KR2-E16X8YR"), QStringLiteral("KR2"), 0x211, 0x0100, 0}};
    file.commentDevice = {5, 100};  // D100
    file.comment = QStringLiteral("速度设定");
    // The monitor entry points at the same device as the comment, D100.
    file.monitorDevice = {5, 100};
    // Both main programs get this one list, since main programs are kept on a single shared
    // variable table. A test that changes the table of one must change the other in the same way.
    const QList<Hand::Variable> mainVariables{
        {QStringLiteral("running"), QStringLiteral("运行中"), kInternal, kBool},
        {QStringLiteral("count"), QStringLiteral("计数"), kInternal, kInt16}};
    // The first two arguments are kind and number, so 0, 0 is main program 0 and 1, 0 further down
    // is function block 0. CProGro::GetProgram takes them the other way round, number first.
    Hand::Program main0 = Hand::MakeProgram(
        0, 0, QStringLiteral("主程序"),
        {QStringLiteral("LD X0.0"), QStringLiteral("AND M1.0"), QStringLiteral("OUT Y0.0")},
        mainVariables);
    main0.comment = QStringLiteral("启动");
    // The interrupt program takes number 4, and its trailing 100, 1, 2 come back as timer period,
    // edge and priority.
    file.programs = {
        main0,
        Hand::MakeProgram(0, 1, QStringLiteral("第二主程序"),
                          {QStringLiteral("LD X0.1"), QStringLiteral("OUT Y0.1")}, mainVariables),
        Hand::MakeProgram(1, 0, QStringLiteral("FB_启停"),
                          {QStringLiteral("LD X0.2"), QStringLiteral("OUT Y0.2")},
                          {{QStringLiteral("start"), QStringLiteral("启动"), kInput, kBool},
                           {QStringLiteral("done"), QString(), kOutput, kBool},
                           {QStringLiteral("total"), QString(), kInternal, kInt32}}),
        Hand::MakeInterrupt(4, QStringLiteral("定时中断"),
                            {QStringLiteral("LD M2.0"), QStringLiteral("OUT Y0.3")}, 100, 1, 2),
    };
    return file;
}

// Collects the instruction text line by line, so a whole program can be compared with a string
// list in one check.
QStringList Lines(const CProgram& program) {
    QStringList lines;
    for (int i = 0; i < program.GetIL().GetLineCount(); ++i)
        lines.append(program.GetIL().GetLine(i).text);
    return lines;
}

QStringList VariableNames(const CProgram& program) {
    QStringList names;
    for (const VarRecord& var : program.GetVarList().GetCurrentVars())
        names.append(var.name);
    return names;
}

class HandWrittenFile : public ProjectFileTest {
protected:
    // Dereferences the fixture's library pointers, so it may be called only once the fixture has
    // set them up.
    ModelLibraries Libs() { return {*memLib, *insLib, *keywordLib}; }

    // What the hand-written project holds, as the loaded project shows it.
    void ExpectTheOldProject(const CData& data) {
        EXPECT_EQ(data.model.name, QStringLiteral("KR2-24T"));
        EXPECT_EQ(data.model.kind, 2) << "the catalogue's entry, not kind 0";
        EXPECT_EQ(data.model.folder, QStringLiteral("KR2"));
        EXPECT_EQ(data.projectInfo.name, QStringLiteral("旧项目"));
        EXPECT_EQ(data.projectInfo.creationText, QStringLiteral("2009-05-04 08:07:06"));

        const CProGro& programs = data.ProGro();
        // A failed ASSERT in this helper leaves only the helper. The calling test carries on, so
        // code after the call cannot rely on these checks having passed.
        ASSERT_EQ(programs.GetProgramCount(), 4);
        const CProgram* main0 = programs.GetProgram(0, PK_MAIN);
        const CProgram* main1 = programs.GetProgram(1, PK_MAIN);
        const CProgram* block = programs.GetProgram(0, PK_FUNCTION_BLOCK);
        const CProgram* timer = programs.GetProgram(4, PK_INTERRUPT);
        // Guards the dereferences below: a program stored under the wrong kind or number would
        // give a null pointer here.
        ASSERT_TRUE(main0 && main1 && block && timer);
        EXPECT_EQ(main0->name, QStringLiteral("主程序"));
        EXPECT_EQ(main0->comment, QStringLiteral("启动"));
        EXPECT_EQ(Lines(*main0), (QStringList{"LD X0.0", "AND M1.0", "OUT Y0.0"}));
        EXPECT_EQ(VariableNames(*main0), (QStringList{"running", "count"}));
        EXPECT_EQ(main0->GetVarList().GetCurrentVars()[0].comment, QStringLiteral("运行中"));
        EXPECT_EQ(main0->GetVarList().GetCurrentVars()[1].type, DT_INT16);
        EXPECT_EQ(Lines(*main1), (QStringList{"LD X0.1", "OUT Y0.1"}));
        EXPECT_EQ(VariableNames(*block), (QStringList{"start", "done", "total"}));
        // Counts start (input) and done (output) but not total, which is internal.
        EXPECT_EQ(block->GetVarList().CountIoVars(), 2);
        EXPECT_EQ(timer->name, QStringLiteral("定时中断"));
        EXPECT_EQ(timer->interruptEnabled, 1);
        EXPECT_EQ(timer->timerPeriod, 100);
        EXPECT_EQ(timer->edge, 1);
        EXPECT_EQ(timer->priority, 2);

        // OldProject sets only the right module among the hardware settings. The port, CPU, retain
        // and input values expected below come from elsewhere, so a change to the settings the
        // helper writes must be matched here.
        const CHWConfg& hw = data.hwConfig;
        EXPECT_EQ(hw.com1.id, 2);
        EXPECT_EQ(hw.com1.baudrate, 5);
        EXPECT_EQ(hw.com1.timeout, 30u);
        EXPECT_EQ(hw.rs232.baudrate, 7) << "the old record has no RS232 port: its defaults";
        EXPECT_EQ(hw.cpu.timeoutScanTime, 200);
        EXPECT_EQ(hw.retainEndD, 500);
        EXPECT_EQ(hw.io.diNum, 14);
        EXPECT_EQ(hw.io.filterTime[0], 8u);
        EXPECT_EQ(hw.limitLevel, 2);
        EXPECT_EQ(hw.plcPassword, QStringLiteral("1234"));
        // The size is asserted first because the next lines index the first module.
        ASSERT_EQ(hw.rightModules.size(), 1);
        EXPECT_EQ(hw.rightModules[0].device.name, QStringLiteral("KR2-E16X8YR"));
        EXPECT_EQ(hw.rightModules[0].io.diNum, 16);

        ASSERT_EQ(data.memCom.GetCount(*memLib), 1);
        EXPECT_EQ(data.memCom.GetDeviceTextAt(*memLib, 0), QStringLiteral("D100"));
        EXPECT_EQ(data.memCom.GetCommentTextAt(*memLib, 0), QStringLiteral("速度设定"));
        EXPECT_EQ(data.memMon.items.size(), 1);
    }
};

// Runs the old file through its whole life: load, compile, save, reopen and save again. The same
// expectations are applied after the first load and after the reopening, so anything lost by the
// save shows up in the second pass.
TEST_F(HandWrittenFile, AFormat32ProjectOpensCompilesAndIsSavedAsTheCurrentFormat) {
    const QByteArray file = Hand::Write(OldProject());
    CData data;
    QStringList messages;
    QString error;
    ASSERT_TRUE(data.LoadBytes(file, Context(&messages), &error)) << error.toStdString();
    // No message means that nothing in the file had to be dropped or replaced on loading.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ExpectTheOldProject(data);

    OutputList out;
    // Starting at -1 makes the check for 0 errors fail if CompileAll returns without setting the
    // count.
    int errors = -1;
    int warnings = -1;
    quint32 codeSize = 0;
    EXPECT_TRUE(data.CompileAll(errors, warnings, codeSize, Libs(), out));
    EXPECT_EQ(errors, 0) << out.Line(out.Count() - 1).text.toStdString();
    for (int i = 0; i < data.ProGro().GetProgramCount(); ++i)
        EXPECT_FALSE(data.ProGro().GetProgramAt(i)->code.isEmpty()) << i;

    // Saved again, the file has the current header and model record: the
    // catalogue's model with its series and folder.
    const QByteArray saved = data.SaveBytes(Context());
    // The format number follows the encoded tag as two bytes, low byte first: 26 00 is 0x0026,
    // which is 38, the newer version used in the last test of this file.
    const QByteArray tag = Archive::EncodeString(QStringLiteral("Trantel"));
    ASSERT_TRUE(saved.startsWith(tag));
    EXPECT_EQ(saved.mid(tag.size(), 2), TestSupport::Hex("26 00"));
    // Builds the expected record through the hand-written layout rather than the project's writer,
    // then looks for its bytes anywhere in the file, so the check does not depend on the record's
    // offset.
    const QByteArray modelRecord = TestSupport::StoreBytes([](Archive& ar) {
        Hand::WriteModelNew(ar, {2, QStringLiteral("KR2-24T"), QStringLiteral("KR2"), 3, 0x100, 1});
    });
    EXPECT_TRUE(saved.contains(modelRecord));

    CData reopened;
    ASSERT_TRUE(reopened.LoadBytes(saved, Context(), &error)) << error.toStdString();
    ExpectTheOldProject(reopened);
    // Equal bytes show that saving is stable: loading the project's own output and saving it again
    // neither adds nor loses anything.
    EXPECT_EQ(reopened.SaveBytes(Context()), saved);
}

TEST_F(HandWrittenFile, AFormat32ProjectOfAnUnknownModelIsRefused) {
    CData data;
    // The open project uses another model than the file being loaded, so a load that replaced part
    // of it before refusing would change the saved bytes.
    BuildSample(data, QStringLiteral("KR1-24T"));
    const QByteArray before = data.SaveBytes(Context());
    // The first case has a name and code missing from the catalogue. The second uses the same name
    // and codes as the right module in OldProject, which exist but belong to a module, so finding
    // an entry is not enough.
    const struct {
        Hand::Model model;
        QString message;
    } cases[] = {
        {{0, QStringLiteral("ZZ-99"), QString(), 0x4242, 0x0100, 1},
         QStringLiteral("打开文件失败.项目的PLC型号ZZ-99不在型号目录中")},
        // A module's codes name no controller.
        {{0, QStringLiteral("KR2-E16X8YR"), QString(), 0x211, 0x0100, 0},
         QStringLiteral("打开文件失败.项目的PLC型号KR2-E16X8YR不在型号目录中")},
    };
    // One CData serves both cases. That works because a refused load must leave it as it was,
    // which the comparison with the saved bytes checks each time.
    for (const auto& c : cases) {
        Hand::File file = OldProject();
        file.model = c.model;
        QString error;
        EXPECT_FALSE(data.LoadBytes(Hand::Write(file), Context(), &error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(data.SaveBytes(Context()), before) << "the open project is untouched";
    }
}

TEST_F(HandWrittenFile, AVariableTheTableCannotHoldIsDroppedAndNamed) {
    // Covers both the oldest format and the current one, since the variable must be dropped
    // whichever layout it was read from.
    for (const quint16 version : {quint16(32), quint16(38)}) {
        SCOPED_TRACE(version);
        Hand::File file = OldProject();
        file.version = version;
        // Version 38 stores the fuller model record, so kind and folder are given here. Version 32
        // keeps the record from KR2().
        if (version != 32)
            file.model = {2, QStringLiteral("KR2-24T"), QStringLiteral("KR2"), 3, 0x0100, 1};
        // The copy must be taken before the extra variable is inserted below, as it serves as the
        // project that never had it.
        Hand::File expected = file;
        for (Hand::Program& program : file.programs) {
            if (program.kind != 0) continue;
            // Inserted at index 1, between running and count, so the test also shows that the
            // variable after the dropped one is still read correctly and keeps its order. Both
            // main programs get it, which keeps their tables equal.
            program.variables.insert(
                1, {QStringLiteral("small"), QStringLiteral("字节"), kInternal, kInt8});
        }
        CData data;
        QStringList messages;
        QString error;
        ASSERT_TRUE(data.LoadBytes(Hand::Write(file), Context(&messages), &error))
            << error.toStdString();
        // One message for each main program, in program order, naming the program, the variable
        // and its type. The function block and the interrupt program were not changed and add
        // none.
        EXPECT_EQ(
            messages,
            (QStringList{
                QStringLiteral("MPG0: 主程序: 已删除变量表不支持的局部变量small(字节装置)"),
                QStringLiteral("MPG1: 第二主程序: 已删除变量表不支持的局部变量small(字节装置)")}));
        ExpectTheOldProject(data);

        // Without the variable the project is the one written without it.
        CData clean;
        ASSERT_TRUE(clean.LoadBytes(Hand::Write(expected), Context(), &error));
        EXPECT_EQ(data.SaveBytes(Context()), clean.SaveBytes(Context()));
    }
}

}  // namespace
