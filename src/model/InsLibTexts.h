#pragma once

#include <QStringView>

// Messages of the instruction library. Placeholders are filled with arg().
namespace InsLibTexts {

// A group record of an unknown version, or one that the file cuts short.
inline constexpr QStringView kReadError = u"读取指令库数据出错.";

// A library or help-text file that cannot be opened or written: path, the
// system's reason.
inline constexpr QStringView kFileError = u"%1\n%2";

}  // namespace InsLibTexts
