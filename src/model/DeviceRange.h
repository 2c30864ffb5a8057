#pragma once

#include <QtGlobal>

// One range of device numbers of a device kind, as the model ini declares it.
struct DeviceRange {
    quint16 first = 0;  // first device number
    quint16 last = 0;   // last device number (inclusive)
    quint16 third = 0;  // read from the ini and kept; nothing uses it
    // 0 bit, 1 byte-organised bits, 2 word, 3 double word (4-7 carry no data type).
    quint8 rangeClass = 0;
    bool bitAccess = false;  // devices of the range may be written with ".b"
    quint8 indexKind = 0;    // kind code of the index register allowed here; 0 none

    bool Contains(quint32 number) const { return first <= number && number <= last; }

    bool operator==(const DeviceRange&) const = default;
};
