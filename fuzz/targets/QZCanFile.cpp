// A QZ-CAN network file (".qzcan") imported into a network, and the same
// bytes as the node records of an upload.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "network/CNetQZCAN.h"

KORVANE_FUZZ_TARGET(QZCanFile) {
    FuzzWorld& world = FuzzWorld::Get();
    const QByteArray bytes = FuzzBytes(data, size);
    CNetQZCAN network(world.Model());
    static_cast<void>(network.ImportBytes(bytes, world.DevLib(), nullptr));
    CNetQZCAN uploaded(world.Model());
    const quint32 count = bytes.isEmpty() ? 0 : static_cast<quint8>(bytes.front());
    static_cast<void>(uploaded.LoadUploadedNodes(count, bytes.mid(1), world.DevLib()));
    return 0;
}
