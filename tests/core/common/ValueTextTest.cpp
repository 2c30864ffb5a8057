#include <gtest/gtest.h>

#include <bit>

#include "IntegerSamples.h"
#include "common/ValueText.h"

namespace {

quint32 Bits(float value) {
    return std::bit_cast<quint32>(value);
}

}  // namespace

TEST(DataTypeNames, NamesWidthsAndLookupCoverEveryCode) {
    struct Row {
        int code;
        const char* name;
        int bits;
    };
    const Row rows[] = {
        {0, "BOOL", 1},     {1, "INT8", 8},  {2, "UINT8", 8},  {3, "BYTE", 8},    {4, "INT16", 16},
        {5, "UINT16", 16},  {6, "WORD", 16}, {7, "INT32", 32}, {8, "UINT32", 32}, {9, "DWORD", 32},
        {10, "REAL32", 32}, {11, "", 16},    {12, "", 32},     {13, "", 0},       {14, "", 0},
        {15, "", 0},        {255, "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        const auto type = static_cast<DataType>(row.code);
        EXPECT_EQ(DataTypeName(type), QString::fromLatin1(row.name));
        EXPECT_EQ(DataTypeBits(type), row.bits);
        if (row.name[0] != '\0') {
            EXPECT_EQ(DataTypeFromName(QString::fromLatin1(row.name)), type);
        }
    }
}

TEST(DataTypeNames, UnknownOrMiscasedNamesHaveNoType) {
    for (const char* name : {"", "bool", "Byte", "STR2", "STR4", "REAL", "INT64", " INT8"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DataTypeFromName(QString::fromLatin1(name)), DT_NONE);
    }
}

TEST(DataTypeNames, DisplayFormatNames) {
    EXPECT_EQ(GetDisplayFormatName(DF_BINARY), QStringLiteral("二进制"));
    EXPECT_EQ(GetDisplayFormatName(DF_HEX), QStringLiteral("十六进制"));
    EXPECT_EQ(GetDisplayFormatName(DF_DECIMAL), QStringLiteral("整型十进制"));
    EXPECT_EQ(GetDisplayFormatName(DF_OCTAL), QString());
    EXPECT_EQ(GetDisplayFormatName(static_cast<DisplayFormat>(9)), QString());
}

TEST(ParseValueText, ReadsEveryTextFormForItsType) {
    struct Row {
        const char* text;
        DataType type;
        quint32 expected;
    };
    const Row rows[] = {
        // Prefixed texts give the same value whatever the type.
        {"16#1_F", DT_INT8, 31},
        {"16#1_F", DT_REAL32, 31},
        {"16#1_F", DT_BOOL, 31},
        {"16#ff", DT_WORD, 0xFF},
        {"2#101", DT_UINT16, 5},
        {"2#1_0000_0000", DT_UINT8, 0x100},
        {"8#17", DT_INT16, 15},
        // Reading stops at the first digit (from the right) outside the base.
        {"2#1021", DT_WORD, 1},
        {"8#98", DT_WORD, 0},
        {"16#G1", DT_WORD, 1},
        // Positions beyond 32 bits are lost.
        {"16#1_2345_6789", DT_DWORD, 0x23456789},
        {"8#77777777777", DT_DWORD, 0xFFFFFFFF},
        {"2#1"
         "00000000"
         "00000000"
         "00000000"
         "00000001",
         DT_DWORD, 1},
        // ON/OFF, blanks and '_' anywhere, letter case.
        {" on ", DT_BOOL, 1},
        {"Off", DT_BOOL, 0},
        {"ON", DT_INT16, 1},
        {"", DT_INT16, 0},
        {" \t_ ", DT_INT16, 0},
        {"1 000", DT_INT16, 1000},
        {"1_000", DT_INT16, 1000},
        // Integers: low 32 bits of the signed 64-bit reading.
        {"7", DT_BYTE, 7},
        {"-1", DT_UINT8, 0xFFFFFFFF},
        {"-1", DT_INT16, 0xFFFFFFFF},
        {"+12", DT_INT16, 12},
        {"4294967297", DT_UINT32, 1},
        {"12AB", DT_INT16, 12},
        {"A5", DT_INT16, 0},
        // Reals: truncated towards zero for integer types.
        {"3.7", DT_INT16, 3},
        {"-3.7", DT_INT16, 0xFFFFFFFD},
        {"-3.7", DT_UINT16, 0xFFFFFFFD},
        {"3.99", DT_UINT8, 3},
        {"1E3", DT_INT32, 1000},
        {"2.5e1", DT_DWORD, 25},
        // Reals out of the 32-bit range stay defined: the nearest limit.
        {"1E40", DT_INT32, 0x7FFFFFFF},
        {"-1E40", DT_INT32, 0x80000000},
        {"1E40", DT_UINT32, 0xFFFFFFFF},
        // REAL32: bit pattern of the integer or the real.
        {"7", DT_REAL32, Bits(7.0f)},
        {"-2", DT_REAL32, Bits(-2.0f)},
        {"1.5", DT_REAL32, Bits(1.5f)},
        {".5", DT_REAL32, Bits(0.5f)},
        {"1E40", DT_REAL32, 0x7F800000},
        {"1E-50", DT_REAL32, 0},
        // Other types: reals only.
        {"1.5", DT_STR2, Bits(1.5f)},
        {"5", DT_STR2, 0},
        {"5", DT_NONE, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SCOPED_TRACE(int(row.type));
        EXPECT_EQ(ParseValueText(QString::fromLatin1(row.text), row.type), row.expected);
    }
}

TEST(FormatValueText, ShowsEachTypeInEachFormat) {
    struct Row {
        DataType type;
        DisplayFormat format;
        quint32 value;
        const char* expected;
    };
    const Row rows[] = {
        {DT_INT8, DF_DECIMAL, 0xFFFFFFFF, "-1"},
        {DT_UINT8, DF_DECIMAL, 0xFFFFFFFF, "255"},
        {DT_BYTE, DF_DECIMAL, 0xFFFFFFFF, "255"},
        {DT_INT8, DF_DECIMAL, 0x17F, "127"},
        {DT_INT8, DF_BINARY, 5, "2#0000_0101"},
        {DT_INT8, DF_HEX, 0x12F, "16#2F"},
        {DT_BYTE, DF_HEX, 0xAB, "16#AB"},
        {DT_INT16, DF_HEX, 0xFFFFFFFF, "16#FFFF"},
        {DT_INT16, DF_DECIMAL, 0x8000, "-32768"},
        {DT_UINT16, DF_BINARY, 0x8001, "2#1000_0000_0000_0001"},
        {DT_WORD, DF_DECIMAL, 0x12345678, "22136"},
        {DT_INT32, DF_DECIMAL, 0x80000000, "-2147483648"},
        {DT_INT32, DF_HEX, 0x12AB, "16#0000_12AB"},
        {DT_UINT32, DF_DECIMAL, 0xFFFFFFFF, "4294967295"},
        {DT_DWORD, DF_BINARY, 0x80000001, "2#1000_0000_0000_0000_0000_0000_0000_0001"},
        {DT_REAL32, DF_DECIMAL, Bits(1.5f), "1.5"},
        {DT_REAL32, DF_DECIMAL, Bits(-0.25f), "-0.25"},
        {DT_REAL32, DF_DECIMAL, Bits(1e20f), "1E+20"},
        {DT_REAL32, DF_DECIMAL, Bits(1e-5f), "1E-05"},
        {DT_REAL32, DF_HEX, Bits(1.0f), "16#3F80_0000"},
        {DT_REAL32, DF_BINARY, Bits(-2.0f), "2#1100_0000_0000_0000_0000_0000_0000_0000"},
        {DT_BOOL, DF_BINARY, 0, "OFF"},
        {DT_BOOL, DF_HEX, 7, "ON"},
        {DT_BOOL, DF_DECIMAL, 1, "ON"},
        // No text for other formats and for types without a value text.
        {DT_BOOL, DF_OCTAL, 1, ""},
        {DT_INT16, DF_OCTAL, 1, ""},
        {DT_STR2, DF_DECIMAL, 0x4142, ""},
        {DT_NONE, DF_HEX, 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        SCOPED_TRACE(int(row.type));
        EXPECT_EQ(FormatValueText(row.type, row.format, row.value),
                  QString::fromLatin1(row.expected));
    }
}

TEST(FormatValueText, DisplayedTextReadsBackToTheSameValue) {
    for (DataType type : IntegerSamples::kTypes) {
        const quint32 mask = IntegerSamples::Mask(type);
        for (quint32 value : IntegerSamples::kValues) {
            SCOPED_TRACE(int(type));
            SCOPED_TRACE(value);
            for (DisplayFormat format : {DF_BINARY, DF_HEX}) {
                EXPECT_EQ(ParseValueText(FormatValueText(type, format, value), type), value & mask);
            }
            // Decimal texts of signed types read back sign-extended.
            const quint32 decimal = ParseValueText(FormatValueText(type, DF_DECIMAL, value), type);
            EXPECT_EQ(decimal & mask, value & mask);
        }
    }
}

TEST(FormatBinaryAndHex16, KeepTheLowDigitsGroupedFromTheRight) {
    EXPECT_EQ(FormatBinary(5, 8), "2#0000_0101");
    EXPECT_EQ(FormatBinary(5, 3), "2#101");
    EXPECT_EQ(FormatBinary(0xFF, 5), "2#1_1111");
    EXPECT_EQ(FormatBinary(0xFFFFFFFF, 1), "2#1");
    EXPECT_EQ(FormatBinary(1, 0), "2#");
    EXPECT_EQ(FormatBinary(1, 40), FormatBinary(1, 32));
    EXPECT_EQ(FormatHex16(0x12AB, 8), "16#0000_12AB");
    EXPECT_EQ(FormatHex16(0x12AB, 4), "16#12AB");
    EXPECT_EQ(FormatHex16(0x12AB, 3), "16#2AB");
    EXPECT_EQ(FormatHex16(0x2F, 2), "16#2F");
    EXPECT_EQ(FormatHex16(0x12345, 5), "16#1_2345");
    EXPECT_EQ(FormatHex16(0xABCDEF01, 9), "16#ABCD_EF01");
    EXPECT_EQ(FormatHex16(0xABCDEF01, -1), "16#");
}
