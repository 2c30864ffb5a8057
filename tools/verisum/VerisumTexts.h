#pragma once

#include <QStringView>

// Texts of the LRC and CRC-16 generator.
namespace VerisumTexts {

inline constexpr QStringView kCaption = u"LRC/CRC生成器";
// The program's name and the context-menu entry of its About box
inline constexpr QStringView kProgramName = u"Verisum";
inline constexpr QStringView kAboutEntry = u"&About Verisum...";
inline constexpr QStringView kPrompt =
    u"请输入Modbus数据串， 数据格式为十六进制(前面不用加0X)，最多输入256个数字。 "
    u"例如：0103A010000102";
inline constexpr QStringView kGenerate = u"确定";
inline constexpr QStringView kClear = u"清除";
inline constexpr QStringView kLrcLabel = u"LRC校验码:";
inline constexpr QStringView kCrcLabel = u"CRC校验码:";
inline constexpr QStringView kHexSuffix = u"H";

// Messages
inline constexpr QStringView kEmptyInput = u"字符串不能为空";
inline constexpr QStringView kOddLength = u"字符串长度必须为偶数";
inline constexpr QStringView kInputTooLong = u"字符串太长";

}  // namespace VerisumTexts
