/*
 * Checks the rules that settings pages apply between what a user enters and what the configuration
 * stores. A value is either refused by a range check, as in CommitInRange, or adjusted to the
 * nearest permitted one, as with the retain bounds and the port protocol. Some fields depend on
 * each other: paired inputs, the two ends of a retain range, and the password that goes with a
 * protection level. For these the tests first set the related field and then commit the other one,
 * because the result depends on what is already stored.
 */
#include <gtest/gtest.h>

#include "hardware/HwPageRules.h"

namespace Rules = HwPageRules;
using Rules::RetainArea;

TEST(HwPageRules, FieldsStoreOnlyWhatTheirLabelsAccept) {
    // The field name serves the failure messages alone. The cases sit mostly on the limits and one
    // step beyond them.
    struct Case {
        const char* field;
        Rules::IntRange range;
        qint64 value;
        bool stored;
    };
    const Case cases[] = {
        // The scan time-out accepts the whole range of its label.
        {"scan time-out", Rules::kScanTimeoutRange, 4, false},
        {"scan time-out", Rules::kScanTimeoutRange, 5, true},
        {"scan time-out", Rules::kScanTimeoutRange, 300, true},
        {"scan time-out", Rules::kScanTimeoutRange, 6000, true},
        {"scan time-out", Rules::kScanTimeoutRange, 6001, false},
        {"fixed scan", Rules::kFixScanRange, 0, false},
        {"fixed scan", Rules::kFixScanRange, 1000, true},
        {"station", Rules::kStationRange, 0, false},
        {"station", Rules::kStationRange, 247, true},
        {"station", Rules::kStationRange, 248, false},
        {"port time-out", Rules::kPortTimeoutRange, 32767, true},
        {"port time-out", Rules::kPortTimeoutRange, 32768, false},
        {"CPU filter", Rules::kCpuFilterRange, 0, false},
        {"CPU filter", Rules::kCpuFilterRange, 50, true},
        {"module filter", Rules::kModuleFilterRange, 0, true},
        {"module filter", Rules::kModuleFilterRange, 51, false},
        // The pulse delay keeps what is typed within its label's range.
        {"pulse delay", Rules::kPulseDelayRange, 15, true},
        {"pulse delay", Rules::kPulseDelayRange, 21, false},
        {"pulse delay", Rules::kPulseDelayRange, 0, false},
        {"analog lower", Rules::kAnalogLowerRange, -16000, true},
        {"analog lower", Rules::kAnalogLowerRange, 1, false},
        {"analog upper", Rules::kAnalogUpperRange, 20000, false},
        {"analog upper", Rules::kAnalogUpperRange, 16000, true},
        // Offsets and sample counts are checked, not cut to eight bits.
        {"offset", Rules::kOffsetRange, 200, false},
        {"offset", Rules::kOffsetRange, -128, true},
        {"offset", Rules::kOffsetRange, -129, false},
        {"samples", Rules::kSampleRange, 257, false},
        {"samples", Rules::kSampleRange, 50, true},
        {"samples", Rules::kSampleRange, 0, false},
    };
    for (const Case& c : cases) {
        // The starting value -999 appears in no case, so finding it afterwards proves that a
        // refused value left the field alone. The 64-bit type keeps the field itself from cutting
        // a value.
        qint64 field = -999;
        EXPECT_EQ(Rules::CommitInRange(field, c.value, c.range), c.stored)
            << c.field << " " << c.value;
        EXPECT_EQ(field, c.stored ? c.value : -999) << c.field << " " << c.value;
    }
}

TEST(HwPageRules, SignedFieldsRoundTrip) {
    // The field is an unsigned byte, so -56 is stored as 256 - 56 = 200, or 0xC8, and SignedByte
    // has to turn it back. The analog limit does the same in an unsigned 32-bit field.
    quint8 offset = 0;
    ASSERT_TRUE(Rules::CommitInRange(offset, -56, Rules::kOffsetRange));
    EXPECT_EQ(offset, 0xC8);
    EXPECT_EQ(Rules::SignedByte(offset), -56);
    quint32 lower = 0;
    ASSERT_TRUE(Rules::CommitInRange(lower, -16000, Rules::kAnalogLowerRange));
    EXPECT_EQ(Rules::SignedWord(lower), -16000);
}

