/*
 * Checks how CHWConfg fills itself from ini files, how its module lists turn into point numbers
 * and table rows, and what CopySettings carries over. Most load tests call LoadDefaults or one of
 * the partial loaders on a model's ini or on a small ini written for the test, then read the
 * public fields. Several tests plant values beforehand, because a loader that leaves a field alone
 * can only be told from one that clears it by what was there before. The numbering and row tests
 * need no ini and build their module lists by hand.
 */
#include <gtest/gtest.h>

#include "HwTestSupport.h"
#include "ProgramDirFixture.h"
#include "TestSupport.h"
#include "hardware/CHWConfg.h"

using HwTest::Module;

namespace {

// Builds the expected port record through Assign, so the expected values pass the same field cuts
// as loaded ones. The two-bit mode width is used for RS232 expectations too, which makes no
// difference while the mode is 0.
PortSettings Port(quint8 id, quint8 baudrate, quint8 protocol, quint8 mode, quint32 timeout) {
    PortSettings port;
    port.Assign(id, baudrate, protocol, mode, timeout, PortSettings::kComModeBits);
    return port;
}

}  // namespace

TEST(CHWConfgDefaults, NewConfigurationIsEmptyWithTheDefaultPulseDelay) {
    const CHWConfg config;
    EXPECT_TRUE(config.protection.digest.isEmpty());
    // With no digest there is nothing to unlock, so a new configuration starts open.
    EXPECT_TRUE(config.protection.unlocked);
    // The pulse delay is the one I/O value checked here that does not start at zero. Tests that
    // expect an all-zero I/O block must clear it first.
    EXPECT_EQ(config.io.plusDelayTime, 10);
    EXPECT_EQ(config.io.filterTime[0], 0u);
    EXPECT_EQ(config.rs232, PortSettings{});
    EXPECT_EQ(config.limitLevel, 0);
    EXPECT_TRUE(config.rightModules.isEmpty());
    EXPECT_TRUE(config.leftModules.isEmpty());
}

TEST(CHWConfgDefaults, SampleModelHwConfigFillsEveryPart) {
    CHWConfg config;
    // The password, the selected tab and the two modules are planted before the load, to show
    // which of them LoadDefaults keeps and which it drops.
    config.plcPassword = QStringLiteral("keep");
    config.selectedTab = 4;
    config.rightModules.append(Module(0x101));
    config.leftModules.append(Module(0x120));
    config.LoadDefaults(HwTest::Kr1Controller().GetIniPath());

    EXPECT_EQ(config.rs232, Port(1, 7, 1, 0, 10));
    EXPECT_EQ(config.com1, Port(1, 3, 1, 0, 20));
    EXPECT_EQ(config.com2, Port(1, 3, 1, 0, 20));
    CpuSettings cpu;
    // The last two arguments are the scan timeout of 200 and the fixed scan time of 10, in that
    // order.
    cpu.Assign(1, 0, 0, 0, 200, 10);
    EXPECT_EQ(config.cpu, cpu);
    EXPECT_EQ(config.retainStartS, 0);
    EXPECT_EQ(config.retainEndS, 63);
    EXPECT_EQ(config.retainStartT, 250);
    EXPECT_EQ(config.retainEndT, 255);
    EXPECT_EQ(config.retainStartC, 100);
    EXPECT_EQ(config.retainEndC, 199);
    EXPECT_EQ(config.retainEndHC, 3);
    EXPECT_EQ(config.retainStartM, 1536);
    EXPECT_EQ(config.retainEndM, 2047);
    EXPECT_EQ(config.retainStartD, 8000);
    EXPECT_EQ(config.retainEndD, 9999);
    EXPECT_EQ(config.retainEndEF, 31);
    EXPECT_EQ(config.retainStartC1, 220);
    EXPECT_EQ(config.retainEndC1, 255);
    // The sample ini says its retentive ranges hold 2474 words.
    EXPECT_EQ(config.RetainWordCount(), 2474);
    EXPECT_EQ(config.io.diNum, 8);
    EXPECT_EQ(config.io.doNum, 6);
    for (quint32 filter : config.io.filterTime)
        EXPECT_EQ(filter, 10u);
    EXPECT_EQ(config.io.plusDelayTime, 10);
    EXPECT_EQ(config.io.aiTopLimit[0], 0u);  // entries 0 and 1 have no key
    EXPECT_EQ(config.io.aiTopLimit[2], 10000u);
    EXPECT_EQ(config.io.aiTopLimit[10], 10000u);
    EXPECT_EQ(config.io.aiSampingTimes[0], 8);
    EXPECT_EQ(config.io.aqTopLimit[3], 10000u);
    EXPECT_EQ(config.limitLevel, 0);
    // Both module lists are emptied; the password and the selection stay.
    EXPECT_TRUE(config.rightModules.isEmpty());
    EXPECT_TRUE(config.leftModules.isEmpty());
    EXPECT_EQ(config.plcPassword, QStringLiteral("keep"));
    EXPECT_EQ(config.selectedTab, 4u);
}

