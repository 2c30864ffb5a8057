#pragma once

#include <QStringView>

// Texts of the hardware configuration: record and file messages, the check's
// messages and the ".hw" file dialog. Placeholders are filled with arg().
namespace HardwareTexts {

inline constexpr QStringView kRecordError = u"读取硬件配置数据出错.";
inline constexpr QStringView kModuleRecordError = u"读取硬件扩展模块数据出错.";

// The ".hw" file.
inline constexpr QStringView kFileExtension = u"hw";
inline constexpr QStringView kDefaultFileName = u"硬件配置";
inline constexpr QStringView kFileFilter = u"硬件配置文件(*.hw)";
inline constexpr QStringView kCreateFileFailed = u"创建文件失败";
inline constexpr QStringView kOpenFileFailed = u"打开文件失败.";
// the file's model name, the project's model name
inline constexpr QStringView kModelMismatch = u"导入程序的机种(%1)与当前工程机种(%2)不匹配";

// The check.
inline constexpr QStringView kElementName = u"硬件配置";
inline constexpr QStringView kPasswordRule =
    u"“密码保护”标签页   错误:  PLC密码为3~12个字符，并且两次输入的密码必须一致";
inline constexpr QStringView kRetainLimit = u"所有掉电保持装置之和不能大于%1.";  // limit in words

}  // namespace HardwareTexts