TEST(HwPageRules, DataFormatListFollowsTheMode) {
    struct Case {
        quint8 mode;
        quint8 protocol;
        quint8 stored;
    };
    // In mode 0 a protocol of 5 is lowered to 2, while 2 and 0 are kept. Modes 1 and 2 keep the
    // higher values 5 and 4.
    const Case cases[] = {{0, 5, 2}, {0, 2, 2}, {1, 5, 5}, {2, 4, 4}, {0, 0, 0}};
    for (const Case& c : cases) {
        PortSettings port;
        port.mode = c.mode;
        port.protocol = c.protocol;
        Rules::ClampProtocol(port);
        // Without the casts the 8-bit values would be printed as characters.
        EXPECT_EQ(port.protocol, c.stored) << int(c.mode) << "," << int(c.protocol);
    }
}

TEST(HwPageRules, RetainCommitsKeepRangesOrdered) {
    struct Case {
        RetainArea area;
        bool start;
        quint16 otherBound;  // the stored end for a start, the start for an end
        qint64 typed;
        quint16 stored;
    };
    // For M a start is made even and an end odd before the limits apply, so the limit wins: 101
    // becomes 100 and is then lowered to the stored end 99, although that is odd. An end of 5000
    // stops at 2047, the highest of the area.
    const Case cases[] = {
        {RetainArea::M, false, 0, 20, 21},   // an end is made odd
        {RetainArea::M, true, 99, 101, 99},  // even 100, then lowered to the end
        {RetainArea::M, true, 2047, 7, 6},
        {RetainArea::M, false, 0, 5000, 2047},
        {RetainArea::T, true, 255, 100, 242},  // raised to the area's lowest
        {RetainArea::C1, true, 255, 150, 200},
        {RetainArea::D, false, 8000, 7000, 8000},  // raised to the start
        {RetainArea::HC, false, 0, 9, 3},
        {RetainArea::E, true, 20, 25, 20},
    };
    for (const Case& c : cases) {
        CHWConfg config;
        if (c.start) {
            // RetainEnd and RetainStart give references into the configuration. The opposite bound
            // must be set before the commit, because the typed value is limited by it.
            Rules::RetainEnd(config, c.area) = c.otherBound;
            EXPECT_EQ(Rules::CommitRetainStart(config, c.area, c.typed), c.stored) << c.typed;
            EXPECT_EQ(Rules::RetainStart(config, c.area), c.stored);
        } else {
            Rules::RetainStart(config, c.area) = c.otherBound;
            EXPECT_EQ(Rules::CommitRetainEnd(config, c.area, c.typed), c.stored) << c.typed;
            EXPECT_EQ(Rules::RetainEnd(config, c.area), c.stored);
        }
    }
}

TEST(HwPageRules, RetainWordCounts) {
    // Both bounds count, so T from 250 to 255 has 6 entries of one word each. C1 and HC need two
    // words per entry: 36 entries give 72 and 4 give 8. For M, 512 entries take 256 words, and S
    // adds nothing.
    EXPECT_EQ(Rules::RetainWords(RetainArea::T, 250, 255), 6);
    EXPECT_EQ(Rules::RetainWords(RetainArea::C1, 220, 255), 72);
    EXPECT_EQ(Rules::RetainWords(RetainArea::HC, 0, 3), 8);
    EXPECT_EQ(Rules::RetainWords(RetainArea::M, 1536, 2047), 256);
    EXPECT_EQ(Rules::RetainWords(RetainArea::S, 0, 63), 0);
    CHWConfg config;
    // The eight areas are all given explicit bounds, so the expected total does not depend on
    // their defaults.
    config.retainStartT = 250, config.retainEndT = 255;    // 6
    config.retainStartC = 100, config.retainEndC = 199;    // 100
    config.retainStartC1 = 220, config.retainEndC1 = 255;  // 72
    config.retainStartHC = 0, config.retainEndHC = 3;      // 8
    config.retainStartM = 1536, config.retainEndM = 2047;  // 256
    config.retainStartD = 8000, config.retainEndD = 9999;  // 2000
    config.retainStartEF = 0, config.retainEndEF = 31;     // 32
    config.retainStartS = 0, config.retainEndS = 63;       // 0
    // 6 + 100 + 72 + 8 + 256 + 2000 + 32 + 0 = 2474.
    EXPECT_EQ(Rules::RetainWordsTotal(config), 2474);
}

