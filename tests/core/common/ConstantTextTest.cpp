#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "IntegerSamples.h"
#include "common/ConstantText.h"
#include "common/ValueText.h"

namespace {

quint32 Bits(float value) {
    return std::bit_cast<quint32>(value);
}

constexpr quint32 kUntouched = 0xDEADBEEF;

const QString kNotAConstant = QStringLiteral("不是一个常数");
const QString kMismatch = QStringLiteral("数据类型不匹配");
const QString kBadText = QStringLiteral("值串不正确.");
const QString kOverflow = QStringLiteral("数据溢出.");
const QString kBadHex = QStringLiteral("十六进制常量格式不正确.");
const QString kHexTooLong = QStringLiteral("十六进制常量串过长");

}  // namespace

TEST(ParseConstant, AcceptsOrRejectsEachConstantForItsType) {
    struct Row {
        const char* text;
        DataType type;
        bool ok;
        quint32 value;         // kUntouched: the value must stay as it was
        DisplayFormat format;  // on success
        QString error;         // on failure
    };
    const Row rows[] = {
        // "16#" constants must fit the type's width.
        {"16#FF", DT_UINT16, true, 255, DF_HEX, {}},
        {"16#FF", DT_WORD, true, 255, DF_HEX, {}},
        {"16#1FF", DT_UINT16, true, 511, DF_HEX, {}},
        {"16#1FF", DT_UINT8, false, kUntouched, DF_DECIMAL, kOverflow},
        {"16#100", DT_BYTE, false, kUntouched, DF_DECIMAL, kOverflow},
        {"16#FF", DT_INT8, true, 0xFF, DF_HEX, {}},
        {"16#FFFF", DT_INT16, true, 0xFFFF, DF_HEX, {}},
        {"16#1_0000", DT_INT16, false, kUntouched, DF_DECIMAL, kOverflow},
        {"16#FFFFFFFF", DT_DWORD, true, 0xFFFFFFFF, DF_HEX, {}},
        {"16#FFFF_FFFF", DT_INT32, true, 0xFFFFFFFF, DF_HEX, {}},
        {"16#ab_cd", DT_WORD, true, 0xABCD, DF_HEX, {}},
        {"16#_1", DT_WORD, false, kUntouched, DF_DECIMAL, kBadHex},
        {"16#1_0000_0000", DT_DWORD, false, kUntouched, DF_DECIMAL, kHexTooLong},
        // Decimal integers within each type's range, whatever their length.
        {"65535", DT_UINT16, true, 65535, DF_DECIMAL, {}},
        {"65536", DT_UINT16, false, kUntouched, DF_DECIMAL, kOverflow},
        {"-1", DT_UINT8, false, kUntouched, DF_DECIMAL, kOverflow},
        {"255", DT_BYTE, true, 255, DF_DECIMAL, {}},
        {"256", DT_BYTE, false, kUntouched, DF_DECIMAL, kOverflow},
        {"-128", DT_INT8, true, 0xFFFFFF80, DF_DECIMAL, {}},
        {"-129", DT_INT8, false, kUntouched, DF_DECIMAL, kOverflow},
        {"127", DT_INT8, true, 127, DF_DECIMAL, {}},
        {"128", DT_INT8, false, kUntouched, DF_DECIMAL, kOverflow},
        {"-32768", DT_INT16, true, 0xFFFF8000, DF_DECIMAL, {}},
        {"32768", DT_INT16, false, kUntouched, DF_DECIMAL, kOverflow},
        {"+5", DT_INT16, true, 5, DF_DECIMAL, {}},
        {"-2147483648", DT_INT32, true, 0x80000000, DF_DECIMAL, {}},
        {"2147483648", DT_INT32, false, kUntouched, DF_DECIMAL, kOverflow},
        {"4294967295", DT_UINT32, true, 0xFFFFFFFF, DF_DECIMAL, {}},
        {"4294967296", DT_DWORD, false, kUntouched, DF_DECIMAL, kOverflow},
        {"-1", DT_DWORD, false, kUntouched, DF_DECIMAL, kOverflow},
        // Beyond 64 bits: overflow, never a wrapped value (2^64 + 1 would wrap to 1).
        {"18446744073709551617", DT_UINT32, false, kUntouched, DF_DECIMAL, kOverflow},
        {"9223372036854775808", DT_INT32, false, kUntouched, DF_DECIMAL, kOverflow},
        {"-99999999999999999999999999", DT_INT8, false, kUntouched, DF_DECIMAL, kOverflow},
        {"000000000000000000000000000001", DT_INT16, true, 1, DF_DECIMAL, {}},
        // Reals: REAL32 only.
        {"1.5", DT_INT16, false, kUntouched, DF_DECIMAL, kMismatch},
        {"1E5", DT_INT32, false, kUntouched, DF_DECIMAL, kMismatch},
        {"1.5", DT_REAL32, true, Bits(1.5f), DF_DECIMAL, {}},
        {"1E5", DT_REAL32, true, Bits(1e5f), DF_DECIMAL, {}},
        {"1e5", DT_REAL32, true, Bits(1e5f), DF_DECIMAL, {}},
        {".5", DT_REAL32, true, Bits(0.5f), DF_DECIMAL, {}},
        {"5.", DT_REAL32, true, Bits(5.0f), DF_DECIMAL, {}},
        {"-2.5E-1", DT_REAL32, true, Bits(-0.25f), DF_DECIMAL, {}},
        {"+1.5E+2", DT_REAL32, true, Bits(150.0f), DF_DECIMAL, {}},
        {"7", DT_REAL32, true, Bits(7.0f), DF_DECIMAL, {}},
        {"1E40", DT_REAL32, true, 0x7F800000, DF_DECIMAL, {}},
        // Malformed decimal and real texts.
        {"1E", DT_REAL32, false, kUntouched, DF_DECIMAL, kBadText},
        {"1E+", DT_REAL32, false, kUntouched, DF_DECIMAL, kBadText},
        {".", DT_REAL32, false, kUntouched, DF_DECIMAL, kBadText},
        {".E5", DT_REAL32, false, kUntouched, DF_DECIMAL, kBadText},
        {"+", DT_INT16, false, kUntouched, DF_DECIMAL, kBadText},
        {"-", DT_INT16, false, kUntouched, DF_DECIMAL, kBadText},
        {"+-1", DT_INT16, false, kUntouched, DF_DECIMAL, kBadText},
        {"1.2.3", DT_REAL32, false, kUntouched, DF_DECIMAL, kBadText},
        {"12A", DT_INT16, false, kUntouched, DF_DECIMAL, kBadText},
        {"1 2", DT_INT16, false, kUntouched, DF_DECIMAL, kBadText},
        // Binary and octal constants are not accepted in programs.
        {"2#1010", DT_WORD, false, kUntouched, DF_DECIMAL, kBadText},
        {"8#17", DT_WORD, false, kUntouched, DF_DECIMAL, kBadText},
        // ON/OFF and BOOL.
        {"ON", DT_BOOL, true, 1, DF_DECIMAL, {}},
        {"off", DT_BOOL, true, 0, DF_DECIMAL, {}},
        {"ON", DT_INT16, false, kUntouched, DF_DECIMAL, kMismatch},
        {"1", DT_BOOL, false, kUntouched, DF_DECIMAL, kMismatch},
        {"16#1", DT_BOOL, false, kUntouched, DF_DECIMAL, kMismatch},
        // Texts that cannot start a constant.
        {"X5", DT_INT16, false, kUntouched, DF_DECIMAL, kNotAConstant},
        {"E5", DT_REAL32, false, kUntouched, DF_DECIMAL, kNotAConstant},
        {"ONE", DT_BOOL, false, kUntouched, DF_DECIMAL, kNotAConstant},
        // Character constants keep their letter case.
        {"AB", DT_STR2, true, 0x4142, DF_DECIMAL, {}},
        {"ab", DT_STR2, true, 0x6162, DF_DECIMAL, {}},
        {"1", DT_STR2, true, 0x31, DF_DECIMAL, {}},
        {"ABC", DT_STR2, false, 0x414243, DF_DECIMAL, kOverflow},
        {"ABCD", DT_STR4, true, 0x41424344, DF_DECIMAL, {}},
        {"ABCDE", DT_STR4, false, 0x42434445, DF_DECIMAL, kOverflow},
        // A type without a value form stores nothing.
        {"5", DT_NONE, true, kUntouched, DF_DECIMAL, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SCOPED_TRACE(int(row.type));
        quint32 value = kUntouched;
        DisplayFormat format = DF_OCTAL;
        QString error;
        EXPECT_EQ(ParseConstant(QString::fromLatin1(row.text), row.type, value, format, error),
                  row.ok);
        EXPECT_EQ(value, row.value);
        EXPECT_EQ(error, row.error);
        if (row.ok) {
            EXPECT_EQ(format, row.format);
        }
    }
}

TEST(ParseConstant, EmptyTextFailsWithoutMessage) {
    quint32 value = kUntouched;
    DisplayFormat format = DF_HEX;
    QString error;
    EXPECT_FALSE(ParseConstant(QString(), DT_INT16, value, format, error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(format, DF_DECIMAL);
    EXPECT_EQ(value, kUntouched);
}

TEST(ParseDecimalForType, ReportsOverflowPerType) {
    struct Row {
        const char* text;
        DataType type;
        bool overflow;
        quint32 value;
    };
    const Row rows[] = {
        {"-128", DT_INT8, false, 0xFFFFFF80},
        {"-129", DT_INT8, true, kUntouched},
        {"255", DT_UINT8, false, 255},
        {"-1", DT_BYTE, true, kUntouched},
        {"-32768", DT_INT16, false, 0xFFFF8000},
        {"65535", DT_WORD, false, 0xFFFF},
        {"65536", DT_UINT16, true, kUntouched},
        {"2147483647", DT_INT32, false, 0x7FFFFFFF},
        {"-2147483649", DT_INT32, true, kUntouched},
        {"4294967295", DT_DWORD, false, 0xFFFFFFFF},
        {"99999999999999999999", DT_UINT32, true, kUntouched},
        {"-9223372036854775808", DT_INT32, true, kUntouched},
        {"1E40", DT_REAL32, false, 0x7F800000},
        {"-1.5", DT_REAL32, false, Bits(-1.5f)},
        {"", DT_STR2, false, 0},
        {"AB", DT_STR2, false, 0x4142},
        {"ABC", DT_STR2, true, 0x414243},
        {"ABCDE", DT_STR4, true, 0x42434445},
        {"1", DT_BOOL, false, kUntouched},
        {"1", DT_NONE, false, kUntouched},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SCOPED_TRACE(int(row.type));
        quint32 value = kUntouched;
        EXPECT_EQ(ParseDecimalForType(QString::fromLatin1(row.text), row.type, value),
                  row.overflow);
        EXPECT_EQ(value, row.value);
    }
}

TEST(ParseHexConstant, ChecksPrefixUnderscoresDigitsAndLength) {
    struct Row {
        const char* text;
        bool ok;
        quint32 value;
        QString error;
    };
    const Row rows[] = {
        {"16#12_34", true, 0x1234, {}},
        {"16#abc", true, 0xABC, {}},
        {"16#FFFF_FFFF", true, 0xFFFFFFFF, {}},
        {"16#0", true, 0, {}},
        {"16#_1", false, kUntouched, kBadHex},
        {"16#1_", false, kUntouched, kBadHex},
        {"16#1__2", false, kUntouched, kBadHex},
        {"16#1:", false, kUntouched, kBadHex},
        {"16#G", false, kUntouched, kBadHex},
        {"16#-1", false, kUntouched, kBadHex},
        {"16#", false, kUntouched, kBadHex},
        {"16#_", false, kUntouched, kBadHex},
        {"1F", false, kUntouched, kBadHex},
        {"8#17", false, kUntouched, kBadHex},
        {"16#111111111", false, kUntouched, kHexTooLong},
        {"16#0000_0000_1", false, kUntouched, kHexTooLong},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        quint32 value = kUntouched;
        QString error;
        EXPECT_EQ(ParseHexConstant(QString::fromLatin1(row.text), value, error), row.ok);
        EXPECT_EQ(value, row.value);
        EXPECT_EQ(error, row.error);
    }
}

TEST(FormatConstantText, WritesEachFormatWithAndWithoutLeadingZeros) {
    struct Row {
        DataType type;
        quint32 value;
        DisplayFormat format;
        bool keepZeros;
        const char* expected;
    };
    const Row rows[] = {
        // Binary: zeros go while the next digit is 0.
        {DT_INT8, 5, DF_BINARY, false, "2#0101"},
        {DT_INT8, 5, DF_BINARY, true, "2#0000_0101"},
        {DT_INT8, 0x40, DF_BINARY, false, "2#0100_0000"},
        {DT_INT8, 0x80, DF_BINARY, false, "2#1000_0000"},
        {DT_DWORD, 0, DF_BINARY, false, "2#0"},
        {DT_BOOL, 1, DF_BINARY, false, "2#1"},
        {DT_INT16, 0xFFFFFFFF, DF_BINARY, false, "2#1111_1111_1111_1111"},
        // Hexadecimal: zeros go while the next digit is below 8.
        {DT_UINT8, 0x0F, DF_HEX, false, "16#0F"},
        {DT_UINT8, 0x07, DF_HEX, false, "16#7"},
        {DT_UINT8, 0, DF_HEX, false, "16#0"},
        {DT_UINT8, 0, DF_HEX, true, "16#00"},
        {DT_INT16, 0x12, DF_HEX, true, "16#0012"},
        {DT_INT16, 0x12, DF_HEX, false, "16#12"},
        {DT_INT16, 0xFFFFFFFF, DF_HEX, false, "16#FFFF"},
        {DT_INT32, 0x01234567, DF_HEX, false, "16#123_4567"},
        {DT_DWORD, 0x00008000, DF_HEX, false, "16#0_8000"},
        {DT_DWORD, 0x00008000, DF_HEX, true, "16#0000_8000"},
        // Octal: ceil(width / 3) digits, grouped by three; zeros go while the next digit is
        // below 4.
        {DT_UINT8, 8, DF_OCTAL, true, "8#010"},
        {DT_UINT8, 8, DF_OCTAL, false, "8#10"},
        {DT_UINT8, 0xFF, DF_OCTAL, false, "8#377"},
        {DT_INT8, 0xFFFFFFFF, DF_OCTAL, false, "8#377"},
        {DT_UINT8, 0x20, DF_OCTAL, false, "8#040"},
        {DT_UINT16, 01234, DF_OCTAL, true, "8#001_234"},
        {DT_UINT16, 01234, DF_OCTAL, false, "8#1_234"},
        {DT_UINT16, 0xFFFF, DF_OCTAL, false, "8#177_777"},
        {DT_INT32, 0xFFFFFFFF, DF_OCTAL, false, "8#37_777_777_777"},
        {DT_BOOL, 1, DF_OCTAL, false, "8#1"},
        // Decimal.
        {DT_INT8, 0xFFFFFFFF, DF_DECIMAL, false, "-1"},
        {DT_INT16, 0xFFFF8000, DF_DECIMAL, false, "-32768"},
        {DT_INT32, 0x80000000, DF_DECIMAL, false, "-2147483648"},
        {DT_UINT8, 255, DF_DECIMAL, false, "255"},
        {DT_DWORD, 0xFFFFFFFF, DF_DECIMAL, false, "4294967295"},
        {DT_REAL32, Bits(1.5f), DF_DECIMAL, false, "1.5"},
        {DT_REAL32, Bits(0.1f), DF_DECIMAL, false, "0.1"},
        {DT_REAL32, Bits(1e-5f), DF_DECIMAL, false, "1e-05"},
        {DT_REAL32, Bits(-123456789.0f), DF_DECIMAL, false, "-1.23457e+08"},
        {DT_BOOL, 0, DF_DECIMAL, false, "OFF"},
        {DT_BOOL, 2, DF_DECIMAL, false, "ON"},
        {DT_STR2, 0x4142, DF_DECIMAL, false, "AB"},
        {DT_STR2, 0x41, DF_DECIMAL, false, "A"},
        {DT_STR2, 0, DF_DECIMAL, false, ""},
        {DT_STR2, 0x12344142, DF_DECIMAL, false, "AB"},
        {DT_STR4, 0x41424344, DF_DECIMAL, false, "ABCD"},
        {DT_STR4, 0x424344, DF_DECIMAL, false, "BCD"},
        {DT_STR4, 0x4344, DF_DECIMAL, false, "CD"},
        {DT_STR4, 0x44, DF_DECIMAL, false, "D"},
        // A zero byte inside the characters gives no character.
        {DT_STR4, 0x41004344, DF_DECIMAL, false, "ACD"},
        {DT_STR2, 0x4100, DF_DECIMAL, false, "A"},
        // No text for other formats and types.
        {DT_INT16, 1, static_cast<DisplayFormat>(7), false, ""},
        {DT_NONE, 1, DF_DECIMAL, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        SCOPED_TRACE(int(row.type));
        EXPECT_EQ(FormatConstantText(row.type, row.value, row.format, row.keepZeros),
                  QString::fromLatin1(row.expected));
    }
}

TEST(FormatConstantText, HexAndDecimalTextsParseBackAsConstants) {
    for (DataType type : IntegerSamples::kTypes) {
        const quint32 mask = IntegerSamples::Mask(type);
        for (quint32 raw : IntegerSamples::kValues) {
            SCOPED_TRACE(int(type));
            SCOPED_TRACE(raw);
            for (bool keep : {false, true}) {
                const QString text = FormatConstantText(type, raw, DF_HEX, keep);
                quint32 value = 0;
                DisplayFormat format = DF_DECIMAL;
                QString error;
                ASSERT_TRUE(ParseConstant(text, type, value, format, error)) << qPrintable(text);
                EXPECT_EQ(value, raw & mask);
                EXPECT_EQ(format, DF_HEX);
            }
        }
    }
    // Decimal texts of in-range values come back unchanged.
    const struct {
        DataType type;
        quint32 value;
    } decimals[] = {{DT_INT8, 0xFFFFFF80}, {DT_INT16, 0xFFFF8000}, {DT_INT32, 0x80000000},
                    {DT_UINT8, 255},       {DT_WORD, 65535},       {DT_DWORD, 0xFFFFFFFF}};
    for (const auto& row : decimals) {
        quint32 value = 0;
        DisplayFormat format = DF_HEX;
        QString error;
        const QString text = FormatConstantText(row.type, row.value, DF_DECIMAL, false);
        ASSERT_TRUE(ParseConstant(text, row.type, value, format, error)) << qPrintable(text);
        EXPECT_EQ(value, row.value);
    }
}

TEST(FormatConstantText, RealTextsKeepTheSignOfZeroAndParseBackBitForBit) {
    EXPECT_EQ(FormatConstantText(DT_REAL32, Bits(-0.0f), DF_DECIMAL, false), "-0");
    EXPECT_EQ(FormatValueText(DT_REAL32, DF_DECIMAL, Bits(-0.0f)), "-0");
    EXPECT_EQ(FormatConstantText(DT_REAL32, Bits(0.0f), DF_DECIMAL, false), "0");
    EXPECT_EQ(FormatValueText(DT_REAL32, DF_DECIMAL, Bits(0.0f)), "0");

    for (float real : {-0.0f, 0.0f, -1.5f, 0.1f, -1e-30f, 3.4e38f, -1e-45f}) {
        SCOPED_TRACE(real);
        const quint32 bits = Bits(real);
        const QString constant = FormatConstantText(DT_REAL32, bits, DF_DECIMAL, false);
        quint32 value = 0;
        DisplayFormat format = DF_HEX;
        QString error;
        ASSERT_TRUE(ParseConstant(constant, DT_REAL32, value, format, error))
            << qPrintable(constant);
        EXPECT_EQ(std::signbit(std::bit_cast<float>(value)), std::signbit(real))
            << qPrintable(constant);
        EXPECT_EQ(value == 0x80000000u, bits == 0x80000000u);

        const QString shown = FormatValueText(DT_REAL32, DF_DECIMAL, bits);
        const quint32 read = ParseValueText(shown, DT_REAL32);
        EXPECT_EQ(std::signbit(std::bit_cast<float>(read)), std::signbit(real))
            << qPrintable(shown);
        EXPECT_EQ(read == 0x80000000u, bits == 0x80000000u);
    }
}
