#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DeviceTableFixture.h"
#include "TestSupport.h"
#include "common/IniFile.h"
#include "model/CMemLib.h"

namespace {

CMemLib LoadFrom(const char* iniText) {
    CMemLib lib;
    LoadDeviceTable(lib, iniText);
    return lib;
}

}  // namespace

TEST(CMemLibLoad, ReadsTheExampleLineWithEveryField) {
    const CMemLib lib = LoadFrom(
        "[Memory]\nMemTypeNum=2\n1=5,D,0,0,1,(2,0,7999,0,0,14),\n"
        "2=3, m ,1,1,2,[1,0,1023,7,1,0],(0,1024,2047,0,0,14),\n");
    ASSERT_EQ(lib.GetKinds().size(), 2);

    const DeviceKind& d = lib.GetKinds()[0];
    EXPECT_EQ(d.code, 5);
    EXPECT_EQ(d.name, QStringLiteral("D"));
    EXPECT_FALSE(d.isSystem);
    EXPECT_FALSE(d.isByteOrganised);
    ASSERT_EQ(d.ranges.size(), 1);
    EXPECT_EQ(d.ranges[0], (DeviceRange{0, 7999, 0, 2, false, 14}));

    const DeviceKind& m = lib.GetKinds()[1];
    EXPECT_EQ(m.code, 3);
    EXPECT_EQ(m.name, QStringLiteral("M"));  // stored upper case
    EXPECT_TRUE(m.isSystem);
    EXPECT_TRUE(m.isByteOrganised);
    ASSERT_EQ(m.ranges.size(), 2);
    EXPECT_EQ(m.ranges[0], (DeviceRange{0, 1023, 7, 1, true, 0}));
    EXPECT_EQ(m.ranges[1], (DeviceRange{1024, 2047, 0, 0, false, 14}));
}

TEST(CMemLibLoad, FieldsAreReadAsTheLineFormatSays) {
    const struct {
        const char* line;
        DeviceKind expected;
    } cases[] = {
        // The last value counts only when a comma follows it.
        {"5,D,0,0,1,(2,0,7999,0,0,14)", {"D", 5, false, false, {{0, 7999, 0, 2, false, 0}}}},
        // Hexadecimal after "0x"/"0X"; other malformed numbers read 0.
        {"0x10,W,0,0,1,(0X2,0x10,0x1F,1x,1,0xZ),",
         {"W", 16, false, false, {{16, 31, 0, 2, true, 0}}}},
        // Blanks, tabs, brackets and parentheses anywhere are dropped.
        {" 5 ,\tD\t, 0,0 ,1,( 2 , 0 , 7 9 9 9 ,0,[0],1(4)),",
         {"D", 5, false, false, {{0, 7999, 0, 2, false, 14}}}},
        // Flags are signed integers, true when not 0; numbers keep their low bits.
        {"33,X,-1,+2,1,(10,65537,3,0,7x,47),", {"X", 1, true, true, {{1, 3, 0, 2, true, 15}}}},
        // Missing fields read as 0; a kind is appended all the same.
        {"9,HC,0,0,2,(3,0,15,0,0,0),(3,", {"HC", 9, false, false, {{0, 15, 0, 3}, {0, 0, 0, 3}}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CMemLib::ParseKindLine(QString::fromUtf8(c.line)), c.expected);
    }
}

TEST(CMemLibLoad, MissingCountOrSectionGivesAnEmptyTable) {
    for (const char* ini : {"[Memory]\n1=5,D,0,0,1,(2,0,7999,0,0,14),\n",
                            "[Memory]\nMemTypeNum=0\n1=5,D,0,0,0,\n", "[Device]\nName=x\n", ""}) {
        SCOPED_TRACE(ini);
        EXPECT_TRUE(LoadFrom(ini).IsEmpty());
    }
}

TEST(CMemLibLoad, KeysAreReadOneToCountAndMissingKeysGiveEmptyKinds) {
    const CMemLib lib =
        LoadFrom("[Memory]\nMemTypeNum=3\n3=3,M,0,1,0,\n1=5,D,0,0,0,\n9=7,T,0,0,0,\n");
    ASSERT_EQ(lib.GetKinds().size(), 3);
    EXPECT_EQ(lib.GetKinds()[0].name, QStringLiteral("D"));
    EXPECT_EQ(lib.GetKinds()[1], DeviceKind{});
    EXPECT_EQ(lib.GetKinds()[2].name, QStringLiteral("M"));
    // An empty kind never matches a name, not even an empty one.
    EXPECT_EQ(lib.FindName(QString()), -1);
}

TEST(CMemLibLoad, DamagedCountsAreBounded) {
    const CMemLib lib =
        LoadFrom("[Memory]\nMemTypeNum=2147483647\n1=5,D,0,0,4294967295,(2,0,7999,0,0,14),\n");
    EXPECT_EQ(lib.GetKinds().size(), CMemLib::kMaxKinds);
    EXPECT_EQ(lib.GetKinds()[0].ranges.size(), CMemLib::kMaxRanges);
}

TEST(CMemLibLoad, LoadReplacesTheTableAndReadsAFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Model.ini"));
    ASSERT_TRUE(TestSupport::WriteAll(path, "[Memory]\r\nMemTypeNum=1\r\n1=3,M,0,1,0,\r\n"));
    CMemLib lib;
    LoadDeviceTable(lib);
    lib.Load(path);
    ASSERT_EQ(lib.GetKinds().size(), 1);
    EXPECT_EQ(lib.GetKinds()[0].name, QStringLiteral("M"));
    lib.Load(dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_TRUE(lib.IsEmpty());
}

TEST(CMemLibLookups, TakeTheFirstMatchAndAnswerEmptyForUnknownCodes) {
    const CMemLib lib =
        LoadFrom("[Memory]\nMemTypeNum=3\n1=4,SM,1,1,0,\n2=5,D,0,0,0,\n3=5,DD,1,1,0,\n");
    EXPECT_EQ(lib.FindCode(5), 1);
    EXPECT_EQ(lib.GetKindName(5), QStringLiteral("D"));
    EXPECT_FALSE(lib.IsSystemKind(5));
    EXPECT_FALSE(lib.IsByteOrganised(5));
    EXPECT_TRUE(lib.IsSystemKind(4));
    EXPECT_TRUE(lib.IsByteOrganised(4));

    EXPECT_EQ(lib.FindCode(9), -1);
    EXPECT_EQ(lib.GetKindName(9), QString());
    EXPECT_FALSE(lib.IsSystemKind(9));
    EXPECT_FALSE(lib.IsByteOrganised(9));

    EXPECT_EQ(lib.FindName(u"DD"), 2);
    EXPECT_EQ(lib.FindName(u"sm"), -1);  // names are matched exactly
}

TEST(CMemLibGlobal, AScopedTableLeavesTheGlobalOneUntouched) {
    ScopedGlobal<CMemLib> outer;
    const qsizetype before = TheMemLib().GetKinds().size();
    {
        ScopedGlobal<CMemLib> scoped;
        LoadDeviceTable(*scoped);
        EXPECT_EQ(&TheMemLib(), &*scoped);
        EXPECT_EQ(TheMemLib().GetKindName(5), QStringLiteral("D"));
    }
    EXPECT_EQ(TheMemLib().GetKinds().size(), before);
}
