#pragma once

#include <QtGlobal>

#include "common/DataType.h"
#include "common/ValueText.h"

// Integer types and values around their limits, for round-trip checks of the
// value and constant texts.
namespace IntegerSamples {

inline constexpr DataType kTypes[] = {DT_INT8, DT_UINT8, DT_BYTE,   DT_INT16, DT_UINT16,
                                      DT_WORD, DT_INT32, DT_UINT32, DT_DWORD};

inline constexpr quint32 kValues[] = {0,      1,      0x7F,       0x80,       0xFF,      0x7FFF,
                                      0x8000, 0xFFFF, 0x12345678, 0x80000000, 0xFFFFFFFF};

// The bits a value of the type keeps.
inline quint32 Mask(DataType type) {
    const int bits = DataTypeBits(type);
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

}  // namespace IntegerSamples
