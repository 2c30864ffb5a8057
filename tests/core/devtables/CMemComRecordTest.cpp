/*
 * Checks how a CMemCom table goes to and from its stored record. The fixture resets a table for
 * the sample model and gives it three comments; Store and Load then run the same Serialize in
 * opposite directions, and other tests feed it records built by hand. A record holds the version,
 * texts, the saved row, the kind filter and then the groups. System groups are stored as a header
 * alone and refilled from the model on reading. A read that fails must leave the target table as
 * it was.
 */
#include <gtest/gtest.h>

#include "DevTablesFixture.h"
#include "TestSupport.h"
#include "common/IniFile.h"
#include "devtables/CMemCom.h"

namespace {

using TestSupport::Hex;

class CMemComRecord : public DevTablesTest {
protected:
    void SetUp() override {
        DevTablesTest::SetUp();
        // The groups must exist before comments can be set; an empty error list means the model's
        // fixed comments were read too.
        ASSERT_TRUE(table.Reset(*lib, model).isEmpty());
        table.SetComment(CommentEntry{Dev("D100"), "电机 启动"});
        // An entry without text is still an entry, so the round trip has to keep it.
        table.SetComment(CommentEntry{Dev("M0.1"), ""});
        table.SetComment(CommentEntry{Dev("K2Y3"), "outputs"});
        // These three values differ from those of a fresh table, so a field lost on the way shows
        // up.
        table.protection.digest = "0123456789ab";
        table.savedAllRow = 7;
        table.kindFilter = 5;
    }

    // Serialize serves both directions and is not const, so a copy is stored and the caller's
    // table stays untouched.
    QByteArray Store(const CMemCom& from) {
        CMemCom copy = from;
        return StoreRecord([&](Archive& ar) { copy.Serialize(ar, *lib, model); });
    }

    // Devices the model rejects are reported in dropped when a list is given. An ArchiveError
    // passes through to the test.
    void Load(CMemCom& into, const QByteArray& bytes, QStringList* dropped = nullptr) {
        LoadRecord(bytes, [&](Archive& ar) { into.Serialize(ar, *lib, model, dropped); });
    }

    CMemCom table;
};

// The stored form of an empty group header: saved row, kind, system flag.
QByteArray GroupHeader(quint32 savedRow, quint8 kind, quint8 system) {
    QByteArray bytes;
    // Lowest byte first: a saved row of 3 gives 03 00 00 00.
    for (int i = 0; i < 4; ++i)
        bytes.append(char((savedRow >> (8 * i)) & 0xFF));
    bytes.append(char(kind));
    bytes.append(char(system));
    return bytes;
}

const QByteArray kEmptyText = Hex("FF FE FF 00");

TEST_F(CMemComRecord, WriteReadWriteIsIdentical) {
    const QByteArray first = Store(table);
    CMemCom read;
    Load(read, first);
    EXPECT_EQ(read.GetGroups(), table.GetGroups());
    EXPECT_EQ(read.protection.digest, u"0123456789ab");
    EXPECT_FALSE(read.protection.unlocked);
    EXPECT_EQ(read.savedAllRow, 7u);
    EXPECT_EQ(read.kindFilter, 5);
    // Writing again also catches differences in stored fields that are not compared one by one
    // above.
    EXPECT_EQ(Store(read), first);
}

TEST_F(CMemComRecord, HeadAndSystemGroupsAreTheHandComputedBytes) {
    CMemCom small;
    // The initializer names the kind before the saved row, while the record has the row first: {4,
    // 3} becomes 03 00 00 00 04 01. Kind 4 is a system kind, so neither its entry nor an entry
    // count follows; kind 5 ends with a count of 0.
    small.GetGroups() = {CommentGroup{4, 3, {CommentEntry{Dev("SM0.0"), "fixed"}}},
                         CommentGroup{5, 0, {}}};
    const QByteArray expected = Hex("21 00") + kEmptyText + kEmptyText + Hex("00 00 00 00") +
                                Hex("1F") + Hex("02 00 00 00") + GroupHeader(3, 4, 1) +
                                GroupHeader(0, 5, 0) + Hex("00 00 00 00");
    EXPECT_EQ(Store(small), expected);
}

TEST_F(CMemComRecord, RecordNeverHoldsFixedCommentsButReadingRefillsThem) {
    const QByteArray bytes = Store(table);
    EXPECT_EQ(bytes.indexOf(QStringLiteral("PLC").toUtf8()), -1);
    CMemCom read;
    Load(read, bytes);
    EXPECT_EQ(read.GetComment(Dev("SD0")), u"PLC运行状态");
}

TEST_F(CMemComRecord, OlderVersionHasNoTextField) {
    // 20 00 is version 32, which has one text where version 33 has two. Reading the second text
    // regardless would take the saved row 05 00 00 00 for it.
    QByteArray old = Hex("20 00") + kEmptyText + Hex("05 00 00 00") + Hex("1F") +
                     Hex("01 00 00 00") + GroupHeader(2, 5, 0) + Hex("00 00 00 00");
    CMemCom read;
    Load(read, old);
    ASSERT_EQ(read.GetGroups().size(), 1);
    EXPECT_EQ(read.GetGroups()[0].kind, 5);
    EXPECT_EQ(read.GetGroups()[0].savedRow, 2u);
    EXPECT_EQ(read.savedAllRow, 5u);
    EXPECT_TRUE(read.protection.unlocked);
}

TEST_F(CMemComRecord, OtherVersionsFailWithTheTablesMessageAndChangeNothing) {
    // 31 and 34 lie just outside the readable versions 32 and 33. Both fit in the low byte, so
    // replacing the first byte is enough.
    for (quint16 version : {quint16(31), quint16(34)}) {
        QByteArray bytes = Store(table);
        bytes[0] = char(version);
        CMemCom read = table;
        try {
            Load(read, bytes);
            ADD_FAILURE() << "version " << version << " was read";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.GetKind(), ArchiveError::Kind::BadRecord);
            EXPECT_EQ(e.Message(), u"读取装置注释数据出错.");
        }
        EXPECT_EQ(read.GetGroups(), table.GetGroups());
    }
}

