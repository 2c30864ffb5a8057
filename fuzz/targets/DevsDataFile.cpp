// A batch device-data file (".devsdata").
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "comm/BatchDataFile.h"

KORVANE_FUZZ_TARGET(DevsDataFile) {
    BatchData table;
    QString error;
    // Parse takes the bytes themselves, so no scratch file is needed; its result is ignored.
    static_cast<void>(BatchDataFile::Parse(FuzzBytes(data, size), &table, &error));
    return 0;
}
