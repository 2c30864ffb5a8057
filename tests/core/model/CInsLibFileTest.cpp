#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>

#include "ArchiveBytes.h"
#include "TestSupport.h"
#include "common/Archive.h"
#include "model/CInsLib.h"
#include "model/InsLibTexts.h"

namespace {

// Builds archive bytes field by field, in the order the file lays them out.
struct Bytes {
    QByteArray data;

    Bytes& U8(quint8 v) {
        data.append(static_cast<char>(v));
        return *this;
    }
    Bytes& U16(quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
        return *this;
    }
    Bytes& U32(quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
        return *this;
    }
    Bytes& Text(const QString& s) {
        data.append(Archive::EncodeString(s));
        return *this;
    }
    Bytes& Raw(const QByteArray& b) {
        data.append(b);
        return *this;
    }
};

// A group record with every field in use: two operands (one with kinds, one
// without), further texts, header word and the three unread texts.
QByteArray SampleGroupRecord() {
    Bytes b;
    b.U16(0x0020).Text("比较指令").U16(0xBEEF).Text("maker").Text("").Text("remark");
    b.U32(2);
    // MOV: two operands and one further text.
    b.Text("MOV").Text("传送").U16(0x000D).U32(2);
    b.Text("S").Text("").U32(3).U8(3).U8(1).U8(9);
    b.U8(0).U8(4).U8(1).U8(1).U8(0).U8(1);  // input, INT16, constant, index, -, local
    b.Text("D").Text("dest").U32(0);
    b.U8(1).U8(7).U8(0).U8(0).U8(1).U8(0);  // output, INT32, fb in/out variable
    b.U32(1).Text("extra");
    // END: no operands, no further texts.
    b.Text("END").Text("").U16(0xFF00).U32(0).U32(0);
    return b.data;
}

QByteArray SimpleGroupRecord(const QString& name, quint16 version = 0x0020) {
    Bytes b;
    b.U16(version).Text(name).U16(0).Text("").Text("").Text("");
    b.U32(1).Text(name + "1").Text("").U16(0x0100).U32(0).U32(0);
    return b.data;
}

QByteArray LibraryFile(const QList<QByteArray>& groups, qint32 count = -1) {
    Bytes b;
    b.U32(static_cast<quint32>(count < 0 ? groups.size() : count));
    for (const QByteArray& g : groups)
        b.Raw(g);
    return b.data;
}

[[nodiscard]] bool LoadGroup(InsGroup& group, const QByteArray& bytes, QString* error) {
    return TestSupport::TryLoad(
        bytes, [&](Archive& ar) { CInsLib::SerializeGroup(group, ar); }, error);
}

QByteArray StoreGroup(InsGroup group) {
    return TestSupport::StoreBytes([&](Archive& ar) { CInsLib::SerializeGroup(group, ar); });
}

[[nodiscard]] bool ReadLibrary(CInsLib& lib, const QByteArray& bytes, QString* error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return lib.Read(buffer, error);
}

}  // namespace

TEST(InsLibGroupRecord, LoadsEveryFieldAndStoresTheSameBytes) {
    InsGroup group;
    group.name = "old";
    group.records.resize(5);  // loading replaces, never appends
    QString error;
    ASSERT_TRUE(LoadGroup(group, SampleGroupRecord(), &error)) << error.toStdString();

    EXPECT_EQ(group.name, QStringLiteral("比较指令"));
    EXPECT_EQ(group.word, 0xBEEF);
    EXPECT_EQ(group.text1, "maker");
    EXPECT_EQ(group.text2, "");
    EXPECT_EQ(group.text3, "remark");
    ASSERT_EQ(group.records.size(), 2);

    const InsRecord& mov = group.records[0];
    EXPECT_EQ(mov.mnemonic, "MOV");
    EXPECT_EQ(mov.description, QStringLiteral("传送"));
    EXPECT_EQ(mov.code, 0x000D);
    EXPECT_EQ(mov.furtherTexts, QStringList{"extra"});
    ASSERT_EQ(mov.operands.size(), 2);
    EXPECT_EQ(mov.operands[0].name, "S");
    EXPECT_EQ(mov.operands[0].deviceKinds, (QList<quint8>{3, 1, 9}));
    EXPECT_EQ(mov.operands[0].flags, 0x0000 | (4 << 2) | 0x0040 | 0x0080 | 0x0200);
    EXPECT_EQ(mov.operands[1].secondText, "dest");
    EXPECT_TRUE(mov.operands[1].deviceKinds.isEmpty());
    EXPECT_EQ(mov.operands[1].flags, 0x0001 | (7 << 2) | 0x0100);
    EXPECT_EQ(group.records[1].code, 0xFF00);

    EXPECT_EQ(StoreGroup(group), SampleGroupRecord());
}

