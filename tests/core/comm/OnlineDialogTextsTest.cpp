#include <gtest/gtest.h>

#include "comm/OnlineDialogTexts.h"
#include "common/ValueText.h"

namespace {

TEST(OnlineDialogTexts, PlcInformation) {
    PlcState state;
    state.plcVersion = 0x0203;
    state.statusFlags = 0x02;
    state.errorCode = 9;
    state.scanCurrent = 15;
    state.scanMax = 1234;
    state.scanMin = 0;
    EXPECT_EQ(MakePlcInfoTexts(false, state), PlcInfoTexts{});
    const PlcInfoTexts texts = MakePlcInfoTexts(true, state);
    EXPECT_EQ(texts.version, QStringLiteral("V2.3"));
    EXPECT_EQ(texts.state, QStringLiteral("运行: 用户程序运行扫描周期超时"));
    EXPECT_EQ(texts.scanCurrent, QStringLiteral("1.5"));
    EXPECT_EQ(texts.scanMax, QStringLiteral("123.4"));
    EXPECT_EQ(texts.scanMin, QStringLiteral("0.0"));
    state.statusFlags = 0x06;  // bit 2 set: not running
    state.errorCode = 12;      // no text
    EXPECT_EQ(MakePlcInfoTexts(true, state).state, QStringLiteral("停机"));
    EXPECT_EQ(PlcErrorText(20), QStringLiteral("PLC主机万年历出错"));
    EXPECT_TRUE(PlcErrorText(0).isEmpty());
}

TEST(OnlineDialogTexts, ClockDaysAndBytes) {
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2026, 4), 30);
    EXPECT_EQ(DaysInMonth(2026, 12), 31);
    // 17 December 2026 is a Thursday.
    EXPECT_EQ(MakeClockBytes(2026, 12, 17, 8, 9, 10),
              (std::array<quint8, 7>{26, 12, 17, 4, 8, 9, 10}));
    EXPECT_EQ(WeekdayName(0), QStringLiteral("日"));
    EXPECT_EQ(WeekdayName(6), QStringLiteral("六"));
    EXPECT_TRUE(WeekdayName(7).isEmpty());
}

