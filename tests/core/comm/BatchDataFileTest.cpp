// The ".devsdata" file and the batch dialog's field rules: the file's layout,
// files that are damaged or hold entries no controller can take are refused
// and leave the table as it was; address ranges and hex values as typed.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "comm/BatchDataFile.h"
#include "comm/DeviceDataForms.h"
#include "model/CDevLib.h"

namespace {

// The entries hold the lowest address, the widest 16-bit value and the highest address, 13255. The
// identity uses different high and low bytes so that swapped bytes show up in the stored file.
BatchData Sample() {
    BatchData data;
    data.identity = {0x12, 0x0203, 0x0105};
    data.entries = {{0, 0x1234}, {1, 0xFFFF}, {13255, 0}};
    return data;
}

TEST(BatchDataFile, StoresTheLayoutAndReadsItBack) {
    const QByteArray bytes = BatchDataFile::Store(Sample());
    // Numbers are stored low byte first: 0x0203 becomes 03 02, and address 13255 = 0x33C7 becomes
    // C7 33 00 00. After one format byte come the identity (1 + 2 + 2 bytes) and a 4-byte count,
    // 10 bytes in all; every entry then takes 8 bytes, 4 for the address and 4 for the value,
    // although a value may use only 16 bits.
    EXPECT_EQ(bytes, TestSupport::Hex("01 12 0302 0501 03000000"
                                      "00000000 34120000"
                                      "01000000 FFFF0000"
                                      "C7330000 00000000"));
    BatchData read;
    // A leftover entry goes in first, so a parser that appended to the table instead of replacing
    // it would fail the comparison.
    read.entries = {{7, 7}};
    QString error;
    ASSERT_TRUE(BatchDataFile::Parse(bytes, &read, &error)) << error.toStdString();
    EXPECT_EQ(read.entries, Sample().entries);
    EXPECT_EQ(read.identity, Sample().identity);

    // No entries is a valid, empty table; the format version is not checked.
    QByteArray empty = TestSupport::Hex("07 01 0200 0300 00000000");
    ASSERT_TRUE(BatchDataFile::Parse(empty, &read, &error));
    EXPECT_TRUE(read.entries.empty());
    EXPECT_EQ(read.identity, (DeviceDataIdentity{1, 2, 3}));
}

TEST(BatchDataFile, DamagedFilesAndBadEntriesAreRefusedAndChangeNothing) {
    const QByteArray good = BatchDataFile::Store(Sample());
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* messagePart;
    };
    // Store writes the entry without checking it, which lets the test build a well-formed file
    // with bad content. The entry lands behind the three good ones, hence item 4 in the messages.
    // Those print the address in decimal but the value in hex: 0x10000 appears as 10000.
    auto withEntry = [](quint32 address, quint32 value) {
        BatchData data = Sample();
        data.entries.push_back({address, value});
        return BatchDataFile::Store(data);
    };
    const Case cases[] = {
        {"empty", QByteArray(), ""},
        {"cut header", good.first(7), ""},
        {"cut entry", good.first(good.size() - 3), ""},
        {"count beyond the bytes", TestSupport::Hex("01 12 0302 0501 FFFFFFFF 00000000 00000000"),
         ""},
        {"address past 13255", withEntry(13256, 1), "第4项: 地址 13256, 值 1"},
        {"value wider than 16 bits", withEntry(5, 0x10000), "第4项: 地址 5, 值 10000"},
        {"address twice", withEntry(1, 2), "第4项: 地址 1, 值 2"},
        {"larger than any table", QByteArray(BatchDataFile::kMaxFileSize + 1, '\0'), "文件过大"},
    };
    for (const Case& c : cases) {
        BatchData data = Sample();
        // The extra entry makes the table differ from the good file's content, so a parser that
        // had already copied the valid entries before refusing the file would be noticed.
        data.entries.push_back({99, 99});
        const BatchData before = data;
        QString error;
        EXPECT_FALSE(BatchDataFile::Parse(c.bytes, &data, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.messagePart)))
            << c.what << ": " << error.toStdString();
        EXPECT_EQ(data.entries, before.entries) << c.what;
    }

    // Every bad entry is counted; the list names the first ten.
    BatchData many = Sample();
    // The addresses are distinct and all above 13255, so each of the twelve is bad for its address
    // alone and none counts as a duplicate.
    for (quint32 i = 0; i < 12; ++i)
        many.entries.push_back({20000 + i, 0});
    QString error;
    BatchData out;
    EXPECT_FALSE(BatchDataFile::Parse(BatchDataFile::Store(many), &out, &error));
    EXPECT_TRUE(error.startsWith("文件中有12个无效的数据项, 数据未导入:")) << error.toStdString();
    EXPECT_EQ(error.count(u'\n'), 11);
}