TEST(HwPageRules, HighSpeedInputPairsX00AndX01) {
    IoSettings io;
    // An A/B counter needs both inputs, so choosing function 4 on one of them writes it to the
    // other as well.
    Rules::SetHsDI(io, 1, 4);  // "AB相高速计数2倍频" under X0.1
    EXPECT_EQ(io.hsDI[0], 4u);
    EXPECT_EQ(io.hsDI[1], 4u);
    Rules::SetHsDI(io, 0, 0);  // "普通输入" under X0.0 resets X0.1
    EXPECT_EQ(io.hsDI[0], 0u);
    EXPECT_EQ(io.hsDI[1], 0u);
    // Both inputs are back at 0 at this point. That matters, because a stored A/B function would
    // still tie them together.
    Rules::SetHsDI(io, 0, 2);
    Rules::SetHsDI(io, 1, 1);  // no A/B function on either side: independent
    EXPECT_EQ(io.hsDI[0], 2u);
    EXPECT_EQ(io.hsDI[1], 1u);
    Rules::SetHsDI(io, 3, 1);
    // Index 3 is the last input. The check after this call shows that index 4 did not disturb its
    // neighbour.
    Rules::SetHsDI(io, 4, 1);  // out of range: ignored
    EXPECT_EQ(io.hsDI[3], 1u);
}

TEST(HwPageRules, ByteBoxesOfTheFreezePages) {
    using State = Rules::ByteBoxState;
    // Without a mask all eight bits count, which makes 0x0F partial. The same value is fully
    // ticked further down, once the mask leaves out the upper four bits.
    EXPECT_EQ(Rules::ByteState(0x00), State::Unticked);
    EXPECT_EQ(Rules::ByteState(0xFF), State::Ticked);
    EXPECT_EQ(Rules::ByteState(0x0F), State::Partial);
    // With 12 outputs the Y1 box looks at Y1.0 .. Y1.3 only.
    const quint8 mask = Rules::CpuByteMask(1, 12);
    // Byte 1 covers outputs 8 to 15, and 12 outputs leave 4 of them, hence 0x0F. With 20 outputs
    // byte 1 is full, and byte 2 has the remaining 4.
    EXPECT_EQ(mask, 0x0F);
    EXPECT_EQ(Rules::ByteState(0x0F, mask), State::Ticked);
    EXPECT_EQ(Rules::CpuByteMask(2, 20), 0x0F);
    EXPECT_EQ(Rules::CpuByteMask(1, 20), 0xFF);
    // A click fills an empty byte and clears any other one shown here, so a partly ticked box goes
    // to empty and not to full.
    EXPECT_EQ(Rules::ByteAfterClick(0x00), 0xFF);
    EXPECT_EQ(Rules::ByteAfterClick(0xFF), 0x00);
    EXPECT_EQ(Rules::ByteAfterClick(0x10), 0x00);
}

TEST(HwPageRules, LevelZeroEmptiesThePassword) {
    CHWConfg config;
    config.plcPassword = "abc";
    config.plcPasswordConfirm = "abc";
    // A level other than 0 keeps the password. This step has to come first, since level 0 empties
    // both texts.
    Rules::SetLimitLevel(config, 2);
    EXPECT_EQ(config.plcPassword, "abc");
    Rules::SetLimitLevel(config, 0);
    EXPECT_EQ(config.limitLevel, 0);
    EXPECT_TRUE(config.plcPassword.isEmpty());
    EXPECT_TRUE(config.plcPasswordConfirm.isEmpty());
}
