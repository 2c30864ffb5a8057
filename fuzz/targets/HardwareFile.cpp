// A hardware configuration file (".hw") imported into a configuration.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "hardware/CHWConfg.h"

KORVANE_FUZZ_TARGET(HardwareFile) {
    FuzzWorld& world = FuzzWorld::Get();
    CHWConfg config;
    const QString path = world.ScratchFile(FuzzBytes(data, size), QStringLiteral("hw"));
    static_cast<void>(config.ExportImport(false, path, world.Model()));
    return 0;
}