TEST(BatchDataFile, SaveAndLoadOnDiskWithFileErrors) {
    QTemporaryDir dir;
    const QString path = dir.filePath("批量装置数据.devsdata");
    QString error;
    ASSERT_TRUE(BatchDataFile::Save(path, Sample(), &error)) << error.toStdString();
    BatchData read;
    ASSERT_TRUE(BatchDataFile::Load(path, &read, &error)) << error.toStdString();
    EXPECT_EQ(read.entries, Sample().entries);

    // The failed load goes into the table filled just before, and the last check of this test
    // shows that it still holds those entries.
    EXPECT_FALSE(BatchDataFile::Load(dir.filePath("missing.devsdata"), &read, &error));
    EXPECT_TRUE(error.startsWith("打开文件失败")) << error.toStdString();
    // Save does not create missing directories; the error is reported instead.
    EXPECT_FALSE(BatchDataFile::Save(dir.filePath("no/such/dir/x.devsdata"), Sample(), &error));
    EXPECT_TRUE(error.startsWith("创建文件失败")) << error.toStdString();
    EXPECT_EQ(read.entries, Sample().entries);
}

TEST(DeviceDataForms, AddressRangeAsTyped) {
    using Field = DeviceDataForms::AddressRange::Field;
    struct Case {
        const char* start;
        const char* end;
        Field bad;
        const char* error;
    };
    // Spaces and tabs around a number are dropped, but a space inside it, a sign or a 0x prefix
    // makes it invalid. A bad start is blamed on the start field; a number out of range or an end
    // below the start is blamed on the end field. Length alone is no error: twenty digits with
    // leading zeros still mean 12, while 4294967296 would wrap to 0 in 32 bits and must be
    // refused.
    const Case cases[] = {
        {"0", "0", Field::None, ""},
        {" 10 ", "\t13255 ", Field::None, ""},
        {"0", "13256", Field::End, "MODBUS地址范围不正确"},
        {"5", "4", Field::End, "MODBUS地址范围不正确"},
        {"", "5", Field::Start, "非法的10进制值串"},
        {"-1", "5", Field::Start, "非法的10进制值串"},
        {"1 0", "5", Field::Start, "非法的10进制值串"},
        {"0", "+5", Field::End, "非法的10进制值串"},
        {"0", "0x10", Field::End, "非法的10进制值串"},
        // A text that wraps around 2^32 is not a small address.
        {"0", "4294967296", Field::End, "MODBUS地址范围不正确"},
        {"0", "00000000000000000012", Field::None, ""},
    };
    for (const Case& c : cases) {
        const auto range = DeviceDataForms::CheckAddressRange(QString::fromUtf8(c.start),
                                                              QString::fromUtf8(c.end));
        EXPECT_EQ(range.badField, c.bad) << c.start << "~" << c.end;
        EXPECT_EQ(range.error, QString::fromUtf8(c.error)) << c.start << "~" << c.end;
    }
    const auto range = DeviceDataForms::CheckAddressRange(u" 10 ", u"13255");
    EXPECT_EQ(range.start, 10u);
    EXPECT_EQ(range.end, 13255u);
}

TEST(DeviceDataForms, HexValuesAsTyped) {
    struct Case {
        const char* text;
        const char* error;
        quint32 value;
    };
    // With a limit of four digits, 12345 is refused for its length. Unlike addresses, hex text is
    // not trimmed, so a trailing space is an error, and an empty field counts as 0.
    const Case cases[] = {
        {"ffff", "", 0xFFFF},
        {"", "", 0},
        {"1A", "", 0x1A},
        {"12345", "值串长度长度超出范围", 0},
        {"0x12", "非法的16进制值串", 0},
        {"12 ", "非法的16进制值串", 0},
        {"G1", "非法的16进制值串", 0},
    };
    for (const Case& c : cases) {
        // A non-zero start value proves that the function writes the result itself, also for the
        // empty text that means 0. After an error the value is not looked at.
        quint32 value = 0xDEAD;
        const QString error = DeviceDataForms::CheckHexValue(QString::fromUtf8(c.text), 4, &value);
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.text;
        if (error.isEmpty()) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(DeviceDataForms, ModelLineNamesTheCataloguesEntryOrNothing) {
    CDevLib catalogue;  // the sample catalogue beside the program
    ASSERT_GT(catalogue.Count(), 0) << catalogue.GetLoadError().toStdString();
    const DevTypeInfo& first = catalogue.At(0);
    // The version 0xFFFF does not keep the entry from being found: kind and code1 are enough to
    // pick the model.
    EXPECT_EQ(DeviceDataForms::ModelLine(catalogue, {first.kind, first.code1, 0xFFFF}),
              QStringLiteral("设备类型: %1 \n设备名称: %2").arg(first.folder, first.name));
    EXPECT_EQ(DeviceDataForms::ModelLine(catalogue, {0xEE, 0xEEEE, 0}), QString());
}

}  // namespace
