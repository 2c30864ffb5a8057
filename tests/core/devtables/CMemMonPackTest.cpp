/*
 * Checks how the monitor table turns its visible rows into read requests, stores the replies, and
 * builds write payloads and download records. Rows are split among three requests: bits, byte
 * groups and words. Each packer starts at a position counted from the first visible row, skips
 * rows of the other sorts and moves the position on, so repeated calls walk through the table. A
 * reply must be stored from the same starting position as its request, because it carries values
 * without addresses. Several tables can share one request, each going on where the one before
 * stopped.
 */
#include <gtest/gtest.h>

#include <array>

#include "DevTablesFixture.h"
#include "TestSupport.h"
#include "devtables/CMemMon.h"
#include "devtables/MonitorRowView.h"

namespace {

using TestSupport::Hex;

class CMemMonPack : public DevTablesTest {
protected:
    // Appends a row of the device with the given type (its default type when
    // DT_NONE).
    void Add(const QString& device, DataType type = DT_NONE, quint32 setValue = 0) {
        MonitorItem& item = table.AddDevice(Dev(device));
        if (type != DT_NONE) item.SetDataType(type);
        item.setValue = setValue;
    }
    // Rows count as visible only after this; until then the packers return nothing. Call it after
    // the last row has been added.
    void ShowAll() {
        table.firstVisibleRow = 0;
        table.lastVisibleRow = int(table.items.size()) - 1;
    }

    using Packer = int (CMemMon::*)(std::span<quint8>, int&, int) const;
    // Packs one request into a full-size buffer and returns its bytes.
    QByteArray Pack(Packer packer, int& position, int maximum = CMemMon::kMaxRequestAddresses) {
        std::array<quint8, CMemMon::kRequestBufferBytes> buffer{};
        const int count = (table.*packer)(buffer, position, maximum);
        // The packer returns a count of addresses, and each takes two bytes in the buffer.
        return QByteArray(reinterpret_cast<const char*>(buffer.data()), 2 * count);
    }

