// A single-program file (".pg").
#include <QBuffer>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "model/CInsLib.h"
#include "program/CProgram.h"

KORVANE_FUZZ_TARGET(ProgramFile) {
    FuzzWorld& world = FuzzWorld::Get();
    QByteArray bytes = FuzzBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    // The model and instruction library come from the shared world, so only the program bytes
    // change from one input to the next.
    static_cast<void>(CProgram::ReadFile(buffer, world.Model(), world.Libraries().insLib, &error));
    return 0;
}
