// A model's G-code definitions file.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "cnc/GCodeDefinitions.h"

KORVANE_FUZZ_TARGET(GCodeDefinitionsFile) {
    FuzzWorld& world = FuzzWorld::Get();
    // Loading into a local object leaves the definitions installed by FuzzWorld in place for other
    // targets.
    GCodeDefinitions definitions;
    static_cast<void>(
        definitions.Load(world.ScratchFile(FuzzBytes(data, size), QStringLiteral("ini"))));
    return 0;
}