    CMemMon table;
};

// Little-endian u16 addresses.
QByteArray Addresses(std::initializer_list<int> addresses) {
    // Also the expected form of a request: 2914 = 0x0B62 becomes 62 0B.
    QByteArray bytes;
    for (int a : addresses) {
        bytes.append(char(a & 0xFF));
        bytes.append(char((a >> 8) & 0xFF));
    }
    return bytes;
}

QByteArray AddressRange(int first, int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += Addresses({first + i});
    return bytes;
}

TEST_F(CMemMonPack, NewEntriesTakeTheDefaults) {
    // The reference is used before the next row is added, since growing the list may move its
    // items.
    const MonitorItem& bit = table.AddDevice(Dev("M10.3"));
    EXPECT_EQ(bit.flags, 0x0B);  // BOOL, decimal, bits 0-1 = 3
    // A byte group takes the type that fits its size: one byte INT8, two INT16, four INT32.
    EXPECT_EQ(table.AddDevice(Dev("K1M0")).GetDataType(), DT_INT8);
    EXPECT_EQ(table.AddDevice(Dev("K2M0")).GetDataType(), DT_INT16);
    EXPECT_EQ(table.AddDevice(Dev("K4M0")).GetDataType(), DT_INT32);
    EXPECT_EQ(table.AddDevice(Dev("D5")).GetDataType(), DT_INT16);
    // Counters have contacts as well: a counter is a bit first.
    EXPECT_EQ(table.AddDevice(Dev("C200")).GetDataType(), DT_BOOL);
    EXPECT_EQ(table.items.last().GetDisplayFormat(), DF_DECIMAL);
    EXPECT_EQ(table.items.last().GetFlag8(), 0u);
}

TEST_F(CMemMonPack, InsertingStopsAtTheEndOfTheRange) {
    Add("D0");
    Add("D1");
    // The new rows go after the given row 0. Ten are asked for, but only three bits are left in
    // the range, and the result tells how many were inserted.
    EXPECT_EQ(table.InsertDevices(0, Dev("M2047.5"), 10), 3);  // .5, .6, .7
    QStringList texts;
    for (const MonitorItem& item : table.items)
        texts << item.device.Format();
    EXPECT_EQ(texts, (QStringList{"D0", "M2047.5", "M2047.6", "M2047.7", "D1"}));
    // Row -1 puts the new rows in front of the first one. Only D9998 and D9999 exist, so 2 of 5
    // are added.
    EXPECT_EQ(table.InsertDevices(-1, Dev("D9998"), 5), 2);
    EXPECT_EQ(table.items.first().device.Format(), u"D9998");
}

TEST_F(CMemMonPack, UnsetOrEmptyRangeContributesNothing) {
    int position = 0;
    EXPECT_EQ(table.GetVisibleCount(), 0);
    EXPECT_TRUE(Pack(&CMemMon::PackBitRequest, position).isEmpty());
    // Adding a row does not make it visible.
    Add("M0.0");
    EXPECT_TRUE(Pack(&CMemMon::PackBitRequest, position).isEmpty());
    EXPECT_EQ(position, 0);
    // A first row after the last one counts as an empty range, not as an error.
    table.firstVisibleRow = 3;
    table.lastVisibleRow = 1;
    EXPECT_EQ(table.GetVisibleCount(), 0);
    EXPECT_TRUE(Pack(&CMemMon::PackBitRequest, position).isEmpty());
}

TEST_F(CMemMonPack, RangeBeyondTheEntriesEndsAtTheLastEntry) {
    Add("M0.0");
    Add("M0.1");
    table.firstVisibleRow = 1;
    table.lastVisibleRow = 40;
    EXPECT_EQ(table.GetVisibleCount(), 1);
    int position = 0;
    EXPECT_EQ(Pack(&CMemMon::PackBitRequest, position), Addresses({1}));
    // Row 1 is the first visible row, so the position after it is 1, not 2.
    EXPECT_EQ(position, 1);
}

TEST_F(CMemMonPack, BitRequestTakesTwentySixAndStopsAtTheNextBitRow) {
    EXPECT_EQ(table.InsertDevices(-1, Dev("M0.0"), 25), 25);  // bit addresses 0-24
    Add("K4M10");
    Add("T5");    // BOOL, bit address 18432 + 5
    Add("X1.2");  // (1 + 2272) * 8 + 2
    ShowAll();
    int position = 0;
    // The limit of 26 counts addresses, not rows: 25 bits and T5 fill the request, while K4M10 is
    // passed over without taking a place. The position becomes 27, the row of X1.2, which the next
    // call packs.
    EXPECT_EQ(Pack(&CMemMon::PackBitRequest, position), AddressRange(0, 25) + Addresses({18437}));
    EXPECT_EQ(position, 27);
    EXPECT_EQ(Pack(&CMemMon::PackBitRequest, position), Addresses({18186}));
    EXPECT_EQ(position, 28);
    // At the end a further call gives nothing and leaves the position alone, so a caller can stop
    // on an empty request.
    EXPECT_TRUE(Pack(&CMemMon::PackBitRequest, position).isEmpty());
    EXPECT_EQ(position, 28);
}

TEST_F(CMemMonPack, TwentyFiveBitsThenAGroupSplitBetweenTheRequests) {
    EXPECT_EQ(table.InsertDevices(-1, Dev("M0.0"), 25), 25);
    Add("K4M10");
    ShowAll();
    int bits = 0;
    // One place stays free, but a byte group never goes into the bit request.
    EXPECT_EQ(Pack(&CMemMon::PackBitRequest, bits), AddressRange(0, 25));
    int bytes = 0;
    EXPECT_EQ(Pack(&CMemMon::PackByteRequest, bytes), AddressRange(10, 4));
    // The 25 bit rows are skipped yet still counted in the position: 25 + 1 = 26.
    EXPECT_EQ(bytes, 26);
}

TEST_F(CMemMonPack, ByteGroupsTakeOneToFourAddresses) {
    Add("K1M5");
    Add("K2Y3");  // 3 + 2240
    // The size of the group decides, not the data type: K3 takes three addresses although the row
    // is a 32-bit value.
    Add("K3M5", DT_INT32);
    Add("K4X0");  // 0 + 2272
    ShowAll();
    int position = 0;
    EXPECT_EQ(Pack(&CMemMon::PackByteRequest, position),
              Addresses({5}) + AddressRange(2243, 2) + AddressRange(5, 3) + AddressRange(2272, 4));
}

TEST_F(CMemMonPack, ByteRequestNeverSplitsAGroup) {
    for (int i = 0; i < 6; ++i)
        Add(QString("K4M%1").arg(4 * i));  // 24 addresses
    Add("K4M100");
    Add("K1M200");
    ShowAll();
    int position = 0;
    const QByteArray request = Pack(&CMemMon::PackByteRequest, position);
    // After six groups 24 addresses are used, which is below 26, so one more group is taken whole
    // and the request grows to 28. The limit is tested before a row, not after it, so the buffer
    // needs room beyond it.
    EXPECT_EQ(request, AddressRange(0, 24) + AddressRange(100, 4));  // 28 addresses
    EXPECT_EQ(position, 7);
    EXPECT_EQ(Pack(&CMemMon::PackByteRequest, position), Addresses({200}));
}

TEST_F(CMemMonPack, WordRequestTakesTwoAddressesPerThirtyTwoBitRow) {
    for (int i = 0; i < 25; ++i)
        Add(QString("D%1").arg(i));  // INT16, word addresses 2914 + n
    Add("D100", DT_INT32);           // 3014, 3015
    Add("C200", DT_INT32);           // 2 * 200 + 1370
    ShowAll();
    int position = 0;
    EXPECT_EQ(Pack(&CMemMon::PackWordRequest, position),
              AddressRange(2914, 25) + AddressRange(3014, 2));  // 27 addresses
    // 25 words are still below the limit of 26, so D100 is taken with both addresses, 27 in all.
    // C200 at row 26 waits for the next request.
    EXPECT_EQ(position, 26);
    EXPECT_EQ(Pack(&CMemMon::PackWordRequest, position), AddressRange(1770, 2));
}

TEST_F(CMemMonPack, WordRequestSkipsRowsThatAreNotReadAsWords) {
    Add("K2M0");  // byte group
    Add("T1");    // BOOL
    // D7 is a word device, but a row of one of these types is left out of the word request; the
    // type decides as well as the device.
    for (DataType type : {DT_INT8, DT_UINT8, DT_BYTE, DT_WORD, DT_DWORD})
        Add("D7", type);
    Add("D8", DT_UINT16);
    Add("D9", DT_REAL32);
    Add("AI3", DT_UINT32);  // 3 + 1186
    ShowAll();
    int position = 0;
    // D8 is 2914 + 8 = 2922 with one address. D9 and AI3 hold 32-bit values and take two each.
    EXPECT_EQ(Pack(&CMemMon::PackWordRequest, position),
              Addresses({2922}) + AddressRange(2923, 2) + AddressRange(1189, 2));
}

TEST_F(CMemMonPack, AThirtyTwoBitRowIsNeverSplitByTheBuffer) {
    Add("D0");
    Add("C200", DT_INT32);
    ShowAll();
    std::array<quint8, 4> small{};  // room for two addresses
    int position = 0;
    // D0 uses the first place and C200 would need two. The size of the buffer is a hard limit, so
    // packing stops before that row and the position stays on it.
    EXPECT_EQ(table.PackWordRequest(small, position, CMemMon::kMaxRequestAddresses), 1);
    EXPECT_EQ(position, 1);
    // With a maximum of 2 the row still goes whole (3 addresses).
    position = 0;
    std::array<quint8, CMemMon::kRequestBufferBytes> buffer{};
    // The maximum is a soft limit: one address is used, 1 is less than 2, so C200 is still added
    // whole and 3 come back.
    EXPECT_EQ(table.PackWordRequest(buffer, position, 2), 3);
}

TEST_F(CMemMonPack, PositionsCountFromTheFirstVisibleRow) {
    for (int i = 0; i < 6; ++i)
        Add(QString("D%1").arg(i));
    table.firstVisibleRow = 2;
    table.lastVisibleRow = 4;
    int position = 0;
    // Position 0 means row 2, so the first address is 2914 + 2 = 2916. The second call starts at
    // position 2, row 4, and gives 2918.
    EXPECT_EQ(Pack(&CMemMon::PackWordRequest, position, 2), AddressRange(2916, 2));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(Pack(&CMemMon::PackWordRequest, position), Addresses({2918}));
    EXPECT_EQ(position, 3);
}

// Keeps the row numbers it is told about, so a test can see which rows were reported and in what
// order.
class RecordingView : public MonitorRowView {
public:
    void UpdateRowValue(int row) override { rows << row; }
    QList<int> rows;
};

// A view without a copy: the byte array must live until the call that uses the span has returned,
// which a temporary in the argument list does.
std::span<const quint8> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const quint8*>(bytes.constData()), size_t(bytes.size())};
}

