/*
 * Holds the monitored devices and turns the rows on view into read requests, stored replies and
 * write payloads. A Pack request collects addresses from `position` on and moves it to the first
 * row not handled; the matching Store call must start from the position that request started from,
 * because it assigns the values by walking the same rows with the same skipping rule. Positions
 * and write rows count from the first visible row, so the visible range and the items must stay
 * the same between a request and its reply. Download and project record cover all items, visible
 * or not.
 */
#include "devtables/CMemMon.h"

#include <algorithm>

#include "common/Archive.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/DeviceRecheck.h"
#include "devtables/DownloadBytes.h"
#include "devtables/MonitorRowView.h"
#include "devtables/TableRecordHead.h"

namespace {

// A device record without range indices and the five words after it.
constexpr qint64 kMinEntryBytes = 2 + 11 * 4 + 5 * 4;

// The index counts 16-bit values and the low byte goes first: 0x1234 at index 1 puts 0x34 in byte
// 2 and 0x12 in byte 3. The caller checks the room with FitsAddresses.
void PutU16(std::span<quint8> buffer, int index, quint16 value) {
    buffer[2 * index] = quint8(value & 0xFF);
    buffer[2 * index + 1] = quint8(value >> 8);
}

// Runs from the last byte to the first, so 0x34 0x12 gives 0x1234. Up to four bytes fit the
// result, and no bytes give 0.
quint32 LittleEndian(std::span<const quint8> bytes) {
    quint32 value = 0;
    for (size_t i = bytes.size(); i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

quint8 ByteOf(quint32 value, int index) {
    return quint8((value >> (8 * index)) & 0xFF);
}

// Each address takes two bytes, so `count` is the number of addresses after the intended addition.
bool FitsAddresses(std::span<quint8> buffer, int count) {
    return size_t(2 * count) <= buffer.size();
}

}  // namespace

// The reference is good until the list of items next changes.
MonitorItem& CMemMon::AddDevice(const CMem& device) {
    items.append(MonitorItem::ForDevice(device));
    return items.last();
}

// Inserts after `row`: -1 puts the devices at the top, and a row past the end appends them. The
// first device goes in as given and each further one is the next address, so fewer than `count`
// are inserted when the addresses run out.
int CMemMon::InsertDevices(int row, const CMem& device, int count) {
    if (count <= 0) return 0;
    const int at = std::clamp(row + 1, 0, int(items.size()));
    CMem next = device;
    items.insert(at, MonitorItem::ForDevice(next));
    int inserted = 1;
    // The count is tested first, so the device is not advanced once enough rows are in.
    while (inserted < count && next.Offset(1)) {
        items.insert(at + inserted, MonitorItem::ForDevice(next));
        ++inserted;
    }
    return inserted;
}

QStringList CMemMon::RemoveInvalid() {
    QStringList dropped;
    DropUnparsedDevices(
        items, [](MonitorItem& item) -> CMem& { return item.device; }, &dropped);
    return dropped;
}

// Turns the inclusive range published by the view into one whose end is excluded. With rows 5 to 9
// on view and 8 items left it gives 5 to 8, three rows. The 1 is added in the wider type so that
// the largest int cannot overflow.
CMemMon::RowSpan CMemMon::VisibleRows() const {
    if (firstVisibleRow < 0 || firstVisibleRow > lastVisibleRow) return {};
    // A range that reaches past the entries (the table shrank since the view
    // published it) ends at the last entry.
    const int end = std::min<qsizetype>(qsizetype(lastVisibleRow) + 1, items.size());
    if (firstVisibleRow >= end) return {};
    return {firstVisibleRow, end};
}

int CMemMon::GetVisibleCount() const {
    const RowSpan rows = VisibleRows();
    return rows.end - rows.begin;
}

// `row` counts from the first visible row; anything outside the visible range gives null.
const MonitorItem* CMemMon::VisibleItem(int row) const {
    const RowSpan rows = VisibleRows();
    if (row < 0 || row >= rows.end - rows.begin) return nullptr;
    return &items[rows.begin + row];
}

// Call it again with the returned position until it gives 0. For the rows BOOL, INT16, BOOL and a
// maximum of 1, the first call packs row 0, passes row 1 and stops with position 2.
int CMemMon::PackBitRequest(std::span<quint8> buffer, int& position, int maximum) const {
    const RowSpan rows = VisibleRows();
    // At the end of the range the position is left as it is.
    if (position < 0 || rows.begin + position >= rows.end) return 0;
    int count = 0;
    int row = rows.begin + position;
    for (; row < rows.end; ++row) {
        const MonitorItem& item = items[row];
        // Rows that are not bits are passed before the limits are tested, so those behind the last
        // packed bit are used up in the same call.
        if (item.GetDataType() != DT_BOOL || item.device.IsLocalVariable()) continue;
        if (count >= maximum || !FitsAddresses(buffer, count + 1)) break;
        PutU16(buffer, count++, item.device.GetBitAddress());
    }
    position = row - rows.begin;
    return count;
}

int CMemMon::PackByteRequest(std::span<quint8> buffer, int& position, int maximum) const {
    const RowSpan rows = VisibleRows();
    if (position < 0 || rows.begin + position >= rows.end) return 0;
    int count = 0;
    int row = rows.begin + position;
    for (; row < rows.end; ++row) {
        if (count >= maximum) break;
        const MonitorItem& item = items[row];
        const int bytes = item.GetGroupBytes();
        if (bytes == 0) continue;
        // An item's addresses are packed together or not at all; one that does not fit the buffer
        // waits for the next call.
        if (!FitsAddresses(buffer, count + bytes)) break;
        const quint16 address = item.device.GetByteAddress();
        for (int i = 0; i < bytes; ++i)
            PutU16(buffer, count++, quint16(address + i));
    }
    position = row - rows.begin;
    return count;
}

int CMemMon::PackWordRequest(std::span<quint8> buffer, int& position, int maximum) const {
    const RowSpan rows = VisibleRows();
    if (position < 0 || rows.begin + position >= rows.end) return 0;
    int count = 0;
    int row = rows.begin + position;
    for (; row < rows.end && count < maximum; ++row) {
        const MonitorItem& item = items[row];
        // Local variables get width 0 and so are passed over, just as in StoreWordReply. Both
        // tests must stay alike, or values would land in the wrong rows.
        const int words = item.device.IsLocalVariable() ? 0 : item.GetWordWidth();
        if (words == 0) continue;
        if (!FitsAddresses(buffer, count + words)) break;
        const quint16 address = item.device.GetWordAddress();
        for (int i = 0; i < words; ++i)
            PutU16(buffer, count++, quint16(address + i));
    }
    position = row - rows.begin;
    return count;
}

// `firstBit` is where this call's first value lies in the reply, and the result is the number of
// bits used. Bits are taken from the lowest of each byte: with firstBit 6 the third value is bit
// 8, which is bit 0 of byte 1.
int CMemMon::StoreBitReply(std::span<const quint8> reply, int firstBit, int& position, int bitCount,
                           MonitorRowView* view) {
    const RowSpan rows = VisibleRows();
    if (firstBit < 0 || position < 0 || rows.begin + position >= rows.end) return 0;
    int used = 0;
    int row = rows.begin + position;
    for (; row < rows.end; ++row) {
        MonitorItem& item = items[row];
        if (item.GetDataType() != DT_BOOL || item.device.IsLocalVariable()) continue;
        const qsizetype bit = qsizetype(firstBit) + used;
        // The row that finds no bit left is not consumed; `position` then points to it.
        if (used >= bitCount || size_t(bit / 8) >= reply.size()) break;
        item.currentValue = (reply[bit / 8] >> (bit % 8)) & 1u;
        ++used;
        // The view gets the index in the whole table, not the one relative to the visible rows.
        if (view) view->UpdateRowValue(row);
    }
    position = row - rows.begin;
    return used;
}

int CMemMon::StoreByteReply(std::span<const quint8> reply, int& position, int byteCount,
                            MonitorRowView* view) {
    const RowSpan rows = VisibleRows();
    if (position < 0 || rows.begin + position >= rows.end) return 0;
    int used = 0;
    int row = rows.begin + position;
    for (; row < rows.end; ++row) {
        if (used >= byteCount) break;
        MonitorItem& item = items[row];
        const int bytes = item.GetGroupBytes();
        if (bytes == 0) continue;
        // A value is taken only when all of its bytes are there, so an item never shows a mix of
        // old and new bytes.
        if (used + bytes > byteCount || size_t(used + bytes) > reply.size()) break;
        item.currentValue = LittleEndian(reply.subspan(used, bytes));
        used += bytes;
        if (view) view->UpdateRowValue(row);
    }
    position = row - rows.begin;
    return used;
}

int CMemMon::StoreWordReply(std::span<const quint8> reply, int& position, int wordCount,
                            MonitorRowView* view) {
    const RowSpan rows = VisibleRows();
    if (position < 0 || rows.begin + position >= rows.end) return 0;
    int used = 0;
    int row = rows.begin + position;
    for (; row < rows.end && used < wordCount; ++row) {
        MonitorItem& item = items[row];
        const int words = item.device.IsLocalVariable() ? 0 : item.GetWordWidth();
        if (words == 0) continue;
        if (used + words > wordCount || size_t(2 * (used + words)) > reply.size()) break;
        // `used` counts words, hence the doubling: an item of two words at used = 3 takes bytes 6
        // to 9. The first word becomes the low half of the value.
        item.currentValue = LittleEndian(reply.subspan(2 * used, 2 * words));
        used += words;
        if (view) view->UpdateRowValue(row);
    }
    position = row - rows.begin;
    return used;
}

// Test `length` for success: it stays 0 when nothing can be written, whereas a returned 0 may also
// be an address.
quint16 CMemMon::PackBitWrite(std::span<quint8> buffer, int& length, int row) const {
    length = 0;
    const MonitorItem* item = VisibleItem(row);
    if (!item || item->device.IsLocalVariable() || buffer.size() < size_t(kWriteBufferBytes))
        return 0;
    if (item->GetDataType() == DT_BOOL) {
        buffer[0] = item->setValue != 0 ? 0xFF : 0x00;
        buffer[1] = 0x00;
        length = 2;
        return item->device.GetBitAddress();
    }
    // Other types go out as a group of bits behind three leading bytes, lowest byte first. Two
    // bytes with the value 0x1234 give 00 10 02 34 12 and length 5.
    const int bytes = item->GetGroupBytes();
    if (bytes == 0) return 0;
    buffer[0] = 0x00;
    buffer[1] = quint8(8 * bytes);
    buffer[2] = quint8(bytes);
    for (int i = 0; i < bytes; ++i)
        buffer[3 + i] = ByteOf(item->setValue, i);
    length = 3 + bytes;
    return item->device.GetBitAddress();
}

// As with PackBitWrite, a length of 0 means there is nothing to send. Words are written high byte
// first here, the reverse of the order used for requests and replies.
quint16 CMemMon::PackWordWrite(std::span<quint8> buffer, int& length, int row) const {
    length = 0;
    const MonitorItem* item = VisibleItem(row);
    if (!item || item->device.IsLocalVariable() || buffer.size() < size_t(kWriteBufferBytes))
        return 0;
    const quint32 s = item->setValue;
    const DataType type = item->GetDataType();
    const bool has32 = item->device.SupportsClass(4);
    // A device without class 4 gets one word whatever the item's type, so just the low 16 bits of
    // the value are sent: 0x1234 gives 12 34.
    if (!has32 || type == DT_INT16 || type == DT_UINT16) {
        buffer[0] = ByteOf(s, 1);
        buffer[1] = ByteOf(s, 0);
        length = 2;
        return item->device.GetWordAddress();
    }
    if (type != DT_INT32 && type != DT_UINT32 && type != DT_REAL32) return 0;
    // The low word comes before the high one, each with its high byte first: 0x12345678 gives 00
    // 02 04 56 78 12 34.
    const quint8 payload[] = {0x00,         0x02,         0x04,        ByteOf(s, 1),
                              ByteOf(s, 0), ByteOf(s, 3), ByteOf(s, 2)};
    std::copy(std::begin(payload), std::end(payload), buffer.begin());
    length = kWriteBufferBytes;
    return item->device.GetWordAddress();
}

// The sum of the payload numbers in BuildDownloadRecords: a single device with a text of 2
// characters gives 2 + 7 + 4 = 13. A change to the records must be made here too.
quint32 CMemMon::GetDownloadSize() const {
    quint32 size = 2;
    for (const MonitorItem& item : items)
        size += 7 + 2 * quint32(item.device.Format().size());
    return size;
}

// One table record and two records per item, a header (part 0) and the device text (part 1). Items
// are numbered from 0 here, whereas comments start at 1.
QList<TableDownloadRecord> CMemMon::BuildDownloadRecords() const {
    using namespace DownloadBytes;
    constexpr quint8 kArea = 0x06;
    QList<TableDownloadRecord> records;
    records.reserve(1 + 2 * items.size());
    TableDownloadRecord table{QByteArray(), 2};
    AppendU8(table.bytes, kArea);
    AppendU8(table.bytes, 0);
    AppendU16(table.bytes, quint32(items.size()));
    records.append(std::move(table));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const MonitorItem& item = items[i];
        const QString text = item.device.Format();
        const quint32 textBytes = 2 * quint32(text.size());

        // The 7 counts what follows the part number: data type (1), display format (1), set value
        // (4) and text length (1).
        TableDownloadRecord header{QByteArray(), 7};
        AppendU8(header.bytes, kArea);
        AppendU8(header.bytes, 1);
        AppendU16(header.bytes, quint32(i));
        AppendU8(header.bytes, 0);
        AppendU8(header.bytes, item.GetDataType());
        AppendU8(header.bytes, item.GetDisplayFormat());
        AppendU32(header.bytes, item.setValue);
        AppendU8(header.bytes, textBytes);
        records.append(std::move(header));

        TableDownloadRecord record{QByteArray(), textBytes};
        AppendU8(record.bytes, kArea);
        AppendU8(record.bytes, 1);
        AppendU16(record.bytes, quint32(i));
        AppendU8(record.bytes, 1);
        AppendU8(record.bytes, textBytes);
        AppendText(record.bytes, text);
        records.append(std::move(record));
    }
    return records;
}

// The five words after the device must be read in the order they are written. Current values are
// not stored.
void CMemMon::Serialize(Archive& ar, QStringList* dropped, const CMemLib& memLib) {
    if (ar.IsStoring()) {
        TableRecordHead::Write(ar, protection.digest);
        ar.WriteU32(quint32(items.size()));
        for (const MonitorItem& item : items) {
            CMem device = item.device;
            device.Serialize(ar);
            ar.WriteU32(item.GetLowFlags());
            ar.WriteU32(item.GetDisplayFormat());
            ar.WriteU32(item.GetDataType());
            ar.WriteU32(item.GetFlag8());
            ar.WriteU32(item.setValue);
        }
        return;
    }

    // The digest and the items stay in local variables until the whole record is read, so an
    // exception leaves the table unchanged.
    const QString digest = TableRecordHead::Read(ar, DevTablesTexts::kMonitorRecordError);
    const quint32 count = ar.ReadCount(kMinEntryBytes);
    QList<MonitorItem> read;
    QStringList droppedDevices;
    for (quint32 i = 0; i < count; ++i) {
        MonitorItem item;
        item.device.Serialize(ar);
        item.SetLowFlags(ar.ReadU32());
        item.SetDisplayFormat(ar.ReadU32());
        item.SetDataType(ar.ReadU32());
        item.SetFlag8(ar.ReadU32());
        item.setValue = ar.ReadU32();
        // The check comes after all five words are read, so a dropped device does not shift the
        // reading of the next entry.
        if (RecheckDevice(item.device, &droppedDevices, memLib)) read.append(std::move(item));
    }
    protection.digest = digest;
    protection.ResetAfterLoad();
    items = std::move(read);
    if (dropped) *dropped = droppedDevices;
}
