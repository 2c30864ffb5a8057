#include <gtest/gtest.h>

#include "DeviceTableFixture.h"
#include "model/CMem.h"

namespace {

using CMemAddressMapFrom = DeviceTableTest;

CMem Device(quint8 kind, quint16 number, int bit = -1, quint8 byteCount = 0) {
    CMem device;
    device.SetKind(kind);
    device.SetNumber(number);
    if (bit >= 0) device.SetBit(static_cast<quint8>(bit));
    device.SetByteGroup(byteCount);
    return device;
}

// What a From map must give: the plain device, valid, nothing else set.
CMem Mapped(quint8 kind, quint16 number, int bit = -1) {
    CMem device = Device(kind, number, bit);
    device.SetValid(true);
    return device;
}

}  // namespace

TEST(CMemAddressMap, ForwardMapsGiveTheControllerAddresses) {
    const struct {
        CMem device;
        quint16 bit, byte, word, compact, operandByte;
    } cases[] = {
        {Device(1, 31, 7), 18431, 2303, 0, 2047, 0},  // no byte group: no operand byte
        {Device(1, 2, -1, 2), 18192, 2274, 0, 1808, 2274},
        {Device(2, 5, 3), 17963, 2245, 0, 1579, 0},
        {Device(3, 7, 1), 57, 7, 3, 0, 0},  // kind 3: integer halving, no compact form
        {Device(3, 2047, -1, 4), 16376, 2047, 1023, 0, 2047},
        {Device(4, 191, 7), 17919, 2239, 0, 1535, 0},
        {Device(5, 0), 0, 0, 2914, 0, 5828},
        {Device(5, 9999), 0, 0, 12913, 0, 25826},
        {Device(5, 10, -1, 2), 0, 0, 2924, 0, 0},  // a byte group of a word kind
        {Device(6, 999), 0, 0, 2913, 0, 5826},
        {Device(7, 0), 18432, 0, 1314, 2048, 2628},
        {Device(8, 199), 18887, 0, 1769, 2503, 3538},
        {Device(8, 200), 18888, 0, 1770, 2504, 3540},
        {Device(8, 201), 18889, 0, 1772, 2505, 3544},
        {Device(9, 0), 18944, 0, 1882, 2560, 3764},
        {Device(9, 1), 18945, 0, 1884, 2561, 3768},
        {Device(10, 63), 0, 0, 1249, 0, 2498},
        {Device(11, 0), 0, 0, 1250, 0, 2500},
        {Device(12, 60000), 0, 0, 7410, 0, 14820},  // modulo 65536
        {Device(13, 31), 0, 0, 12945, 0, 25890},
        {Device(14, 3), 0, 0, 0, 0, 0},
        {Device(0, 3), 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << int(c.device.GetKind()) << " number " << c.device.GetNumber());
        EXPECT_EQ(c.device.GetBitAddress(), c.bit);
        EXPECT_EQ(c.device.GetOperandBitAddress(), c.bit);
        EXPECT_EQ(c.device.GetByteAddress(), c.byte);
        EXPECT_EQ(c.device.GetWordAddress(), c.word);
        EXPECT_EQ(c.device.GetCompactBitAddress(), c.compact);
        EXPECT_EQ(c.device.GetOperandByteAddress(), c.operandByte);
    }
}

TEST(CMemAddressMap, OfFormsTakeAKindAndAWideNumber) {
    EXPECT_EQ(CMem::GetByteAddressOf(3, 100), 100);
    EXPECT_EQ(CMem::GetByteAddressOf(1, 0x10000), 2272);
    EXPECT_EQ(CMem::GetByteAddressOf(0, 5), 0);
    EXPECT_EQ(CMem::GetByteAddressOf(5, 5), 0);
    EXPECT_EQ(CMem::GetWordAddressOf(8, 199), 1769);
    EXPECT_EQ(CMem::GetWordAddressOf(8, 200), 1770);
    EXPECT_EQ(CMem::GetWordAddressOf(3, 7), 3);
    EXPECT_EQ(CMem::GetWordAddressOf(5, 0x10000 + 1), 2915);
    EXPECT_EQ(CMem::GetWordAddressOf(2, 5), 0);
    EXPECT_EQ(CMem::GetWordAddressOf(4, 5), 0);
    EXPECT_EQ(CMem::GetWordAddressOf(14, 5), 0);
}

