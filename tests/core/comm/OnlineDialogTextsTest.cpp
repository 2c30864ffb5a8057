/*
 * Checks the helpers behind the online dialogs, which turn PLC state into display strings, a date
 * and time into clock bytes, and typed text into a value or a refusal. ValueTextParses answers yes
 * or no, ValueTextRefusal gives a message or an empty string when the text is taken, and
 * ParseWrittenValue gives the bits to write. These three take the row's data type and display
 * format, and the format decides how bare digits are read. The value tests are tables run by a
 * loop, so a further case is one more table row.
 */
#include <gtest/gtest.h>

#include "comm/OnlineDialogTexts.h"
#include "common/ValueText.h"

namespace {

// The version is split by byte, 0x0203 to V2.3. Scan times are counted in tenths, so 15 becomes
// 1.5 and 1234 becomes 123.4, and the decimal is kept for 0.
TEST(OnlineDialogTexts, PlcInformation) {
    PlcState state;
    state.plcVersion = 0x0203;
    state.statusFlags = 0x02;
    state.errorCode = 9;
    state.scanCurrent = 15;
    state.scanMax = 1234;
    state.scanMin = 0;
    // Without a connection the filled state is ignored and the default texts come back.
    EXPECT_EQ(MakePlcInfoTexts(false, state), PlcInfoTexts{});
    const PlcInfoTexts texts = MakePlcInfoTexts(true, state);
    EXPECT_EQ(texts.version, QStringLiteral("V2.3"));
    EXPECT_EQ(texts.state, QStringLiteral("运行: 用户程序运行扫描周期超时"));
    EXPECT_EQ(texts.scanCurrent, QStringLiteral("1.5"));
    EXPECT_EQ(texts.scanMax, QStringLiteral("123.4"));
    EXPECT_EQ(texts.scanMin, QStringLiteral("0.0"));
    state.statusFlags = 0x06;  // bit 2 set: not running
    state.errorCode = 12;      // no text
    // A code without a text must not leave a dangling colon: the stopped state with code 12 is the
    // bare state word.
    EXPECT_EQ(MakePlcInfoTexts(true, state).state, QStringLiteral("停机"));
    EXPECT_EQ(PlcErrorText(20), QStringLiteral("PLC主机万年历出错"));
    EXPECT_TRUE(PlcErrorText(0).isEmpty());
}

// The clock bytes are the year counted from 2000, month, day, weekday, hour, minute and second.
// The weekday is worked out from the date, since the caller does not pass it.
TEST(OnlineDialogTexts, ClockDaysAndBytes) {
    // February follows the Gregorian rule: 2100 is divisible by 100 but not by 400 and has 28
    // days, while 2000 is divisible by 400 and has 29.
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2026, 4), 30);
    EXPECT_EQ(DaysInMonth(2026, 12), 31);
    // 17 December 2026 is a Thursday.
    EXPECT_EQ(MakeClockBytes(2026, 12, 17, 8, 9, 10),
              (std::array<quint8, 7>{26, 12, 17, 4, 8, 9, 10}));
    // Weekdays count from 0 for Sunday, the numbering that gives Thursday its 4 in the clock
    // bytes; an index past 6 has no name.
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
    // Limits are tested as neighbours, such as 255 and 256 for DT_UINT8. A digit outside its base
    // (2#102), a prefix without digits and trailing letters are refused, while a blank or '_'
    // between digits is skipped. For a real, a prefixed number is the bit pattern: 16#3F80_0000 is
    // 1.0.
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

