// The controller's fixed bit, byte and word addresses of a device and the
// maps back. They depend only on the kind code, never on the kind's name or
// ranges in the model ini. All results are 16-bit (modulo 65536).
#include "model/CMem.h"

namespace {

quint16 U16(quint32 value) {
    return static_cast<quint16>(value & 0xFFFF);
}

}  // namespace

quint16 CMem::GetBitAddress() const {
    const quint32 n = number_;
    const quint32 b = bit_;
    switch (kind_) {
        case 1:
            return U16((n + 2272) * 8 + b);
        case 2:
            return U16((n + 2240) * 8 + b);
        case 3:
            return U16(n * 8 + b);
        case 4:
            return U16((n + 2048) * 8 + b);
        case 7:
            return U16(n + 18432);
        case 8:
            return U16(n + 18688);
        case 9:
            return U16(n + 18944);
        default:
            return 0;
    }
}

quint16 CMem::GetByteAddress() const {
    return GetByteAddressOf(kind_, number_);
}

quint16 CMem::GetByteAddressOf(quint8 kind, quint32 number) {
    switch (kind) {
        case 1:
            return U16(number + 2272);
        case 2:
            return U16(number + 2240);
        case 3:
            return U16(number);
        case 4:
            return U16(number + 2048);
        default:
            return 0;
    }
}

quint16 CMem::GetWordAddress() const {
    return GetWordAddressOf(kind_, number_);
}

quint16 CMem::GetWordAddressOf(quint8 kind, quint32 number) {
    switch (kind) {
        case 3:
            return U16(number / 2);
        case 5:
            return U16(number + 2914);
        case 6:
            return U16(number + 1914);
        case 7:
            return U16(number + 1314);
        case 8:
            return number <= 199 ? U16(number + 1570) : U16(2 * number + 1370);
        case 9:
            return U16(2 * number + 1882);
        case 10:
            return U16(number + 1186);
        case 11:
            return U16(number + 1250);
        case 12:
            return U16(number + 12946);
        case 13:
            return U16(number + 12914);
        default:
            return 0;
    }
}

quint16 CMem::GetCompactBitAddress() const {
    const quint32 n = number_;
    const quint32 b = bit_;
    switch (kind_) {
        case 1:
            return U16((n + 224) * 8 + b);
        case 2:
            return U16((n + 192) * 8 + b);
        case 4:
            return U16(n * 8 + b);
        case 7:
            return U16(n + 2048);
        case 8:
            return U16(n + 2304);
        case 9:
            return U16(n + 2560);
        default:
            return 0;
    }
}

quint16 CMem::GetOperandByteAddress() const {
    if (byteGroup_) return kind_ >= 1 && kind_ <= 4 ? GetByteAddress() : 0;
    if (kind_ >= 5 && kind_ <= 13) return U16(2u * GetWordAddress());
    return 0;
}

void CMem::SetFromMap(quint8 kind, quint16 number, int bit) {
    Reset();
    kind_ = kind;
    number_ = number;
    if (bit >= 0) SetBit(static_cast<quint8>(bit));
    valid_ = true;
}

void CMem::FromCompactBitAddress(quint16 a) {
    if (a >= 2560)
        SetFromMap(9, a - 2560, -1);
    else if (a >= 2304)
        SetFromMap(8, a - 2304, -1);
    else if (a >= 2048)
        SetFromMap(7, a - 2048, -1);
    else if (a >= 1792)
        SetFromMap(1, (a - 1792) / 8, a % 8);
    else if (a >= 1536)
        SetFromMap(2, (a - 1536) / 8, a % 8);
    else
        SetFromMap(4, a / 8, a % 8);
}

void CMem::FromBitAddress(quint32 address) {
    const quint16 a = U16(address);
    const int byte = a / 8;
    const int bit = a % 8;
    if (byte >= 2368)
        SetFromMap(9, static_cast<quint16>((byte - 2368) * 8 + bit), -1);
    else if (byte >= 2336)
        SetFromMap(8, static_cast<quint16>((byte - 2336) * 8 + bit), -1);
    else if (byte >= 2304)
        SetFromMap(7, static_cast<quint16>((byte - 2304) * 8 + bit), -1);
    else if (byte >= 2272)
        SetFromMap(1, static_cast<quint16>(byte - 2272), bit);
    else if (byte >= 2240)
        SetFromMap(2, static_cast<quint16>(byte - 2240), bit);
    else if (byte >= 2048)
        SetFromMap(4, static_cast<quint16>(byte - 2048), bit);
    else
        SetFromMap(3, static_cast<quint16>(byte), bit);
}

void CMem::FromWordAddress(quint16 a) {
    if (a >= 25892)
        SetFromMap(12, (a - 25892) / 2, -1);
    else if (a >= 25828)
        SetFromMap(13, (a - 25828) / 2, -1);
    else if (a >= 5828)
        SetFromMap(5, (a - 5828) / 2, -1);
    else if (a >= 3828)
        SetFromMap(6, (a - 3828) / 2, -1);
    else if (a >= 3764)
        SetFromMap(9, (a - 3764) / 4, -1);
    else if (a >= 3540)
        SetFromMap(8, 200 + (a - 3540) / 4, -1);
    else if (a >= 3140)
        SetFromMap(8, (a - 3140) / 2, -1);
    else if (a >= 2628)
        SetFromMap(7, (a - 2628) / 2, -1);
    else if (a >= 2500)
        SetFromMap(11, (a - 2500) / 2, -1);
    else if (a >= 2372)
        SetFromMap(10, (a - 2372) / 2, -1);
    else if (a >= 2272)
        SetFromMap(1, a - 2272, -1);
    else if (a >= 2240)
        SetFromMap(2, a - 2240, -1);
    else if (a >= 2048)
        SetFromMap(4, a - 2048, -1);
    else
        SetFromMap(3, a, -1);
}
