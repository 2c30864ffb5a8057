/*
 * Gives the record readers one way to refuse damaged data, one way to read counts and one way to
 * word the failure for the user.
 */
#include "network/NetworkRecordReading.h"

#include "common/Archive.h"
#include "common/ArchiveError.h"
#include "network/NetworkTexts.h"

namespace NetworkRecordReading {

void ThrowReadError() {
    throw ArchiveError(ArchiveError::Kind::BadRecord, NetworkTexts::kReadError.toString());
}

quint32 ReadSignedCount(Archive& ar, qint64 minBytesEach) {
    const qint32 count = ar.ReadI32();
    // Zero and negative counts leave before the cast, so a stored -1 gives 0 and not 4294967295.
    if (count <= 0) return 0;
    ar.CheckCount(static_cast<quint32>(count), minBytesEach);
    return static_cast<quint32>(count);
}

QString MessageOf(const ArchiveError& error) {
    if (error.GetKind() == ArchiveError::Kind::BadRecord) return error.Message();
    return NetworkTexts::kReadError.toString();
}

}  // namespace NetworkRecordReading
