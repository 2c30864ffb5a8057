/*
 * Checks how the link repeats a request that got no usable reply, how long it waits in between and
 * what is left when it gives up. The tests spoil a chosen number of replies of the simulated
 * controller, tick the link by hand and look at the requests sent, the online step and the
 * prompts. Time comes from a fake clock, so a retry wait ends when a test moves that clock.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "comm/CommTexts.h"

namespace {

// A silent PLC: each request is sent retryTimes + 1 times (twice for 0 and 1),
// retryInterval seconds apart, then the operation ends once with its message.
TEST(RetryRule, SendsPerRequestAndGivesUpOnce) {
    struct Case {
        quint8 retryTimes;
        int sends;
    };
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{3, 4}, Case{5, 6}}) {
        LinkFixture f(0, c.retryTimes, 3);
        // Far more than the six sends of the longest case, so no request is ever answered.
        f.plc->Inject(PlcSimulator::FaultKind::NoReply, 100);
        f.link.StartOnline();
        ASSERT_EQ(f.link.operation, kCommOnline);
        // Stays -1 if the link never gives up within the 20 rounds, which then fails the
        // comparison below.
        int sendsAtGiveUp = -1;
        for (int round = 0; round < 20 && f.link.operation == kCommOnline; ++round) {
            const int before = f.plc->requests;
            f.Tick();
            if (f.link.operation != kCommOnline) {
                sendsAtGiveUp = f.plc->requests;
                break;
            }
            ASSERT_EQ(f.plc->requests, before + 1);
            ASSERT_TRUE(f.link.state.IsRetryPending());
            // During the wait nothing is sent.
            f.clock->now += 2999;
            f.Tick(5);
            ASSERT_EQ(f.plc->requests, before + 1) << "sent during the retry wait";
            // 2999 + 1 ms completes the interval of 3 seconds.
            f.clock->now += 1;
        }
        EXPECT_EQ(sendsAtGiveUp, c.sends) << "retryTimes " << int(c.retryTimes);
        EXPECT_EQ(f.prompts.Texts(), QStringList{QStringLiteral("读取回复数据出错.")});
        EXPECT_FALSE(f.plc->IsOpen()) << "giving up closes the port";
        EXPECT_EQ(f.link.onlineStep, kStepNone);
        EXPECT_EQ(f.link.state.failCount, 0);
        EXPECT_FALSE(f.link.state.IsRetryPending());
        EXPECT_EQ(f.host.displayEnds, 1);
        f.Tick(10);
        EXPECT_EQ(f.prompts.Texts().size(), 1) << "reported once";
    }
}

TEST(RetryRule, AGoodReplyAfterAFailureCarriesOnSilently) {
    LinkFixture f(0, 3, 1);
    // Two failures use two of the four sends that retryTimes 3 allows; the third gets its reply.
    f.plc->Inject(PlcSimulator::FaultKind::NoReply, 2);
    f.link.StartOnline();
    f.Tick();
    f.clock->AdvanceSeconds(1);
    f.Tick();
    f.clock->AdvanceSeconds(1);
    f.Tick();
    EXPECT_EQ(f.link.onlineStep, kStepStatus);
    EXPECT_FALSE(f.link.state.IsRetryPending());
    EXPECT_EQ(f.link.state.failCount, 0);
    EXPECT_TRUE(f.prompts.shown.isEmpty());
}

TEST(RetryRule, ARequestDuringTheWaitIsSentAtOnce) {
    LinkFixture f(0, 3, 20);
    ASSERT_TRUE(f.GoOnline());
    f.plc->Inject(PlcSimulator::FaultKind::NoReply);
    f.Tick();  // the status poll fails
    ASSERT_TRUE(f.link.state.IsRetryPending());
    const int before = f.plc->requests;
    f.link.RequestRunStop(false);
    // The clock has not moved since the failure, so the 20-second wait is still on and this send
    // comes from the request.
    f.Tick();
    EXPECT_EQ(f.plc->requests, before + 1);
    EXPECT_FALSE(f.plc->running);
    EXPECT_EQ(f.link.onlineStep, kStepStatus);
}

TEST(RetryRule, CommandStepsShowTheirOwnTextAndPollingGoesOn) {
    LinkFixture f(0, 1, 1);
    ASSERT_TRUE(f.GoOnline());
    f.link.RequestRunStop(true);
    // With retryTimes 1 a request is sent twice, so two spoiled replies use up the run command and
    // leave the later status poll untouched.
    f.plc->Inject(PlcSimulator::FaultKind::BadCheck, 2);
    f.Tick();
    f.clock->AdvanceSeconds(1);
    f.Tick();
    EXPECT_EQ(f.prompts.Texts().last(), QStringLiteral("运行或停止PLC失败."));
    EXPECT_EQ(f.link.operation, kCommOnline);
    EXPECT_EQ(f.link.onlineStep, kStepStatus);
    EXPECT_TRUE(f.plc->IsOpen());
    f.Tick();
    EXPECT_EQ(f.link.onlineStep, kStepNodeStates) << "the status poll answers again";
}

}  // namespace
