#include "devtables/DeviceRecheck.h"

#include "devtables/DevTablesTexts.h"

bool RecheckDevice(CMem& device, QStringList* dropped) {
    const QString text = device.Format();
    QString error;
    if (device.Recheck(&error)) return true;
    if (dropped) dropped->append(DevTablesTexts::kDroppedDevice.arg(text, error));
    return false;
}
