#pragma once

#include <QtGlobal>

// The link's settings and the controller's status as the link last read it.
// The status bar and the PLC dialogs take copies of the whole record.
struct PlcState {
    // Link settings, as "swconf.cof" keeps them.
    quint8 comId = 0;          // serial port number
    quint8 comAddr = 0;        // station number, 0 broadcast
    quint8 baudrate = 0;       // baud-rate index
    quint8 comMode = 0;        // 0 Modbus RTU, 1 Modbus ASCII
    quint8 protocol = 0;       // character-format index
    quint8 retryTimes = 0;     // retries of a request
    quint8 retryInterval = 0;  // seconds to wait before a retry

    // Bit 0: a failed attempt waits for its retry; bit 1: the PLC runs (bit 2
    // reserved, clear); bits 3-4: system state 0 normal, 1 warning, 2 error.
    quint8 statusFlags = 0;
    quint16 scanCurrent = 0;  // current scan time in 0.1 ms

    bool IsRunning() const { return (statusFlags & 0x06) == 0x02; }
    int SystemState() const { return (statusFlags >> 3) & 0x03; }
};
