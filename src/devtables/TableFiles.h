#pragma once

#include <QString>
#include <functional>

class Archive;

// File helpers of the device tables' exchange files.

// "path: reason", the path in the system's form.
QString TableFileError(const QString& path, const QString& reason);

// Writes one archive to the file through `store`; the file is replaced only
// when all of it was written. False, with the file error, otherwise.
[[nodiscard]] bool WriteArchiveFile(const QString& path, const std::function<void(Archive&)>& store,
                                    QString* error);

// Reads one archive from the file through `load`, which throws ArchiveError
// on damaged contents. False when the file cannot be opened (the file error)
// or `load` throws: a record that names its fault (BadRecord) gives its
// message, any other damage `damagedMessage`.
[[nodiscard]] bool ReadArchiveFile(const QString& path, const std::function<void(Archive&)>& load,
                                   const QString& damagedMessage, QString* error);