// MakeModule needs nothing but the device record: it finds the ini of that device and fills the
// module's I/O settings from it.
TEST(CHWConfgDefaults, ModuleTakesItsSettingsFromItsOwnIni) {
    const DevTypeInfo device =
        MakeDevTypeInfo(0, QStringLiteral("KR2-E4A4Q"), QStringLiteral("KR2"), 0x344, 0x0100, 0);
    const ModuleRecord module = CHWConfg::MakeModule(device);
    EXPECT_EQ(module.device, device);
    EXPECT_EQ(module.io.aiNum, 4);
    EXPECT_EQ(module.io.aoNum, 4);
    EXPECT_EQ(module.io.aiWorkMode[2], 2);
    EXPECT_EQ(module.io.aiWorkMode[5], 2);
    EXPECT_EQ(module.io.aqTopLimit[0], 10000u);
    // Read through the module number as the port page and the download ask.
    CHWConfg config;
    config.rightModules.append(module);
    // Number 0 asks the ini of the controller passed in, so the answer changes with the model.
    // Number 1 is the first right module, whatever the controller, and number 2 lies past the
    // single module and gives 0.
    EXPECT_EQ(config.GetModuleDeviceInt(HwTest::Kr2Controller(), 0, "HwConfig", "isCom2Exist"), 1);
    EXPECT_EQ(config.GetModuleDeviceInt(HwTest::Kr1Controller(), 0, "HwConfig", "isCom2Exist"), 0);
    EXPECT_EQ(config.GetModuleDeviceInt(HwTest::Kr1Controller(), 1, "HwConfig", "isAIExist"), 1);
    EXPECT_EQ(config.GetModuleDeviceInt(HwTest::Kr1Controller(), 2, "HwConfig", "isAIExist"), 0);
}

// A value too large for its field loses its high bits instead of being clamped or refused. For
// example 257 in an 8-bit id leaves 1, and 70000 in a 16-bit timeout leaves 4464.
TEST(CHWConfgDefaults, ValuesAreCutToTheirFieldsAndMissingKeysGiveZero) {
    ProgramDirFixture program;
    // The section name is in lower case and is still found. The key com1Buadrate must keep this
    // spelling, since the expected baud rate of 3 comes from its value 19, which is 16 + 3.
    ASSERT_TRUE(program.Write("m.ini",
                              "[hwconfig]\n"
                              "rs232Mode=2\ncom1Mode=2\ncom2Mode=7\ncom1Buadrate=19\n"
                              "rs232Id=257\nfixScanTime=2049\ntimeoutScanTime=70000\n"
                              "isClrNonretainMem=3\nfilterTime=10\nai3WorkMode=300\n"
                              "aq1WorkMode=6\nai4Correction=-5\nlimitLevel=2\n"));
    CHWConfg config;
    // A planted value in an entry that has no ini key. The load must pass over it, while a field
    // whose key is merely missing from this ini, such as the pulse delay, is set to 0.
    config.io.aiRes[5] = 9;
    config.LoadDefaults(program.File("m.ini"));
    EXPECT_EQ(config.rs232.mode, 0);  // one bit
    EXPECT_EQ(config.com1.mode, 2);   // two bits
    EXPECT_EQ(config.com2.mode, 3);
    EXPECT_EQ(config.com1.baudrate, 3);
    EXPECT_EQ(config.rs232.id, 1);
    EXPECT_EQ(config.cpu.fixScanTime, 1);
    EXPECT_EQ(config.cpu.timeoutScanTime, 70000 - 65536);
    // One bit is kept, so 3 becomes 1.
    EXPECT_EQ(config.cpu.isClrNonretainMem, 1);
    for (quint32 filter : config.io.filterTime)
        EXPECT_EQ(filter, 10u);
    EXPECT_EQ(config.io.aiWorkMode[3], 300 - 256);
    // Two bits are kept: 6 is 4 + 2, which leaves 2.
    EXPECT_EQ(config.io.aqWorkMode[1], 2);
    // A negative correction is kept as its low byte, so -5 becomes 0xFB.
    EXPECT_EQ(config.io.aiCorrection[4], 0xFB);
    EXPECT_EQ(config.io.aiRes[5], 9);       // entries 4..7 have no key
    EXPECT_EQ(config.io.plusDelayTime, 0);  // the key is missing
    EXPECT_EQ(config.limitLevel, 2);
}

