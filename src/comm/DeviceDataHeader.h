#pragma once

#include <QtGlobal>

#include "comm/DeviceDataIdentity.h"

class Archive;

// The start that the batch and the retentive data files share: u8 format
// version, then the identity of the controller the data came from (u8 series
// code, u16 model code, u16 version code).
namespace DeviceDataHeader {

void Write(Archive& archive, quint8 formatVersion, const DeviceDataIdentity& identity);
// Reads the header and returns the identity; the format version is not
// checked. Throws ArchiveError when the bytes end early.
DeviceDataIdentity Read(Archive& archive);

}  // namespace DeviceDataHeader
