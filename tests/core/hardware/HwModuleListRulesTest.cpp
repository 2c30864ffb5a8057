/*
 * Checks the rules behind the hardware module list: which modules may be added, deleted or moved,
 * which row is selected afterwards, and which texts a row shows. Rows run from the outermost left
 * module over the CPU to the last right module, while the configuration keeps two separate lists.
 * RowNames turns a configuration back into that row order, so the edit tests can compare complete
 * lists. They start each case from a fresh SixRows() and ask the Can function before calling the
 * matching edit, because the edit changes the answer. The text tests use the sample controller,
 * whose point counts decide the addresses of the modules behind it.
 */
#include <gtest/gtest.h>

#include "HwTestSupport.h"
#include "ProgramDirFixture.h"
#include "SampleModel.h"
#include "hardware/HardwareTexts.h"
#include "hardware/HwModuleListRules.h"

namespace Rules = HwModuleListRules;
using Side = Rules::Side;

namespace {

// A module of the sample data with its ini defaults.
ModuleRecord SampleModule(const char* name, quint16 code, const char* folder = "KR1") {
    return CHWConfg::MakeModule(MakeDevTypeInfo(0, QString::fromLatin1(name),
                                                QString::fromLatin1(folder), code, 0x0100, 0));
}

// Module names in row order, the CPU as "CPU".
QStringList RowNames(const CHWConfg& config) {
    // LocateRow yields the side and an index into that side's own list. For left modules this
    // index runs against the rows: row 0 is the last entry of leftModules.
    QStringList names;
    for (qsizetype row = 0; row < config.RowCount(); ++row) {
        const HwModuleRow at = config.LocateRow(row);
        if (at.side == HwModuleRow::Side::Cpu)
            names << "CPU";
        else if (at.side == HwModuleRow::Side::Left)
            names << config.leftModules[at.index].device.name;
        else
            names << config.rightModules[at.index].device.name;
    }
    return names;
}

// Left modules L2 (outermost), L1, the CPU, right modules R1, R2, R3.
CHWConfg SixRows() {
    // The left list is stored from the CPU outwards, so L1 at index 0 lands on row 1 and L2 at
    // index 1 on row 0. The CPU is row 2, and R1 to R3 are rows 3 to 5.
    CHWConfg config;
    config.leftModules = {HwTest::Module(1, "L1"), HwTest::Module(2, "L2")};
    config.rightModules = {HwTest::Module(3, "R1"), HwTest::Module(4, "R2"),
                           HwTest::Module(5, "R3")};
    return config;
}

}  // namespace

TEST(HwModuleListRules, SideLimitsComeFromTheModelIni) {
    EXPECT_EQ(Rules::SideLimit(SampleController(), Side::Right), 8);
    EXPECT_EQ(Rules::SideLimit(SampleController(), Side::Left), 1);
    ProgramDirFixture program;
    // The ini file must exist before SideLimit asks for it. It holds just the key for the left
    // side, which makes the right side the case of a missing key.
    ASSERT_TRUE(program.Write("X/X1.ini", "[HwConfig]\nsptMaxLModNum=2\n"));
    const DevTypeInfo bare = MakeDevTypeInfo(1, "X1", "X", 1, 0x100, 1);
    EXPECT_EQ(Rules::SideLimit(bare, Side::Right), 0);  // no key: no right modules
    CHWConfg empty;
    EXPECT_FALSE(Rules::CanAdd(empty, Side::Right, Rules::SideLimit(bare, Side::Right)));
    EXPECT_TRUE(Rules::CanAdd(empty, Side::Left, 2));
    // Adding needs a count below the limit. With two left and three right modules, a left limit of
    // 2 and a right limit of 3 refuse, while a right limit of 4 leaves room for one more.
    CHWConfg full = SixRows();
    EXPECT_FALSE(Rules::CanAdd(full, Side::Left, 2));
    EXPECT_TRUE(Rules::CanAdd(full, Side::Right, 4));
    EXPECT_FALSE(Rules::CanAdd(full, Side::Right, 3));
}

