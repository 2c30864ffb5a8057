/*
 * Stores and loads the six-byte header, one field after another. The order of the calls is the
 * file layout, so Write and Read must change together.
 */
#include "comm/DeviceDataHeader.h"

#include "common/Archive.h"

namespace DeviceDataHeader {

void Write(Archive& archive, quint8 formatVersion, const DeviceDataIdentity& identity) {
    archive.WriteU8(formatVersion);
    archive.WriteU8(identity.series);
    archive.WriteU16(identity.model);
    archive.WriteU16(identity.version);
}

DeviceDataIdentity Read(Archive& archive) {
    // Read only to move past its byte; without it the series would take the version's value.
    static_cast<void>(archive.ReadU8());  // the format version, not checked
    DeviceDataIdentity identity;
    identity.series = archive.ReadU8();
    identity.model = archive.ReadU16();
    identity.version = archive.ReadU16();
    return identity;
}

}  // namespace DeviceDataHeader
