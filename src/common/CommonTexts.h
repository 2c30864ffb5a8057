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

}  // namespace CommonTexts
