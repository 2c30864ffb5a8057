#pragma once

#include <QString>

// Messages of the model catalogue, shown by the application at start-up.
namespace DevLibTexts {

// %1 path, %2 the system's reason
inline QString CannotOpen() {
    return QStringLiteral("无法打开机型库文件“%1”: %2");
}
// %1 path
inline QString TruncatedHeader() {
    return QStringLiteral("机型库文件“%1”已损坏: 文件头不完整.");
}
// %1 path, %2 number of the damaged record (from 1), %3 records kept
inline QString Truncated() {
    return QStringLiteral("机型库文件“%1”已损坏: 第%2条记录不完整, 只读取了前%3条记录.");
}
// %1 path, %2 the count read
inline QString BadCount() {
    return QStringLiteral("机型库文件“%1”已损坏: 记录数%2无效.");
}

}  // namespace DevLibTexts
