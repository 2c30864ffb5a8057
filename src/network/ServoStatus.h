#pragma once

#include <QtGlobal>
#include <optional>
#include <span>

// The servo state of one drive as the servo-state poll returns it, in reply
// order; the 32-bit values arrive low byte first.
struct ServoStatus {
    static constexpr int kReplyBytes = 23;

    quint8 faultCode = 0;
    qint32 programPosition = 0;
    qint32 machinePosition = 0;
    quint8 originState = 0;       // 1 not set, 2 set
    quint8 forwardHardLimit = 0;  // 1 not set, 2 set
    quint8 reverseHardLimit = 0;  // 1 not set, 2 set
    qint32 forwardSoftLimit = 0;
    qint32 reverseSoftLimit = 0;
    quint8 softLimitsEnabled = 0;
    quint8 homingState = 0;  // 0 idle, 1 homing, other at the origin
    quint8 servoEnabled = 0;

    bool operator==(const ServoStatus&) const = default;

    // The state of the reply's data bytes; nothing when they are too few.
    static std::optional<ServoStatus> Decode(std::span<const quint8> bytes);
};
