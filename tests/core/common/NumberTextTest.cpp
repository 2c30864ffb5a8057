#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/NumberText.h"

TEST(NumberText, ParseNumberTextReadsDecimalOrPrefixedHexOnly) {
    const struct {
        const char* text;
        quint32 expected;
    } rows[] = {
        {"123", 123},
        {"0", 0},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0xFFFFFFFF", 0xFFFFFFFF},
        {"4294967296", 0},
        {"4294967297", 1},
        {"0x100000001", 1},
        {"", 0},
        {"0x", 0},
        {"-5", 0},
        {"+5", 0},
        {" 5", 0},
        {"5 ", 0},
        {"12a", 0},
        {"0x1G", 0},
        {"1F", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseNumberText(QString::fromLatin1(row.text)), row.expected);
    }
}

TEST(NumberText, DecimalAndHexReadersApplyNoChecks) {
    EXPECT_EQ(DecimalTextToUInt(u""), 0u);
    EXPECT_EQ(DecimalTextToUInt(u"4294967295"), 0xFFFFFFFFu);
    EXPECT_EQ(DecimalTextToUInt(u"4294967296"), 0u);
    // Every character counts as (character - '0'): 'a' is 49.
    EXPECT_EQ(DecimalTextToUInt(u"1a"), 59u);
    EXPECT_EQ(DecimalTextToUInt(u"-1"), quint32(-3) * 10u + 1u);

    EXPECT_EQ(HexTextToUInt(u"0x1F", true), 31u);
    EXPECT_EQ(HexTextToUInt(u"1f", false), 31u);
    EXPECT_EQ(HexTextToUInt(u"1G", false), 16u);
    EXPECT_EQ(HexTextToUInt(u"0x", true), 0u);
    EXPECT_EQ(HexTextToUInt(u"x", true), 0u);
    EXPECT_EQ(HexTextToUInt(u"123456789", false), 0x23456789u);
    EXPECT_EQ(HexTextToUInt(u"0x1F", false), 0x01Fu);
}

TEST(NumberText, DecimalAndHexChecks) {
    EXPECT_FALSE(IsDecimalText(u""));
    EXPECT_TRUE(IsDecimalText(u"0123456789"));
    EXPECT_FALSE(IsDecimalText(u"12a"));
    EXPECT_FALSE(IsDecimalText(u"-1"));
    EXPECT_FALSE(IsDecimalText(u" 1"));
    EXPECT_FALSE(IsDecimalText(u"١"));  // a non-ASCII digit

    EXPECT_TRUE(IsHexText(u"0x1", true));
    EXPECT_TRUE(IsHexText(u"0XaF09", true));
    EXPECT_FALSE(IsHexText(u"0x", true));
    EXPECT_FALSE(IsHexText(u"1F", true));
    EXPECT_FALSE(IsHexText(u"0xg", true));
    EXPECT_TRUE(IsHexText(u"", false));
    EXPECT_TRUE(IsHexText(u"aF09", false));
    EXPECT_FALSE(IsHexText(u"0x1", false));
}

TEST(NumberText, Int64PrefixReportsOverflowAtTheLimits) {
    const struct {
        const char* text;
        qint64 expected;
        bool overflow;
    } rows[] = {
        {"9223372036854775807", std::numeric_limits<qint64>::max(), false},
        {"9223372036854775808", std::numeric_limits<qint64>::max(), true},
        {"-9223372036854775808", std::numeric_limits<qint64>::min(), false},
        {"-9223372036854775809", std::numeric_limits<qint64>::min(), true},
        {"000000000000000000000000012", 12, false},
        {"+12x", 12, false},
        {"-7.5", -7, false},
        {"x1", 0, false},
        {"", 0, false},
        {"-", 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        bool overflow = !row.overflow;
        EXPECT_EQ(ReadInt64Prefix(QString::fromLatin1(row.text), &overflow), row.expected);
        EXPECT_EQ(overflow, row.overflow);
    }
}

TEST(NumberText, RealPrefixReadsTheLongestNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double expected;
    } rows[] = {
        {"1.5", 1.5},
        {"-2.5E-1", -0.25},
        {"+1e2", 100.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1E", 1.0},
        {"1e+", 1.0},
        {"1.5.3", 1.5},
        {"2x", 2.0},
        {"E5", 0.0},
        {".", 0.0},
        {"", 0.0},
        {"1E999", inf},
        {"-1E999", -inf},
        {"1E-999", 0.0},
        {"0.0001E400", inf},
        {"0.001E310", 1e307},
        {"1000E-310", 1e-307},
        {"12345678901234567890123E-10", 1234567890123.4567890123},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_DOUBLE_EQ(ReadRealPrefix(QString::fromLatin1(row.text)), row.expected);
    }
}