TEST_F(CMemAddressMapFrom, InverseMapsPickTheBandFromTheTop) {
    const struct {
        const char* map;
        quint32 address;
        CMem expected;
    } cases[] = {
        {"compact", 1535, Mapped(4, 191, 7)}, {"compact", 1536, Mapped(2, 0, 0)},
        {"compact", 2047, Mapped(1, 31, 7)},  {"compact", 2048, Mapped(7, 0)},
        {"compact", 2559, Mapped(8, 255)},    {"compact", 65535, Mapped(9, 62975)},
        {"bit", 16383, Mapped(3, 2047, 7)},   {"bit", 16384, Mapped(4, 0, 0)},
        {"bit", 18431, Mapped(1, 31, 7)},     {"bit", 18432, Mapped(7, 0)},
        {"bit", 18700, Mapped(8, 12)},        {"bit", 0x10000 + 57, Mapped(3, 7, 1)},
        {"word", 3544, Mapped(8, 201)},       {"word", 3539, Mapped(8, 199)},
        {"word", 3763, Mapped(8, 255)},       {"word", 3764, Mapped(9, 0)},
        {"word", 2271, Mapped(2, 31)},        {"word", 2372, Mapped(10, 0)},
        {"word", 25828, Mapped(13, 0)},       {"word", 25892, Mapped(12, 0)},
        {"word", 65535, Mapped(12, 19821)},   {"word", 0, Mapped(3, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map << " " << c.address);
        // A device that was in use is cleared first: range list, index, group.
        CMem device;
        ASSERT_TRUE(device.Parse(u"C200V7"));
        device.SetBit(3);
        device.SetByteGroup(2);
        if (c.map == std::string("compact"))
            device.FromCompactBitAddress(static_cast<quint16>(c.address));
        else if (c.map == std::string("bit"))
            device.FromBitAddress(c.address);
        else
            device.FromWordAddress(static_cast<quint16>(c.address));
        EXPECT_EQ(device, c.expected);
    }
}

TEST(CMemAddressMap, EveryAddressableDeviceMapsBackToItself) {
    enum Map { Compact, Bit, Word };
    const struct {
        Map map;
        quint8 kind;
        int last;
        bool bits;         // devices are bits of bytes
        quint8 byteCount;  // the byte group the forward map needs
    } bands[] = {
        {Compact, 1, 31, true, 0},   {Compact, 2, 31, true, 0},   {Compact, 4, 191, true, 0},
        {Compact, 7, 255, false, 0}, {Compact, 8, 255, false, 0}, {Compact, 9, 15, false, 0},
        {Bit, 1, 31, true, 0},       {Bit, 2, 31, true, 0},       {Bit, 3, 2047, true, 0},
        {Bit, 4, 191, true, 0},      {Bit, 7, 255, false, 0},     {Bit, 8, 255, false, 0},
        {Bit, 9, 15, false, 0},      {Word, 1, 31, false, 1},     {Word, 2, 31, false, 1},
        {Word, 3, 2047, false, 1},   {Word, 4, 191, false, 1},    {Word, 5, 9999, false, 0},
        {Word, 6, 999, false, 0},    {Word, 7, 255, false, 0},    {Word, 8, 255, false, 0},
        {Word, 9, 15, false, 0},     {Word, 10, 63, false, 0},    {Word, 11, 63, false, 0},
        {Word, 12, 19821, false, 0}, {Word, 13, 31, false, 0},
    };
    int checked = 0;
    for (const auto& band : bands) {
        for (int number = 0; number <= band.last; ++number) {
            for (int bit = 0; bit < (band.bits ? 8 : 1); ++bit) {
                const CMem device = Device(band.kind, static_cast<quint16>(number),
                                           band.bits ? bit : -1, band.byteCount);
                CMem back;
                switch (band.map) {
                    case Compact:
                        back.FromCompactBitAddress(device.GetCompactBitAddress());
                        break;
                    case Bit:
                        back.FromBitAddress(device.GetBitAddress());
                        break;
                    case Word:
                        back.FromWordAddress(device.GetOperandByteAddress());
                        break;
                }
                const CMem expected =
                    Mapped(band.kind, static_cast<quint16>(number), band.bits ? bit : -1);
                if (back != expected) {
                    ADD_FAILURE() << "map " << band.map << " kind " << int(band.kind) << " number "
                                  << number << " bit " << bit << " came back as "
                                  << back.Format().toStdString();
                    return;
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}
