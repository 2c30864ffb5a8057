// A project file of any format version.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "project/CData.h"
#include "project/ProjectFileContext.h"

KORVANE_FUZZ_TARGET(ProjectFile) {
    FuzzWorld& world = FuzzWorld::Get();
    CData project;
    QString error;
    static_cast<void>(project.LoadBytes(FuzzBytes(data, size), world.ProjectContext(), &error));
    return 0;
}
