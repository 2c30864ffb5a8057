#pragma once

#include <QByteArray>
#include <QString>

#include "comm/RetainData.h"

// The retentive-data file (".retain"): format version 1, series, model and
// version code, then the areas, each a counted list of entries (kind,
// number, value), little-endian.
namespace RetainDataFile {

// Far more than the seven areas of a controller take; a larger file is
// refused unread.
inline constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// The file's bytes.
QByteArray Write(const RetainData& data);

// Reads the bytes of a file into `*data` and checks the entries against the
// areas. False, with the message in `*error`, when the bytes are damaged or
// an entry does not fit its area; `*data` is then unchanged. Reads nothing
// but the bytes.
[[nodiscard]] bool Read(const QByteArray& bytes, RetainData* data, QString* error);

// The same over a file; a file that cannot be written or opened gives
// "创建文件失败" or "打开文件失败" and the file error.
[[nodiscard]] bool Save(const QString& path, const RetainData& data, QString* error);
[[nodiscard]] bool Load(const QString& path, RetainData* data, QString* error);

}  // namespace RetainDataFile
