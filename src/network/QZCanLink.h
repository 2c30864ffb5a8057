#pragma once

#include <QtGlobal>
#include <vector>

// What the QZ-CAN pages ask of the link: the online state that decides what
// may be edited or sent, and the requests they queue. The link sends a
// request on one of its own timer ticks; replies come back through
// QZCanPageSink. Requests are queued only in online mode (the operation 3
// with the monitor-only flag clear); otherwise they are dropped.
class QZCanLink {
public:
    virtual ~QZCanLink() = default;

    // Online mode: operation 3 with the monitor-only flag clear.
    virtual bool IsOnlineMode() const = 0;
    // Device-monitor mode: operation 3 with the monitor-only flag set.
    virtual bool IsDeviceMonitorMode() const = 0;

    // Reads the node parameter at a 16-bit address.
    virtual void RequestReadParam(quint8 station, quint16 address) = 0;
    // Writes a 16-bit value to a node parameter (addresses up to 0x0FFF).
    virtual void RequestWriteParam(quint8 station, quint16 address, quint16 value) = 0;
    // A servo command of a button (kind 9): the command code and its values,
    // packed by the link as the command code says.
    virtual void RequestServoCommand(quint8 station, quint8 code,
                                     const std::vector<quint32>& values) = 0;
    // The jog command of a held jog button (kind 9, code 8: direction, speed,
    // ramp). The page asks on every tick while a button is held; the link
    // sends it in place of its device polling, so that the status and
    // servo-state polls keep their turn.
    virtual void RequestJog(quint8 station, quint8 direction, quint32 speed, quint32 ramp) = 0;
};
