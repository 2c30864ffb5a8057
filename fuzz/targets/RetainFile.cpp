// A retentive-data file (".retain"), read from its bytes.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "comm/RetainDataFile.h"

KORVANE_FUZZ_TARGET(RetainFile) {
    RetainData read;
    QString error;
    static_cast<void>(RetainDataFile::Read(FuzzBytes(data, size), &read, &error));
    return 0;
}
