#include <gtest/gtest.h>

#include <QByteArray>

#include "TestSupport.h"
#include "common/ModbusChecks.h"

using TestSupport::Hex;

namespace {

struct CheckCase {
    const char* name;
    QByteArray bytes;
    quint16 crc;
    quint8 lrc;
};

// The standard check value of CRC-16/MODBUS, the identify request of the
// link, and the messages that the check-value calculator documents.
const CheckCase kCases[] = {
    {"empty", QByteArray(), 0xFFFF, 0x00},
    {"check string 123456789", QByteArray("123456789"), 0x4B37, 0x23},
    {"identify request station 1", Hex("01 11"), 0x2CC0, 0xEE},
    {"prompt example", Hex("01 03 A0 10 00 01 02"), 0x7B0F, 0x49},
    {"01", Hex("01"), 0x807E, 0xFF},
    {"00", Hex("00"), 0x40BF, 0x00},
    {"FF", Hex("FF"), 0x00FF, 0x01},
    {"sum wraps past 255", Hex("80 80 01"), 0x28D0, 0xFF},
};

TEST(ModbusChecks, GiveTheStandardCrcAndLrc) {
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Crc16Modbus(c.bytes), c.crc);
        EXPECT_EQ(ModbusLrc(c.bytes), c.lrc);
    }
}

TEST(ModbusChecks, AFrameWithItsCrcAppendedLowByteFirstChecksToZero) {
    QByteArray frame = Hex("01 03 00 00 00 0A");
    const quint16 crc = Crc16Modbus(frame);
    frame.append(char(crc & 0xFF)).append(char(crc >> 8));
    EXPECT_EQ(frame, Hex("01 03 00 00 00 0A C5 CD"));
    EXPECT_EQ(Crc16Modbus(frame), 0);
}

TEST(ModbusChecks, BytesWithTheirLrcSumToZero) {
    QByteArray frame = Hex("11 03 00 6B 00 03");
    frame.append(char(ModbusLrc(frame)));
    EXPECT_EQ(quint8(frame.back()), 0x7E);
    EXPECT_EQ(ModbusLrc(frame), 0);
}

TEST(ModbusChecks, LongerThan255BytesCountsEveryByte) {
    const QByteArray bytes(300, '\x01');
    EXPECT_NE(Crc16Modbus(bytes), Crc16Modbus(bytes.first(255)));
    EXPECT_EQ(ModbusLrc(bytes), quint8(-300));
}

}  // namespace
