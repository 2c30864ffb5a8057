/*
 * Fills a serial port's members from full-width values, narrowing all but the time-out. The caller
 * supplies the mode width, since it differs between RS232 and RS485.
 */
#include "hardware/PortSettings.h"

#include "hardware/BitField.h"

void PortSettings::Assign(quint32 newId, quint32 newBaudrate, quint32 newProtocol, quint32 newMode,
                          quint32 newTimeout, int modeBits) {
    id = static_cast<quint8>(CutToBits(newId, kIdBits));
    baudrate = static_cast<quint8>(CutToBits(newBaudrate, kBaudrateBits));
    protocol = static_cast<quint8>(CutToBits(newProtocol, kProtocolBits));
    mode = static_cast<quint8>(CutToBits(newMode, modeBits));
    timeout = newTimeout;
}
