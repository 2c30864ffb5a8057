// The retentive data outside the link: the ".retain" file and its checks,
// value texts and edits, and moving an area to other device numbers.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestSupport.h"
#include "comm/DeviceDataTexts.h"
#include "comm/RetainAreas.h"
#include "comm/RetainDataFile.h"
#include "comm/RetainTexts.h"

namespace {

// Fills four of the seven areas and leaves the second, fourth and seventh empty. The entries cover
// the three value widths: 16-bit T and D, the 32-bit C200 and the one-byte M7. Tests below spoil a
// copy by position, so areas[0] must keep its two entries and areas[5] its three.
RetainData Sample() {
    RetainData data{{0x12, 0x0203, 0x0105}, {}};
    data.areas.resize(7);
    data.areas[0] = {{7, 250, 0x1111}, {7, 251, 0x2222}};
    data.areas[2] = {{8, 200, 0x12345678}};
    data.areas[4] = {{3, 7, 0xA5}};
    data.areas[5] = {{5, 0, 1}, {5, 1, 2}, {5, 2, 3}};
    return data;
}

TEST(RetainDataFileTest, WritesTheLayoutAndReadsItBack) {
    RetainData one{{0x12, 0x0203, 0x0105}, {{{5, 100, 0xBEEF}}}};
    // After a leading 01 come the series, the model and the version, then the number of areas and
    // the number of entries in this one area. An entry is a kind byte, a 4-byte number and a
    // 4-byte value. Wider fields are stored low byte first: model 0x0203 becomes 03 02, number 100
    // becomes 64 00 00 00.
    EXPECT_EQ(RetainDataFile::Write(one),
              TestSupport::Hex("01 12 0302 0501 01000000 01000000 05 64000000 EFBE0000"));
    const RetainData data = Sample();
    RetainData read;
    QString error;
    ASSERT_TRUE(RetainDataFile::Read(RetainDataFile::Write(data), &read, &error))
        << error.toStdString();
    EXPECT_EQ(read, data);
}

TEST(RetainDataFileTest, FewerOrMoreAreasThanSevenAreTaken) {
    RetainData fewer{{1, 2, 3}, {{{7, 242, 1}}}};
    RetainData read;
    QString error;
    ASSERT_TRUE(RetainDataFile::Read(RetainDataFile::Write(fewer), &read, &error));
    EXPECT_EQ(read.areas.size(), 1u);

    RetainData more = Sample();
    more.areas.push_back({{5, 500, 9}, {5, 501, 10}});  // an eighth area: more D devices
    // read still holds the one area of the first file, so equality also shows that Read replaces
    // its output and does not append to it.
    ASSERT_TRUE(RetainDataFile::Read(RetainDataFile::Write(more), &read, &error))
        << error.toStdString();
    EXPECT_EQ(read, more);
}

TEST(RetainDataFileTest, DamagedFilesAreRefusedAndChangeNothing) {
    const QByteArray good = RetainDataFile::Write(Sample());
    // Five bytes end inside the version. The two hand-made files have a whole six-byte head, so it
    // is their counts that must be refused: FFFFFF7F stands for 0x7FFFFFFF entries with a single
    // byte behind it.
    const QByteArray cases[] = {
        QByteArray(),
        good.left(5),
        good.chopped(1),
        // An area count no file could hold.
        TestSupport::Hex("01 12 0302 0501 FFFFFFFF"),
        // An entry count no file could hold.
        TestSupport::Hex("01 12 0302 0501 01000000 FFFFFF7F 05"),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        // Filled beforehand, so a Read that touched its output before it found the damage would
        // fail the last comparison.
        RetainData data = Sample();
        QString error;
        EXPECT_FALSE(RetainDataFile::Read(bytes, &data, &error));
        EXPECT_EQ(error, RetainTexts::kFileDamaged.toString());
        EXPECT_EQ(data, Sample());
    }
}

TEST(RetainDataFileTest, FilesThatCannotBeOpenedOrCreatedSayWhich) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none/data.retain"));
    RetainData data = Sample();
    QString error;
    EXPECT_FALSE(RetainDataFile::Save(missing, data, &error));
    EXPECT_TRUE(error.startsWith(DeviceDataTexts::kCreateFileFailed.toString() + u'\n'));
    EXPECT_FALSE(RetainDataFile::Load(missing, &data, &error));
    EXPECT_TRUE(error.startsWith(DeviceDataTexts::kOpenFileFailed.toString() + u'\n'));
    EXPECT_EQ(data, Sample());

    // A file larger than any the program writes is refused.
    const QByteArray huge(RetainDataFile::kMaxFileSize + 1, '\0');
    EXPECT_FALSE(RetainDataFile::Read(huge, &data, &error));
    EXPECT_EQ(error, RetainTexts::kFileDamaged.toString());
}

