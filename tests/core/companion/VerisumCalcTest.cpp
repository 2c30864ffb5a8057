#include <gtest/gtest.h>

#include "TestSupport.h"
#include "verisum/VerisumCalc.h"
#include "verisum/VerisumTexts.h"

namespace {

struct CheckCase {
    const char* input;
    const char* shownInput;
    const char* crc;
    const char* lrc;
};

TEST(VerisumCalc, ShowsTheCrcLowByteFirstAndTheLrc) {
    const CheckCase cases[] = {
        {"0103A010000102", "0103A010000102", "0F7B", "49"},  // the prompt's own example
        {"01", "01", "7E80", "FF"},
        {"00", "00", "BF40", "00"},
        {"FF", "FF", "FF00", "01"},
        {"313233343536373839", "313233343536373839", "374B", "23"},  // "123456789": 0x4B37
        {"  0111\t", "0111", "C02C", "EE"},                          // trimmed
        {"0a0b", "0A0B", "46D7", "EB"},                              // upper-cased
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.input);
        const VerisumCalc::GenerateOutcome outcome = VerisumCalc::Generate(QString(c.input));
        EXPECT_TRUE(outcome.refusal.isEmpty());
        EXPECT_EQ(outcome.input, c.shownInput);
        EXPECT_EQ(outcome.crcText, c.crc);
        EXPECT_EQ(outcome.lrcText, c.lrc);
    }
}

TEST(VerisumCalc, RefusesEmptyOddAndTooLongInputInThatOrder) {
    EXPECT_EQ(VerisumCalc::Generate(u"").refusal, VerisumTexts::kEmptyInput);
    EXPECT_EQ(VerisumCalc::Generate(u"   ").refusal, VerisumTexts::kEmptyInput);
    EXPECT_EQ(VerisumCalc::Generate(u"010").refusal, VerisumTexts::kOddLength);
    EXPECT_EQ(VerisumCalc::Generate(QString(257, u'A')).refusal, VerisumTexts::kOddLength);
    EXPECT_EQ(VerisumCalc::Generate(QString(258, u'A')).refusal, VerisumTexts::kInputTooLong);

    const VerisumCalc::GenerateOutcome longest = VerisumCalc::Generate(QString(256, u'F'));
    EXPECT_TRUE(longest.refusal.isEmpty());
    EXPECT_EQ(longest.lrcText, "80");  // 128 × 0xFF = 0x7F80
    EXPECT_EQ(longest.input.size(), 256);
}

TEST(VerisumCalc, FiltersKeepOnlyUpperCaseHexDigits) {
    EXPECT_EQ(VerisumCalc::FilterInput(u"01 0a-ZZ"), "010");
    EXPECT_EQ(VerisumCalc::FilterInput(u"0x1F,ab CD\n"), "01FCD");
    EXPECT_EQ(VerisumCalc::FilterInput(u"０１ÄA"), "A");  // no full-width digits

    EXPECT_EQ(VerisumCalc::TypedCharacter(u'a'), QChar(u'A'));
    EXPECT_EQ(VerisumCalc::TypedCharacter(u'F'), QChar(u'F'));
    EXPECT_EQ(VerisumCalc::TypedCharacter(u'7'), QChar(u'7'));
    for (const QChar dropped : {u'g', u'G', u' ', u'x', u'-', u'\x03'})
        EXPECT_EQ(VerisumCalc::TypedCharacter(dropped), std::nullopt) << int(dropped.unicode());
}

}  // namespace
