// The model's instruction library file.
#include <QBuffer>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "model/CInsLib.h"

KORVANE_FUZZ_TARGET(InstructionLibrary) {
    // Called only for its effect: the global objects are installed before the library is read.
    FuzzWorld::Get();
    QByteArray bytes = FuzzBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CInsLib lib;
    QString error;
    static_cast<void>(lib.Read(buffer, &error));
    return 0;
}