TEST(RetainDataFileTest, EntriesThatDoNotFitTheirAreaAreReportedNotTaken) {
    struct Case {
        const char* name;
        std::function<void(RetainData&)> spoil;
        QString line;
    };
    const Case cases[] = {
        {"kind of another area", [](RetainData& d) { d.areas[0][1].kind = 5; },
         QStringLiteral("区域1 第2项 D251: 装置类型不属于此区域")},
        {"number past the area",
         [](RetainData& d) {
             // T242 is the first number this area takes, so 241 is one too low.
             d.areas[0] = {{7, 241, 0}};
         },
         QStringLiteral("区域1 第1项 T241: 装置编号超出范围")},
        {"16-bit counter in the 32-bit area", [](RetainData& d) { d.areas[2][0].number = 199; },
         QStringLiteral("区域3 第1项 C199: 装置编号超出范围")},
        {"gap", [](RetainData& d) { d.areas[5][2].number = 5; },
         QStringLiteral("区域6 第3项 D5: 装置编号不连续")},
        {"byte value too wide", [](RetainData& d) { d.areas[4][0].value = 0x1A5; },
         QStringLiteral("区域5 第1项 M7: 值超出范围")},
        {"eighth area of no retentive kind",
         [](RetainData& d) {
             d.areas.push_back({{1, 0, 0}});
         },
         QStringLiteral("区域8 第1项 1:0: 装置类型不属于此区域")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RetainData spoiled = Sample();
        c.spoil(spoiled);
        RetainData data;
        QString error;
        EXPECT_FALSE(RetainDataFile::Read(RetainDataFile::Write(spoiled), &data, &error));
        // Areas and items are counted from 1, so areas[0][1] is reported as 区域1 第2项. Comparing the
        // whole list also shows that one bad entry gives one line: in the gap case D5 is named, D0
        // and D1 are not.
        EXPECT_EQ(error.split(u'\n'),
                  (QStringList{RetainTexts::kFileBadEntries.toString(), c.line}));
        EXPECT_FALSE(data.HasAreas());
    }
}

TEST(RetainDataFileTest, ManyBadEntriesAreCountedNotAllListed) {
    RetainData data = Sample();
    // The seventh area holds kind 13, so all 30 D entries are bad.
    for (quint32 i = 0; i < 30; ++i)
        data.areas[6].push_back({5, i, 0});
    RetainData read;
    QString error;
    EXPECT_FALSE(RetainDataFile::Read(RetainDataFile::Write(data), &read, &error));
    const QStringList lines = error.split(u'\n');
    // One heading, 20 listed entries and a closing line for the 30 - 20 = 10 left out make 22.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines.last(), RetainTexts::kMoreBadEntries.toString().arg(10));
}

TEST(RetainAreasTest, ValueTextsFollowTheWidth) {
    EXPECT_EQ(RetainAreas::ValueText(0xA5, 1), QStringLiteral("A5"));
    EXPECT_EQ(RetainAreas::ValueText(0xA, 2), QStringLiteral("000A"));
    EXPECT_EQ(RetainAreas::ValueText(0xDEADBEEF, 4), QStringLiteral("DEADBEEF"));
}

TEST(RetainAreasTest, ShiftKeepsAnAreaInsideItsTab) {
    struct Case {
        int position;
        std::size_t count;
        const char* text;
        RetainAreas::ShiftCheck check;
    };
    using enum RetainAreas::ShiftCheck;
    // The text is the new first number, and the last entry must still fit: ten D devices from 9990
    // end at 9999, from 9991 they would need 10000. 4294967296 is 2^32, one more than 32 bits
    // hold. Twenty digits are out of range even though their value is 1, while a sign, a space or
    // an empty text is not decimal.
    const Case cases[] = {
        {5, 10, "9990", Ok},
        {5, 10, "9991", OutOfRange},
        {0, 1, "241", OutOfRange},
        {0, 14, "242", Ok},
        {0, 14, "243", OutOfRange},
        {2, 1, "199", OutOfRange},
        {3, 4, "0", Ok},
        {5, 1, "4294967296", OutOfRange},
        {5, 1, "00000000000000000001", OutOfRange},
        {5, 1, "-1", NotDecimal},
        {5, 1, "", NotDecimal},
        {5, 1, " 5", NotDecimal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.text);
        const quint8 kind = RetainAreas::At(c.position).kind;
        RetainData::Area area;
        // Each entry gets its own value, so entries that changed places or lost their value in the
        // shift would show.
        for (std::size_t i = 0; i < c.count; ++i)
            area.push_back({kind, RetainAreas::At(c.position).low + quint32(i), quint32(i + 7)});
        const RetainData::Area before = area;
        EXPECT_EQ(RetainAreas::ShiftArea(area, c.position, QString::fromLatin1(c.text)), c.check);
        if (c.check != Ok) {
            EXPECT_EQ(area, before);
            continue;
        }
        const quint32 first = QByteArray(c.text).toUInt();
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(area[i], (RetainEntry{kind, first + quint32(i), quint32(i + 7)}));
    }
}

}  // namespace
