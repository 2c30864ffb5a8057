/*
 * Maps address letters to value slots, and reads and stores a line's values through that map. E, G
 * and N have no entry in it: E picks one of two slots by its sign, and G and N go to fields of
 * their own, so SetAddressValue handles them before it asks SlotOf. Value gives 0 for a letter
 * without a slot, which includes G and N.
 */
#include "cnc/CncLine.h"

#include <cmath>

int CncLine::SlotOf(char letter) {
    switch (letter) {
        case 'X':
            return kX;
        case 'Y':
            return kY;
        case 'Z':
            return kZ;
        case 'A':
            return kA;
        case 'B':
            return kB;
        case 'C':
            return kC;
        case 'P':
            return kP;
        case 'U':
            return kU;
        case 'V':
            return kV;
        case 'W':
            return kW;
        case 'I':
            return kI;
        case 'J':
            return kJ;
        case 'K':
            return kK;
        case 'R':
            return kR;
        case 'F':
            return kF;
        case 'L':
            return kL;
        case 'Q':
            return kQ;
        case 'S':
            return kS;
        case 'T':
            return kT;
        case 'M':
            return kM;
        case 'D':
            return kD;
        case 'H':
            return kH;
        case 'O':
            return kO;
        default:
            return -1;
    }
}

float CncLine::Value(char letter) const {
    if (letter == 'E') return values[kEPositive];
    const int slot = SlotOf(letter);
    return slot < 0 ? 0.0f : values[static_cast<size_t>(slot)];
}

namespace {
// Truncation toward zero into a wide integer; values outside its range
// (and NaN) give 0 instead of undefined behaviour.
qint64 TruncateToInt64(float value) {
    // The negated comparison also catches NaN, for which < is false.
    if (!(std::fabs(value) < 9.2e18f)) return 0;
    return static_cast<qint64>(value);
}
}  // namespace

void CncLine::SetAddressValue(char letter, float value) {
    if (letter == 'E') {
        // The slot of the other sign keeps its old value.
        values[value < 0.0f ? kENegative : kEPositive] = value;
        return;
    }
    if (letter == 'G') {
        // Keeps the value modulo 65536, so 65537 becomes 1.
        g = static_cast<quint16>(static_cast<quint32>(TruncateToInt64(value)) & 0xFFFFu);
        return;
    }
    if (letter == 'N') {
        // Negative values wrap: -1 becomes 4294967295.
        n = static_cast<quint32>(static_cast<quint64>(TruncateToInt64(value)) & 0xFFFFFFFFu);
        return;
    }
    const int slot = SlotOf(letter);
    if (slot >= 0) values[static_cast<size_t>(slot)] = value;
}
