/*
 * Checks the binary record of CMemMon byte by byte, then as a round trip, and then the .mon file
 * built on it. Store and Load drive the same Serialize method in its two directions through an
 * in-memory archive, while SaveFile and LoadFile do it on disk. SetUp fills a table with four
 * entries that differ in kind, group, index, bit, type and flags. Tests of bad input read into a
 * table that already holds D1, so an untouched table still has one row afterwards.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DevTablesFixture.h"
#include "TestSupport.h"
#include "common/IniFile.h"
#include "devtables/CMemMon.h"

namespace {

using TestSupport::Hex;

// A text is stored as the marker FF FE FF, a length and then the characters; length 0 ends it at
// once, so an empty text takes four bytes.
const QByteArray kEmptyText = Hex("FF FE FF 00");
// The device record of D100 as parsed against the sample model: kind 5,
// number 100, no bit, no group, valid, one range index (0), no index.
const QByteArray kD100Record =
    Hex("20 00 05 00 00 00 64 00 00 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00");

class CMemMonRecord : public DevTablesTest {
protected:
    // The base SetUp must run first, because Dev parses against the kind table it loads.
    // References from AddDevice are used up before the next call, since a growing list can move
    // its elements.
    void SetUp() override {
        DevTablesTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        MonitorItem& d = table.AddDevice(Dev("D100"));
        d.setValue = 0x01020304;
        d.SetFlag8(1);
        d.SetLowFlags(2);
        d.SetDisplayFormat(DF_BINARY);
        MonitorItem& c = table.AddDevice(Dev("C200"));
        c.SetDataType(DT_REAL32);
        table.AddDevice(Dev("K2M5V1"));
        table.AddDevice(Dev("X1.2"));
    }

    // Serialize is not const because it also reads, so a copy is written and the caller's table
    // can stay const.
    static QByteArray Store(const CMemMon& from) {
        CMemMon copy = from;
        return StoreRecord([&](Archive& ar) { copy.Serialize(ar); });
    }

    static void Load(CMemMon& into, const QByteArray& bytes, QStringList* dropped = nullptr) {
        LoadRecord(bytes, [&](Archive& ar) { into.Serialize(ar, dropped); });
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    CMemMon table;
};

// The bytes start with version 33 (21 00), two empty texts and the entry count 1 as four
// little-endian bytes. After the device record come the entry's own fields; setValue is last, so
// 0x11223344 ends the record as 44 33 22 11.
TEST_F(CMemMonRecord, OneEntryIsTheHandComputedBytes) {
    CMemMon one;
    one.AddDevice(Dev("D100")).setValue = 0x11223344;
    const QByteArray expected = Hex("21 00") + kEmptyText + kEmptyText + Hex("01 00 00 00") +
                                kD100Record + Hex("03 00 00 00 02 00 00 00 04 00 00 00") +
                                Hex("00 00 00 00 44 33 22 11");
    EXPECT_EQ(Store(one), expected);
}

// Comparing the second write with the first covers every stored field at once. currentValue is the
// exception checked by hand: 99 goes in and 0 comes back. A record that carries a digest leaves
// the table locked after reading.
TEST_F(CMemMonRecord, WriteReadWriteIsIdentical) {
    table.protection.digest = "0123456789ab";
    table.items[1].currentValue = 99;
    const QByteArray first = Store(table);
    CMemMon read;
    Load(read, first);
    ASSERT_EQ(read.items.size(), 4);
    EXPECT_EQ(read.items[0].flags, table.items[0].flags);
    EXPECT_EQ(read.items[0].setValue, 0x01020304u);
    EXPECT_EQ(read.items[1].GetDataType(), DT_REAL32);
    EXPECT_EQ(read.items[1].currentValue, 0u);
    EXPECT_EQ(read.items[2].device, table.items[2].device);
    EXPECT_EQ(read.protection.digest, u"0123456789ab");
    EXPECT_FALSE(read.protection.unlocked);
    EXPECT_EQ(Store(read), first);
}

// Version 32 (20 00) has one text before the count where version 33 has two. Reading a second text
// here would take the count for a text marker. With no digest stored, the table ends up unlocked.
TEST_F(CMemMonRecord, OlderVersionHasNoTextField) {
    CMemMon read;
    Load(read, Hex("20 00") + kEmptyText + Hex("01 00 00 00") + kD100Record +
                   Hex("03 00 00 00 02 00 00 00 04 00 00 00 00 00 00 00 05 00 00 00"));
    ASSERT_EQ(read.items.size(), 1);
    EXPECT_EQ(read.items[0].device.Format(), u"D100");
    EXPECT_EQ(read.items[0].setValue, 5u);
    EXPECT_TRUE(read.protection.unlocked);
}

// 31 and 34 lie just outside the accepted versions 32 and 33. The version is little-endian with a
// zero high byte, so replacing byte 0 is enough to change it.
TEST_F(CMemMonRecord, OtherVersionsFailWithTheTablesMessageAndChangeNothing) {
    for (quint16 version : {quint16(31), quint16(34)}) {
        QByteArray bytes = Store(table);
        bytes[0] = char(version);
        CMemMon read;
        read.AddDevice(Dev("D1"));
        try {
            Load(read, bytes);
            ADD_FAILURE() << "version " << version << " was read";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.GetKind(), ArchiveError::Kind::BadRecord);
            EXPECT_EQ(e.Message(), u"读取装置监控表数据出错.");
        }
        ASSERT_EQ(read.items.size(), 1);
    }
}

// The loop stops one byte short of the full record, so each prefix, the empty one included, must
// throw. Rows may therefore replace the old ones only after the whole record has been read.
TEST_F(CMemMonRecord, TruncationAtEveryPositionThrowsAndChangesNothing) {
    const QByteArray bytes = Store(table);
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        CMemMon read;
        read.AddDevice(Dev("D1"));
        EXPECT_THROW(Load(read, bytes.left(length)), ArchiveError) << length;
        ASSERT_EQ(read.items.size(), 1) << length;
    }
}

// The count is 0x0FFFFFFF, or 268435455 entries, with no bytes behind it. It has to be compared
// with the bytes left before memory is reserved; the kind is BadLength, not BadRecord.
TEST_F(CMemMonRecord, HugeCountIsRefusedBeforeAnythingIsAllocated) {
    CMemMon read;
    try {
        Load(read, Hex("21 00") + kEmptyText + kEmptyText + Hex("FF FF FF 0F"));
        ADD_FAILURE() << "read";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.GetKind(), ArchiveError::Kind::BadLength);
    }
}

// Serialize takes no kind table as an argument, so the test swaps the contents of the shared one
// for a table that has just D and X. C200 and K2M5V1 then go to the dropped list, while D100 and
// X1.2 keep their order. The original table is put back before the expectations.
TEST_F(CMemMonRecord, DevicesTheModelDoesNotKnowAreDroppedWithAReport) {
    const QByteArray bytes = Store(table);
    const CMemLib original = *lib;
    IniFile ini;
    ini.LoadText(
        "[Memory]\nMemTypeNum=2\n1=5,D,0,0,1,(2,0,9999,0,0,13),\n"
        "2=1,X,0,1,1,(1,0,31,0,1,13),\n");
    lib->Load(ini);
    CMemMon read;
    QStringList dropped;
    Load(read, bytes, &dropped);
    QStringList kept;
    for (const MonitorItem& item : read.items)
        kept << item.device.Format();
    *lib = original;
    EXPECT_EQ(kept, (QStringList{"D100", "X1.2"}));
    EXPECT_EQ(dropped.size(), 2);
}

TEST_F(CMemMonRecord, MonFileHoldsTheRecordAlone) {
    QString error;
    ASSERT_EQ(table.SaveFile(Path("t.mon"), &error), ExchangeResult::Done);
    EXPECT_EQ(TestSupport::ReadAll(Path("t.mon")), Store(table));
    CMemMon read;
    ASSERT_EQ(read.LoadFile(Path("t.mon"), &error), ExchangeResult::Done);
    EXPECT_EQ(Store(read), Store(table));
}

// LoadFile takes the rows but not the protection, in both directions: a file without a digest does
// not unlock a locked table, and a file with one does not lock an open table. Serialize alone does
// take it over.
TEST_F(CMemMonRecord, MonImportKeepsTheTablesOwnProtection) {
    QString error;
    ASSERT_EQ(table.SaveFile(Path("t.mon"), &error), ExchangeResult::Done);
    CMemMon locked;
    locked.protection.digest = "aaaaaaaaaaaa";
    locked.protection.unlocked = false;
    ASSERT_EQ(locked.LoadFile(Path("t.mon"), &error), ExchangeResult::Done);
    EXPECT_EQ(locked.items.size(), 4);
    EXPECT_EQ(locked.protection.digest, u"aaaaaaaaaaaa");
    EXPECT_FALSE(locked.protection.unlocked);

    CMemMon open;
    table.protection.digest = "bbbbbbbbbbbb";
    ASSERT_EQ(table.SaveFile(Path("p.mon"), &error), ExchangeResult::Done);
    ASSERT_EQ(open.LoadFile(Path("p.mon"), &error), ExchangeResult::Done);
    EXPECT_TRUE(open.protection.digest.isEmpty());
    EXPECT_TRUE(open.protection.unlocked);
}

TEST_F(CMemMonRecord, DamagedMonFileIsRefusedWithTheTablesMessage) {
    QString error;
    ASSERT_EQ(table.SaveFile(Path("t.mon"), &error), ExchangeResult::Done);
    const QByteArray bytes = TestSupport::ReadAll(Path("t.mon"));
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        ASSERT_TRUE(TestSupport::WriteAll(Path("cut.mon"), bytes.left(length)));
        CMemMon read;
        read.AddDevice(Dev("D1"));
        // Cleared in each pass, so that a message left from the previous length cannot satisfy the
        // check.
        error.clear();
        EXPECT_EQ(read.LoadFile(Path("cut.mon"), &error), ExchangeResult::OpenFailed) << length;
        EXPECT_EQ(error, u"读取装置监控表数据出错.") << length;
        ASSERT_EQ(read.items.size(), 1) << length;
    }
    // A device record of another version names itself.
    QByteArray bad = bytes;
    // Offset 14 is the first byte of the first device record: 2 bytes of version, 2 * 4 of empty
    // texts and 4 of count. Its version changes from 0x20 to 0x21, and the device's message must
    // reach the caller instead of the table's.
    bad[2 + kEmptyText.size() * 2 + 4] = 0x21;
    ASSERT_TRUE(TestSupport::WriteAll(Path("bad.mon"), bad));
    CMemMon read;
    EXPECT_EQ(read.LoadFile(Path("bad.mon"), &error), ExchangeResult::OpenFailed);
    EXPECT_EQ(error, u"读取装置数据出错.");
}

// A failed open leaves the four rows alone and names the file in the error. SaveFile does not
// create missing folders.
TEST_F(CMemMonRecord, MissingOrUncreatableFilesGiveTheirResults) {
    QString error;
    EXPECT_EQ(table.LoadFile(Path("none.mon"), &error), ExchangeResult::OpenFailed);
    EXPECT_TRUE(error.contains(u"none.mon"));
    EXPECT_EQ(table.items.size(), 4);
    EXPECT_EQ(table.SaveFile(Path("no/dir/t.mon"), &error), ExchangeResult::CreateFailed);
}

}  // namespace
