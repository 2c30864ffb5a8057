#pragma once

#include <QStringView>

// Texts of the ladder editor and compiler that the user sees.
namespace LadderTexts {

inline constexpr QStringView kDefaultProgramComment = u"程序注释";
inline constexpr QStringView kDefaultNetworkComment = u"网络注释";
inline constexpr QStringView kReadProgramFailed = u"读取LD程序出错";

// Compile diagnostics: program name padded to 6, network number to 4, row
// to 3, column to 2, the message; network-level lines leave out row and column.
inline constexpr QStringView kElementError = u"%1 网络%2 行%3 列%4 错误:  %5";
inline constexpr QStringView kElementWarning = u"%1 网络%2 行%3 列%4 警告:  %5";
inline constexpr QStringView kNetworkError = u"%1 网络%2 错误:  %3";
inline constexpr QStringView kNetworkLimit = u"网络达到最大数目.";
inline constexpr QStringView kForWithoutNext = u"缺少与FOR配对的NEXT指令.";
inline constexpr QStringView kStandAlone = u"此指令必须单独一个网络段 .";
inline constexpr QStringView kNotSeriesParallel = u"网络段的连接不能转换为指令表.";

// Find in programs: program name, network, row, column, the found text.
inline constexpr QStringView kFindHit = u"%1 程序代码 网络%2 行%3 列%4 字串:  %5";

// Conversion to instruction list: network number and title.
inline constexpr QStringView kNetworkHeader = u"//Network%1  %2";

}  // namespace LadderTexts
