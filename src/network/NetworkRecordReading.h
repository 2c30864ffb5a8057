#pragma once

#include <QString>
#include <QtGlobal>

class Archive;
class ArchiveError;

// Shared pieces of the readers of the network group, network and node
// records and of the uploaded node bytes.
namespace NetworkRecordReading {

// Throws ArchiveError(BadRecord) with "读取网络配置数据出错.".
[[noreturn]] void ThrowReadError();

// Reads a count stored as i32 where 0 or less means none, and checks that
// that many items of at least `minBytesEach` bytes can still follow.
quint32 ReadSignedCount(Archive& ar, qint64 minBytesEach);

// The message an outermost reader shows for a record it could not read:
// the record's own message for a refused record, else the reading message.
QString MessageOf(const ArchiveError& error);

}  // namespace NetworkRecordReading
