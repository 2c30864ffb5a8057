/*
 * Makes new monitor rows and tells how a row's value is read: as one or two words or as byte-group
 * bytes, at most one of the two being nonzero.
 */
#include "devtables/MonitorItem.h"

MonitorItem MonitorItem::ForDevice(const CMem& device) {
    MonitorItem item;
    item.device = device;
    item.SetLowFlags(3);
    item.SetDisplayFormat(DF_DECIMAL);
    item.SetDataType(device.GetDefaultDataType());
    return item;
}

int MonitorItem::GetWordWidth() const {
    // A byte group answers through GetGroupBytes, whatever its data type.
    if (device.IsByteGroup()) return 0;
    switch (GetDataType()) {
        case DT_INT16:
        case DT_UINT16:
            return 1;
        case DT_INT32:
        case DT_UINT32:
        case DT_REAL32:
            return 2;
        default:
            return 0;
    }
}

int MonitorItem::GetGroupBytes() const {
    if (!device.IsByteGroup()) return 0;
    const int bytes = device.GetByteCount();
    return bytes >= 1 && bytes <= 4 ? bytes : 0;
}
