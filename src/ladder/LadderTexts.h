#pragma once

#include <QStringView>

// Texts of the ladder editor and compiler that the user sees.
namespace LadderTexts {

inline constexpr QStringView kDefaultProgramComment = u"程序注释";
inline constexpr QStringView kDefaultNetworkComment = u"网络注释";
inline constexpr QStringView kReadProgramFailed = u"读取LD程序出错";

}  // namespace LadderTexts