TEST(OnlineDialogTexts, SetValuesParseForTheRowsType) {
    struct Case {
        const char* text;
        DataType type;
        bool parses;
    };
    const Case cases[] = {
        {"ON", DT_BOOL, true},
        {"off", DT_BOOL, true},
        {"1", DT_BOOL, true},
        {"2", DT_BOOL, false},
        {"ON", DT_INT16, false},
        {"-128", DT_INT8, true},
        {"-129", DT_INT8, false},
        {"255", DT_UINT8, true},
        {"256", DT_UINT8, false},
        {"-1", DT_WORD, false},
        {"32767", DT_INT16, true},
        {"32768", DT_INT16, false},
        {"16#FFFF", DT_WORD, true},
        {"16#1_0000", DT_WORD, false},
        {"2#102", DT_BYTE, false},
        {"8#777", DT_UINT16, true},
        {"4294967295", DT_DWORD, true},
        {"4294967296", DT_DWORD, false},
        {"1.5", DT_REAL32, true},
        {"-2E3", DT_REAL32, true},
        {"1.5", DT_INT32, false},
        {"12abc", DT_INT32, false},
        {"  ", DT_INT32, false},
        {"1 000", DT_INT32, true},
        {"16#", DT_WORD, false},
        {"abc", DT_REAL32, false},
        {"16#3F80_0000", DT_REAL32, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueTextParses(QString::fromUtf8(c.text), c.type, DF_DECIMAL), c.parses)
            << c.text << " type " << int(c.type);
}

TEST(OnlineDialogTexts, ARefusedValueNamesItsTypesRangeWhenItIsANumber) {
    const QString bad = QStringLiteral("非法的数据值.");
    const auto range = [](const char* type, const char* low, const char* high) {
        return QStringLiteral("数值超出范围: %1的取值范围为%2 ~ %3.")
            .arg(QLatin1StringView(type), QLatin1StringView(low), QLatin1StringView(high));
    };
    struct Case {
        const char* text;
        DataType type;
        QString refusal;
    };
    const Case cases[] = {
        {"70000", DT_INT16, range("INT16", "-32768", "32767")},
        {"-32769", DT_INT16, range("INT16", "-32768", "32767")},
        {"-32768", DT_INT16, QString()},
        {"70000", DT_UINT16, range("UINT16", "0", "65535")},
        {"-1", DT_UINT16, range("UINT16", "0", "65535")},
        {"16#1_0000", DT_UINT16, range("UINT16", "0", "65535")},
        {"16#FFFF", DT_INT16, QString()},  // the bit pattern of -1
        {"16#1_0000", DT_INT16, range("INT16", "0", "65535")},
        {"2147483648", DT_INT32, range("INT32", "-2147483648", "2147483647")},
        {"99999999999999999999", DT_INT32, range("INT32", "-2147483648", "2147483647")},
        {"4294967296", DT_UINT32, range("UINT32", "0", "4294967295")},
        {"2", DT_BOOL, range("BOOL", "0", "1")},
        {"1E39", DT_REAL32, range("REAL32", "-3.40282E+38", "3.40282E+38")},
        {"-3.5e38", DT_REAL32, range("REAL32", "-3.40282E+38", "3.40282E+38")},
        {"3.4e38", DT_REAL32, QString()},
        {"inf", DT_REAL32, bad},
        {"nan", DT_REAL32, bad},
        {"12x", DT_INT16, bad},
        {"1.5", DT_INT16, bad},
        {"", DT_INT16, bad},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueTextRefusal(QString::fromUtf8(c.text), c.type, DF_DECIMAL), c.refusal)
            << c.text << " type " << int(c.type);
}

// Every row takes the whole range it shows and refuses one past either end:
// a decimal row the values of its type, a binary or hexadecimal row every
// bit pattern of its width, typed in decimal (signed or unsigned) or with
// its prefix.
TEST(OnlineDialogTexts, EachRowTakesItsWholeRangeAndRefusesOnePast) {
    const auto range = [](DataType type, const QString& low, const QString& high) {
        return QStringLiteral("数值超出范围: %1的取值范围为%2 ~ %3.")
            .arg(DataTypeName(type), low, high);
    };
    struct Case {
        DataType type;
        DisplayFormat format;
        const char* low;      // smallest decimal taken
        const char* high;     // largest decimal taken
        const char* below;    // one below it
        const char* above;    // one above it
        const char* allBits;  // the widest prefixed pattern
        const char* tooWide;  // one bit more
    };
    const Case cases[] = {
        {DT_INT8, DF_DECIMAL, "-128", "127", "-129", "128", "16#FF", "16#100"},
        {DT_UINT8, DF_DECIMAL, "0", "255", "-1", "256", "2#1111_1111", "2#1_0000_0000"},
        {DT_BYTE, DF_DECIMAL, "0", "255", "-1", "256", "16#FF", "16#100"},
        {DT_INT16, DF_DECIMAL, "-32768", "32767", "-32769", "32768", "16#FFFF", "16#1_0000"},
        {DT_UINT16, DF_DECIMAL, "0", "65535", "-1", "65536", "16#FFFF", "16#1_0000"},
        {DT_WORD, DF_DECIMAL, "0", "65535", "-1", "65536", "8#177777", "8#200000"},
        {DT_INT32, DF_DECIMAL, "-2147483648", "2147483647", "-2147483649", "2147483648",
         "16#FFFF_FFFF", "16#1_0000_0000"},
        {DT_UINT32, DF_DECIMAL, "0", "4294967295", "-1", "4294967296", "16#FFFFFFFF",
         "16#100000000"},
        {DT_DWORD, DF_DECIMAL, "0", "4294967295", "-1", "4294967296", "16#FFFFFFFF",
         "16#100000000"},
        {DT_INT8, DF_HEX, "-128", "255", "-129", "256", "16#FF", "16#100"},
        {DT_UINT8, DF_HEX, "-128", "255", "-129", "256", "16#FF", "16#100"},
        {DT_BYTE, DF_BINARY, "-128", "255", "-129", "256", "2#1111_1111", "2#1_0000_0000"},
        {DT_INT16, DF_HEX, "-32768", "65535", "-32769", "65536", "16#FFFF", "16#1_0000"},
        {DT_UINT16, DF_HEX, "-32768", "65535", "-32769", "65536", "16#FFFF", "16#1_0000"},
        {DT_WORD, DF_BINARY, "-32768", "65535", "-32769", "65536", "16#FFFF", "16#1_0000"},
        {DT_INT32, DF_HEX, "-2147483648", "4294967295", "-2147483649", "4294967296", "16#FFFF_FFFF",
         "16#1_0000_0000"},
        {DT_DWORD, DF_HEX, "-2147483648", "4294967295", "-2147483649", "4294967296", "16#FFFF_FFFF",
         "16#1_0000_0000"},
        {DT_BOOL, DF_HEX, "0", "1", "-1", "2", "2#1", "2#10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 format %2").arg(DataTypeName(c.type)).arg(c.format).toStdString());
        const QString low = QString::fromLatin1(c.low);
        const QString high = QString::fromLatin1(c.high);
        const QString refused = range(c.type, low, high);
        for (const char* text : {c.low, c.high, c.allBits})
            EXPECT_EQ(ValueTextRefusal(QString::fromLatin1(text), c.type, c.format), QString())
                << text;
        EXPECT_EQ(ValueTextRefusal(QString::fromLatin1(c.below), c.type, c.format), refused);
        EXPECT_EQ(ValueTextRefusal(QString::fromLatin1(c.above), c.type, c.format), refused);
        const QString widest = QString::number((quint64(1) << DataTypeBits(c.type)) - 1);
        EXPECT_EQ(ValueTextRefusal(QString::fromLatin1(c.tooWide), c.type, c.format),
                  range(c.type, QStringLiteral("0"), widest));
    }
    // Written as the pattern it names: -1 and 65535 in a 16-bit row, 40000 in
    // a hexadecimal INT16 row.
    EXPECT_EQ(ParseValueText(u"-1", DT_INT16) & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(FormatValueText(DT_INT16, DF_HEX, ParseValueText(u"40000", DT_INT16)),
              QStringLiteral("16#9C40"));
}

}  // namespace
