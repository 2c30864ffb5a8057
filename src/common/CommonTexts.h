#pragma once

#include <QStringView>

// Texts of the shared value and constant helpers and of the shared file
// readers, as the user sees them. Placeholders are filled with arg().
namespace CommonTexts {

inline constexpr QStringView kNotAConstant = u"不是一个常数";
inline constexpr QStringView kTypeMismatch = u"数据类型不匹配";
inline constexpr QStringView kBadValueText = u"值串不正确.";
inline constexpr QStringView kDataOverflow = u"数据溢出.";
inline constexpr QStringView kBadHexConstant = u"十六进制常量格式不正确.";
inline constexpr QStringView kHexConstantTooLong = u"十六进制常量串过长";

inline constexpr QStringView kFormatBinaryName = u"二进制";
inline constexpr QStringView kFormatHexName = u"十六进制";
inline constexpr QStringView kFormatDecimalName = u"整型十进制";

// A file that cannot be opened or written: path, the system's reason.
inline constexpr QStringView kFileError = u"%1: %2";
// What a reader found wrong in a stream, after the file's or part's name.
inline constexpr QStringView kUnexpectedEnd = u"文件意外结束.";
inline constexpr QStringView kBadCount = u"文件中的数目无效.";
inline constexpr QStringView kBadTextLength = u"文件中的文本长度无效.";
inline constexpr QStringView kCannotWrite = u"无法写入文件.";

// What failed with a file; the system's own reason follows in brackets.
inline constexpr QStringView kFileReadFailed = u"读取文件出错";
inline constexpr QStringView kFileWriteFailed = u"写入文件出错";
inline constexpr QStringView kFileFatalError = u"文件发生严重错误";
inline constexpr QStringView kFileNoResources = u"系统资源不足(例如磁盘已满)";
inline constexpr QStringView kFileOpenFailed = u"无法打开文件";
inline constexpr QStringView kFileAborted = u"文件操作被中止";
inline constexpr QStringView kFileTimedOut = u"文件操作超时";
inline constexpr QStringView kFileRemoveFailed = u"无法删除文件";
inline constexpr QStringView kFileRenameFailed = u"无法重命名文件";
inline constexpr QStringView kFileSeekFailed = u"无法定位到文件中的位置";
inline constexpr QStringView kFileResizeFailed = u"无法改变文件大小";
inline constexpr QStringView kFilePermissionsFailed = u"无法设置文件权限";
inline constexpr QStringView kFileCopyFailed = u"无法复制文件";
inline constexpr QStringView kFileUnknownError = u"文件操作失败";
inline constexpr QStringView kFileErrorWithReason = u"%1 (%2)";

// A file that exists but cannot be read: path.
inline constexpr QStringView kCannotBeRead = u"%1: 无法读取";

// The program editors' find-or-replace dialog.
inline constexpr QStringView kFindCaption = u"查找";
inline constexpr QStringView kReplaceCaption = u"替换";
inline constexpr QStringView kFindWhat = u"查找内容(&N):";
inline constexpr QStringView kReplaceWith = u"替换为(&P):";
inline constexpr QStringView kWholeWord = u"全字匹配(&W)";
inline constexpr QStringView kMatchCase = u"区分大小写(&C)";
inline constexpr QStringView kDirection = u"方向";
inline constexpr QStringView kDirectionUp = u"向上(&U)";
inline constexpr QStringView kDirectionDown = u"向下(&D)";
inline constexpr QStringView kFindNext = u"查找下一个(&F)";
inline constexpr QStringView kReplaceOne = u"替换(&R)";
inline constexpr QStringView kReplaceAll = u"全部替换(&A)";
inline constexpr QStringView kCancel = u"取消";

}  // namespace CommonTexts
