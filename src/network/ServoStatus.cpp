/*
 * Decodes a servo reply by checking its length once and then reading the fields strictly in
 * sequence.
 */
#include "network/ServoStatus.h"

namespace {

// Keeps a running position and does no bounds checks, so the caller must first make sure that
// enough bytes are there.
class Reader {
public:
    explicit Reader(std::span<const quint8> bytes) : bytes_(bytes) {}
    quint8 U8() { return bytes_[at_++]; }
    qint32 I32() {
        quint32 value = 0;
        // Bytes 10 27 00 00 (hex) give 0x2710, which is 10000.
        for (int b = 0; b < 4; ++b)
            value |= quint32(bytes_[at_++]) << (8 * b);
        return qint32(value);
    }

private:
    std::span<const quint8> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<ServoStatus> ServoStatus::Decode(std::span<const quint8> bytes) {
    // Seven single bytes and four 32-bit values make up the 23; extra bytes are ignored.
    if (bytes.size() < std::size_t(kReplyBytes)) return std::nullopt;
    Reader r(bytes);
    ServoStatus s;
    // The order of these reads is the reply's layout, so moving one shifts the fields after it.
    s.faultCode = r.U8();
    s.programPosition = r.I32();
    s.machinePosition = r.I32();
    s.originState = r.U8();
    s.forwardHardLimit = r.U8();
    s.reverseHardLimit = r.U8();
    s.forwardSoftLimit = r.I32();
    s.reverseSoftLimit = r.I32();
    s.softLimitsEnabled = r.U8();
    s.homingState = r.U8();
    s.servoEnabled = r.U8();
    return s;
}
