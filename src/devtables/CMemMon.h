#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <span>

#include "common/ProtectionRecord.h"
#include "devtables/ExchangeResult.h"
#include "devtables/MonitorItem.h"
#include "devtables/TableDownloadRecord.h"
#include "model/CMemLib.h"

class Archive;
class MonitorRowView;

// A device monitor table: the project's (saved, exported and downloaded) or
// a QZ-CAN network's (kept in memory only). Its rows are polled by the online
// operation from the first to the last visible row; every position that the
// packing and storing operations take and return counts from the first
// visible row. They work on the caller's buffers and allocate nothing.
class CMemMon {
public:
    // One read request carries this many addresses; a byte request may end
    // up to 3 above it (groups are never split), a word request 1 above.
    static constexpr int kMaxRequestAddresses = 26;
    static constexpr int kRequestBufferBytes = 2 * (kMaxRequestAddresses + 3);
    // The longest write payload.
    static constexpr int kWriteBufferBytes = 7;

    CMemMon() = default;
    CMemMon(const CMemMon&) = default;
    CMemMon& operator=(const CMemMon&) = default;
    virtual ~CMemMon() = default;

    ProtectionRecord protection;
    QList<MonitorItem> items;
    qint32 selectedRow = -1;  // relative to the first visible row; -1 none
    qint32 firstVisibleRow = -1;
    qint32 lastVisibleRow = -1;

    // Appends a new entry for the device.
    MonitorItem& AddDevice(const CMem& device);
    // Inserts entries for `count` consecutive devices from `device` after
    // `row` (-1: at the front), stopping at the end of the kind's range.
    // Returns the number inserted (at least 1 when count is positive).
    int InsertDevices(int row, const CMem& device, int count);
    void Clear() { items.clear(); }
    // Removes the entries whose device no longer parses against the current
    // model; returns their texts with the parser's message.
    QStringList RemoveInvalid();

    // Rows polled: from the first visible row to the last one that exists.
    int GetVisibleCount() const;

    // Read requests: u16 addresses, low byte first, appended to `buffer` from
    // its start; `maximum` is how many this table may still add. Rows of a
    // program's local variable (in a program editor's list) are skipped here,
    // by the replies and by the writes. They return
    // the count packed and leave `position` on the row where they stopped.
    int PackBitRequest(std::span<quint8> buffer, int& position, int maximum) const;
    int PackByteRequest(std::span<quint8> buffer, int& position, int maximum) const;
    int PackWordRequest(std::span<quint8> buffer, int& position, int maximum) const;

    // Replies: store into the current values of the rows in the order the
    // request packed them and return the bits, bytes or words used. `reply`
    // holds this table's part of the reply (for bits the whole bit string,
    // starting at bit `firstBit`). A reply shorter than it claims stores what
    // it holds.
    int StoreBitReply(std::span<const quint8> reply, int firstBit, int& position, int bitCount,
                      MonitorRowView* view);
    int StoreByteReply(std::span<const quint8> reply, int& position, int byteCount,
                       MonitorRowView* view);
    int StoreWordReply(std::span<const quint8> reply, int& position, int wordCount,
                       MonitorRowView* view);

    // Write payloads of the row (relative to the first visible row) into
    // `buffer` (kWriteBufferBytes); they return the PLC address to write, or
    // 0 with `length` 0 when the row cannot be written that way.
    quint16 PackBitWrite(std::span<quint8> buffer, int& length, int row) const;
    quint16 PackWordWrite(std::span<quint8> buffer, int& length, int row) const;

    // The monitor-table part of the download (area 6).
    quint32 GetDownloadSize() const;
    QList<TableDownloadRecord> BuildDownloadRecords() const;

    // The project record, also the content of a ".mon" file. Loading reads
    // the whole record before it changes the table; it throws ArchiveError
    // (an unknown version as BadRecord with "读取装置监控表数据出错.") and
    // leaves the table unchanged. Devices that the model's device table
    // `memLib` does not parse are dropped and listed in `dropped`.
    void Serialize(Archive& ar, QStringList* dropped = nullptr,
                   const CMemLib& memLib = TheMemLib());

    // The ".mon" file. Export: Done, or CreateFailed with the file error.
    ExchangeResult SaveFile(const QString& path, QString* error) const;
    // Import: the file's entries replace the table's; the table keeps its
    // own protection. OpenFailed with the file error or the record's message
    // (nothing changed) when the file cannot be read or is damaged.
    ExchangeResult LoadFile(const QString& path, QString* error, QStringList* dropped = nullptr);

private:
    // The visible rows as item indices [begin, end); empty when unset.
    struct RowSpan {
        int begin = 0;
        int end = 0;
    };
    RowSpan VisibleRows() const;
    const MonitorItem* VisibleItem(int row) const;
};
