/*
 * Checks the byte block that carries monitor rows over the clipboard. EncodeMonitorRows writes a
 * row count followed by the rows, and DecodeMonitorRows checks them against the kind table and
 * fills the caller's list. The tests cover the round trip, the fixed offsets in a block, and
 * blocks altered at those offsets. A refused block must leave the target list as it was.
 */
#include <gtest/gtest.h>

#include "DevTablesFixture.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/MonitorClipboard.h"

namespace {

class MonitorClipboardTest : public DevTablesTest {
protected:
    // The rows differ in what they carry: a bit with a current value, a real with flags
    // (0x3FC00000 is 1.5 as a 32-bit float), a group shown in hex, and a plain word left at its
    // defaults.
    QList<MonitorItem> SampleRows() {
        QList<MonitorItem> rows;
        MonitorItem bit = MonitorItem::ForDevice(Dev("M2.3"));
        bit.setValue = 1;
        bit.currentValue = 1;
        MonitorItem real = MonitorItem::ForDevice(Dev("C200"));
        real.SetDataType(DT_REAL32);
        real.setValue = 0x3FC00000;
        real.SetFlag8(1);
        real.SetLowFlags(2);
        MonitorItem group = MonitorItem::ForDevice(Dev("K4Y0"));
        group.SetDisplayFormat(DF_HEX);
        group.setValue = 0x12345678;
        rows << bit << real << group << MonitorItem::ForDevice(Dev("D9999"));
        return rows;
    }
};

// The current value is cleared in the expected rows because it is not restored by a paste; the
// first row is copied with 1 and comes back with 0.
TEST_F(MonitorClipboardTest, RowsComeBackAsCopiedWithoutTheirCurrentValues) {
    const QList<MonitorItem> rows = SampleRows();
    const QByteArray block = EncodeMonitorRows(rows);
    QList<MonitorItem> pasted;
    QString error;
    ASSERT_TRUE(DecodeMonitorRows(block, *lib, pasted, &error)) << error.toStdString();
    ASSERT_EQ(pasted.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        MonitorItem expected = rows[i];
        expected.currentValue = 0;
        EXPECT_EQ(pasted[i], expected) << i;
    }
    EXPECT_EQ(MonitorClipboardMimeType(), u"application/x-Velmora_MON_TABLE_ClipboardFormat");
}

TEST_F(MonitorClipboardTest, BlockHasTheDocumentedLayout) {
    MonitorItem item = MonitorItem::ForDevice(Dev("D100"));
    item.setValue = 0x01020304;
    const QByteArray block = EncodeMonitorRows({item});
    const qsizetype ranges = item.device.GetRangeList().size();
    // Four bytes of count, then 23 fixed bytes for the row and four more for each range index of
    // the device.
    ASSERT_EQ(block.size(), 4 + 23 + 4 * ranges);
    EXPECT_EQ(block.left(4), QByteArray::fromHex("01000000"));
    EXPECT_EQ(quint8(block[4]), 5);                           // kind D
    EXPECT_EQ(block.mid(5, 2), QByteArray::fromHex("6400"));  // number 100
    EXPECT_EQ(block.right(4), QByteArray::fromHex("04030201"));
}

// A block that does not come from this model, or is damaged, is refused as a
// whole and the rows given stay as they were.
TEST_F(MonitorClipboardTest, ForeignOrDamagedBlocksAreRefused) {
    const QByteArray good = EncodeMonitorRows(SampleRows());
    QByteArray unknownKind = EncodeMonitorRows({MonitorItem::ForDevice(Dev("D1"))});
    // Offset 4, right behind the row count, is the kind of the first row; the sample model has no
    // kind 20.
    unknownKind[4] = char(20);
    QByteArray outOfRange = EncodeMonitorRows({MonitorItem::ForDevice(Dev("D1"))});
    outOfRange[5] = char(0xFF);
    outOfRange[6] = char(0xFF);  // D65535
    QByteArray badType = EncodeMonitorRows({MonitorItem::ForDevice(Dev("D1"))});
    // The type is the sixth byte from the end: one more byte and the four of setValue follow it.
    // Counting from the end keeps this independent of the number of ranges.
    badType[badType.size() - 6] = char(DT_STR2);
    QByteArray hugeCount = good;
    // Sets the top byte of the little-endian row count, so 4 rows become 0x7F000004.
    hugeCount[3] = char(0x7F);
    QByteArray hugeRanges = EncodeMonitorRows({MonitorItem::ForDevice(Dev("D1"))});
    // The range count starts 8 bytes into the row, and this is its top byte. At four bytes per
    // index, 0x40000000 indexes need 2^32 bytes, a product that wraps to 0 in 32 bits, so the
    // length check must not multiply in that width.
    hugeRanges[4 + 8 + 3] = char(0x40);
    const struct {
        const char* name;
        QByteArray block;
    } cases[] = {
        {"empty", QByteArray()},
        {"short count", QByteArray::fromHex("0100")},
        {"truncated row", good.left(good.size() - 1)},
        {"bytes left over", good + QByteArray(1, '\0')},
        {"unknown kind", unknownKind},
        {"number outside the kind", outOfRange},
        {"type a table never uses", badType},
        {"count beyond the bytes", hugeCount},
        {"range count beyond the bytes", hugeRanges},
    };
    for (const auto& c : cases) {
        // One row is there beforehand, so a decoder that cleared or extended the list before
        // refusing would be noticed.
        QList<MonitorItem> rows{MonitorItem::ForDevice(Dev("M0.0"))};
        QString error;
        EXPECT_FALSE(DecodeMonitorRows(c.block, *lib, rows, &error)) << c.name;
        // Just the first eight characters are compared; the rest of the message may differ by
        // case.
        EXPECT_TRUE(error.startsWith(DevTablesTexts::kForeignMonitorRows.left(8))) << c.name;
        EXPECT_EQ(rows.size(), 1) << c.name;
    }
}

// Zero rows still encode to a block with a count, unlike the empty byte array that is refused
// above.
TEST_F(MonitorClipboardTest, EmptyBlockOfNoRowsIsAccepted) {
    QList<MonitorItem> rows;
    QString error;
    EXPECT_TRUE(DecodeMonitorRows(EncodeMonitorRows({}), *lib, rows, &error));
    EXPECT_TRUE(rows.isEmpty());
}

}  // namespace
