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
// A file that exists but cannot be read: path.
inline constexpr QStringView kCannotBeRead = u"%1: cannot be read";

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
