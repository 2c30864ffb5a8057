#pragma once

#include <QtGlobal>

// The CPU's system parameters: one packed word. Each member keeps only the
// bits of its field.
struct CpuSettings {
    static constexpr int kFlagBits = 1;
    static constexpr int kTimeoutScanTimeBits = 16;
    static constexpr int kFixScanTimeBits = 11;

    quint8 isClrNonretainMem = 0;  // clear non-retentive devices on STOP
    quint8 isSoftSwitchValid = 0;  // RUN/STOP soft switch SM1.5 enabled
    quint8 isFixScanTime = 0;      // fixed scan cycle enabled
    quint8 isStopWhenWarn = 0;     // stop (1) or keep running (0) on a warning
    quint16 timeoutScanTime = 0;   // scan time-out in ms
    quint16 fixScanTime = 0;       // fixed scan cycle in ms

    // Stores the six values in member order, each cut to its field's width.
    void Assign(quint32 clrNonretainMem, quint32 softSwitchValid, quint32 fixScan,
                quint32 stopWhenWarn, quint32 timeoutScan, quint32 fixScanMs);

    bool operator==(const CpuSettings&) const = default;
};