TEST_F(CMemMonPack, BitReplyContinuesAtTheFirstUnusedBit) {
    Add("D0");
    Add("M0.0");
    Add("M0.1");
    Add("M0.2");
    ShowAll();
    // Bits 0-4 belong to an earlier source; ours are bits 5, 6 and 7 of byte
    // 0 (1, 0, 1), and the request left one bit unused for the next source.
    RecordingView view;
    int position = 0;
    // A0 is 1010 0000, so bits 5 and 6 are 1 and 0. D0 is not a bit row: it is skipped and uses up
    // no bit, but the position counts it and ends at 3.
    EXPECT_EQ(table.StoreBitReply(Bytes(Hex("A0 01")), 5, position, 2, &view), 2);
    EXPECT_EQ(table.items[1].currentValue, 1u);
    EXPECT_EQ(table.items[2].currentValue, 0u);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(view.rows, (QList<int>{1, 2}));
    // Continues at bit 7 and position 3. Three bits are offered, but one bit row is left, so the
    // result 1 tells the caller where the next source begins. The view may be null.
    EXPECT_EQ(table.StoreBitReply(Bytes(Hex("A0 01")), 7, position, 3, nullptr), 1);
    EXPECT_EQ(table.items[3].currentValue, 1u);
    EXPECT_EQ(position, 4);
}

