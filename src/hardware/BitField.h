#pragma once

#include <QtGlobal>

// The low `bits` bits of a value, as a packed field of that width keeps it.
constexpr quint32 CutToBits(quint32 value, int bits) {
    return bits >= 32 ? value : value & ((quint32(1) << bits) - 1);
}
