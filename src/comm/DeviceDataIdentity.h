#pragma once

#include <QtGlobal>

// The controller model that device data belongs to: series code, model code
// and version code, as the identify reply gives them (bytes 3, 5-6 and 7-8)
// and as the data files keep them.
struct DeviceDataIdentity {
    quint8 series = 0;
    quint16 model = 0;
    quint16 version = 0;

    friend bool operator==(const DeviceDataIdentity&, const DeviceDataIdentity&) = default;
};
