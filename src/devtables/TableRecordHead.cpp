/*
 * Writes and reads the shared record head; both functions must keep the same field order.
 */
#include "devtables/TableRecordHead.h"

#include "common/Archive.h"

namespace TableRecordHead {

void Write(Archive& ar, const QString& digest) {
    ar.WriteU16(kVersion);
    ar.WriteString(digest);
    ar.WriteString(QString());
}

QString Read(Archive& ar, QStringView versionError) {
    const quint16 version = ar.ReadU16();
    if (version != kVersion && version != kOldVersion)
        throw ArchiveError(ArchiveError::Kind::BadRecord, versionError.toString());
    QString digest = ar.ReadString();
    // A version 32 head ends with the digest, so reading a text there would eat into the data that
    // follows.
    if (version == kVersion) (void)ar.ReadString();
    return digest;
}

}  // namespace TableRecordHead
