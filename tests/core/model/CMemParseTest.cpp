#include <gtest/gtest.h>

#include "DeviceTableFixture.h"
#include "model/CMem.h"

namespace {

using CMemParse = DeviceTableTest;

std::string Str(QStringView text) {
    return text.toString().toStdString();
}

QString ParseError(QStringView text) {
    CMem device;
    QString error;
    EXPECT_FALSE(device.Parse(text, &error)) << Str(text);
    EXPECT_FALSE(device.IsValid());
    return error;
}

}  // namespace

TEST_F(CMemParse, EveryMessageHasItsExactText) {
    const struct {
        const char16_t* text;
        const char16_t* message;
    } cases[] = {
        {u"", u"装置名称不能为空."},
        {u" \t ", u"装置名称不能为空."},
        {u"DX1", u"装置名称不正确."},
        {u"100", u"装置名称不正确."},
        {u"D", u"装置名称索引值不存在."},
        {u"D.5", u"装置索引值包含无效的字符."},
        {u"D65536", u"装置索引值不能超过65535."},
        {u"D4294967296", u"装置索引值不能超过65535."},
        {u"D100V65536", u"装置索引值不能超过65535."},
        {u"D8000", u"D索引8000超出范围."},
        {u"K4M2045", u"M索引2048超出范围."},  // the group's last byte is checked
        {u"D100Z1", u"D装置不支持Z变址装置."},
        {u"D100V", u"V装置的索引值不存在."},
        {u"D100V.1", u"V装置的索引值不存在."},
        {u"D100V99", u"主索引变址装置:V99不在规定的范围内."},
        {u"SD0Z5", u"主索引变址装置:Z5的存储空间大小不确定."},
        {u"D100.1", u"D不支持按位访问."},
        {u"M10.", u"装置的位索引不存在."},
        {u"M10.X", u"装置的位索引不存在."},
        {u"M10.8", u"装置位索引必须在0到7之间."},
        {u"D100Q", u"多余的字串\"\"Q\"\"."},
        {u"D100V1x", u"多余的字串\"\"X\"\"."},
        {u"M10.1.2", u"多余的字串\"\".2\"\"."},
        {u"D100中", u"多余的字串\"\"中\"\"."},
        {u"K0M0", u"组合字节装置错误."},
        {u"K5M0", u"组合字节装置错误."},
        {u"KM0", u"组合字节装置错误."},
        {u"M10", u"组合字节装置错误."},  // byte-organised kinds are never bare
        {u"M10V1", u"M装置不支持V变址装置."},
        {u"K2M10.1", u"组合字节装置错误."},
        {u"K2D0", u"此装置不支持字节组合."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseError(c.text).toStdString(), Str(c.message)) << Str(c.text);
}

TEST_F(CMemParse, AcceptedTextsSetTheFieldsAndFormatNormalised) {
    const struct {
        const char16_t* text;
        const char16_t* formatted;
        quint8 kind;
        quint16 number;
        int bit;        // -1 none
        int byteCount;  // 0 none
        quint8 indexKind;
        quint16 indexNumber;
    } cases[] = {
        {u"k4m 0", u"K4M0", 3, 0, -1, 4, 0, 0},
        {u"d 100 v1", u"D100V1", 5, 100, -1, 0, 13, 1},
        {u"M10.3", u"M10.3", 3, 10, 3, 0, 0, 0},
        {u"K2M10", u"K2M10", 3, 10, -1, 2, 0, 0},
        {u"K1M2047", u"K1M2047", 3, 2047, -1, 1, 0, 0},
        {u" \ty0.7\r\n", u"Y0.7", 2, 0, 7, 0, 0, 0},
        {u"x 3 1 . 0", u"X31.0", 1, 31, 0, 0, 0, 0},
        {u"D007999", u"D7999", 5, 7999, -1, 0, 0, 0},
        {u"SD0Z1", u"SD0Z1", 6, 0, -1, 0, 14, 1},
        {u"C200V7", u"C200V7", 8, 200, -1, 0, 13, 7},
        {u"T5", u"T5", 7, 5, -1, 0, 0, 0},
        {u"nd1023", u"ND1023", 12, 1023, -1, 0, 0, 0},
        {u"E5.3", u"E5.3", 15, 5, 3, 0, 0, 0},
        {u"d                                                                      100", u"D100", 5,
         100, -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Str(c.text));
        CMem device;
        QString error;
        ASSERT_TRUE(device.Parse(c.text, &error)) << error.toStdString();
        EXPECT_TRUE(device.IsValid());
        EXPECT_EQ(device.GetKind(), c.kind);
        EXPECT_EQ(device.GetNumber(), c.number);
        EXPECT_EQ(device.HasBit(), c.bit >= 0);
        EXPECT_EQ(device.GetBit(), c.bit >= 0 ? c.bit : 0);
        EXPECT_EQ(device.IsByteGroup(), c.byteCount != 0);
        EXPECT_EQ(device.GetByteCount(), c.byteCount);
        EXPECT_EQ(device.GetIndexKind(), c.indexKind);
        EXPECT_EQ(device.GetIndexNumber(), c.indexNumber);
        EXPECT_FALSE(device.GetRangeList().isEmpty());

        const QString text = device.Format();
        EXPECT_EQ(text, QStringView(c.formatted));
        CMem again;
        ASSERT_TRUE(again.Parse(text));
        EXPECT_EQ(again, device);
        EXPECT_EQ(again.Format(), text);
    }
}

TEST_F(CMemParse, RangeListHoldsTheRangesThatSurviveEveryCheck) {
    // D: words 0-99 with bit access, words 50-199 with index register V,
    // double words 60-199 with both. A device keeps every range that fits.
    LoadDeviceTable(*lib,
                    "[Memory]\nMemTypeNum=3\n"
                    "1=5,D,0,0,3,(2,0,99,0,1,0),(2,50,199,0,0,13),(3,60,199,0,1,13),\n"
                    "2=13,V,0,0,1,(2,0,7,0,0,0),\n3=3,M,0,1,0,\n");
    const struct {
        const char16_t* text;
        CMem::RangeList ranges;
    } cases[] = {
        {u"D10", {0}},      {u"D55", {0, 1}},   {u"D70", {0, 1, 2}}, {u"D150", {1, 2}},
        {u"D70V1", {1, 2}}, {u"D70.1", {0, 2}}, {u"D70V1.1", {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Str(c.text));
        CMem device;
        ASSERT_TRUE(device.Parse(c.text));
        EXPECT_EQ(device.GetRangeList(), c.ranges);
    }
    // A kind without ranges accepts no number at all.
    EXPECT_EQ(ParseError(u"K1M0"), QStringLiteral("M索引0超出范围."));
}

TEST_F(CMemParse, AnEmptyTableRefusesEveryDevice) {
    lib->Clear();
    for (const char16_t* text : {u"D100", u"K4M0", u"X0.0"})
        EXPECT_EQ(ParseError(text), QStringLiteral("装置名称不正确."));
}

TEST_F(CMemParse, AFailedParseClearsWhatAnEarlierOneSet) {
    CMem device;
    ASSERT_TRUE(device.Parse(u"K2M10"));
    EXPECT_FALSE(device.Parse(u"DX1"));
    EXPECT_EQ(device, CMem());
}

TEST_F(CMemParse, FormatTakesNamesFromTheCurrentTable) {
    CMem device;
    device.SetKind(5);
    device.SetNumber(12);
    device.SetIndex(13, 3);
    EXPECT_EQ(device.Format(), QStringLiteral("D12V3"));
    device.SetKind(CMem::kLocalTempKind);
    EXPECT_EQ(device.Format(), QStringLiteral("12"));  // local variables: the bare number
    device.SetKind(CMem::kLocalIoKind);
    device.SetBit(2);
    EXPECT_EQ(device.Format(), QStringLiteral("12"));
    device.SetKind(31);  // no such kind: no name
    EXPECT_EQ(device.Format(), QStringLiteral("12V3.2"));
}

TEST_F(CMemParse, RecheckFollowsAChangeOfModel) {
    CMem device;
    ASSERT_TRUE(device.Parse(u"T5"));
    LoadDeviceTable(*lib, "[Memory]\nMemTypeNum=1\n1=7,TT,0,0,1,(2,0,9,0,0,0),\n");
    EXPECT_TRUE(device.Recheck());
    EXPECT_EQ(device.Format(), QStringLiteral("TT5"));

    LoadDeviceTable(*lib, "[Memory]\nMemTypeNum=1\n1=7,T,0,0,1,(2,0,3,0,0,0),\n");
    QString error;
    EXPECT_FALSE(device.Recheck(&error));
    EXPECT_EQ(error, QStringLiteral("T索引5超出范围."));
    EXPECT_FALSE(device.IsValid());
}

TEST_F(CMemParse, OffsetCarriesBitsIntoBytesAndRechecksTheRange) {
    const struct {
        const char16_t* text;
        quint32 n;
        const char16_t* result;  // the formatted device after a successful offset
        const char16_t* message;
    } cases[] = {
        {u"M10.7", 1, u"M11.0", nullptr},
        {u"M10.5", 11, u"M12.0", nullptr},
        {u"D100", 1, u"D101", nullptr},
        {u"K2M10", 1, u"K2M11", nullptr},
        {u"D100V1", 3, u"D103V1", nullptr},
        {u"D7999", 1, nullptr, u"D索引8000超出范围."},
        {u"M2047.7", 1, nullptr, u"M索引2048超出范围."},
        {u"K4M2044", 1, nullptr, u"M索引2048超出范围."},
        {u"D100", 0xFFFFFFFF, nullptr, u"装置索引值不能超过65535."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Str(c.text));
        CMem device;
        ASSERT_TRUE(device.Parse(c.text));
        QString error;
        EXPECT_EQ(device.Offset(c.n, &error), c.result != nullptr);
        if (c.result) {
            EXPECT_EQ(device.Format(), QStringView(c.result));
            EXPECT_TRUE(device.IsValid());
        } else {
            EXPECT_EQ(error.toStdString(), Str(c.message));
        }
    }
}

TEST_F(CMemParse, OffsetPastTheLastNumberLeavesTheDeviceUnchanged) {
    LoadDeviceTable(*lib, "[Memory]\nMemTypeNum=1\n1=5,D,0,0,1,(2,0,65535,0,1,0),\n");
    for (const char16_t* text : {u"D65535", u"D65535.7"}) {
        CMem device;
        ASSERT_TRUE(device.Parse(text));
        const CMem before = device;
        QString error;
        EXPECT_FALSE(device.Offset(1, &error));
        EXPECT_EQ(error, QStringLiteral("装置索引值不能超过65535."));
        EXPECT_EQ(device, before);
    }
    CMem device;
    ASSERT_TRUE(device.Parse(u"D65534.7"));
    EXPECT_TRUE(device.Offset(1));
    EXPECT_EQ(device.Format(), QStringLiteral("D65535.0"));
    EXPECT_TRUE(device.Offset(0));
    EXPECT_EQ(device.Format(), QStringLiteral("D65535.0"));
}

TEST_F(CMemParse, AGivenTableIsReadInPlaceOfTheProjectsTable) {
    // Another model: D holds only 0-99 and goes by the name W.
    CMemLib other;
    LoadDeviceTable(other,
                    "[Memory]\nMemTypeNum=2\n1=5,W,0,0,1,(2,0,99,0,0,0),\n"
                    "2=3,M,0,1,1,(1,0,7,0,1,0),\n");
    CMem device;
    QString error;
    EXPECT_FALSE(device.Parse(u"D10", &error, other));
    EXPECT_EQ(error, QStringLiteral("装置名称不正确."));
    ASSERT_TRUE(device.Parse(u"w10", &error, other)) << Str(error);
    EXPECT_EQ(device.GetKind(), 5);
    EXPECT_EQ(device.Format(other), QStringLiteral("W10"));
    EXPECT_EQ(device.Format(), QStringLiteral("D10"));  // the project's table names kind 5 D
    EXPECT_EQ(device.GetDefaultDataType(other), DT_INT16);
    EXPECT_TRUE(device.SupportsClass(2, other));

    // Recheck and Offset parse against the table they are given.
    EXPECT_TRUE(device.Recheck(&error, other));
    EXPECT_FALSE(device.Offset(90, &error, other));
    EXPECT_EQ(error, QStringLiteral("W索引100超出范围."));
    ASSERT_TRUE(device.Parse(u"W10", nullptr, other));
    EXPECT_TRUE(device.Offset(90, &error, *lib)) << Str(error);
    EXPECT_EQ(device.Format(), QStringLiteral("D100"));
}
