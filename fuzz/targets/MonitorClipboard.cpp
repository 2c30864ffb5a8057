// Monitor rows posted on the clipboard under our own format.
#include "devtables/MonitorClipboard.h"
#include "FuzzTarget.h"
#include "FuzzWorld.h"

KORVANE_FUZZ_TARGET(MonitorClipboard) {
    const ModelLibraries libs = FuzzWorld::Get().Libraries();
    QList<MonitorItem> rows;
    QString error;
    static_cast<void>(DecodeMonitorRows(FuzzBytes(data, size), libs.memLib, rows, &error));
    return 0;
}
