/*
 * Drives commands and polls against a simulated PLC and checks the exact request bytes, the
 * simulator's memory and the step the link falls back to. A test fills the host's rows and the
 * simulator's data, goes online through the fixture, then requests a command or ticks until a
 * wanted polling step comes up. A Tick works on the current step, so the last received frame must
 * be checked right after the Tick that sent it.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "comm/CommTexts.h"

namespace {

using S = OnlineHost::Slice;

// Writes the selected row through the request code, as the editors do.
void Request(LinkFixture& f, int row, quint32 step) {
    // The row must be set before the Tick, because the step takes its row from the host when it
    // runs. One Tick is enough for a command that is answered or dropped at once; a lost reply
    // needs further ticks with the clock moved on.
    f.host.selectedRow = row;
    f.link.SetOnlineStep(step);
    f.Tick();
}

// Both framings expect the same hex, so the received frames are compared without framing or check
// bytes. The row's own value is what gets written: 1 in row 0 becomes ff00 for bit 21 (0x15).
TEST(OnlineCommands, WritesEachPayloadKindOfTheSelectedRow) {
    for (quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(mode));
        LinkFixture f(mode);
        f.host.rows = {
            {S::Bits, 21, 0, 1},
            {S::Bits, 22, 0, 0},
            {S::Bytes, 40, 0, 0xA5C3, false, 2},  // a K4 group: 16 bits from bit 40
            {S::Words, 7, 0, 0xBEEF},
            {S::Words, 9, 0, 0x12345678, true},
        };
        f.host.lastMonitorIndex = 4;
        // Bit 22 is bit 6 of byte 2 and has to start as 1, or writing 0 could not be told from no
        // write.
        f.plc->bytes[22 / 8] = 0xFF;
        ASSERT_TRUE(f.GoOnline());

        Request(f, 0, kStepWriteBit);
        EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("01050015ff00"));
        EXPECT_TRUE((f.plc->bytes[21 / 8] >> (21 % 8)) & 1);
        EXPECT_EQ(f.link.onlineStep, kStepStatus);
        Request(f, 1, kStepWriteBit);
        EXPECT_FALSE((f.plc->bytes[22 / 8] >> (22 % 8)) & 1);
        // Bits go out low byte first: 0xA5C3 from bit 40 (0x28), count 0x10, is sent as c3 a5 and
        // lands in bytes 5 and 6.
        Request(f, 2, kStepWriteBit);
        EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("010f00280010"
                                                             "02c3a5"));
        EXPECT_EQ(f.plc->bytes[5], 0xC3);
        EXPECT_EQ(f.plc->bytes[6], 0xA5);
        Request(f, 3, kStepWriteWord);
        EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("01060007beef"));
        EXPECT_EQ(f.plc->registers[7], 0xBEEF);
        // The 32-bit row takes two registers, low word first: 0x12345678 puts 0x5678 in register 9
        // and 0x1234 in register 10.
        Request(f, 4, kStepWriteWord);
        EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("0110000900020456781234"));
        EXPECT_EQ(f.plc->registers[9], 0x5678);
        EXPECT_EQ(f.plc->registers[10], 0x1234);
        EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('|').toStdString();
    }
}

// A command without a usable row must still give the step back to the status poll, or the cycle
// would stand still.
TEST(OnlineCommands, RowsThatCannotBeWrittenSendNothing) {
    LinkFixture f;
    f.host.rows = {{S::Words, 7, 0, 1}};
    f.host.lastMonitorIndex = 0;
    ASSERT_TRUE(f.GoOnline());
    const int before = f.plc->requests;
    Request(f, -1, kStepWriteWord);  // nothing selected
    Request(f, 0, kStepWriteBit);    // a word row has no bit write
    Request(f, -1, kStepForce);
    EXPECT_EQ(f.plc->requests, before);
    EXPECT_EQ(f.link.onlineStep, kStepStatus);
}

// The request carries 01 for ON, 02 for OFF and 03 for cancel, then the bit address plus 0xB900,
// low byte first: 0x10 becomes 0xB910, sent as 10 b9. The row's value chooses between ON and OFF.
TEST(OnlineCommands, ForcesOnOffAndCancelWithTheirMasks) {
    LinkFixture f;
    f.host.rows = {{S::Bits, 0x10, 0, 1}, {S::Bits, 0x45, 0, 0}};
    f.host.lastMonitorIndex = 1;
    ASSERT_TRUE(f.GoOnline());
    Request(f, 0, kStepForce);
    EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("0142050110b9")) << "ON, 0x10 + 0xB900";
    Request(f, 1, kStepForce);
    EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("0142050245b9")) << "OFF: value to set 0";
    // The link's masks are filled by polling, so the cycle has to run through the fourth mask step
    // before they can be compared.
    ASSERT_TRUE(f.TickUntilStep(kStepStatus));
    ASSERT_TRUE(f.TickUntilStep(kStepForceMask3));
    f.Tick();
    EXPECT_EQ(f.link.state.forceMasks[0], (quint64(1) << 0x10));
    // A mask covers 64 bits, so 0x45 = 69 is bit 5 of mask 1. The bit says that the address is
    // forced, not to which value: the OFF force sets it too.
    EXPECT_EQ(f.link.state.forceMasks[1], (quint64(1) << (0x45 - 64)));
    Request(f, 0, kStepCancelForce);
    EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("0142050310b9"));
    EXPECT_EQ(f.plc->forceMasks[0], 0u);
    f.host.selectedRow = -1;
    f.link.RequestCancelForces();
    f.Tick();
    EXPECT_EQ(f.plc->forceMasks[1], 0u) << "cancel all needs no selected row";
}

TEST(OnlineCommands, DeviceMonitorModeRefusesWritesAndForces) {
    LinkFixture f;
    f.host.rows = {{S::Bits, 3, 0, 1}, {S::Words, 4, 0, 9}};
    f.host.lastMonitorIndex = 1;
    ASSERT_TRUE(f.GoOnline(true));
    const int before = f.plc->requests;
    for (quint32 step : {kStepWriteBit, kStepWriteWord, kStepForce, kStepCancelForce}) {
        f.prompts.shown.clear();
        // The word write gets the word row and the other steps the bit row, so the refusal comes
        // from the mode and not from a row of the wrong kind.
        Request(f, step == kStepWriteWord ? 1 : 0, step);
        EXPECT_EQ(f.Messages(), QStringList{CommTexts::kMonitorModeReadOnly.toString()}) << step;
        EXPECT_EQ(f.link.onlineStep, kStepStatus);
        EXPECT_EQ(f.link.operation, kCommOnline);
    }
    EXPECT_EQ(f.plc->requests, before);
    EXPECT_EQ(f.plc->registers[4], 0);
}

// One retry is configured, so two lost replies use up both sends. The command then ends with its
// own message while the session goes on, unlike a poll that stays unanswered, which ends the
// session.
TEST(OnlineCommands, AFailedWriteCostsOnlyThatCommand) {
    LinkFixture f(0, 1, 1);
    f.host.rows = {{S::Words, 7, 0, 5}};
    f.host.lastMonitorIndex = 0;
    ASSERT_TRUE(f.GoOnline());
    f.plc->Inject(PlcSimulator::FaultKind::NoReply, 2);
    Request(f, 0, kStepWriteWord);
    f.clock->AdvanceSeconds(1);
    f.Tick();
    EXPECT_EQ(f.Messages(), QStringList{QStringLiteral("设置值失败.")});
    EXPECT_EQ(f.link.operation, kCommOnline);
    EXPECT_EQ(f.link.onlineStep, kStepStatus);
}

TEST(OnlineCommands, PollsTheActiveProgramsVariablesOnlyForAProgramWindow) {
    LinkFixture f;
    f.host.rows = {{S::IoVars, 3}, {S::TempVars, 5}, {S::TempVars, 6}};
    f.host.lastMonitorIndex = 2;
    f.plc->ioVars[3] = 0x11223344;
    f.plc->tempVars[5] = 0xCAFE0001;
    f.plc->tempVars[6] = 7;
    ASSERT_TRUE(f.GoOnline());
    // No program window in front: the variable steps pass without a request.
    ASSERT_TRUE(f.TickUntilStep(kStepIoVars));
    // Two ticks pass the IO and temp steps; the unchanged request count shows that nothing was
    // sent on the way.
    const int before = f.plc->requests;
    f.Tick(2);
    EXPECT_EQ(f.link.onlineStep, kStepForceMask0);
    EXPECT_EQ(f.plc->requests, before);

    f.host.activeProgram = OnlineHost::ProgramHeader{1, 4};  // function block 4
    ASSERT_TRUE(f.TickUntilStep(kStepIoVars));
    // The IO request holds the block number 04, the count 01 and the variable number 03. The temp
    // request below puts the scope byte 01 before the block number and asks for both temp rows at
    // once.
    f.Tick();
    EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("0143040401"
                                                         "03"));
    EXPECT_EQ(f.host.rows[0].value, 0x11223344u);
    f.Tick();
    EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("014305010402"
                                                         "0506"));
    EXPECT_EQ(f.host.rows[1].value, 0xCAFE0001u);
    EXPECT_EQ(f.host.rows[2].value, 7u);
    EXPECT_EQ(f.link.onlineStep, kStepForceMask0);

    // A main program sends scope 0 and number 0.
    f.host.activeProgram = OnlineHost::ProgramHeader{0, 3};
    // The header's number 3 does not go out for a main program.
    ASSERT_TRUE(f.TickUntilStep(kStepTempVars));
    f.Tick();
    EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("014305000002"
                                                         "0506"));

    // Device-monitor mode polls no program variables.
    f.link.StartOnline();
    // The StartOnline above ended the running session, and this starts a new one. The main program
    // is still set in the host, so the missing requests are due to the mode.
    ASSERT_TRUE(f.GoOnline(true));
    ASSERT_TRUE(f.TickUntilStep(kStepIoVars));
    const int monitorBefore = f.plc->requests;
    f.Tick(2);
    EXPECT_EQ(f.plc->requests, monitorBefore);
}

TEST(OnlineCommands, PollsTheQZCanPagesOnlyInOnlineMode) {
    LinkFixture f;
    f.host.slaveStations = {2, 5, 9};
    f.plc->nodeStates[2] = 1;
    f.plc->nodeStates[5] = 3;
    f.plc->nodeIdentities[5] = {4, 0x0102, 0x0304};
    for (quint8 i = 0; i < 23; ++i)
        f.plc->servoState[i] = quint8(100 + i);
    ASSERT_TRUE(f.GoOnline());
    f.Tick();  // status
    // No page visible: 21, 22 and 23 pass without requests.
    const int before = f.plc->requests;
    f.Tick(3);
    EXPECT_EQ(f.plc->requests, before);
    EXPECT_EQ(f.link.onlineStep, kStepBits);

    // Different stations for the two pages show which page feeds which request: the identity
    // request must carry 05 and the servo request 09.
    f.host.sdoPageNode = 5;
    f.host.debugPageNode = 9;
    ASSERT_TRUE(f.TickUntilStep(kStepNodeStates));
    f.Tick();
    EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("014307030205"
                                                         "09"));
    EXPECT_EQ(f.host.nodeStates, (std::vector<quint8>{1, 3, 0}));
    f.Tick();
    EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("01430805"));
    ASSERT_EQ(f.host.identities.size(), 1u);
    EXPECT_EQ(f.host.identities[0].station, 5);
    EXPECT_EQ(f.host.identities[0].type, 4);
    EXPECT_EQ(f.host.identities[0].model, 0x0102);
    EXPECT_EQ(f.host.identities[0].version, 0x0304);
    f.Tick();
    EXPECT_EQ(f.plc->received.last().toHex(), QByteArray("01430909"));
    ASSERT_EQ(f.host.servoStates.size(), 1u);
    // The host gets the station number in front of the 23 state bytes, whose rising values 100 to
    // 122 would show a shifted copy.
    EXPECT_EQ(f.host.servoStates[0].size(), 24u);
    EXPECT_EQ(f.host.servoStates[0][0], 9) << "the debug page's station";
    EXPECT_EQ(f.host.servoStates[0][1], 100);
    EXPECT_EQ(f.host.servoStates[0][23], 122);
    EXPECT_EQ(f.link.onlineStep, kStepBits);

    // Reading a parameter shows it on the page.
    f.plc->nodeParams[17] = 0x4321;
    f.link.RequestReadParam(5, 17);
    f.Tick();
    ASSERT_EQ(f.host.readValues.size(), 1u);
    EXPECT_EQ(f.host.readValues[0], (std::pair<quint8, quint16>(5, 0x4321)));

    // Device-monitor mode never polls the pages.
    f.link.StartOnline();
    ASSERT_TRUE(f.GoOnline(true));
    f.Tick();
    const int monitorBefore = f.plc->requests;
    f.Tick(3);
    EXPECT_EQ(f.plc->requests, monitorBefore);
    EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('|').toStdString();
}

TEST(OnlineCommands, AnExceptionToACommandEndsItAfterTheRetries) {
    LinkFixture f(0, 2, 1);
    ASSERT_TRUE(f.GoOnline());
    f.link.state.clockToSet = {1, 2, 3, 4, 5, 6, 7};
    f.link.RequestSetClock();
    // Five refusals outlast the three sends that two retries allow. Code 2 has a text of its own,
    // which is appended to the command's failure text.
    f.plc->Inject(PlcSimulator::FaultKind::Exception, 5, 2);
    const int before = f.plc->requests;
    // The loop stops as soon as the step changes, so a later poll cannot add to the request count,
    // and the bound of five keeps a command that does not end from hanging the test.
    for (int i = 0; i < 5 && f.link.onlineStep == kStepSetClock; ++i) {
        f.Tick();
        f.clock->AdvanceSeconds(1);
    }
    EXPECT_EQ(f.plc->requests - before, 3);
    EXPECT_EQ(f.Messages(), QStringList{QStringLiteral("设置PLC时钟失败.非法的数据地址.")});
    EXPECT_EQ(f.link.operation, kCommOnline);
    EXPECT_EQ(f.link.onlineStep, kStepStatus);

    // A command without a failure text of its own, refused with an exception
    // without one either, still says that it failed.
    f.link.RequestCancelForces();
    f.plc->Inject(PlcSimulator::FaultKind::Exception, 5, 3);
    for (int i = 0; i < 5 && f.link.onlineStep == kStepCancelAllForces; ++i) {
        f.Tick();
        f.clock->AdvanceSeconds(1);
    }
    EXPECT_EQ(f.Messages().size(), 2);
    EXPECT_EQ(f.Messages().value(1), QStringLiteral("线上调试失败."));
    EXPECT_EQ(f.link.onlineStep, kStepStatus);
}

}  // namespace