TEST(HwModuleListRules, AddPutsTheModuleNextToTheSelectedRow) {
    // The new module goes directly after the selected module on the right, and directly on the CPU
    // side of it on the left. If the selection does not name a module of that side, the CPU
    // decides the place, except that a right module without any selection is appended.
    struct Case {
        Side side;
        qsizetype selected;
        QStringList rows;
        qsizetype newRow;
    };
    // Traced for a left module with row 0 selected: N enters the list between L1 (index 0) and L2
    // (index 1), so it shows on row 1 and L1 moves down to row 2. With the CPU selected, N becomes
    // index 0 and takes row 2, and the CPU moves to row 3.
    const Case cases[] = {
        {Side::Right, 2, {"L2", "L1", "CPU", "N", "R1", "R2", "R3"}, 3},   // CPU: first right
        {Side::Right, 5, {"L2", "L1", "CPU", "R1", "R2", "R3", "N"}, 6},   // last: appended
        {Side::Right, 3, {"L2", "L1", "CPU", "R1", "N", "R2", "R3"}, 4},   // after R1
        {Side::Right, -1, {"L2", "L1", "CPU", "R1", "R2", "R3", "N"}, 6},  // none: appended
        {Side::Right, 0, {"L2", "L1", "CPU", "N", "R1", "R2", "R3"}, 3},   // left row: first
        {Side::Left, 2, {"L2", "L1", "N", "CPU", "R1", "R2", "R3"}, 2},    // CPU: next to it
        {Side::Left, 0, {"L2", "N", "L1", "CPU", "R1", "R2", "R3"}, 1},    // inside L2
        {Side::Left, 1, {"L2", "L1", "N", "CPU", "R1", "R2", "R3"}, 2},    // inside L1
        {Side::Left, -1, {"L2", "L1", "N", "CPU", "R1", "R2", "R3"}, 2},
    };
    for (const Case& c : cases) {
        CHWConfg config = SixRows();
        // The returned row is where the new module now stands, counted after the insertion, so a
        // caller can select it directly.
        const qsizetype row = Rules::AddModule(config, c.side, HwTest::Module(9, "N"), c.selected);
        EXPECT_EQ(RowNames(config), c.rows) << "selected " << c.selected;
        EXPECT_EQ(row, c.newRow) << "selected " << c.selected;
    }
}

TEST(HwModuleListRules, DeleteSelectsTheRowThatTakesThePlace) {
    struct Case {
        qsizetype row;
        QStringList rows;
        qsizetype selected;
    };
    // The row number stays selected because the following row moves up into it. Deleting row 1
    // puts the CPU there, and deleting row 5 leaves five rows, so the selection falls back to 4. A
    // result of -1 means that nothing was deleted.
    const Case cases[] = {
        {5, {"L2", "L1", "CPU", "R1", "R2"}, 4},  // last row: the one before
        {3, {"L2", "L1", "CPU", "R2", "R3"}, 3},
        {0, {"L1", "CPU", "R1", "R2", "R3"}, 0},
        {1, {"L2", "CPU", "R1", "R2", "R3"}, 1},
        {2, {"L2", "L1", "CPU", "R1", "R2", "R3"}, -1},  // the CPU stays
        {-1, {"L2", "L1", "CPU", "R1", "R2", "R3"}, -1},
        {6, {"L2", "L1", "CPU", "R1", "R2", "R3"}, -1},
    };
    for (const Case& c : cases) {
        CHWConfg config = SixRows();
        // A refused deletion is recognised by the expected selection of -1, so the table needs no
        // separate column for it.
        EXPECT_EQ(Rules::CanDelete(config, c.row), c.selected >= 0) << c.row;
        EXPECT_EQ(Rules::DeleteModule(config, c.row), c.selected) << c.row;
        EXPECT_EQ(RowNames(config), c.rows) << c.row;
    }
}

TEST(HwModuleListRules, MovesStayOnTheirSide) {
    // Up means a smaller row number on both sides. For left modules that is away from the CPU and
    // towards a higher list index.
    struct Case {
        qsizetype row;
        bool up;
        QStringList rows;  // empty: the move is refused
    };
    // Moves swap two neighbours of one side. Row 2 is the CPU and acts as a wall: row 1 cannot go
    // down and row 3 cannot go up.
    const Case cases[] = {
        {0, true, {}},                                      // outermost left
        {0, false, {"L1", "L2", "CPU", "R1", "R2", "R3"}},  // L2 towards the CPU
        {1, true, {"L1", "L2", "CPU", "R1", "R2", "R3"}},   // L1 outwards
        {1, false, {}},                                     // next to the CPU
        {2, true, {}},                                      // the CPU
        {2, false, {}},
        {3, true, {}},  // first right
        {3, false, {"L2", "L1", "CPU", "R2", "R1", "R3"}},
        {5, true, {"L2", "L1", "CPU", "R1", "R3", "R2"}},
        {5, false, {}},  // last right
        {-1, true, {}},
    };
    for (const Case& c : cases) {
        CHWConfg config = SixRows();
        const bool allowed = !c.rows.isEmpty();
        EXPECT_EQ(c.up ? Rules::CanMoveUp(config, c.row) : Rules::CanMoveDown(config, c.row),
                  allowed)
            << c.row << c.up;
        const qsizetype row = c.up ? Rules::MoveUp(config, c.row) : Rules::MoveDown(config, c.row);
        if (allowed) {
            EXPECT_EQ(row, c.row + (c.up ? -1 : 1));
            EXPECT_EQ(RowNames(config), c.rows) << c.row << c.up;
        } else {
            // A refused move must also be harmless when it is called without asking first: it
            // returns -1 and the order stays.
            EXPECT_EQ(row, -1);
            EXPECT_EQ(RowNames(config), RowNames(SixRows()));
        }
    }
}

