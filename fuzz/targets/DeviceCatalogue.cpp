// "Device.cof", the model catalogue.
#include <QBuffer>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "model/CDevLib.h"

KORVANE_FUZZ_TARGET(DeviceCatalogue) {
    QByteArray bytes = FuzzBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<DevTypeInfo> entries;
    QString error;
    // The catalogue comes from the buffer and fills a local list, so the shared one stays as
    // loaded. A refusal counts as a pass.
    static_cast<void>(
        CDevLib::ReadCatalogue(buffer, QStringLiteral("Device.cof"), entries, &error));
    return 0;
}