TEST_F(CMemMonPack, ABitRequestSpanningTwoTablesIsStoredWhereEachStopped) {
    // The project's table gives 20 bits, the network's table the other 6 of
    // one request; the reply's bit 20 is the first of the second table.
    EXPECT_EQ(table.InsertDevices(-1, Dev("M0.0"), 20), 20);
    ShowAll();
    CMemMon network;
    EXPECT_EQ(network.InsertDevices(-1, Dev("M100.0"), 8), 8);
    network.firstVisibleRow = 0;
    network.lastVisibleRow = 7;

    std::array<quint8, CMemMon::kRequestBufferBytes> buffer{};
    int first = 0;
    int second = 0;
    const int fromFirst = table.PackBitRequest(buffer, first, CMemMon::kMaxRequestAddresses);
    // The second table writes behind the first one's 20 addresses, 40 bytes on, and may use only
    // the 6 places that are left.
    const int fromSecond = network.PackBitRequest(std::span(buffer).subspan(2 * fromFirst), second,
                                                  CMemMon::kMaxRequestAddresses - fromFirst);
    ASSERT_EQ(fromFirst, 20);
    ASSERT_EQ(fromSecond, 6);
    EXPECT_EQ(buffer[2 * 20], 0x20);  // M100.0: 800 = 0x320
    EXPECT_EQ(buffer[2 * 20 + 1], 0x03);

    // Bits 20 (1) and 25 (1) of the reply belong to M100.0 and M100.5.
    const QByteArray reply = Hex("00 00 10 02");
    // Both positions go back to where packing began, so that storing visits the same rows in the
    // same order.
    first = 0;
    second = 0;
    // The first table is offered all 26 bits and takes its 20. That result is the start bit for
    // the second table.
    const int used = table.StoreBitReply(Bytes(reply), 0, first, fromFirst + fromSecond, nullptr);
    EXPECT_EQ(used, 20);
    EXPECT_EQ(
        network.StoreBitReply(Bytes(reply), used, second, fromFirst + fromSecond - used, nullptr),
        6);
    QList<quint32> values;
    for (const MonitorItem& item : network.items)
        values << item.currentValue;
    // Only six of the eight rows were in the request; M100.6 and M100.7 keep their value of 0.
    EXPECT_EQ(values, (QList<quint32>{1, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(table.items[4].currentValue, 0u);
    EXPECT_EQ(second, 6);
}

TEST_F(CMemMonPack, ShortRepliesStoreOnlyWhatTheyHold) {
    Add("M0.0");
    Add("D0", DT_INT32);
    Add("K2M4");
    ShowAll();
    int position = 0;
    // The reply has bits 0 to 7 and the row would need bit 8, so nothing is stored.
    EXPECT_EQ(table.StoreBitReply(Bytes(Hex("01")), 8, position, 1, nullptr), 0);
    position = 0;
    // Three bytes cannot fill a 32-bit row. It is left out entirely instead of getting a partial
    // value, and the same holds below for the two-byte group with one byte of reply.
    EXPECT_EQ(table.StoreWordReply(Bytes(Hex("01 02 03")), position, 2, nullptr), 0);
    position = 0;
    EXPECT_EQ(table.StoreByteReply(Bytes(Hex("01")), position, 2, nullptr), 0);
    for (const MonitorItem& item : table.items)
        EXPECT_EQ(item.currentValue, 0u);
}

TEST_F(CMemMonPack, ByteAndWordRepliesAreLowestByteFirst) {
    Add("K2M0");
    Add("D0");
    Add("K4M8");
    Add("C200", DT_INT32);
    ShowAll();
    int position = 0;
    // The count is in addresses. For byte groups that is one byte each, 2 + 4 = 6; for the word
    // reply below it is two bytes each, so 6 bytes are 3 addresses.
    EXPECT_EQ(table.StoreByteReply(Bytes(Hex("34 12 78 56 34 12")), position, 6, nullptr), 6);
    EXPECT_EQ(table.items[0].currentValue, 0x1234u);
    EXPECT_EQ(table.items[2].currentValue, 0x12345678u);
    position = 0;
    EXPECT_EQ(table.StoreWordReply(Bytes(Hex("CD AB 04 03 02 01")), position, 3, nullptr), 3);
    EXPECT_EQ(table.items[1].currentValue, 0xABCDu);
    // Both halves of a 32-bit value come low word first: 04 03 is 0x0304 and 02 01 is 0x0102.
    EXPECT_EQ(table.items[3].currentValue, 0x01020304u);
    EXPECT_EQ(position, 4);
}

TEST_F(CMemMonPack, WritePayloadsFollowTheRowsKind) {
    // The word field chooses the packer, and address is the expected result. Bits and byte groups
    // are written by bit address: M10.3 is 10 * 8 + 3 = 83, and K1M20 is 20 * 8 = 160. A byte
    // group starts with its number of bits and of bytes, high byte first, then the data lowest
    // byte first: K3 gives 00 18 for 24 bits, 03, and 78 56 34.
    const struct {
        const char* device;
        DataType type;
        bool word;
        const char* payload;
        int address;
    } cases[] = {
        {"M10.3", DT_BOOL, false, "FF 00", 83},
        {"M10.4", DT_BOOL, false, "00 00", 84},
        {"K1M20", DT_INT8, false, "00 08 01 78", 160},
        {"K2M20", DT_INT16, false, "00 10 02 78 56", 160},
        {"K3M20", DT_INT32, false, "00 18 03 78 56 34", 160},
        {"K4M20", DT_INT32, false, "00 20 04 78 56 34 12", 160},
        {"D100", DT_INT16, false, "", 0},
        {"D100", DT_INT16, true, "56 78", 3014},
        {"D100", DT_UINT16, true, "56 78", 3014},
        {"D100", DT_INT32, true, "00 02 04 56 78 12 34", 3014},
        {"C200", DT_REAL32, true, "00 02 04 56 78 12 34", 1770},
        {"D100", DT_UINT32, true, "00 02 04 56 78 12 34", 3014},
        {"D9999", DT_INT32, true, "56 78", 12913},  // no 32-bit values at the end
        {"D100", DT_INT8, true, "", 0},
        {"D100", DT_BOOL, true, "", 0},
    };
    // Each row is set to 0x12345678, apart from M10.4, which is set to 0 to show the payload for
    // off. A 16-bit write sends the low word high byte first, 56 78. A 32-bit write sends the word
    // count 2 and byte count 4, then the low word before the high one. Rows that cannot be written
    // this way give address 0 and length 0.
    for (const auto& c : cases) {
        table.Clear();
        Add(c.device, c.type, QString(c.device) == "M10.4" ? 0 : 0x12345678);
        ShowAll();
        std::array<quint8, CMemMon::kWriteBufferBytes> buffer{};
        // Starts at -1, so a packer that does not set the length on its empty path is noticed.
        int length = -1;
        const quint16 address =
            c.word ? table.PackWordWrite(buffer, length, 0) : table.PackBitWrite(buffer, length, 0);
        EXPECT_EQ(address, c.address) << c.device << " " << int(c.type);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), length), Hex(c.payload))
            << c.device << " " << int(c.type);
    }
}

