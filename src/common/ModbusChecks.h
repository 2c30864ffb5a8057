#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The check values of the two Modbus framings. The link's frame layer appends
// and verifies them; the check-value calculator shows them.

// CRC-16/MODBUS: start 0xFFFF; each byte is XORed into the low byte, then
// eight shifts right, XORing 0xA001 whenever a 1 is shifted out; no final
// XOR. An RTU frame carries it low byte first. No bytes give 0xFFFF.
quint16 Crc16Modbus(QByteArrayView bytes);

// The LRC of Modbus ASCII framing: the two's complement of the 8-bit sum of
// the bytes. No bytes give 0.
quint8 ModbusLrc(QByteArrayView bytes);
