#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include "program/VarRecord.h"

// The clipboard form of local-variable rows: under our own MIME type, the
// bytes of CVarList::WriteRecords (u16 version, u32 count, the records).
namespace VarClipboard {

inline constexpr QStringView kMimeType = u"application/x-Velmora_VAR_TABLE_ClipboardFormat";

QByteArray Encode(const QList<VarRecord>& records);
// Reads a payload as strictly as a file: a damaged record, an unknown
// version, a class or type with no place in a table, or bytes left over
// refuse it, with the reason, and give no rows.
[[nodiscard]] bool Decode(const QByteArray& bytes, QList<VarRecord>* records, QString* error);

}  // namespace VarClipboard
