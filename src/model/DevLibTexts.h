#pragma once

#include <QStringView>

// Messages of the model catalogue, shown by the application at start-up.
// Placeholders are filled with arg().
namespace DevLibTexts {

// path, the system's reason
inline constexpr QStringView kCannotOpen = u"无法打开机型库文件“%1”: %2";
// path
inline constexpr QStringView kTruncatedHeader = u"机型库文件“%1”已损坏: 文件头不完整.";
// path, number of the damaged record (from 1), records kept
inline constexpr QStringView kTruncated =
    u"机型库文件“%1”已损坏: 第%2条记录不完整, 只读取了前%3条记录.";
// path, the count read
inline constexpr QStringView kBadCount = u"机型库文件“%1”已损坏: 记录数%2无效.";

}  // namespace DevLibTexts
