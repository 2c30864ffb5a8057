#pragma once

#include <QString>

// Messages of the instruction library.
namespace InsLibTexts {

// A group record of an unknown version, or one that the file cuts short.
inline const QString ReadError = QStringLiteral("读取指令库数据出错.");

// A library or help-text file that cannot be opened or written.
inline QString FileError(const QString& path, const QString& reason) {
    return QStringLiteral("%1\n%2").arg(path, reason);
}

}  // namespace InsLibTexts
