/*
 * Parses a device again against a model's table, taking its text beforehand so that a failure can
 * name it.
 */
#include "devtables/DeviceRecheck.h"

#include "devtables/DevTablesTexts.h"

bool RecheckDevice(CMem& device, QStringList* dropped, const CMemLib& lib) {
    const QString text = device.Format(lib);
    QString error;
    if (device.Recheck(&error, lib)) return true;
    if (dropped) dropped->append(DevTablesTexts::kDroppedDevice.arg(text, error));
    return false;
}
