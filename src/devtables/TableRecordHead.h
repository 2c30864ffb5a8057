#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

class Archive;

// The head that the comment and monitor-table records share: a u16 version
// (33 written; 32 and 33 read), the protection digest and, from version 33
// on, a text that is written empty and read and discarded.
namespace TableRecordHead {

inline constexpr quint16 kVersion = 33;
inline constexpr quint16 kOldVersion = 32;

void Write(Archive& ar, const QString& digest);
// Returns the digest; a version other than 32 and 33 throws
// ArchiveError(BadRecord) with `versionError`.
QString Read(Archive& ar, QStringView versionError);

}  // namespace TableRecordHead
