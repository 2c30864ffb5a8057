#include <gtest/gtest.h>

#include "ArchiveBytes.h"
#include "DeviceTableFixture.h"
#include "TestSupport.h"
#include "common/Archive.h"
#include "model/CMem.h"

using TestSupport::Hex;

namespace {

using CMemArchive = DeviceTableTest;

QByteArray Store(const CMem& device) {
    return TestSupport::StoreRecord(device);
}

[[nodiscard]] bool Load(const QByteArray& bytes, CMem& device, QString* error = nullptr) {
    return TestSupport::LoadRecord(bytes, device, error);
}

CMem Parsed(const char16_t* text) {
    CMem device;
    EXPECT_TRUE(device.Parse(text));
    return device;
}

// D100V1 as the record holds it: every field its own word.
const char* const kD100V1 =
    "20 00  05 00 00 00  64 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
    "  01 00 00 00  01 00 00 00  00 00 00 00  0D 00 00 00  01 00 00 00";

}  // namespace

TEST_F(CMemArchive, RecordRoundTripsByteForByte) {
    const QByteArray bytes = Store(Parsed(u"D100V1"));
    EXPECT_EQ(bytes.toHex(' '), Hex(kD100V1).toHex(' '));

    LoadDeviceTable(*lib,
                    "[Memory]\nMemTypeNum=2\n"
                    "1=3,M,0,1,3,(1,0,99,0,1,0),(1,50,199,0,1,0),(1,0,10,0,0,0),\n"
                    "2=5,D,0,0,0,\n");
    for (const char16_t* text : {u"M60.7", u"K3M60", u"K1M5"}) {
        SCOPED_TRACE(QStringView(text).toString().toStdString());
        const CMem device = Parsed(text);
        const QByteArray stored = Store(device);
        CMem loaded;
        ASSERT_TRUE(Load(stored, loaded));
        EXPECT_EQ(loaded, device);
        EXPECT_EQ(Store(loaded), stored);
    }
    EXPECT_EQ(Store(Parsed(u"K3M60")).toHex(' '),
              Hex("20 00  03 00 00 00  3C 00 00 00  00 00 00 00  00 00 00 00  01 00 00 00"
                  "  03 00 00 00  01 00 00 00  02 00 00 00  00 00 00 00  01 00 00 00"
                  "  00 00 00 00  00 00 00 00")
                  .toHex(' '));
}

TEST_F(CMemArchive, AnotherVersionFailsAndLeavesTheDevice) {
    QByteArray bytes = Hex(kD100V1);
    bytes[0] = 0x21;
    CMem device = Parsed(u"K2M10");
    const CMem before = device;
    QString error;
    EXPECT_FALSE(Load(bytes, device, &error));
    EXPECT_EQ(error, QStringLiteral("读取装置数据出错."));
    EXPECT_EQ(device, before);
}

TEST_F(CMemArchive, TruncatedOrOverlongRecordsThrowAndLeaveTheDevice) {
    const QByteArray whole = Hex(kD100V1);
    for (qsizetype size = 0; size < whole.size(); ++size) {
        CMem device = Parsed(u"T5");
        const CMem before = device;
        EXPECT_FALSE(Load(whole.left(size), device)) << size;
        EXPECT_EQ(device, before) << size;
    }
    // A range count the stream cannot hold is refused before anything is reserved.
    QByteArray huge = whole;
    huge.replace(30, 4, Hex("FF FF FF FF"));
    CMem device;
    EXPECT_FALSE(Load(huge, device));
}

TEST_F(CMemArchive, AForeignRecordIsTakenAsStoredAndNeverIndexesPastTheRanges) {
    // Kind D (one range) with range indices 0, 7 and 4294967295, a bit flag of
    // 2, a bit of 9 and a kind word with high bits set.
    const QByteArray bytes =
        Hex("20 00  E5 00 00 00  64 00 00 00  02 00 00 00  09 00 00 00  00 00 00 00"
            "  00 00 00 00  01 00 00 00  03 00 00 00  07 00 00 00  00 00 00 00  FF FF FF FF"
            "  00 00 00 00  00 00 00 00");
    CMem device;
    ASSERT_TRUE(Load(bytes, device));
    EXPECT_EQ(device.GetKind(), 5);
    EXPECT_TRUE(device.HasBit());
    EXPECT_EQ(device.GetBit(), 1);
    EXPECT_TRUE(device.IsValid());
    EXPECT_EQ(device.GetRangeList(), (CMem::RangeList{7, 0, 4294967295u}));

    // Only the index that exists is used (and D101.1 is no device, so no 32 bits).
    QStringList types;
    device.GetAllowedTypes(types);
    EXPECT_EQ(types.join(u' ').toStdString(), "INT16 UINT16 WORD");

    // Against a table in which the kind has no ranges at all: nothing, no crash.
    LoadDeviceTable(*lib, "[Memory]\nMemTypeNum=1\n1=5,D,0,0,0,\n");
    device.GetAllowedTypes(types);
    EXPECT_TRUE(types.isEmpty());
    EXPECT_EQ(device.GetDefaultDataType(), DT_BOOL);
    EXPECT_FALSE(device.SupportsClass(2));

    // Recheck puts the device back on the table it is used with.
    LoadDeviceTable(*lib);
    QString error;
    EXPECT_FALSE(device.Recheck(&error));
    EXPECT_EQ(error, QStringLiteral("D不支持按位访问."));
}
