// A device monitor table file (".mon").
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "devtables/CMemMon.h"

KORVANE_FUZZ_TARGET(MonitorFile) {
    FuzzWorld& world = FuzzWorld::Get();
    CMemMon table;
    QString error;
    QStringList dropped;
    // LoadFile takes a path, so the bytes go through the scratch file; the table and dropped list
    // are discarded afterwards.
    const QString path = world.ScratchFile(FuzzBytes(data, size), QStringLiteral("mon"));
    static_cast<void>(table.LoadFile(path, &error, &dropped));
    return 0;
}