TEST(InsLibGroupRecord, FlagBytesAreCutToTheirFieldWidths) {
    // Bytes wider than their fields: direction 7, data type 0xFF, and flag
    // bytes whose low bit alone counts (2 reads as clear).
    Bytes b;
    b.U16(0x0020).Text("g").U16(0).Text("").Text("").Text("").U32(1);
    b.Text("X").Text("").U16(1).U32(1);
    b.Text("op").Text("").U32(0).U8(7).U8(0xFF).U8(3).U8(2).U8(0xFF).U8(0x81);
    b.U32(0);
    InsGroup group;
    QString error;
    ASSERT_TRUE(LoadGroup(group, b.data, &error));
    EXPECT_EQ(group.records[0].operands[0].flags, 0x0003 | 0x003C | 0x0040 | 0x0100 | 0x0200);

    // Stored flags keep only the six fields: bits 10-15 are not written.
    group.records[0].operands[0].flags = 0xFFFF;
    InsGroup again;
    ASSERT_TRUE(LoadGroup(again, StoreGroup(group), &error));
    EXPECT_EQ(again.records[0].operands[0].flags, 0x03FF);
    EXPECT_EQ(StoreGroup(group).right(4 + 6),
              Bytes().U8(3).U8(15).U8(1).U8(1).U8(1).U8(1).U32(0).data)
        << "flag bytes, then an empty further-text count";
}

TEST(InsLibGroupRecord, UnknownVersionLeavesTheGroupUnchanged) {
    InsGroup group;
    ASSERT_TRUE(LoadGroup(group, SampleGroupRecord(), nullptr));
    const InsGroup before = group;
    QString error;
    EXPECT_FALSE(LoadGroup(group, SimpleGroupRecord("new", 0x0021), &error));
    EXPECT_EQ(error, InsLibTexts::kReadError);
    EXPECT_EQ(group, before);
    // The record throws the archive's typed error for its reader to catch.
    try {
        TestSupport::LoadBytes(SimpleGroupRecord("new", 0x0021),
                               [&](Archive& ar) { CInsLib::SerializeGroup(group, ar); });
        ADD_FAILURE() << "no error";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.GetKind(), ArchiveError::Kind::BadRecord);
    }
}

TEST(InsLibFile, UnknownGroupVersionStopsTheReadAndKeepsEarlierGroups) {
    const QByteArray file = LibraryFile({SimpleGroupRecord("A"), SimpleGroupRecord("B"),
                                         SimpleGroupRecord("C", 0x001F), SimpleGroupRecord("D")});
    CInsLib lib;
    QString error;
    EXPECT_FALSE(ReadLibrary(lib, file, &error));
    EXPECT_EQ(error, InsLibTexts::kReadError);
    ASSERT_EQ(lib.Groups().size(), 3);
    EXPECT_EQ(lib.Groups()[0].name, "A");
    EXPECT_EQ(lib.Groups()[1].name, "B");
    EXPECT_EQ(lib.Groups()[1].records[0].mnemonic, "B1");
    // The function-block group that the file never reached stands last, empty,
    // so registering blocks cannot overwrite group B.
    EXPECT_EQ(lib.Groups()[2], InsGroup());
}

