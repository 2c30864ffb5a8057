/*
 * Turns variable rows into clipboard bytes and back by running CVarList's record format through an
 * in-memory archive. Decoding takes a payload whole or not at all: the caller's list is assigned
 * only after the checks have passed.
 */
#include "program/VarClipboard.h"

#include <QBuffer>

#include "common/Archive.h"
#include "common/ArchiveError.h"
#include "program/CVarList.h"
#include "program/ProgramTexts.h"

namespace VarClipboard {

QByteArray Encode(const QList<VarRecord>& records) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the archive before `bytes` is returned, while the buffer it writes
        // to still exists.
        Archive ar(buffer, Archive::Mode::Store);
        CVarList::WriteRecords(ar, records);
    }
    return bytes;
}

bool Decode(const QByteArray& bytes, QList<VarRecord>* records, QString* error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        Archive ar(buffer, Archive::Mode::Load);
        // Korvane puts no variable without a place on the clipboard: a
        // payload holding one is not taken at all.
        QList<CVarList::DroppedVar> dropped;
        QList<VarRecord> read = CVarList::ReadRecords(ar, &dropped);
        // Thrown here so that leftover bytes and dropped variables leave through the same handler
        // as a read failure.
        if (ar.Remaining() != 0 || !dropped.isEmpty())
            throw ArchiveError(ArchiveError::Kind::BadRecord,
                               ProgramTexts::kVarListReadError.toString());
        for (VarRecord& record : read)
            record.value = 0;
        *records = std::move(read);
    } catch (const ArchiveError& e) {
        if (error) *error = e.Message();
        return false;
    }
    return true;
}

}  // namespace VarClipboard
