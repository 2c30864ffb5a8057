/*
 * Checks GateCommand, which takes a command id and a set of GatingFacts and returns a CommandState
 * saying whether the command is enabled, checkable and checked. Small builders make the facts for
 * each situation, nearly all of them starting from an open project with its main programs present
 * and changing only what the situation needs. The builders return copies, so no row of the table
 * can disturb another. The table pairs situations and commands with the expected enabling and runs
 * as one parameterised test per row; two plain tests at the end cover the tick and whether a
 * command can have one.
 */
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "shell/CommandGating.h"
#include "shell/CommandId.h"

namespace {

// Named situations the rules are checked in.
GatingFacts Idle() {
    // Facts not set here keep their defaults, so a situation built on this one differs from it
    // only in the fields it changes.
    GatingFacts f;
    f.open = true;
    f.mainProgramsPresent = true;
    return f;
}
GatingFacts NoProject() {
    // Built from fresh facts and not from Idle(), so `open` keeps its default. With these facts
    // the table still expects upload to be enabled, while download needs a project.
    GatingFacts f;
    f.mainProgramsPresent = false;
    return f;
}
// `op` is stored as the bare operation number. The rows below use 1 for a download, 2 for an
// upload, 3 for online, 5 for a retentive read and 8 for a batch write. The project stays open
// throughout, so a refusal in these rows comes from the operation and not from a missing project.
GatingFacts Operation(quint32 op, bool monitorOnly = false) {
    GatingFacts f = Idle();
    f.operation = op;
    f.monitorOnly = monitorOnly;
    return f;
}
GatingFacts Online() {
    return Operation(3, false);
}
// The operation number is the same as in Online(); only monitorOnly differs. A rule that looked at
// the number alone would treat both alike, yet Save must be refused online and allowed here.
GatingFacts DeviceMonitor() {
    return Operation(3, true);
}
// `permission` lifts the lock for some commands only: Locked(true) enables compile all and
// download but still refuses printing and changing the model. Passing 3 as `op` puts the lock on
// top of a running online operation, which shows that the lock also wins over PLC commands that
// online mode would enable.
GatingFacts Locked(bool permission, quint32 op = 0, bool monitorOnly = false) {
    GatingFacts f = Operation(op, monitorOnly);
    f.locked = true;
    f.allowedWhileLocked = permission;
    return f;
}
// `facts` arrive by value, so `change` edits a private copy and a row can alter one fact in place.
// `change` must hold a callable, since calling an empty std::function throws.
GatingFacts With(GatingFacts f, const std::function<void(GatingFacts&)>& change) {
    change(f);
    return f;
}

// One row of the table. `situation` serves only the failure message and need not be unique; the
// facts decide the result. It is a bare pointer, so give it a string literal, which lives as long
// as the program.
struct Case {
    const char* situation;
    GatingFacts facts;
    int command;
    bool enabled;
};

// The fixture holds no state. Because each row becomes a test of its own, a failing row does not
// keep the later ones from running.
class CommandGatingTable : public ::testing::TestWithParam<Case> {};

TEST_P(CommandGatingTable, EnablesCommandByRule) {
    const Case& c = GetParam();
    // Only `enabled` is compared here, so a wrong tick passes this test and has to be caught by
    // the two tests after the table. The message adds the command number because many rows share
    // one situation text.
    EXPECT_EQ(GateCommand(c.command, c.facts).enabled, c.enabled)
        << c.situation << ", command " << c.command;
}

// clang-format off
const Case kCases[] = {
    // Project file commands need the link idle; Save only refuses online mode.
    {"idle", Idle(), kIdFileNew, true},
    {"no project", NoProject(), kIdFileNew, true},
    {"download running", Operation(1), kIdFileNew, false},
    {"upload running", Operation(2), kIdFileOpen, false},
    {"batch write running", Operation(8), kIdFileOpen, false},
    {"idle", Idle(), kIdFileClose, true},
    {"no project", NoProject(), kIdFileClose, false},
    {"retentive read running", Operation(5), kIdFileClose, false},
    {"device monitor", DeviceMonitor(), kIdFileSave, true},
    {"device monitor", DeviceMonitor(), kIdFileClose, false},
    {"device monitor", DeviceMonitor(), kIdFileOpen, false},
    {"online", Online(), kIdFileSave, false},
    {"online", Online(), kIdFileSaveAs, false},
    {"download running", Operation(1), kIdFileSave, true},
    {"no project", NoProject(), kIdFileSave, false},
    {"locked", Locked(false), kIdFileSave, true},
    {"locked", Locked(true), kIdFilePrint, false},
    {"device monitor", DeviceMonitor(), kIdFilePrintPreview, true},
    {"online", Online(), kIdFilePrint, false},
    {"online", Online(), kIdFilePageSetup, true},
    {"no project", NoProject(), kIdFilePrintSetup, true},
    {"online", Online(), kIdAppExit, true},
    {"no project", NoProject(), kIdFindInPrograms, false},
    {"locked", Locked(false), kIdFindInPrograms, true},

    // View: the toolbar toggles always, the panes with a project, element
    // windows only while neither the project nor the element is locked.
    {"no project", NoProject(), kIdToolbarLd, true},
    {"no project", NoProject(), kIdViewProjectPane, false},
    {"idle", Idle(), kIdViewOutputPane, true},
    {"idle", Idle(), kIdViewHardware, true},
    {"hardware locked", With(Idle(), [](GatingFacts& f) { f.hardwareLocked = true; }), kIdViewHardware, false},
    {"hardware locked", With(Idle(), [](GatingFacts& f) { f.hardwareLocked = true; }), kIdViewDeviceComments, true},
    {"comments locked", With(Idle(), [](GatingFacts& f) { f.commentsLocked = true; }), kIdViewDeviceComments, false},
    {"used devices locked", With(Idle(), [](GatingFacts& f) { f.usedDevicesLocked = true; }), kIdViewUsedDevices, false},
    {"monitor table locked", With(Idle(), [](GatingFacts& f) { f.monitorTableLocked = true; }), kIdViewMonitorTable, false},
    {"locked", Locked(true), kIdViewMonitorTable, false},
    {"online", Online(), kIdViewHardware, true},

    // Compile all and download: no in-place edit, no lock unless permitted.
    {"idle", Idle(), kIdCompileAll, true},
    {"device monitor", DeviceMonitor(), kIdCompileAll, true},
    {"online", Online(), kIdCompileAll, false},
    {"editor open", With(Idle(), [](GatingFacts& f) { f.editorActive = true; }), kIdCompileAll, false},
    {"locked", Locked(false), kIdCompileAll, false},
    {"locked with permission", Locked(true), kIdCompileAll, true},
    {"idle", Idle(), kIdDownload, true},
    {"locked", Locked(false), kIdDownload, false},
    {"locked with permission", Locked(true), kIdDownload, true},
    {"no main program", With(Idle(), [](GatingFacts& f) { f.mainProgramsPresent = false; }), kIdDownload, false},
    {"editor open", With(Idle(), [](GatingFacts& f) { f.editorActive = true; }), kIdDownload, false},
    {"device monitor", DeviceMonitor(), kIdDownload, false},
    {"no project", NoProject(), kIdDownload, false},
    {"no project", NoProject(), kIdUpload, true},
    {"device monitor", DeviceMonitor(), kIdUpload, false},

    // PLC commands need the online operation in either mode; reset needs
    // online mode; a locked project disables them whatever its permission.
    {"online", Online(), kIdPlcRun, true},
    {"device monitor", DeviceMonitor(), kIdPlcRun, true},
    {"device monitor", DeviceMonitor(), kIdPlcStop, true},
    {"idle", Idle(), kIdPlcStop, false},
    {"locked with permission, online", Locked(true, 3), kIdPlcRun, false},
    {"device monitor", DeviceMonitor(), kIdPlcInfo, true},
    {"download running", Operation(1), kIdPlcClock, false},
    {"online", Online(), kIdPlcReset, true},
    {"device monitor", DeviceMonitor(), kIdPlcReset, false},
    {"locked, online", Locked(false, 3), kIdPlcReset, false},
    {"online", Online(), kIdClearRetain, true},
    {"device monitor", DeviceMonitor(), kIdClearNonRetain, true},
    {"locked with permission, online", Locked(true, 3), kIdFactoryReset, false},
    {"idle", Idle(), kIdChangeModel, true},
    {"upload running", Operation(2), kIdChangeModel, true},
    {"device monitor", DeviceMonitor(), kIdChangeModel, false},
    {"locked", Locked(true), kIdChangeModel, false},

    // Debug
    {"idle", Idle(), kIdOnlineMode, true},
    {"online", Online(), kIdOnlineMode, true},
    {"device monitor", DeviceMonitor(), kIdOnlineMode, true},
    {"locked with permission", Locked(true), kIdOnlineMode, false},
    {"editor open", With(Idle(), [](GatingFacts& f) { f.editorActive = true; }), kIdOnlineMode, false},
    {"no project", NoProject(), kIdOnlineMode, false},
    {"idle", Idle(), kIdDeviceMonitor, true},
    {"device monitor", DeviceMonitor(), kIdDeviceMonitor, true},
    {"online", Online(), kIdDeviceMonitor, false},
    {"locked with permission", Locked(true), kIdDeviceMonitor, false},
    {"online", Online(), kIdRetainData, true},
    {"no project", NoProject(), kIdBatchData, true},
    {"no project", NoProject(), kIdPidSimulator, false},
    {"locked", Locked(false), kIdPidSimulator, true},

    // Tools and Help: always, except the link settings and the instruction manual.
    {"online", Online(), kIdLinkSettings, false},
    {"no project", NoProject(), kIdLinkSettings, true},
    {"online", Online(), kIdVerisum, true},
    {"download running", Operation(1), kIdGearcalc, true},
    {"no project", NoProject(), kIdCalculator, true},
    {"no project", NoProject(), kIdInstructionManual, false},
    {"online", Online(), kIdInstructionManual, true},
    {"no project", NoProject(), kIdSoftwareManual, true},
    {"no project", NoProject(), kIdQzCanManual, true},
    {"download running", Operation(1), kIdAbout, true},

    // Commands of the active editor are the editor's to enable.
    {"idle", Idle(), kIdEditUndo, false},
    {"idle", Idle(), kIdCompile, false},
    {"online", Online(), kIdWriteValue, false},
    {"online", Online(), kIdSetOn, false},
    {"online", Online(), kIdForceOff, false},
    {"online", Online(), kIdCancelAllForces, false},
    {"idle", Idle(), kIdLdSeriesContact, false},

    // F9's command has no handler anywhere.
    {"idle", Idle(), kIdNoHandler, false},
    {"no project", NoProject(), kIdNoHandler, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rules, CommandGatingTable, ::testing::ValuesIn(kCases));

// The tick follows the operation and monitorOnly together: operation 3 ticks online mode when
// monitorOnly is false and device monitor when it is true.
TEST(CommandGating, TicksOnlineModeAndDeviceMonitorByMode) {
    // `online` and `monitor` are the expected ticks of the two commands, not facts passed to the
    // rules.
    struct Tick {
        GatingFacts facts;
        bool online;
        bool monitor;
    };
    // The last row has an operation running that is not number 3, so neither command may be
    // ticked; a rule that only tested for a nonzero operation would fail there.
    const Tick ticks[] = {
        {Idle(), false, false},
        {Online(), true, false},
        {DeviceMonitor(), false, true},
        {Operation(1), false, false},
    };
    for (const Tick& t : ticks) {
        // Both commands are gated with the same facts, so a tick on the wrong command, or on both
        // at once, is caught.
        const CommandState online = GateCommand(kIdOnlineMode, t.facts);
        const CommandState monitor = GateCommand(kIdDeviceMonitor, t.facts);
        // Being checkable must not depend on the mode: it is expected in all four rows, also where
        // the command is unticked.
        EXPECT_TRUE(online.checkable);
        EXPECT_TRUE(monitor.checkable);
        // Online and device monitor both print operation 3 here; the expected value shown with the
        // failure tells the two rows apart.
        EXPECT_EQ(online.checked, t.online) << "operation " << t.facts.operation;
        EXPECT_EQ(monitor.checked, t.monitor) << "operation " << t.facts.operation;
    }
}

// Checks a sample of ids from each side in the idle situation only, so a new toggle has to be
// added to the first list to be covered.
TEST(CommandGating, OnlyViewTogglesAndModesAreCheckable) {
    for (int id : {kIdToolbarGeneral, kIdToolbarVariables, kIdViewStatusBar, kIdViewProjectPane,
                   kIdViewOutputPane})
        EXPECT_TRUE(GateCommand(id, Idle()).checkable) << id;
    // kIdViewHardware is the telling one: it belongs to the View commands like the toggles above,
    // but must not take a tick.
    for (int id : {kIdFileSave, kIdDownload, kIdViewHardware, kIdAbout})
        EXPECT_FALSE(GateCommand(id, Idle()).checkable) << id;
}

}  // namespace