TEST(InsLibFile, EveryTruncationGivesAnErrorAndKeepsTheWholeGroupsBeforeIt) {
    const QByteArray first = SampleGroupRecord();
    const QByteArray file = LibraryFile({first, SimpleGroupRecord("B")});
    for (qsizetype cut = 0; cut < file.size(); ++cut) {
        SCOPED_TRACE(cut);
        CInsLib lib;
        QString error;
        EXPECT_FALSE(ReadLibrary(lib, file.left(cut), &error));
        EXPECT_TRUE(error.startsWith(InsLibTexts::kReadError)) << error.toStdString();
        const bool firstComplete = cut >= 4 + first.size();
        ASSERT_EQ(lib.Groups().size(), firstComplete ? 2 : 1);
        if (firstComplete) {
            EXPECT_EQ(lib.Groups()[0].name, QStringLiteral("比较指令"));
        }
        EXPECT_TRUE(lib.Groups().last().records.isEmpty());
    }
}

TEST(InsLibFile, ImpossibleCountsAreRefusedBeforeAnyAllocation) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    Bytes hugeRecords;
    hugeRecords.U32(1).U16(0x20).Text("g").U16(0).Text("").Text("").Text("").U32(0x7FFFFFFF);
    Bytes hugeKinds;
    hugeKinds.U32(1).U16(0x20).Text("g").U16(0).Text("").Text("").Text("").U32(1);
    hugeKinds.Text("X").Text("").U16(1).U32(1).Text("op").Text("").U32(0xFFFFFFF0);
    const Case cases[] = {
        {"negative group count", Bytes().U32(0xFFFFFFFF).data},
        {"group count beyond the file", Bytes().U32(0x7FFFFFFF).data},
        {"record count beyond the file", hugeRecords.data},
        {"kind count beyond the file", hugeKinds.data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInsLib lib;
        QString error;
        EXPECT_FALSE(ReadLibrary(lib, c.bytes, &error));
        EXPECT_TRUE(error.startsWith(InsLibTexts::kReadError)) << error.toStdString();
        EXPECT_EQ(lib.Groups().size(), 1);
    }
}

TEST(InsLibFile, MissingOrEmptyLibraryStillHasAFunctionBlockGroup) {
    QTemporaryDir dir;
    CInsLib lib;
    EXPECT_EQ(lib.GetLastGroup(), InsGroup()) << "a fresh library";

    QString error;
    const QString missing = dir.filePath("none.lib");
    EXPECT_FALSE(lib.LoadFile(missing, &error));
    EXPECT_TRUE(error.contains("none.lib")) << error.toStdString();
    ASSERT_EQ(lib.Groups().size(), 1);

    const QString empty = dir.filePath("empty.lib");
    ASSERT_TRUE(TestSupport::WriteAll(empty, LibraryFile({})));
    EXPECT_TRUE(lib.LoadFile(empty, &error));
    ASSERT_EQ(lib.Groups().size(), 1);

    // Registering blocks and storing the group works on it.
    InsRecord fb;
    fb.mnemonic = "FB3";
    fb.code = 0xF203;
    lib.GetLastGroup().records.append(fb);
    EXPECT_EQ(lib.FindByCode(0xF003), &lib.Groups()[0].records[0]);

    lib.Clear();
    EXPECT_TRUE(lib.Groups().isEmpty());
    EXPECT_EQ(lib.GetLastGroup(), InsGroup());
}

TEST(InsLibFile, SaveFileWritesWhatLoadFileReadsBack) {
    CInsLib source;
    InsGroup sample;
    ASSERT_TRUE(LoadGroup(sample, SampleGroupRecord(), nullptr));
    source.AppendGroup(sample);
    InsGroup fbGroup;
    fbGroup.name = "FB";
    source.AppendGroup(fbGroup);

    QTemporaryDir dir;
    const QString path = dir.filePath("model.lib");
    QString error;
    ASSERT_TRUE(source.SaveFile(path, &error)) << error.toStdString();
    EXPECT_EQ(TestSupport::ReadAll(path), LibraryFile({SampleGroupRecord(), StoreGroup(fbGroup)}));

    CInsLib loaded;
    ASSERT_TRUE(loaded.LoadFile(path, &error)) << error.toStdString();
    EXPECT_EQ(loaded.Groups(), source.Groups());

    EXPECT_FALSE(source.SaveFile(dir.filePath("no/such/dir/model.lib"), &error));
    EXPECT_TRUE(error.contains("model.lib")) << error.toStdString();
}
