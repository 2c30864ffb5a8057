// Code uploaded from a controller, turned back into instruction-list text.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "program/CVarList.h"
#include "program/ILDisassembler.h"

KORVANE_FUZZ_TARGET(Disassembler) {
    const ModelLibraries libs = FuzzWorld::Get().Libraries();
    static const CVarList vars;
    QStringList lines;
    QString error;
    static_cast<void>(DisassembleCode(FuzzBytes(data, size), vars, libs, lines, &error));
    return 0;
}