// A file that is absent and a file without the section must behave alike: both load as zeros, with
// no error to the caller and no values left from an earlier load.
TEST(CHWConfgDefaults, IniWithoutHwConfigOrMissingFileGivesZeros) {
    ProgramDirFixture program;
    ASSERT_TRUE(program.Write("bare.ini", "[Device]\nIconIndex=1\n"));
    for (const QString& path : {program.File("bare.ini"), program.File("missing.ini")}) {
        CHWConfg config;
        // The first load puts real values into the fields, so the zeros after the second load
        // prove that it overwrote them.
        config.LoadDefaults(HwTest::Kr1Controller().GetIniPath());
        config.rightModules.append(Module(0x101));
        config.LoadDefaults(path);
        CHWConfg zero;
        // A new configuration holds a pulse delay of 10, but loading from an ini without the key
        // stores 0, so the reference object is adjusted.
        zero.io.plusDelayTime = 0;
        EXPECT_EQ(config.rs232, zero.rs232);
        EXPECT_EQ(config.com1, zero.com1);
        EXPECT_EQ(config.cpu, zero.cpu);
        EXPECT_EQ(config.io, zero.io);
        EXPECT_EQ(config.RetainWordCount(), 9);  // every range 0..0
        EXPECT_EQ(config.limitLevel, 0);
        EXPECT_TRUE(config.rightModules.isEmpty());
    }
}

// Each partial loader is run in turn on the same object, and the parts it does not own are checked
// right after it. The values 1 and 99 differ from those in the sample ini, so a loader that
// reaches too far would show.
TEST(CHWConfgDefaults, PageDefaultButtonsReloadOnlyTheirPart) {
    CHWConfg config;
    config.retainEndD = 1;
    config.io.diNum = 99;
    config.LoadPortDefaults(HwTest::Kr1Controller().GetIniPath());
    EXPECT_EQ(config.com1.timeout, 20u);
    EXPECT_EQ(config.cpu.timeoutScanTime, 0);
    config.LoadCpuDefaults(HwTest::Kr1Controller().GetIniPath());
    EXPECT_EQ(config.cpu.timeoutScanTime, 200);
    EXPECT_EQ(config.retainEndD, 1);
    config.LoadRetainDefaults(HwTest::Kr1Controller().GetIniPath());
    EXPECT_EQ(config.retainEndD, 9999);
    EXPECT_EQ(config.io.diNum, 99);
}