TEST_F(CMemMonPack, WriteOutsideTheVisibleRowsGivesNothing) {
    Add("M0.0", DT_BOOL, 1);
    Add("M0.1", DT_BOOL, 1);
    table.firstVisibleRow = 1;
    table.lastVisibleRow = 1;
    std::array<quint8, CMemMon::kWriteBufferBytes> buffer{};
    int length = -1;
    // Index 0 is the first visible row, M0.1 with bit address 1. Index 1 lies behind the last
    // visible row.
    EXPECT_EQ(table.PackBitWrite(buffer, length, 0), 1);
    EXPECT_EQ(table.PackBitWrite(buffer, length, 1), 0);
    // Address 0 is also the real address of M0.0, so the length of 0 is what shows that there is
    // nothing to write.
    EXPECT_EQ(length, 0);
    EXPECT_EQ(table.PackBitWrite(buffer, length, -1), 0);
}

TEST_F(CMemMonPack, DownloadRecordsAreTheHandComputedBytes) {
    EXPECT_EQ(table.GetDownloadSize(), 2u);
    ASSERT_EQ(table.BuildDownloadRecords().size(), 1);
    EXPECT_EQ(table.BuildDownloadRecords()[0], (TableDownloadRecord{Hex("06 00 00 00"), 2}));

    Add("D100", DT_INT16, 0x01020304);
    Add("M0.1");
    table.items[1].SetDisplayFormat(DF_HEX);
    const QList<TableDownloadRecord> records = table.BuildDownloadRecords();
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(records[0], (TableDownloadRecord{Hex("06 00 02 00"), 2}));
    // Rows are numbered from 0 here, and part 0 holds the type, the display format, the set value
    // lowest byte first and the byte length of the device text: 7 bytes of progress. Part 1
    // carries the text in UTF-16, four characters in 8 bytes.
    EXPECT_EQ(records[1], (TableDownloadRecord{Hex("06 01 00 00 00 04 02 04 03 02 01 08"), 7}));
    EXPECT_EQ(records[2],
              (TableDownloadRecord{Hex("06 01 00 00 01 08 44 00 31 00 30 00 30 00"), 8}));
    EXPECT_EQ(records[3], (TableDownloadRecord{Hex("06 01 01 00 00 00 01 00 00 00 00 08"), 7}));
    EXPECT_EQ(records[4],
              (TableDownloadRecord{Hex("06 01 01 00 01 08 4D 00 30 00 2E 00 31 00"), 8}));
    quint32 progress = 0;
    for (const TableDownloadRecord& record : records)
        progress += record.progress;
    // The records' progress must add up to the announced size: 2 + 2 * (7 + 8) = 32.
    EXPECT_EQ(progress, table.GetDownloadSize());
    EXPECT_EQ(table.GetDownloadSize(), 2u + 2 * (7 + 8));
}

}  // namespace
