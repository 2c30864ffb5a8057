#pragma once

#include <QtGlobal>

// One serial port of the controller: a packed word of station number, baud
// rate, character format and protocol mode, followed by the reply time-out.
// Each member keeps only the bits of its field; the mode is one bit wide on
// the RS232 port and two bits on the RS485 channels.
struct PortSettings {
    static constexpr int kIdBits = 8;
    static constexpr int kBaudrateBits = 4;
    static constexpr int kProtocolBits = 4;
    static constexpr int kRs232ModeBits = 1;
    static constexpr int kComModeBits = 2;

    quint8 id = 0;        // station number
    quint8 baudrate = 0;  // 0 1200, 1 2400, 2 4800, 3 9600, 4 19200, 5 38400, 6 57600, 7 115200
    quint8 protocol = 0;  // character-format index; 1 is "8, E, 1"
    quint8 mode = 0;      // 0 MODBUS-RTU, 1 MODBUS-ASCII
    quint32 timeout = 0;  // reply time-out in 10 ms

    // Stores the five values, each cut to its field's width.
    void Assign(quint32 newId, quint32 newBaudrate, quint32 newProtocol, quint32 newMode,
                quint32 newTimeout, int modeBits);

    bool operator==(const PortSettings&) const = default;
};
