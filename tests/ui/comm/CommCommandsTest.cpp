/*
 * Runs the link's menu commands by their ids through a command table, against a link whose far end
 * is a simulated controller. A command only starts or switches an operation; the exchange with the
 * controller happens in the ticks that follow, so the checks come after them. The project, the
 * model library and the link are installed as globals, and the commands get the project's answers
 * through a context of callbacks.
 */
#include <gtest/gtest.h>

#include "../../core/comm/LinkFixture.h"
#include "SampleModel.h"
#include "comm/ui/CommCommands.h"
#include "model/CMem.h"
#include "model/CMemLib.h"
#include "project/CData.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"

namespace {

// The link's commands over the project and a link to the simulator.
class CommCommands : public ::testing::Test {
protected:
    void SetUp() override {
        lib->Load(SampleController().GetIniPath());
        // The project takes the simulator's own identity, because with these commands registered
        // the link compares the project's model with the controller's.
        data->model.kind = f.plc->series;
        data->model.code1 = f.plc->model;
        data->model.code2 = f.plc->version;
        CommCommandContext context;
        // Both callbacks read their value when called, so a test may change `compiles` after
        // SetUp.
        context.compileAll = [this] { return compiles; };
        context.projectChecksum = [this] { return f.plc->checksum; };
        table = std::make_unique<CommandTable>();
        RegisterCommCommands(*table, std::move(context));
    }
    void Run(int id) { ASSERT_TRUE(table->Execute(id)); }

    LinkFixture f;
    GlobalInstallation<CComCom> link{&f.link};
    ScopedGlobal<CMemLib> lib;
    ScopedGlobal<CData> data;
    bool compiles = true;
    // Declared last and so destroyed first, while the link and project its commands use still
    // exist.
    std::unique_ptr<CommandTable> table;
};

TEST_F(CommCommands, OnlineModePollsTheMonitorTableAndRunsThePlcCommands) {
    CMem d5;
    ASSERT_TRUE(d5.Parse(QStringLiteral("D5")));
    data->memMon.AddDevice(d5);
    data->memMon.firstVisibleRow = 0;
    data->memMon.lastVisibleRow = 0;
    f.plc->registers[d5.GetWordAddress() % 4096] = 321;

    Run(kIdOnlineMode);
    ASSERT_TRUE(f.link.IsOnlineMode());
    f.Tick(12);
    EXPECT_EQ(data->memMon.items[0].currentValue, 321u);

    // Writing the selected row's value to set.
    data->memMon.items[0].setValue = 77;
    data->selectedMonitorRow = 0;
    // The step is set by hand, and the next tick writes the selected row's 77.
    f.link.SetOnlineStep(kStepWriteWord);
    f.Tick();
    EXPECT_EQ(f.plc->registers[d5.GetWordAddress() % 4096], 77);

    f.prompts.answers = {PromptAnswer::Yes};
    Run(kIdPlcStop);
    f.Tick();
    EXPECT_FALSE(f.plc->running);
    EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('|').toStdString();

    Run(kIdOnlineMode);  // stops
    EXPECT_EQ(f.link.operation, kCommIdle);
    Run(kIdDeviceMonitor);
    EXPECT_TRUE(f.link.IsDeviceMonitorMode());
    Run(kIdDeviceMonitor);
    EXPECT_EQ(f.link.operation, kCommIdle);
}

TEST_F(CommCommands, OnlineModeNeedsACompiledProject) {
    compiles = false;
    Run(kIdOnlineMode);
    EXPECT_EQ(f.link.operation, kCommIdle);
    EXPECT_EQ(f.Messages(), QStringList{QStringLiteral("编译失败, 不能执行在线操作.")});
    // The device monitor compiles nothing.
    Run(kIdDeviceMonitor);
    EXPECT_TRUE(f.link.IsDeviceMonitorMode());
}

TEST_F(CommCommands, EveryLinkCommandIsRegisteredAndTheHostLeavesWithTheTable) {
    for (int id :
         {kIdOnlineMode, kIdDeviceMonitor, kIdPlcRun, kIdPlcStop, kIdPlcInfo, kIdPlcClock,
          kIdPlcReset, kIdClearRetain, kIdClearNonRetain, kIdFactoryReset, kIdLinkSettings})
        EXPECT_TRUE(table->HasHandler(id)) << id;
    table.reset();
    // Without the project's side the link checks no model: a PLC of another
    // series is accepted again.
    f.plc->series = 0x77;
    EXPECT_TRUE(f.GoOnline(true));
}

}  // namespace
