#pragma once

#include <QtGlobal>

#include <span>

// The programs' monitored rows as the online routing reaches them: the rows
// of all programs in the program group's global order, counted from 0. The
// program group implements it; positions are relative to its first row.
class ProgramMonitorRows {
public:
    enum class Kind { Bits, Bytes, Words, Temps, Io };

    virtual ~ProgramMonitorRows() = default;
    // No rows in device-monitor mode.
    virtual int GetMonitorRowCount(bool deviceMonitorMode) const = 0;
    // Read requests from row `cursor` on: 2 bytes per bit, byte-group or
    // word address, 1 per variable slot, at most `maximum`; `cursor` ends on
    // the first row not taken.
    virtual int Collect(Kind kind, std::span<quint8> buffer, int& cursor, int maximum,
                        bool deviceMonitorMode) const = 0;
    // Replies for the rows from `cursor` on (bits from bit `firstBit` of
    // `reply`); they return what they used.
    virtual int Store(Kind kind, std::span<const quint8> reply, int firstBit, int& cursor,
                      int count) = 0;
    // The write payload of row `row`; the PLC address, or 0 with `length` 0.
    virtual quint16 BuildWrite(bool bit, std::span<quint8> buffer, int& length, int row) const = 0;
    // Every program's monitored ranges cleared; monitoring ended.
    virtual void ClearMonitorLists() = 0;
    virtual void EndMonitorAll() = 0;
};