TEST_F(CMemComRecord, TruncationAtEveryPositionThrowsAndChangesNothing) {
    const QByteArray bytes = Store(table);
    // The loop ends one byte short of the full record, so each length tried is incomplete.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        CMemCom read = table;
        // The record holds 5 here, so 9 survives only if nothing is assigned before the whole
        // record has been read.
        read.kindFilter = 9;
        EXPECT_THROW(Load(read, bytes.left(length)), ArchiveError) << length;
        EXPECT_EQ(read.GetGroups(), table.GetGroups()) << length;
        EXPECT_EQ(read.kindFilter, 9) << length;
    }
}

TEST_F(CMemComRecord, HugeCountsAreRefusedBeforeAnythingIsAllocated) {
    // One record claims too many groups, the other too many entries in its single group, the
    // latter with the largest signed 32-bit value. Both must fail as BadLength, not as a failed
    // allocation.
    const QByteArray groups =
        Hex("21 00") + kEmptyText + kEmptyText + Hex("00 00 00 00 1F") + Hex("FF FF FF FF");
    const QByteArray entries = Hex("21 00") + kEmptyText + kEmptyText + Hex("00 00 00 00 1F") +
                               Hex("01 00 00 00") + GroupHeader(0, 5, 0) + Hex("FF FF FF 7F");
    for (const QByteArray& bytes : {groups, entries}) {
        CMemCom read;
        try {
            Load(read, bytes);
            ADD_FAILURE() << "read";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.GetKind(), ArchiveError::Kind::BadLength);
        }
    }
}

TEST_F(CMemComRecord, GroupsOfUnknownOrForeignKindsAreDropped) {
    // Kind 14 without the system flag, and kind 5 flagged as a system kind
    // (it is not one in this model), are read and dropped.
    const QByteArray bytes = Hex("21 00") + kEmptyText + kEmptyText + Hex("00 00 00 00 1F") +
                             Hex("03 00 00 00") + GroupHeader(0, 14, 0) + Hex("00 00 00 00") +
                             GroupHeader(0, 5, 1) + GroupHeader(0, 6, 1);
    // The flag in the record alone decides whether an entry count follows. If one were read for
    // the flagged kind 5, it would swallow the first four bytes of the header of kind 6.
    CMemCom read;
    Load(read, bytes);
    ASSERT_EQ(read.GetGroups().size(), 1);
    EXPECT_EQ(read.GetGroups()[0].kind, 6);
    EXPECT_EQ(read.GetComment(Dev("SD0")), u"PLC运行状态");
}

TEST_F(CMemComRecord, DevicesTheModelDoesNotKnowAreDroppedWithAReport) {
    // Stored while the model still knows D100, since the same lib object is reloaded below.
    const QByteArray bytes = Store(table);
    // The same record read against a model whose D range ends at 50.
    const CMemLib original = *lib;
    IniFile ini;
    ini.LoadText(
        "[Memory]\nMemTypeNum=3\n1=5,D,0,0,1,(2,0,50,0,0,13),\n2=3,M,0,1,1,(1,0,2047,0,1,"
        "13),\n3=2,Y,0,1,1,(1,0,31,0,1,13),\n");
    lib->Load(ini);
    CMemCom read;
    QStringList dropped;
    Load(read, bytes, &dropped);
    *lib = original;
    // Only the comment of D100 is reported; the system groups this smaller model lacks add no
    // lines.
    EXPECT_EQ(dropped.size(), 1);
    EXPECT_TRUE(dropped.value(0).contains(u"D100")) << dropped.value(0).toStdString();
    EXPECT_EQ(read.GetComment(Dev("D100")), QString());
    EXPECT_EQ(read.GetComment(Dev("K2Y3")), u"outputs");
}

}  // namespace