// Two refusals are kept apart: a number that does not fit is answered with the range of its type,
// and text that is no number gets the general message.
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
    // A prefixed number in a signed row is a bit pattern with limits of its own: DT_INT16 takes
    // 16#FFFF and refuses 16#1_0000 with 0 ~ 65535, not with -32768 ~ 32767. 99999999999999999999
    // does not fit in 64 bits and must still count as a number out of range. For reals, 1E39 lies
    // beyond the largest float, while inf and nan count as no number.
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
// a decimal row the values of its type, a binary row every bit pattern of
// its width, typed in decimal (signed or unsigned) or with a prefix. A
// decimal row names the range in decimal, a binary row in its own digits.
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
        const char* shown;    // the refusal's range, "" for the decimal one
    };
    // A binary row takes the signed and the unsigned decimals of its width, so DT_INT8 runs from
    // -128 to 255, and -1 and 255 name the same pattern. A bit row keeps its range 0 ~ 1 even with
    // DF_HEX.
    const Case cases[] = {
        {DT_INT8, DF_DECIMAL, "-128", "127", "-129", "128", "16#FF", "16#100", ""},
        {DT_UINT8, DF_DECIMAL, "0", "255", "-1", "256", "2#1111_1111", "2#1_0000_0000", ""},
        {DT_BYTE, DF_DECIMAL, "0", "255", "-1", "256", "16#FF", "16#100", ""},
        {DT_INT16, DF_DECIMAL, "-32768", "32767", "-32769", "32768", "16#FFFF", "16#1_0000", ""},
        {DT_UINT16, DF_DECIMAL, "0", "65535", "-1", "65536", "16#FFFF", "16#1_0000", ""},
        {DT_WORD, DF_DECIMAL, "0", "65535", "-1", "65536", "8#177777", "8#200000", ""},
        {DT_INT32, DF_DECIMAL, "-2147483648", "2147483647", "-2147483649", "2147483648",
         "16#FFFF_FFFF", "16#1_0000_0000", ""},
        {DT_UINT32, DF_DECIMAL, "0", "4294967295", "-1", "4294967296", "16#FFFFFFFF",
         "16#100000000", ""},
        {DT_DWORD, DF_DECIMAL, "0", "4294967295", "-1", "4294967296", "16#FFFFFFFF", "16#100000000",
         ""},
        {DT_INT8, DF_BINARY, "-128", "255", "-129", "256", "16#FF", "16#100",
         "2#0000_0000 ~ 2#1111_1111"},
        {DT_BYTE, DF_BINARY, "-128", "255", "-129", "256", "2#1111_1111", "2#1_0000_0000",
         "2#0000_0000 ~ 2#1111_1111"},
        {DT_WORD, DF_BINARY, "-32768", "65535", "-32769", "65536", "16#FFFF", "16#1_0000",
         "2#0000_0000_0000_0000 ~ 2#1111_1111_1111_1111"},
        {DT_INT32, DF_BINARY, "-2147483648", "4294967295", "-2147483649", "4294967296",
         "2#1111_1111_1111_1111_1111_1111_1111_1111", "8#40000000000",
         "2#0000_0000_0000_0000_0000_0000_0000_0000 ~ "
         "2#1111_1111_1111_1111_1111_1111_1111_1111"},
        {DT_BOOL, DF_HEX, "0", "1", "-1", "2", "2#1", "2#10", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 format %2").arg(DataTypeName(c.type)).arg(c.format).toStdString());
        const QString low = QString::fromLatin1(c.low);
        const QString high = QString::fromLatin1(c.high);
        const QString shown = QString::fromLatin1(c.shown);
        // A filled shown text is cut at its " ~ " into the two ends that the message names;
        // otherwise the message names the decimal limits of the case.
        const QString refused = shown.isEmpty()
                                    ? range(c.type, low, high)
                                    : range(c.type, shown.section(QStringLiteral(" ~ "), 0, 0),
                                            shown.section(QStringLiteral(" ~ "), 1, 1));
        for (const char* text : {c.low, c.high, c.allBits})
            EXPECT_EQ(ValueTextRefusal(QString::fromLatin1(text), c.type, c.format), QString())
                << text;
        EXPECT_EQ(ValueTextRefusal(QString::fromLatin1(c.below), c.type, c.format), refused);
        EXPECT_EQ(ValueTextRefusal(QString::fromLatin1(c.above), c.type, c.format), refused);
        // All ones at the width of the type: (1 << 8) - 1 = 255 for DT_INT8. The shift needs 64
        // bits, because shifting a 32-bit value by 32 places is undefined.
        const QString widest = QString::number((quint64(1) << DataTypeBits(c.type)) - 1);
        // In a decimal row, a pattern that is too wide is refused with the range of patterns, not
        // of values: for DT_INT8, 16#100 names 0 ~ 255 although -129 names -128 ~ 127. A binary
        // row has one range for both.
        EXPECT_EQ(ValueTextRefusal(QString::fromLatin1(c.tooWide), c.type, c.format),
                  shown.isEmpty() ? range(c.type, QStringLiteral("0"), widest) : refused);
    }
    // Written as the pattern it names: -1 and 65535 in a 16-bit binary row.
    EXPECT_EQ(ParseWrittenValue(u"-1", DT_INT16, DF_BINARY) & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(ParseWrittenValue(u"65535", DT_WORD, DF_BINARY), 0xFFFFu);
}

// A row shown in hexadecimal reads what is typed as hexadecimal digits,
// bare, after "0x" or after its own "16#", in either case and with blanks
// and '_' between them; each width takes every pattern up to all ones and
// refuses one digit more with its range written as the row shows it.
TEST(OnlineDialogTexts, HexadecimalRowsTakeTheirDigitsWithOrWithoutAPrefix) {
    // onePast is the all-ones value plus one, which takes one more digit; low and high are the
    // ends as the refusal prints them, padded to the width of the type.
    struct Case {
        DataType type;
        const char* allOnes;
        quint32 value;
        const char* onePast;
        const char* low;
        const char* high;
    };
    // Signed types have the same limits as unsigned ones of their width, because the digits name a
    // pattern and not a signed value. The grouping varies between rows to cover '_', a blank and
    // plain digits.
    const Case cases[] = {
        {DT_INT8, "FF", 0xFF, "100", "16#00", "16#FF"},
        {DT_UINT8, "FF", 0xFF, "100", "16#00", "16#FF"},
        {DT_BYTE, "FF", 0xFF, "100", "16#00", "16#FF"},
        {DT_INT16, "FFFF", 0xFFFF, "1_0000", "16#0000", "16#FFFF"},
        {DT_UINT16, "FFFF", 0xFFFF, "10000", "16#0000", "16#FFFF"},
        {DT_WORD, "FFFF", 0xFFFF, "1 0000", "16#0000", "16#FFFF"},
        {DT_INT32, "FFFF_FFFF", 0xFFFFFFFF, "1_0000_0000", "16#0000_0000", "16#FFFF_FFFF"},
        {DT_UINT32, "FFFFFFFF", 0xFFFFFFFF, "100000000", "16#0000_0000", "16#FFFF_FFFF"},
        {DT_DWORD, "FFFFFFFF", 0xFFFFFFFF, "100000000", "16#0000_0000", "16#FFFF_FFFF"},
        // A real shown in hexadecimal shows its bit pattern.
        {DT_REAL32, "FFFFFFFF", 0xFFFFFFFF, "100000000", "16#0000_0000", "16#FFFF_FFFF"},
    };
    const QString bad = QStringLiteral("非法的数据值.");
    for (const Case& c : cases) {
        SCOPED_TRACE(DataTypeName(c.type).toStdString());
        const QString refused =
            QStringLiteral("数值超出范围: %1的取值范围为%2 ~ %3.")
                .arg(DataTypeName(c.type), QLatin1StringView(c.low), QLatin1StringView(c.high));
        // A prefix may have blanks on both sides. Lower-casing the joined text below changes the
        // prefix as well, so 0X is also tried as 0x.
        for (const char* prefix : {"", "0x", "0X", "16#", " 0x "}) {
            const QString all = QLatin1StringView(prefix) + QLatin1StringView(c.allOnes);
            EXPECT_EQ(ValueTextRefusal(all, c.type, DF_HEX), QString()) << all.toStdString();
            EXPECT_EQ(ValueTextRefusal(all.toLower(), c.type, DF_HEX), QString())
                << all.toStdString();
            // Accepting a text and reading it are separate calls, so a digit string read in the
            // wrong base would show up here and not in the refusal checks.
            EXPECT_EQ(ParseWrittenValue(all, c.type, DF_HEX), c.value) << all.toStdString();
            EXPECT_EQ(ParseWrittenValue(all.toLower(), c.type, DF_HEX), c.value);
            const QString past = QLatin1StringView(prefix) + QLatin1StringView(c.onePast);
            EXPECT_EQ(ValueTextRefusal(past, c.type, DF_HEX), refused) << past.toStdString();
        }
        // Digits are hexadecimal even where they look decimal.
        EXPECT_EQ(ParseWrittenValue(u"10", c.type, DF_HEX), 0x10u);
        EXPECT_EQ(ParseWrittenValue(u"0x0", c.type, DF_HEX), 0u);
        // The other prefixes keep their base.
        EXPECT_EQ(ValueTextRefusal(u"2#1010", c.type, DF_HEX), QString());
        // 2#1010 is 8 + 2 = 10 and 8#17 is 8 + 7 = 15, so the hexadecimal format governs bare
        // digits and leaves an explicit base alone.
        EXPECT_EQ(ParseWrittenValue(u"2#1010", c.type, DF_HEX), 10u);
        EXPECT_EQ(ParseWrittenValue(u"8#17", c.type, DF_HEX), 15u);
        // Neither a sign nor a digit beyond F, nor a prefix without digits.
        for (const char* text : {"-1", "+1", "G", "0x", "16#", "0xG1", "1.5", "ON", "0x16#F"})
            EXPECT_EQ(ValueTextRefusal(QString::fromLatin1(text), c.type, DF_HEX), bad) << text;
    }
    // A decimal row keeps to decimal numbers and its prefixes.
    EXPECT_EQ(ValueTextRefusal(u"FFFF", DT_WORD, DF_DECIMAL), bad);
    // The 0x prefix belongs to hexadecimal rows; a decimal row takes the same value as 16#FFFF.
    EXPECT_EQ(ValueTextRefusal(u"0xFFFF", DT_WORD, DF_DECIMAL), bad);
    // The same two digits give 16 in a hexadecimal row, so the format must be the one the row is
    // shown in.
    EXPECT_EQ(ParseWrittenValue(u"10", DT_WORD, DF_DECIMAL), 10u);
    // A bit row shows ON and OFF whatever its format.
    EXPECT_EQ(ValueTextRefusal(u"1", DT_BOOL, DF_HEX), QString());
    EXPECT_EQ(ParseWrittenValue(u"ON", DT_BOOL, DF_HEX), 1u);
}

}  // namespace
