/*
 * Turns monitor rows into a little-endian byte block for the clipboard and back. The encoder
 * writes each device's fields followed by the item's settings; the decoder reads in exactly that
 * order, checks the values, rebuilds each device through its setters and parses it again against
 * the given device table. Any refusal leaves the caller's rows as they were, because decoded rows
 * collect in a local list until the whole block has passed.
 */
#include "devtables/MonitorClipboard.h"

#include "devtables/DevTablesTexts.h"
#include "model/CMemLib.h"

namespace {

// Size of a row without ranges: 8 bytes before the range count, 4 for the count and 11 after the
// ranges. It must change together with the encoder and the decoder.
constexpr qsizetype kRowBytes = 23;
constexpr int kMaxBitNumber = 7;
constexpr int kMaxGroupBytes = 4;

class BlockWriter {
public:
    void U8(quint32 v) { bytes_.append(char(v & 0xFF)); }
    void U16(quint32 v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(quint32 v) {
        U16(v);
        U16(v >> 16);
    }
    QByteArray Take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
};

class BlockReader {
public:
    // Keeps a reference, so the array must outlive the reader. The read methods do not check
    // bounds; Has must be asked first.
    explicit BlockReader(const QByteArray& bytes) : bytes_(bytes) {}
    qsizetype Remaining() const { return bytes_.size() - at_; }
    bool Has(qsizetype n) const { return n >= 0 && Remaining() >= n; }
    // The cast to quint8 keeps bytes from 0x80 up from being sign-extended where char is signed.
    quint32 U8() { return quint8(bytes_[at_++]); }
    quint32 U16() {
        // Read in its own statement because the operands of | have no fixed order of evaluation.
        const quint32 low = U8();
        return low | (U8() << 8);
    }
    quint32 U32() {
        const quint32 low = U16();
        return low | (U16() << 16);
    }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

bool IsMonitorType(quint32 type) {
    return type == DT_BOOL || type == DT_INT8 || type == DT_INT16 || type == DT_INT32 ||
           type == DT_REAL32;
}

bool Refuse(QString* error, const QString& reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

QString MonitorClipboardMimeType() {
    return QStringLiteral("application/x-") + kMonitorClipboardFormat.toString();
}

QByteArray EncodeMonitorRows(const QList<MonitorItem>& rows) {
    BlockWriter out;
    out.U32(quint32(rows.size()));
    for (const MonitorItem& item : rows) {
        const CMem& d = item.device;
        out.U8(d.GetKind());
        out.U16(d.GetNumber());
        out.U8(d.HasBit() ? 1 : 0);
        out.U8(d.GetBit());
        out.U8(d.IsByteGroup() ? 1 : 0);
        out.U8(d.GetByteCount());
        out.U8(d.IsValid() ? 1 : 0);
        out.U32(quint32(d.GetRangeList().size()));
        for (quint32 range : d.GetRangeList())
            out.U32(range);
        out.U8(d.GetIndexKind());
        out.U16(d.GetIndexNumber());
        out.U8(item.GetLowFlags());
        out.U8(item.GetDisplayFormat());
        out.U8(item.GetDataType());
        out.U8(item.GetFlag8());
        out.U32(item.setValue);
    }
    return out.Take();
}

bool DecodeMonitorRows(const QByteArray& block, const CMemLib& memLib, QList<MonitorItem>& rows,
                       QString* error) {
    const QString damaged = DevTablesTexts::kForeignMonitorRows.toString();
    BlockReader in(block);
    if (!in.Has(4)) return Refuse(error, damaged);
    const quint32 count = in.U32();
    // Bounds the count before memory is reserved for it: a block of 50 bytes leaves 46 after the
    // count, room for at most 2 rows.
    if (count > quint32(in.Remaining() / kRowBytes)) return Refuse(error, damaged);
    QList<MonitorItem> read;
    read.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        // Ranges in earlier rows can use up bytes that the check of the row count assumed were
        // available.
        if (!in.Has(kRowBytes)) return Refuse(error, damaged);
        const quint32 kind = in.U8();
        const quint32 number = in.U16();
        const quint32 bitFlag = in.U8();
        const quint32 bit = in.U8();
        const quint32 groupFlag = in.U8();
        const quint32 groupBytes = in.U8();
        in.U8();  // from-address flag: parsing sets it again
        const quint32 ranges = in.U32();
        // The ranges are found again by parsing; only their bytes are skipped.
        if (ranges > quint32(in.Remaining() / 4) || !in.Has(qsizetype(ranges) * 4 + 11))
            return Refuse(error, damaged);
        for (quint32 r = 0; r < ranges; ++r)
            in.U32();
        const quint32 indexKind = in.U8();
        const quint32 indexNumber = in.U16();
        const quint32 lowFlags = in.U8();
        const quint32 format = in.U8();
        const quint32 type = in.U8();
        const quint32 flag8 = in.U8();
        const quint32 setValue = in.U32();
        // The bit number is checked even without the bit flag, the group size only when its flag
        // is set.
        if (bitFlag > 1 || groupFlag > 1 || bit > kMaxBitNumber || lowFlags > 3 || flag8 > 1 ||
            format > DF_DECIMAL || !IsMonitorType(type) ||
            (groupFlag && (groupBytes < 1 || groupBytes > kMaxGroupBytes)))
            return Refuse(error, damaged);
        if (kind == 0 || memLib.FindCode(quint8(kind)) < 0 ||
            (indexKind != 0 && memLib.FindCode(quint8(indexKind)) < 0))
            return Refuse(error, damaged);
        MonitorItem item;
        item.device.SetKind(quint8(kind));
        item.device.SetNumber(quint16(number));
        if (bitFlag) item.device.SetBit(quint8(bit));
        if (groupFlag) item.device.SetByteGroup(quint8(groupBytes));
        if (indexKind) item.device.SetIndex(quint8(indexKind), quint16(indexNumber));
        QString parseError;
        if (!item.device.Recheck(&parseError, memLib))
            return Refuse(error, DevTablesTexts::kForeignMonitorDevice.arg(parseError));
        item.SetLowFlags(lowFlags);
        item.SetDisplayFormat(format);
        item.SetDataType(type);
        item.SetFlag8(flag8);
        item.setValue = setValue;
        read.append(item);
    }
    // Leftover bytes mean that the block does not match its own row count, so it is refused as a
    // whole.
    if (in.Remaining() != 0) return Refuse(error, damaged);
    rows = std::move(read);
    return true;
}
