#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "comm/BatchData.h"

// The batch device-data file (".devsdata"), little-endian: u8 format version
// (1), u8 series code, u16 model code, u16 version code, u32 entry count n,
// then n entries of u32 address and u32 value.
//
// A file is taken only when every entry can go to a controller: an address
// up to 13255, a 16-bit value and no address twice. A file with other
// entries is refused with a message that names them.
namespace BatchDataFile {

inline constexpr quint8 kFormatVersion = 1;
// The largest file that can hold valid data: one entry per address.
inline constexpr qint64 kMaxFileSize = 10 + 8 * qint64(BatchData::kLastAddress + 1);

// The file's bytes of the table (the range is not kept).
QByteArray Store(const BatchData& data);
// Reads a file's bytes into `*out` (entries and identity); on failure
// `*out` is unchanged and `*error` says why.
[[nodiscard]] bool Parse(QByteArrayView bytes, BatchData* out, QString* error);

// The file on disk: "创建文件失败" or "打开文件失败" with the system's reason
// when the file cannot be written or opened.
[[nodiscard]] bool Save(const QString& path, const BatchData& data, QString* error);
[[nodiscard]] bool Load(const QString& path, BatchData* out, QString* error);

}  // namespace BatchDataFile
