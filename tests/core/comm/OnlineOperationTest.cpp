/*
 * Tests the life of an online session: opening the port, identifying the PLC, cycling through the
 * polls, running commands in between, and ending on an error or a second start. The link's step
 * decides what the next Tick does; a command request replaces the step, and the link returns to
 * the status poll when the command is done. Errors come from faults injected into the simulator,
 * and waiting is done by moving the fixture's clock. Online and device-monitor mode share the
 * operation kCommOnline and differ in their checks and in the commands they permit.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "comm/CommTexts.h"

namespace {

// The parameter is the framing mode handed to the fixture, so the tests below run with the same
// expectations for 0 and for 1.
class OnlineInBothFramings : public ::testing::TestWithParam<quint8> {};

TEST_P(OnlineInBothFramings, IdentifiesPollsStatusAndRunsCommands) {
    LinkFixture f(GetParam());
    // Set before going online, because identification already reports the running state: IsRunning
    // is checked below before the first status poll.
    f.plc->running = true;
    f.plc->systemState = 1;
    f.plc->protection = 0;
    ASSERT_TRUE(f.GoOnline());
    EXPECT_EQ(f.plc->lastOpen.baud, 115200u);
    EXPECT_EQ(f.plc->lastOpen.parity, 2);
    EXPECT_EQ(f.plc->lastOpen.dataBits, 8);
    EXPECT_EQ(f.plc->lastOpen.stopBits, 0);
    EXPECT_EQ(f.link.state.plcSeries, 0x12);
    EXPECT_EQ(f.link.state.plcModel, 0x0203);
    EXPECT_EQ(f.link.state.plcVersion, 0x0105);
    EXPECT_TRUE(f.link.state.IsRunning());

    f.Tick();  // status
    EXPECT_EQ(f.link.onlineStep, kStepNodeStates);
    EXPECT_EQ(f.link.state.SystemState(), 1);
    EXPECT_EQ(f.link.state.scanCurrent, 15);
    EXPECT_EQ(f.link.state.scanMax, 42);
    EXPECT_EQ(f.link.state.scanMin, 9);
    EXPECT_EQ(f.link.state.plcClock, f.plc->clock);

    // Without monitored rows the cycle is 3, 21, 22, 23, 4, 3.
    const int before = f.plc->requests;
    // No page is shown and no row is monitored, so these four steps have nothing to ask for and
    // pass without a request.
    f.Tick(4);
    EXPECT_EQ(f.link.onlineStep, kStepStatus);
    EXPECT_EQ(f.plc->requests, before);

    f.link.RequestRunStop(false);
    f.Tick();
    EXPECT_FALSE(f.plc->running);
    // The request takes no time as an argument and sends what clockToSet holds, so the field has
    // to be filled first.
    f.link.state.clockToSet = {27, 1, 2, 3, 4, 5, 6};
    f.link.RequestSetClock();
    f.Tick();
    EXPECT_EQ(f.plc->clock, f.link.state.clockToSet);
    // The Tick after this request sends the write before the read request takes over the step;
    // reading parameter 17 back then shows that the value reached the simulator.
    f.link.RequestWriteParam(3, 17, 0x1234);
    f.Tick();
    f.link.RequestReadParam(3, 17);
    f.Tick();
    EXPECT_EQ(f.link.state.paramValue, 0x1234);
    EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('|').toStdString();
}

TEST_P(OnlineInBothFramings, PollsForceMasksWhenRowsAreMonitored) {
    LinkFixture f(GetParam());
    f.host.lastMonitorIndex = 3;
    // Eight different bytes in the first mask would show a wrong byte order, and bits 63 and 0 in
    // the last one would show a lost end.
    f.plc->forceMasks = {0x0102030405060708ull, 0, 0, 0x8000000000000001ull};
    ASSERT_TRUE(f.GoOnline());
    ASSERT_TRUE(f.TickUntilStep(kStepForceMask0));
    // One Tick reads one 64-bit mask, and after the fourth the cycle starts over at the status
    // poll.
    f.Tick(4);
    EXPECT_EQ(f.link.onlineStep, kStepStatus);
    EXPECT_EQ(f.link.state.forceMasks, f.plc->forceMasks);
}

TEST_P(OnlineInBothFramings, PollsMonitoredRowsInSlices) {
    LinkFixture f(GetParam());
    using S = OnlineHost::Slice;
    // The addresses are 0, 3, 6 and so on up to 87, with values alternating between 0 and 1: row 3
    // sets bit 9, which is bit 1 of byte 1. The gaps make a reply that merely copies neighbouring
    // bits fail the comparison.
    for (quint16 i = 0; i < 30; ++i) {
        f.host.rows.push_back({S::Bits, quint16(i * 3)});
        f.plc->bytes[i * 3 / 8] |= quint8((i % 2) << (i * 3 % 8));
    }
    f.host.rows.push_back({S::Bytes, 100});
    f.plc->bytes[100] = 0x5A;
    f.host.rows.push_back({S::Words, 7});
    f.plc->registers[7] = 0xBEEF;
    f.host.lastMonitorIndex = int(f.host.rows.size()) - 1;
    ASSERT_TRUE(f.GoOnline());
    ASSERT_TRUE(f.TickUntilStep(kStepBits));
    // The 30 bit rows split into 26 and 4, and the step stays at kStepBits until the second slice
    // is in. Rows of different kinds do not share a slice, so the byte row and the word row take
    // one Tick each.
    f.Tick();
    EXPECT_EQ(f.link.onlineStep, kStepBits) << "30 bit rows take two slices";
    f.Tick();
    EXPECT_EQ(f.link.onlineStep, kStepBytes);
    f.Tick(2);
    EXPECT_EQ(f.link.onlineStep, kStepIoVars);
    EXPECT_EQ(f.host.sliceSizes, (std::vector<int>{26, 4, 1, 1}));
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(f.host.rows[std::size_t(i)].value, quint32(i % 2)) << i;
    EXPECT_EQ(f.host.rows[30].value, 0x5Au);
    EXPECT_EQ(f.host.rows[31].value, 0xBEEFu);
    f.Tick(2);
    EXPECT_EQ(f.link.onlineStep, kStepForceMask0);
    EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(RtuAndAscii, OnlineInBothFramings,
                         ::testing::Values(quint8(0), quint8(1)));

// The start calls act as switches: StartOnline during a device-monitor session ends that session
// instead of changing its mode. Another start is needed to enter the other mode.
TEST(OnlineOperation, ASecondModeCommandStopsWhicheverRuns) {
    LinkFixture f;
    ASSERT_TRUE(f.GoOnline(true));
    EXPECT_TRUE(f.link.IsDeviceMonitorMode());
    f.link.StartOnline();
    EXPECT_EQ(f.link.operation, kCommIdle);
    EXPECT_FALSE(f.plc->IsOpen());
    EXPECT_EQ(f.host.displayEnds, 1);
    ASSERT_TRUE(f.GoOnline());
    EXPECT_TRUE(f.link.IsOnlineMode());
}

TEST(OnlineOperation, PortThatDoesNotOpenStartsNothing) {
    LinkFixture f;
    f.plc->failOpen = true;
    f.link.StartOnline();
    EXPECT_EQ(f.link.operation, kCommIdle);
    EXPECT_EQ(f.prompts.Texts(), QStringList{QStringLiteral("通讯口打开失败.")});
    // The host is told that the display ended even though no session began.
    EXPECT_EQ(f.host.displayEnds, 1);
}

TEST(OnlineOperation, ModelChecksByMode) {
    {
        LinkFixture f;
        // Any series other than the expected one is refused, here already in device-monitor mode.
        f.plc->series = 0x13;
        f.link.StartDeviceMonitor();
        f.Tick();
        EXPECT_EQ(f.link.operation, kCommIdle);
        EXPECT_EQ(f.prompts.Texts(), QStringList{QStringLiteral("线上调试失败.PLC系列号不匹配.")});
    }
    {
        LinkFixture f;
        // Model and checksum are both wrong here. Device-monitor mode starts anyway, and online
        // mode names only the model, so the model is checked before the program checksum.
        f.plc->model = 0x0999;
        f.plc->checksum = 1;  // not compared in device-monitor mode
        EXPECT_TRUE(f.GoOnline(true));
        // This ends the running session, so that GoOnline starts from idle.
        f.link.StartDeviceMonitor();
        EXPECT_FALSE(f.GoOnline(false));
        EXPECT_EQ(f.prompts.Texts(),
                  QStringList{QStringLiteral("线上调试失败.PLC机种代码或版本不匹配.")});
    }
    {
        LinkFixture f;
        f.plc->checksum = 1;
        // The answer has to be queued before the Tick that asks the question. Yes makes the host
        // start one download, and the online session ends all the same.
        f.prompts.answers = {PromptAnswer::Yes};
        f.link.StartOnline();
        f.Tick();
        EXPECT_EQ(f.link.operation, kCommIdle);
        EXPECT_EQ(f.prompts.Texts(),
                  QStringList{QStringLiteral("线上调试失败.PC与PLC中程序不一致. 是否下载程序？")});
        EXPECT_EQ(f.host.downloads, 1);
    }
}

TEST(OnlineOperation, RequestConditions) {
    LinkFixture f;
    f.link.RequestCancelForces();
    EXPECT_EQ(f.link.onlineStep, kStepNone) << "nothing while idle";
    ASSERT_TRUE(f.GoOnline(true));
    f.link.RequestResetPlc();
    EXPECT_EQ(f.link.onlineStep, kStepStatus) << "reset needs online mode";
    // Planted in the simulator directly, so that there is a force to clear although no row was
    // selected or forced.
    f.plc->forceMasks[0] = 0x10;
    f.link.RequestCancelForces();
    EXPECT_EQ(f.link.onlineStep, kStepCancelAllForces);
    f.Tick();
    EXPECT_EQ(f.link.onlineStep, kStepStatus);
    EXPECT_EQ(f.plc->forceMasks[0], 0u) << "sent without a selected row, in either mode";
    // The queued No answers one question, so the second request goes ahead and reaches the PLC on
    // the next Tick. Unlike the PLC reset above, the factory reset is accepted in device-monitor
    // mode.
    f.prompts.answers = {PromptAnswer::No};
    f.link.RequestFactoryReset();
    EXPECT_EQ(f.link.onlineStep, kStepStatus) << "No keeps the cycle";
    f.link.RequestFactoryReset();
    f.Tick();
    EXPECT_EQ(f.plc->factoryResets, 1);
}

// Protection 2 makes the clear ask the host for a password. A cancelled entry fails the command
// with its own text, leaves the data uncleared and keeps the session online.
TEST(OnlineOperation, PasswordCancelShowsTheClearsFailure) {
    LinkFixture f;
    f.plc->protection = 2;
    ASSERT_TRUE(f.GoOnline());
    f.host.givePassword = false;
    f.link.RequestClearNonRetain();
    f.Tick();
    EXPECT_EQ(f.prompts.Texts().last(), QStringLiteral("清除非掉电保持失败."));
    EXPECT_EQ(f.link.onlineStep, kStepStatus);
    EXPECT_EQ(f.link.operation, kCommOnline);
    EXPECT_EQ(f.plc->nonRetainClears, 0);
}

TEST(OnlineOperation, WrongPasswordIsReportedAndPollingGoesOn) {
    LinkFixture f;
    f.plc->protection = 2;
    f.plc->password = "right";
    f.host.password = QStringLiteral("wrong");
    ASSERT_TRUE(f.GoOnline());
    f.link.RequestClearRetain();
    f.Tick();
    // A wrong password gets a message about the password, not the failure text of the clear that a
    // cancelled entry gives.
    EXPECT_EQ(f.prompts.Texts().last(), QStringLiteral("密码错误，请重新输入."));
    EXPECT_EQ(f.link.onlineStep, kStepStatus);
    EXPECT_EQ(f.plc->retainClears, 0);
}

// Each fault either heals on the retry or ends the operation with one
// message; the link can always be started again.
TEST(OnlineOperation, InjectedFaultsLeaveTheLinkUsable) {
    using K = PlcSimulator::FaultKind;
    struct Case {
        K kind;
        quint8 code;
        const char* message;  // when the fault persists
    };
    const Case cases[] = {
        {K::NoReply, 0, "读取回复数据出错."},           {K::ShortReply, 0, "读取回复数据出错."},
        {K::BadCheck, 0, "读取回复数据出错."},          {K::WrongStation, 0, "回复数据中站号错误."},
        {K::Exception, 4, "装置监控失败.PLC设备故障."}, {K::Delay, 0, "读取回复数据出错."},
    };
    for (quint8 mode : {quint8(0), quint8(1)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " fault " << int(c.kind)
                                            << " code " << int(c.code));
            LinkFixture f(mode, 2, 1);
            ASSERT_TRUE(f.GoOnline());
            // Once: healed by the retry unless the fault ends the operation at once.
            f.plc->Inject(c.kind, 1, c.code);
            // The first Tick meets the fault, and the second makes the retry once the clock has
            // moved. After a fatal fault the second Tick finds the link idle.
            f.Tick();
            f.clock->AdvanceSeconds(1);
            f.Tick();
            // A reply from the wrong station and exception 4 are not retried: a single one closes
            // the session with its message. The other faults in the table are healed by one good
            // reply and leave no message.
            const bool fatalAtOnce =
                c.kind == K::WrongStation || (c.kind == K::Exception && c.code == 4);
            if (fatalAtOnce) {
                EXPECT_EQ(f.link.operation, kCommIdle);
                EXPECT_EQ(f.prompts.Texts(), QStringList{QString::fromUtf8(c.message)});
            } else {
                EXPECT_EQ(f.link.operation, kCommOnline);
                EXPECT_EQ(f.link.onlineStep, kStepNodeStates);
                EXPECT_TRUE(f.prompts.Texts().isEmpty());
                if (c.kind == K::Delay) {
                    EXPECT_EQ(f.plc->staleReplies, 1) << "the retry cleared the late reply";
                }
            }
            // Persisting: one message, then the link starts again.
            f.prompts.shown.clear();
            if (!fatalAtOnce) {
                // The healed poll left the step at the node states, which send nothing here. Going
                // back to the status poll makes the next Tick meet the fault.
                f.link.SetOnlineStep(kStepStatus);
                // Ten faults outlast the three sends, so the retry limit is what ends the session
                // and not the supply of faults.
                f.plc->Inject(c.kind, 10, c.code);
                const int before = f.plc->requests;
                for (int i = 0; i < 10 && f.link.operation == kCommOnline; ++i) {
                    f.Tick();
                    f.clock->AdvanceSeconds(1);
                }
                EXPECT_EQ(f.link.operation, kCommIdle);
                EXPECT_EQ(f.prompts.Texts(), QStringList{QString::fromUtf8(c.message)});
                EXPECT_EQ(f.plc->requests - before, 3) << "retryTimes + 1 sends";
            }
            EXPECT_FALSE(f.plc->IsOpen());
            // Faults left over from the ten would hit the identification of the next session.
            f.plc->faults.clear();
            f.prompts.shown.clear();
            EXPECT_TRUE(f.GoOnline());
            f.Tick();
            EXPECT_EQ(f.link.onlineStep, kStepNodeStates);
            EXPECT_TRUE(f.prompts.Texts().isEmpty());
        }
    }
}

// A poll that the PLC refuses with an exception that does not end the
// operation is reported once and the cycle goes on; it is reported again
// only after the poll was answered normally in between.
TEST(OnlineOperation, ARefusedPollIsReportedOnceAndTheCycleMovesOn) {
    struct Case {
        quint8 code;
        const char* message;
    };
    const Case cases[] = {
        {2, "装置监控失败.非法的数据地址."}, {3, "装置监控失败."}, {6, "装置监控失败."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        LinkFixture f(0, 2, 1);
        ASSERT_TRUE(f.GoOnline());
        f.plc->Inject(PlcSimulator::FaultKind::Exception, 1, c.code);
        f.Tick();
        EXPECT_EQ(f.link.onlineStep, kStepNodeStates) << "the cycle moved on at once";
        EXPECT_EQ(f.prompts.Texts(), QStringList{QString::fromUtf8(c.message)});
        // Refused on every round: still the one message, still online.
        for (int round = 0; round < 5; ++round) {
            ASSERT_TRUE(f.TickUntilStep(kStepStatus));
            // Injected right before the status poll, so that no other request can use up the
            // fault.
            f.plc->Inject(PlcSimulator::FaultKind::Exception, 1, c.code);
            f.Tick();
        }
        // Six refusals in a row have given one message.
        EXPECT_EQ(f.prompts.Texts().size(), 1);
        EXPECT_EQ(f.link.operation, kCommOnline);
        // Answered once, refused again: reported again.
        ASSERT_TRUE(f.TickUntilStep(kStepStatus));
        // This poll is answered, which arms the report again, so the next refusal brings the count
        // to two.
        f.Tick();
        ASSERT_TRUE(f.TickUntilStep(kStepStatus));
        f.plc->Inject(PlcSimulator::FaultKind::Exception, 1, c.code);
        f.Tick();
        EXPECT_EQ(f.prompts.Texts().size(), 2);
        // Refused in the next session: reported there too.
        f.link.StartOnline();
        // The StartOnline above ended the session. The next one reports the refusal again without
        // an answered status poll in between.
        ASSERT_EQ(f.link.operation, kCommIdle);
        ASSERT_TRUE(f.GoOnline());
        f.plc->Inject(PlcSimulator::FaultKind::Exception, 1, c.code);
        f.Tick();
        EXPECT_EQ(f.prompts.Texts().size(), 3);
    }
}

// Nothing runs before the PLC is identified: an identification refused with
// an exception that ends nothing is asked again by the retry rule; refused
// to the end it ends the mode with the exception's text, and refused once
// the retry's reply goes through the model check.
TEST(OnlineOperation, ARefusedIdentificationIsAskedAgainAndEndsTheModeWhenItPersists) {
    struct Case {
        quint8 code;
        const char* message;
    };
    const Case cases[] = {
        {2, "装置监控失败.非法的数据地址."},
        {3, "装置监控失败."},
        {5, "装置监控失败."},
        {6, "装置监控失败."},
        {9, "装置监控失败.密码错误，请重新输入."},
    };
    for (const Case& c : cases) {
        for (const bool deviceMonitor : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "code " << int(c.code) << " device monitor " << deviceMonitor);
            LinkFixture f(0, 2, 1);
            // The simulator's protection must not reach the link: its state still holds 0 at the
            // end, because no identification was accepted.
            f.plc->protection = 2;
            f.plc->Inject(PlcSimulator::FaultKind::Exception, 10, c.code);
            deviceMonitor ? f.link.StartDeviceMonitor() : f.link.StartOnline();
            for (int i = 0; i < 10 && f.link.operation == kCommOnline; ++i) {
                f.Tick();
                f.clock->AdvanceSeconds(1);
            }
            EXPECT_EQ(f.link.operation, kCommIdle);
            EXPECT_EQ(f.plc->requests, 3) << "retryTimes + 1 identifications";
            EXPECT_EQ(f.prompts.Texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(f.link.state.plcProtection, 0);
            EXPECT_EQ(f.host.displayEnds, 1);
            EXPECT_FALSE(f.plc->IsOpen());

            f.prompts.shown.clear();
            // Three sends do not use up ten faults, and the rest have to go before exactly one is
            // injected.
            f.plc->faults.clear();
            // The wrong series serves as proof: its message can appear only if the retry's reply
            // was accepted and put through the model check.
            f.plc->series = 0x13;
            f.plc->Inject(PlcSimulator::FaultKind::Exception, 1, c.code);
            deviceMonitor ? f.link.StartDeviceMonitor() : f.link.StartOnline();
            f.Tick();
            // One refusal keeps the link at the identification, and the clock has to move before
            // the next Tick asks again.
            EXPECT_EQ(f.link.onlineStep, kStepIdentify);
            f.clock->AdvanceSeconds(1);
            f.Tick();
            EXPECT_EQ(f.link.operation, kCommIdle);
            EXPECT_EQ(f.prompts.Texts(),
                      QStringList{QStringLiteral("线上调试失败.PLC系列号不匹配.")});
        }
    }
}

TEST(OnlineOperation, ANonFatalExceptionToACommandEndsItWithItsText) {
    LinkFixture f(0, 1, 1);
    ASSERT_TRUE(f.GoOnline());
    f.link.RequestRunStop(true);
    // Run/stop ends on its first refusal although one retry is configured, so one fault and one
    // Tick are enough.
    f.plc->Inject(PlcSimulator::FaultKind::Exception, 1, 2);
    f.Tick();
    EXPECT_EQ(f.Messages(), QStringList{QStringLiteral("运行或停止PLC失败.非法的数据地址.")});
    EXPECT_EQ(f.link.onlineStep, kStepStatus);

    f.prompts.shown.clear();
    f.link.RequestClearRetain();
    // Clearing the retained data is asked again, so two faults cover both sends. If it ended on
    // the first, the second would hit the status poll and add another message.
    f.plc->Inject(PlcSimulator::FaultKind::Exception, 2, 2);
    for (int i = 0; i < 2; ++i) {
        f.Tick();
        f.clock->AdvanceSeconds(1);
    }
    EXPECT_EQ(f.Messages(), QStringList{QStringLiteral("清除掉电保持失败.非法的数据地址.")});
    EXPECT_EQ(f.link.operation, kCommOnline);
}

}  // namespace
