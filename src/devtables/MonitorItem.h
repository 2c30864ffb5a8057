#pragma once

#include <QtGlobal>

#include "common/DataType.h"
#include "model/CMem.h"

// One monitored device: a row of a device monitor table or an entry of a
// program editor's monitor list.
//
// Flags: bits 0-1 and bit 8 are carried unchanged (new entries 3 and 0),
// bits 2-3 the display format, bits 4-7 the data type.
struct MonitorItem {
    CMem device;
    quint16 flags = 0;
    quint32 currentValue = 0;  // as read: bit 0/1, group bytes first lowest, 16 or 32 bits
    quint32 setValue = 0;      // to write; nonzero forces ON
    quint32 ownerLink = 0;     // program editors only; never saved

    bool operator==(const MonitorItem&) const = default;

    // A new entry for the device: its default type, decimal, flag bits 0-1 3.
    static MonitorItem ForDevice(const CMem& device);

    DisplayFormat GetDisplayFormat() const { return DisplayFormat((flags >> 2) & 0x3); }
    void SetDisplayFormat(quint32 format) {
        flags = quint16((flags & ~0x000Cu) | ((format & 0x3) << 2));
    }
    DataType GetDataType() const { return DataType((flags >> 4) & 0xF); }
    void SetDataType(quint32 type) { flags = quint16((flags & ~0x00F0u) | ((type & 0xF) << 4)); }
    quint32 GetLowFlags() const { return flags & 0x3u; }
    void SetLowFlags(quint32 bits) { flags = quint16((flags & ~0x0003u) | (bits & 0x3)); }
    quint32 GetFlag8() const { return (flags >> 8) & 0x1u; }
    void SetFlag8(quint32 bit) { flags = quint16((flags & ~0x0100u) | ((bit & 0x1) << 8)); }

    // The value width the word request and reply give the row: 1 or 2 words,
    // 0 when words are not read for it (byte groups, BOOL and other types).
    int GetWordWidth() const;
    // Bytes of the row's byte group (1-4), 0 when it has none.
    int GetGroupBytes() const;
};
