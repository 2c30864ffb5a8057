#include "common/Crc32Project.h"

#include <array>

namespace {

constexpr quint32 kPolynomial = 0x82608EDBu;

constexpr std::array<quint32, 256> MakeTable() {
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) != 0 ? (value >> 1) ^ kPolynomial : value >> 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<quint32, 256> kTable = MakeTable();

}  // namespace

quint32 Crc32Project(QByteArrayView data, quint32 start) {
    quint32 value = start;
    for (const char byte : data)
        value = (value >> 8) ^ kTable[(value ^ static_cast<quint8>(byte)) & 0xFFu];
    return value;
}
