/*
 * Checks the rules behind a servo debugging page without any window or link. ServoJog turns button
 * states and typed texts into jog commands, one Tick at a time: a press first reads and checks the
 * values, and later ticks repeat the command until release or the loss of online mode.
 * ServoStatus::Decode turns reply bytes into numbers, and ServoStatusDisplay::Describe turns those
 * into texts, green marks and button captions with the help of a fault table. ToggleValue then
 * derives the value to send from the caption.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <array>

#include "common/IniFile.h"
#include "network/NetworkTexts.h"
#include "network/ServoJog.h"
#include "network/ServoStatus.h"
#include "network/ServoStatusDisplay.h"

namespace T = NetworkTexts;
using Command = ServoJog::Command;

TEST(ServoJog, HeldButtonQueuesTheCommandEveryTickAfterReadingAndNothingOnRelease) {
    ServoJog jog;
    // The first tick reads the values and sends nothing.
    auto out = jog.Tick(true, true, false, u"10000", u"100000");
    // The values are fixed in this tick, so a button held for a single tick never sends a jog.
    EXPECT_FALSE(out.command);
    EXPECT_EQ(jog.GetState(), ServoJog::State::Jogging);
    for (int tick = 0; tick < 5; ++tick) {
        out = jog.Tick(true, true, false, u"10000", u"100000");
        ASSERT_TRUE(out.command);
        // Direction 0 is forward; speed and ramp follow as numbers.
        EXPECT_EQ(*out.command, (Command{0, 10000, 100000}));
    }
    // Values typed while jogging change nothing until the next press.
    out = jog.Tick(true, true, false, u"5", u"5");
    EXPECT_EQ(*out.command, (Command{0, 10000, 100000}));
    // Release: nothing now or later.
    EXPECT_FALSE(jog.Tick(true, false, false, u"10000", u"100000").command);
    EXPECT_EQ(jog.GetState(), ServoJog::State::Idle);
    EXPECT_FALSE(jog.Tick(true, false, false, u"10000", u"100000").command);
}

TEST(ServoJog, BothButtonsJogForwardAndReverseAloneJogsBack) {
    ServoJog both;
    (void)both.Tick(true, true, true, u"1", u"2");
    // The first tick's result is thrown away because it carries no command; reading direction
    // through it would access an empty value.
    EXPECT_EQ(both.Tick(true, true, true, u"1", u"2").command->direction, 0);
    ServoJog reverse;
    (void)reverse.Tick(true, false, true, u"1", u"2");
    EXPECT_EQ(reverse.Tick(true, false, true, u"1", u"2").command->direction, 1);
}

TEST(ServoJog, LeavingOnlineModeStopsTheJog) {
    ServoJog jog;
    (void)jog.Tick(true, true, false, u"1", u"2");
    // Going offline ends the jog even though the button is still down, so no command is made that
    // could not be sent.
    EXPECT_FALSE(jog.Tick(false, true, false, u"1", u"2").command);
    EXPECT_EQ(jog.GetState(), ServoJog::State::Idle);
    // Online again with the button held: the values are read first.
    EXPECT_FALSE(jog.Tick(true, true, false, u"1", u"2").command);
    EXPECT_TRUE(jog.Tick(true, true, false, u"1", u"2").command);
}

TEST(ServoJog, SpeedAndRampAreParsedCheckedAndRangeLimited) {
    struct Case {
        const char16_t* speed;
        const char16_t* ramp;
        QStringView message;  // empty: jogging with the values below
        quint32 speedValue;
        quint32 rampValue;
    };
    // Both limits are 1000000, inclusive. Blanks around a number are ignored, but a blank inside
    // it, a sign or a digit outside ASCII makes the text invalid. Invalid text gives the same
    // message as a value beyond the range, and the message tells which of the two fields is at
    // fault.
    const Case cases[] = {
        {u"1000000", u"1000000", {}, 1000000, 1000000},
        {u"", u"", {}, 0, 0},  // an empty text reads 0
        {u"  250 ", u"7", {}, 250, 7},
        {u"1000001", u"1", T::kJogSpeedRange, 0, 0},
        {u"1", u"1000001", T::kJogRampRange, 0, 0},
        // Text that does not parse is refused, never sent as a partial value.
        {u"12ab", u"1", T::kJogSpeedRange, 0, 0},
        {u"-1", u"1", T::kJogSpeedRange, 0, 0},
        {u"1", u"1 0", T::kJogRampRange, 0, 0},
        {u"99999999999999999999", u"1", T::kJogSpeedRange, 0, 0},
        {u"４２", u"1", T::kJogSpeedRange, 0, 0},  // full-width digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.speed).toStdString() + " / " +
                     QString::fromUtf16(c.ramp).toStdString());
        // A fresh jog for each case starts from idle, so a refused press cannot affect the next
        // one.
        ServoJog jog;
        const auto first = jog.Tick(true, true, false, c.speed, c.ramp);
        // A good pair has an empty message here, which a default QStringView turns into.
        EXPECT_EQ(first.message, c.message.toString());
        EXPECT_FALSE(first.command);
        const auto second = jog.Tick(true, true, false, c.speed, c.ramp);
        if (c.message.isEmpty()) {
            ASSERT_TRUE(second.command);
            EXPECT_EQ(*second.command, (Command{0, c.speedValue, c.rampValue}));
        } else {
            // After the message the next tick only returns to idle.
            EXPECT_FALSE(second.command);
            EXPECT_EQ(jog.GetState(), ServoJog::State::Idle);
        }
    }
}

namespace {

// A sample reply of 1 + 4 + 4 + 3 + 4 + 4 + 3 = 23 bytes. Its values differ where fields could be
// mixed up: the three limit and origin codes are 2, 1 and 3, and two positions are negative to
// show that the sign survives.
std::array<quint8, ServoStatus::kReplyBytes> StatusBytes() {
    return {7,                       // fault
            0x10, 0x27, 0,    0,     // program position 10000
            0xFF, 0xFF, 0xFF, 0xFF,  // machine position -1
            2,    1,    3,           // origin set, forward not set, reverse unknown
            0x64, 0,    0,    0,     // forward soft 100
            0x9C, 0xFF, 0xFF, 0xFF,  // reverse soft -100
            1,    1,    1};          // soft limits on, homing, enabled
}

}  // namespace

TEST(ServoStatus, DecodesTheReplyInOrderLowByteFirst) {
    const auto bytes = StatusBytes();
    const auto status = ServoStatus::Decode(bytes);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->faultCode, 7);
    // Low byte first, 10 27 00 00 is 0x2710 = 10000.
    EXPECT_EQ(status->programPosition, 10000);
    EXPECT_EQ(status->machinePosition, -1);
    EXPECT_EQ(status->originState, 2);
    EXPECT_EQ(status->forwardHardLimit, 1);
    EXPECT_EQ(status->reverseHardLimit, 3);
    EXPECT_EQ(status->forwardSoftLimit, 100);
    // 9C FF FF FF is 0xFFFFFF9C, which read as a signed 32-bit number is -100.
    EXPECT_EQ(status->reverseSoftLimit, -100);
    EXPECT_EQ(status->softLimitsEnabled, 1);
    EXPECT_EQ(status->homingState, 1);
    EXPECT_EQ(status->servoEnabled, 1);
    // One byte short gives no status at all rather than a partly filled one.
    EXPECT_FALSE(ServoStatus::Decode(std::span(bytes).first(22)));
}

TEST(ServoStatusDisplay, ShowsStatesCaptionsAndGreenFields) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ServoFaultCode.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with a byte order mark and has blanks around the key and the value, so the
    // lookup below also proves that these do not get in the way.
    file.write(QStringLiteral("\xFEFF[ServoFaultCode]\n7 =  编码器故障  \n").toUtf8());
    // Closing writes out the buffered text; the IniFile below reads the file by its path and could
    // otherwise find it empty.
    file.close();
    const IniFile faults(path);

    ServoStatus s = *ServoStatus::Decode(StatusBytes());
    auto d = ServoStatusDisplay::Describe(s, faults);
    EXPECT_EQ(d.fault, u"编码器故障");
    EXPECT_EQ(d.programPosition, u"10000");
    EXPECT_EQ(d.machinePosition, u"-1");
    using F = ServoStatusDisplay::Field;
    // A field holds the state text, the green mark and the button caption. The caption names the
    // opposite action: an enabled servo offers to disable.
    EXPECT_EQ(d.servo, (F{T::kServoEnabled.toString(), true, T::kServoDisable.toString()}));
    EXPECT_EQ(d.homing, (F{T::kHomingRunning.toString(), false, T::kHomingCancel.toString()}));
    // Codes differ between fields: the origin and the hard limits use 2 for set and 1 for not set,
    // while the servo and the soft limits use 1 for on.
    EXPECT_EQ(d.origin, (F{T::kOriginIsSet.toString(), true, T::kOriginCancel.toString()}));
    EXPECT_EQ(d.forwardLimit,
              (F{T::kForwardLimitNotSet.toString(), false, T::kForwardLimitSet.toString()}));
    // Unknown codes show the unknown state and keep the caption.
    EXPECT_EQ(d.reverseLimit, (F{T::kUnknownState.toString(), false, QString()}));
    EXPECT_EQ(d.softLimit, (F{T::kSoftLimitOn.toString(), true, T::kSoftLimitDisable.toString()}));

    // Zeroed fields show that 0 means not enabled for the servo but is an unknown state for the
    // origin.
    s = ServoStatus{};
    s.faultCode = 200;
    s.homingState = 5;
    d = ServoStatusDisplay::Describe(s, faults);
    // Code 200 has no entry in the table, so the number itself is shown after a fixed text.
    EXPECT_EQ(d.fault, u"故障代码:200");
    EXPECT_EQ(d.servo, (F{T::kServoNotEnabled.toString(), false, T::kServoEnable.toString()}));
    // Homing code 5 is at origin and green, with the same caption as while homing runs.
    EXPECT_EQ(d.homing, (F{T::kAtOrigin.toString(), true, T::kHomingCancel.toString()}));
    EXPECT_EQ(d.origin, (F{T::kUnknownState.toString(), false, QString()}));
    // A missing file gives the code text too.
    EXPECT_EQ(ServoStatusDisplay::Describe(s, IniFile(dir.filePath("none.ini"))).fault,
              u"故障代码:200");
}

TEST(ServoStatusDisplay, ToggleValueFollowsTheCaption) {
    // The result is 1 when the shown caption equals the second argument, the one that switches on,
    // and 0 for any other caption. A press therefore sends what the button says, not the reverse
    // of the last status.
    EXPECT_EQ(ServoStatusDisplay::ToggleValue(T::kServoEnable, T::kServoEnable), 1u);
    EXPECT_EQ(ServoStatusDisplay::ToggleValue(T::kServoDisable, T::kServoEnable), 0u);
    EXPECT_EQ(ServoStatusDisplay::ToggleValue(T::kOriginCancel, T::kOriginSet), 0u);
}
