#pragma once

#include <QtGlobal>

// The identity block of a bus node. A QZ-CAN node keeps its catalogue entry
// in words 1 to 3 (kind, code1, code2) and leaves word 0 at 0.
struct DeviceIdentity {
    quint32 vendorId = 0;      // word 0
    quint32 productCode = 0;   // word 1
    quint32 revision = 0;      // word 2
    quint32 serialNumber = 0;  // word 3

    bool operator==(const DeviceIdentity&) const = default;
};
