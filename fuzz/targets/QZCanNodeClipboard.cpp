// A QZ-CAN node posted on the clipboard under the registered format, checked
// and pasted into a network as the network view does.
#include "network/QZCanNodeClipboard.h"
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "network/CNetQZCAN.h"

KORVANE_FUZZ_TARGET(QZCanNodeClipboard) {
    FuzzWorld& world = FuzzWorld::Get();
    const QByteArray payload = FuzzBytes(data, size);
    QString message;
    if (QZCanNodeClipboard::CheckPayload(payload, world.DevLib(), &message)) {
        CNetQZCAN network(world.Model());
        static_cast<void>(network.PasteNodes(payload, false, world.DevLib(), nullptr));
    }
    return 0;
}
