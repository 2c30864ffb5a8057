/*
 * Checks the comment table in memory and the records that download it. Reset makes one group per
 * device kind and fills the system kinds with the model's fixed comments; SetComment then keeps
 * each group sorted by device. System entries can be looked up but are left out of the count, the
 * download size and the records. The size and record tests share one byte layout, so a change to
 * it has to be made in both.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "DevTablesFixture.h"
#include "TestSupport.h"
#include "common/CodePage.h"
#include "common/IniFile.h"
#include "devtables/CMemCom.h"
#include "devtables/CommentTextFile.h"

namespace {

class CMemComTable : public DevTablesTest {
protected:
    void SetUp() override {
        DevTablesTest::SetUp();
        ASSERT_TRUE(table.Reset(*lib, model).isEmpty());
    }

    // Gives an empty list both for a kind without a group and for a group without entries; a test
    // that must tell them apart asks FindGroup for -1.
    QStringList DevicesOfKind(quint8 kind) const {
        QStringList texts;
        const int g = table.FindGroup(kind);
        if (g >= 0) {
            for (const CommentEntry& entry : table.GetGroups()[g].entries)
                texts << entry.device.Format();
        }
        return texts;
    }

    void Set(const QString& device, const QString& text) {
        table.SetComment(CommentEntry{Dev(device), text});
    }

    CMemCom table;
};

TEST_F(CMemComTable, ResetMakesOneGroupPerKindInTableOrder) {
    QList<quint8> kinds;
    for (const CommentGroup& group : table.GetGroups())
        kinds << group.kind;
    // The order is that of the model's memory table, not of the kind numbers: 5 and 6 come after
    // 9.
    EXPECT_EQ(kinds, (QList<quint8>{1, 2, 3, 4, 7, 8, 9, 5, 6, 10, 11, 13}));
    EXPECT_EQ(table.kindFilter, CMemCom::kAllKinds);
    EXPECT_EQ(table.GetCount(*lib), 0);
}

TEST_F(CMemComTable, SystemKindsHoldTheModelsFixedCommentsInFileOrder) {
    // SM.txt and SD.txt of the sample model are code-page files.
    EXPECT_EQ(table.GetComment(Dev("SM0.0")), u"运行监视: RUN状态时为ON");
    EXPECT_EQ(table.GetComment(Dev("SD0")), u"PLC运行状态");
    EXPECT_EQ(table.GetComment(Dev("SD20")), u"实时时钟: 年");
    const QStringList sd = DevicesOfKind(6);
    ASSERT_GE(sd.size(), 3);
    EXPECT_EQ(sd.mid(0, 3), (QStringList{"SD0", "SD1", "SD2"}));
    // Shown, but neither counted nor downloaded.
    EXPECT_EQ(table.GetCount(*lib), 0);
    // The 2 bytes are the entry count in the table record, which is sent even when there are no
    // entries.
    EXPECT_EQ(table.GetDownloadSize(*lib), 2u);
}

TEST_F(CMemComTable, FixedCommentFileSkipsLinesThatAreNotDevices) {
    QList<CommentEntry> entries;
    const QString path = QDir::tempPath() + "/korvane-fixed-comments.txt";
    // Four lines, one usable: the first has no device before the equals sign, the second no valid
    // one, and the last no equals sign. Spaces inside the device and around the comment are
    // removed. Skipped lines do not make the load fail.
    ASSERT_TRUE(TestSupport::WriteAll(
        path, CodePage::Encode("=no device\r\nnot a device=x\r\nS D 5 =  保留  \r\nD1\r\n")));
    QString error;
    ASSERT_TRUE(LoadCommentTextFile(entries, path, &error));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].device.Format(), u"SD5");
    EXPECT_EQ(entries[0].comment, u"保留");
    QFile::remove(path);
}

TEST_F(CMemComTable, MissingFixedCommentFileIsReportedAndLeavesItsGroupEmpty) {
    DevTypeInfo elsewhere = model;
    elsewhere.folder = "NoSuchFolder";
    const QStringList errors = table.Reset(*lib, elsewhere);
    // One error for each of the two system kinds, 4 and 6.
    EXPECT_EQ(errors.size(), 2);
    EXPECT_TRUE(DevicesOfKind(4).isEmpty());
    EXPECT_TRUE(DevicesOfKind(6).isEmpty());
}

TEST_F(CMemComTable, NewCommentsGoToTheirSortedPlace) {
    Set("D20", "b");
    Set("D10", "a");
    Set("D15", "between");
    Set("M7.3", "x");
    Set("M7.2", "y");
    Set("K1M7", "group");
    Set("D10V1", "indexed");
    Set("D10V0", "indexed 0");
    // For the same number the plain device comes first, then the indexed ones by index.
    EXPECT_EQ(DevicesOfKind(5), (QStringList{"D10", "D10V0", "D10V1", "D15", "D20"}));
    // Without a byte group or bit, then the group; bits by number.
    EXPECT_EQ(DevicesOfKind(3), (QStringList{"M7.2", "M7.3", "K1M7"}));
    EXPECT_EQ(table.GetCount(*lib), 8);
    // The index runs through the non-system groups in table order. Kind 3 fills 0 to 2 and kind 5
    // starts at 3, which is D10 with comment "a". An index of 8, one past the end, or of -1 gives
    // an empty text.
    EXPECT_EQ(table.GetDeviceTextAt(*lib, 0), u"M7.2");
    EXPECT_EQ(table.GetCommentTextAt(*lib, 3), u"a");
    EXPECT_EQ(table.GetDeviceTextAt(*lib, 8), QString());
    EXPECT_EQ(table.GetDeviceTextAt(*lib, -1), QString());
}

TEST_F(CMemComTable, EmptyTextNeverClearsButAddsWhereThereIsNone) {
    bool modified = false;
    table.SetComment(CommentEntry{Dev("D1"), "old"}, &modified);
    EXPECT_TRUE(modified);
    // An empty text leaves an existing comment alone, so clearing one takes RemoveComment.
    table.SetComment(CommentEntry{Dev("D1"), ""}, &modified);
    EXPECT_FALSE(modified);
    EXPECT_EQ(table.GetComment(Dev("D1")), u"old");
    table.SetComment(CommentEntry{Dev("D1"), "old"}, &modified);
    EXPECT_FALSE(modified);
    table.SetComment(CommentEntry{Dev("D2"), ""}, &modified);
    EXPECT_TRUE(modified);
    int position = -1;
    EXPECT_TRUE(table.FindEntry(Dev("D2"), &position));
    // FindEntry sets the position in either case: the entry's own place when found, otherwise the
    // place where it would be inserted. With D1 gone, only D2 is left and D1 would go before it,
    // at 0.
    EXPECT_EQ(position, 1);
    table.RemoveComment(Dev("D1"));
    EXPECT_FALSE(table.FindEntry(Dev("D1"), &position));
    EXPECT_EQ(position, 0);
}

TEST_F(CMemComTable, SetCommentRemembersThePositionOnlyForTheFilteredKind) {
    Set("D10", "a");
    table.kindFilter = 5;
    // The result is the position within the group: D30 comes after D10, so 1. As kind 5 is the
    // filtered kind, its saved row follows.
    EXPECT_EQ(table.SetComment(CommentEntry{Dev("D30"), "c"}), 1);
    EXPECT_EQ(table.GetGroups()[table.FindGroup(5)].savedRow, 1u);
    Set("M1.1", "m");
    EXPECT_EQ(table.GetGroups()[table.FindGroup(3)].savedRow, 0u);
}

TEST_F(CMemComTable, CommentOfAKindWithoutGroupChangesNothing) {
    table.RemoveAll();
    // Starts as true to show that the call clears it. The result 0 could also be a valid position,
    // so the flag is what tells that nothing was stored.
    bool modified = true;
    EXPECT_EQ(table.SetComment(CommentEntry{Dev("D1"), "x"}, &modified), 0);
    EXPECT_FALSE(modified);
    EXPECT_EQ(table.GetComment(Dev("D1")), QString());
}

TEST_F(CMemComTable, AdaptToModelDropsWhatTheNewModelLacks) {
    Set("D100", "keep");
    Set("AQ5", "kind dropped");
    // The new model still has kind 5, yet adapting sets the filter back to all kinds.
    table.kindFilter = 5;
    // A model without AQ and with a shorter D range.
    const CMemLib original = *lib;
    *lib = CMemLib();
    IniFile ini;
    ini.LoadText(
        "[Memory]\nMemTypeNum=4\n1=3,M,0,1,1,(1,0,2047,0,1,13),\n2=4,SM,1,1,1,(1,0,127,0,1,0),\n"
        "3=5,D,0,0,1,(2,0,50,0,0,13),\n4=6,SD,1,0,1,(2,0,999,0,0,0),\n");
    lib->Load(ini);
    // D100 lies beyond the new end at 50, and AQ has no kind in this model, so its whole group
    // goes. The fixed comments are there again afterwards.
    EXPECT_TRUE(table.AdaptToModel(*lib, model).isEmpty());
    EXPECT_EQ(table.kindFilter, CMemCom::kAllKinds);
    EXPECT_EQ(table.FindGroup(11), -1);
    EXPECT_TRUE(DevicesOfKind(5).isEmpty());
    EXPECT_EQ(table.GetComment(Dev("SD0")), u"PLC运行状态");
    *lib = original;
}

TEST_F(CMemComTable, DownloadSizeCountsFullLengthsOfNonSystemEntries) {
    Set("D100", "电机启动");           // 4 + 4 characters
    Set("M0.1", QString(6000, u'x'));  // 4 + 6000
    // Each entry counts two bytes per character of device and comment, plus 4 for the two lengths
    // in its header record. The 6000 characters count in full here, although the records carry at
    // most 5000.
    EXPECT_EQ(table.GetDownloadSize(*lib), 2u + (2 * 8 + 4) + (2 * 6004 + 4));
}

TEST_F(CMemComTable, DownloadRecordsAreTheHandComputedBytes) {
    Set("D100", "电机启动");
    const QList<TableDownloadRecord> records = table.BuildDownloadRecords(*lib);
    using TestSupport::Hex;
    ASSERT_EQ(records.size(), 4);
    // The second value is the progress, which counts payload bytes without the leading numbers and
    // the length byte. 2 + 4 + 8 + 8 = 22 agrees with the download size of one such entry.
    EXPECT_EQ(records[0], (TableDownloadRecord{Hex("03 00 00 01 00"), 2}));
    // Entries are numbered from 1. Part 0 gives the byte lengths of device and comment, part 1 the
    // device text, and the comment starts at part 2. Texts are UTF-16, low byte first, so four
    // characters make 8 bytes.
    EXPECT_EQ(records[1], (TableDownloadRecord{Hex("03 01 00 00 08 00 08 00"), 4}));
    EXPECT_EQ(records[2], (TableDownloadRecord{Hex("03 01 00 01 08 44 00 31 00 30 00 30 00"), 8}));
    EXPECT_EQ(records[3], (TableDownloadRecord{Hex("03 01 00 02 08 35 75 3A 67 2F 54 A8 52"), 8}));
}

TEST_F(CMemComTable, LongCommentTravelsInPartsOfThirtyCharacters) {
    Set("D1", QString(40, u'a'));
    Set("D2", "");
    const QList<TableDownloadRecord> records = table.BuildDownloadRecords(*lib);
    // Table; D1 header, text, parts 2 and 3; D2 header and text only.
    ASSERT_EQ(records.size(), 7);
    EXPECT_EQ(records[0].bytes, TestSupport::Hex("03 00 00 02 00"));
    // 50 00 is 80 bytes, the length of the whole comment. Part 2 takes 30 characters (3C = 60
    // bytes) and part 3 the other 10 (14 = 20 bytes).
    EXPECT_EQ(records[1].bytes, TestSupport::Hex("03 01 00 00 04 00 50 00"));
    EXPECT_EQ(records[3].bytes.left(5), TestSupport::Hex("03 01 00 02 3C"));
    EXPECT_EQ(records[3].bytes.size(), 5 + 60);
    EXPECT_EQ(records[3].progress, 60u);
    EXPECT_EQ(records[4].bytes.left(5), TestSupport::Hex("03 01 00 03 14"));
    EXPECT_EQ(records[4].bytes.size(), 5 + 20);
    // An empty comment is announced with length 0 and gets no part of its own.
    EXPECT_EQ(records[5].bytes, TestSupport::Hex("03 02 00 00 04 00 00 00"));
    EXPECT_EQ(records[6].bytes, TestSupport::Hex("03 02 00 01 04 44 00 32 00"));
}

TEST_F(CMemComTable, DownloadCutsCommentsAtFiveThousandCharacters) {
    Set("D1", QString(5100, u'z'));
    const QList<TableDownloadRecord> records = table.BuildDownloadRecords(*lib);
    // 5000 / 30 = 166 full parts and one of 20.
    ASSERT_EQ(records.size(), 3 + 167);
    // The header gives the length after the cut: 5000 characters are 10000 bytes, 0x2710. With
    // parts counted from 2, the 167th is number 168, A8, and holds 20 characters in 28 = 40 bytes.
    EXPECT_EQ(records[1].bytes, TestSupport::Hex("03 01 00 00 04 00 10 27"));
    EXPECT_EQ(records.last().bytes.left(5), TestSupport::Hex("03 01 00 A8 28"));
}

TEST_F(CMemComTable, EmptyTableDownloadsTheTableRecordAlone) {
    // The fixed comments are in the table at this point, but they add no records.
    const QList<TableDownloadRecord> records = table.BuildDownloadRecords(*lib);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].bytes, TestSupport::Hex("03 00 00 00 00"));
    EXPECT_EQ(table.GetDownloadSize(*lib), 2u);
}

}  // namespace