TEST(HwModuleListRules, RangeTexts) {
    struct Case {
        QString text;
        QString expected;
    };
    // Arguments are the first point and the count, and addresses are written as byte and bit.
    // Start 16 with 12 points ends at 16 + 12 - 1 = 27, which is byte 3, bit 3. Channels are plain
    // numbers, so start 4 with 4 channels ends at 7. Firmware takes the high byte as a decimal
    // number and the low byte as two digits: 0x0A00 gives 10.00.
    const Case cases[] = {
        {Rules::PointRangeText(u'X', 0, 14), "X0.0 - X1.5"},
        {Rules::PointRangeText(u'X', 16, 12), "X2.0 - X3.3"},
        {Rules::PointRangeText(u'Y', 24, 8), "Y3.0 - Y3.7"},
        {Rules::ChannelRangeText("AI", 0, 4), "AI0 - AI3"},
        {Rules::ChannelRangeText("AQ", 4, 4), "AQ4 - AQ7"},
        {Rules::FirmwareText(0x0105), "1.05"},
        {Rules::FirmwareText(0x0A00), "10.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(HwModuleListRules, RowTextsOfTheSampleModel) {
    // KR1-24T has 14 inputs and 10 outputs; left module, two right modules.
    CHWConfg config;
    config.LoadDefaults(SampleController().GetIniPath());
    // The same analog type is placed on both sides, which shows below that the side decides
    // whether addresses are given.
    config.leftModules = {SampleModule("KR2-E4A4Q", 0x344, "KR2")};
    config.rightModules = {SampleModule("KR1-E8X8YT", 0x111),
                           SampleModule("KR2-E4A4Q", 0x344, "KR2")};
    // Changing code2 after the module was made gives this row its own firmware text, different
    // from the CPU's 1.00.
    config.rightModules[1].device.code2 = 0x0105;

    const auto left = Rules::RowTextsOf(config, SampleController(), 0);
    EXPECT_EQ(left[Rules::kNumber], "左侧模块1");
    EXPECT_EQ(left[Rules::kName], "KR2-E4A4Q");
    EXPECT_EQ(left[Rules::kAnalogInputs], "无");  // left modules have no addresses

    const auto cpu = Rules::RowTextsOf(config, SampleController(), 1);
    EXPECT_EQ(cpu[Rules::kNumber], "主机");
    EXPECT_EQ(cpu[Rules::kInputs], "X0.0 - X1.5");
    EXPECT_EQ(cpu[Rules::kOutputs], "Y0.0 - Y1.1");
    EXPECT_EQ(cpu[Rules::kAnalogInputs], "无");
    EXPECT_EQ(cpu[Rules::kFirmware], "1.00");
    EXPECT_TRUE(cpu[Rules::kDescription].startsWith("KR1系列主机"));

    // Modules start at a full byte. The CPU's 14 inputs end at X1.5 and its 10 outputs at Y1.1, so
    // the rest of byte 1 stays unused and the module begins at X2.0 and Y2.0.
    const auto digital = Rules::RowTextsOf(config, SampleController(), 2);
    EXPECT_EQ(digital[Rules::kNumber], "右侧模块1");
    EXPECT_EQ(digital[Rules::kInputs], "X2.0 - X2.7");
    EXPECT_EQ(digital[Rules::kOutputs], "Y2.0 - Y2.7");

    // Analog channels begin at 0 here, because the left module of the same type takes no channels
    // and the digital module before it has none.
    const auto analog = Rules::RowTextsOf(config, SampleController(), 3);
    EXPECT_EQ(analog[Rules::kNumber], "右侧模块2");
    EXPECT_EQ(analog[Rules::kInputs], "无");
    EXPECT_EQ(analog[Rules::kAnalogInputs], "AI0 - AI3");
    EXPECT_EQ(analog[Rules::kAnalogOutputs], "AQ0 - AQ3");
    EXPECT_EQ(analog[Rules::kFirmware], "1.05");

    // Rows 0 to 3 exist, so row 4 is one past the end and has to give empty text.
    EXPECT_EQ(Rules::RowTextsOf(config, SampleController(), 4)[Rules::kName], "");
}
