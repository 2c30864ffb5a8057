#pragma once

#include <QtGlobal>

#include "network/ServoStatus.h"

// What the open QZ-CAN window's pages receive from the link's online
// operation: which stations it should poll, and the replies. The link's
// reply handlers call these on the user-interface thread; a reply for
// another station than the page's node is ignored by the page.
class QZCanPageSink {
public:
    virtual ~QZCanPageSink() = default;

    // The station the servo-state poll asks (the servo debug page is visible
    // with a slave selected); -1 for none.
    virtual int DebugPageStation() const = 0;
    // The station of the identity poll (the node status page is visible with
    // a slave selected); -1 for none. While it is not -1 the link also polls
    // the states of every slave.
    virtual int SdoPageStation() const = 0;

    // The servo-state poll's reply for a station.
    virtual void ShowServoState(quint8 station, const ServoStatus& status) = 0;
    // The node-state poll stored every slave's state mark and line fault.
    virtual void ShowDeviceState() = 0;
    // The identity poll's reply: device type, model code, version (major in
    // the high byte).
    virtual void ShowDeviceIdentity(quint8 station, quint8 type, quint16 model,
                                    quint16 version) = 0;
    // The reply of a parameter read.
    virtual void ShowReadValue(quint8 station, quint16 value) = 0;
};