// The offsets are running sums over the CPU and the modules before number n. Digital counts are
// rounded up to a multiple of 8 for each unit, while analog channels are added as they are.
TEST(CHWConfgNumbering, RightModulesFollowTheCpuInWholeBytes) {
    CHWConfg config;
    // 14 inputs and 10 outputs each take two whole bytes, so the first module starts at point 16
    // for both. Its 8 inputs and 3 outputs take one byte each, which moves the second module to
    // 24.
    config.io.diNum = 14;
    config.io.doNum = 10;
    config.io.aiNum = 2;
    config.io.aoNum = 1;
    ModuleRecord first = Module(0x111);
    first.io.diNum = 8;
    first.io.doNum = 3;
    first.io.aiNum = 4;
    ModuleRecord second = Module(0x344);
    second.io.aiNum = 4;
    second.io.aoNum = 4;
    config.rightModules = {first, second};

    struct Case {
        qsizetype n;
        quint32 in, out, ai, aq;
    };
    // Case 3 is one past the last module and gives the position the next one would get. The second
    // module has no digital points, so 24 stays, while its four inputs and four outputs move the
    // analog numbers from 6 to 10 and from 1 to 5.
    for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{1, 16, 16, 2, 1}, Case{2, 24, 24, 6, 1},
                          Case{3, 24, 24, 10, 5}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(config.FirstInputByte(c.n), c.in);
        EXPECT_EQ(config.FirstOutputByte(c.n), c.out);
        EXPECT_EQ(config.FirstAiChannel(c.n), c.ai);
        EXPECT_EQ(config.FirstAqChannel(c.n), c.aq);
    }
    // Module 0 starts at 0 whatever the CPU holds; left modules do not count.
    config.leftModules = {Module(0x120), Module(0x120)};
    config.leftModules[0].io.diNum = 16;
    EXPECT_EQ(config.FirstInputByte(0), 0u);
    EXPECT_EQ(config.FirstInputByte(2), 24u);  // X3.0
    EXPECT_EQ(config.FirstAiChannel(3), 10u);
}

// Left modules are stored from the CPU outwards but shown from the outside in, so their index
// falls as the row rises. The CPU row equals the number of left modules, and the right modules
// follow in list order.
TEST(CHWConfgRows, RowsRunFromTheOutermostLeftModuleToTheLastRightModule) {
    CHWConfg config;
    EXPECT_EQ(config.LocateRow(0), (HwModuleRow{HwModuleRow::Side::Cpu, -1}));
    config.leftModules = {Module(1), Module(2)};
    config.rightModules = {Module(3)};
    EXPECT_EQ(config.RowCount(), 4);
    EXPECT_EQ(config.CpuRow(), 2);
    EXPECT_EQ(config.LocateRow(0), (HwModuleRow{HwModuleRow::Side::Left, 1}));
    EXPECT_EQ(config.LocateRow(1), (HwModuleRow{HwModuleRow::Side::Left, 0}));
    EXPECT_EQ(config.LocateRow(2), (HwModuleRow{HwModuleRow::Side::Cpu, -1}));
    EXPECT_EQ(config.LocateRow(3), (HwModuleRow{HwModuleRow::Side::Right, 0}));
    // A row outside 0 to RowCount() - 1 gives a default HwModuleRow instead of failing.
    EXPECT_EQ(config.LocateRow(4), HwModuleRow{});
    EXPECT_EQ(config.LocateRow(-1), HwModuleRow{});
}

TEST(CHWConfgCopy, CopySettingsTakesTheSettingsPartOnly) {
    CHWConfg source;
    source.LoadDefaults(HwTest::Kr1Controller().GetIniPath());
    source.limitLevel = 2;
    source.plcPassword = QStringLiteral("abc");
    // The confirmation differs from the password on purpose, so the copy is seen to take the field
    // itself and not a second copy of the password.
    source.plcPasswordConfirm = QStringLiteral("abd");
    source.protection.SetPassword(QStringLiteral("x"));
    source.rightModules.append(Module(0x101));
    source.selectedTab = 3;

    CHWConfg target;
    // The target is new, so the empty digest, the empty module list and tab 0 checked below show
    // that these parts were not copied.
    target.CopySettings(source);
    EXPECT_EQ(target.com1, source.com1);
    EXPECT_EQ(target.cpu, source.cpu);
    EXPECT_EQ(target.io, source.io);
    EXPECT_EQ(target.RetainWordCount(), source.RetainWordCount());
    EXPECT_EQ(target.retainEndS, source.retainEndS);
    EXPECT_EQ(target.limitLevel, 2);
    EXPECT_EQ(target.plcPasswordConfirm, QStringLiteral("abd"));
    EXPECT_TRUE(target.protection.digest.isEmpty());
    EXPECT_TRUE(target.rightModules.isEmpty());
    EXPECT_EQ(target.selectedTab, 0u);
}
