/*
 * Decides whether an element conducts from its instruction code and the online values of its first
 * two operands. Codes with a rule of their own are settled in the switch; the comparison families
 * follow as code ranges. There the raw 32-bit values are read as signed 16-bit, signed 32-bit or
 * float numbers, depending on the range.
 */
#include "ladder/LdConduction.h"

#include <bit>
#include <cmath>

#include "ladder/LdElement.h"

namespace {

float AsReal(quint32 bits) {
    return std::bit_cast<float>(bits);
}

// The distance from `first` selects ==, <, >, !=, <= or >=, so the codes of a family must stay
// consecutive in this order.
template <typename T>
bool Compare(quint16 code, quint16 first, T a, T b) {
    switch (code - first) {
        case 0:
            return a == b;
        case 1:
            return a < b;
        case 2:
            return a > b;
        case 3:
            return a != b;
        case 4:
            return a <= b;
        case 5:
            return a >= b;
        default:
            return false;
    }
}

}  // namespace

bool IsConducting(const LdElement& element) {
    // A missing operand counts as 0, which makes the codes that test a == 0 conduct.
    const quint32 a = element.operands.isEmpty() ? 0 : element.operands[0].value1;
    const quint32 b = element.operands.size() < 2 ? 0 : element.operands[1].value1;
    const quint16 code = element.code;
    switch (code) {
        case 3:
        case 2051:
        case 3840:
        case 3847:
        case 3848:
        case 0x2000:
        case 0xA000:
        case 0xB000:
        case 0xD000:
        case 0xD700:
        case 0xD800:
            return a != 0;
        case 3841:
        case 0x3000:
        case 0xD100:
            return a == 0;
        case 172:
        case 2220:
            return (a & b) != 0;
        case 173:
        case 2221:
            return a != 0 || b != 0;
        case 174:
        case 2222:
            return a != b;
        case 202:
        case 203: {
            // Keeps the bit number within 16 bits. With a = 8 and b = 3 the bit is set, so 202
            // conducts and 203 does not.
            if (b > 15) return false;
            const bool set = ((static_cast<qint16>(a) >> b) & 1) != 0;
            return code == 202 ? set : !set;
        }
        case 2250:
        case 2251: {
            // Shifting a 32-bit value by 32 or more is undefined.
            if (b > 31) return false;
            const bool set = ((a >> b) & 1u) != 0;
            return code == 2250 ? set : !set;
        }
        default:
            break;
    }
    if (code == 181 || code == 2229) return a == b;
    if (code >= 182 && code <= 186) {
        if (code == 184) return static_cast<quint16>(a) != static_cast<quint16>(b);
        // 0xFFFF becomes -1 here, so code 182, at distance 1, finds it less than 0.
        return Compare<qint16>(code, 181, static_cast<qint16>(a), static_cast<qint16>(b));
    }
    if (code >= 2230 && code <= 2234)
        return Compare<qint32>(code, 2229, static_cast<qint32>(a), static_cast<qint32>(b));
    if (code >= 2256 && code <= 2261) {
        const float x = AsReal(a);
        const float y = AsReal(b);
        // Unordered values are not equal and compare false otherwise.
        if (std::isnan(x) || std::isnan(y)) return code == 2259;
        return Compare<float>(code, 2256, x, y);
    }
    return false;
}
