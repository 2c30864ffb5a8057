#pragma once

#include <QStringView>

// Texts of the output list: compile and find reports and the masked line of
// protected content. Placeholders are filled with arg().
namespace OutputTexts {

inline constexpr QStringView kMaskedLine = u"此处信息已被屏蔽，因为编译的内容已被保护";
inline constexpr QStringView kCompiling = u"正在编译“%1”...";                    // program name
inline constexpr QStringView kFinding = u"正在“%1”中查找...";                    // program name
inline constexpr QStringView kCompileResult = u"编译完成, %1个错误, %2个警告.";  // errors, warnings
// program steps, comment bytes, monitor bytes
inline constexpr QStringView kCompileSizes = u"共%1 步程序, %2 字节注释信息, %3 字节装置监控信息.";

}  // namespace OutputTexts
