/*
 * Holds the Chinese wording of the ladder editor and compiler as views on string literals. A view
 * owns no text, so callers make a QString from it with toString, as the archive reader does, or
 * with arg, which fills the numbered placeholders. Those numbers are a contract with the callers:
 * changing one puts their values in the wrong place. The characters stand unescaped, so the
 * compiler must read this file in the encoding it is saved in.
 */
#pragma once

#include <QStringView>

// Texts of the ladder editor and compiler that the user sees.
namespace LadderTexts {

inline constexpr QStringView kDefaultProgramComment = u"程序注释";
inline constexpr QStringView kDefaultNetworkComment = u"网络注释";
// Carried by the ArchiveError that ThrowDamaged raises for a bad version, range or count alike, so
// the text does not tell which test failed.
inline constexpr QStringView kReadProgramFailed = u"读取LD程序出错";

// Compile diagnostics: program name padded to 6, network number to 4, row
// to 3, column to 2, the message; network-level lines leave out row and column.
inline constexpr QStringView kElementError = u"%1 网络%2 行%3 列%4 错误:  %5";
// Takes the same five values in the same places as kElementError, because
// LadderDiagnostics::Element picks one of the two and fills it with a single arg call.
inline constexpr QStringView kElementWarning = u"%1 网络%2 行%3 列%4 警告:  %5";
// The message moves up to %3 here, matching the three values LadderDiagnostics::Network passes.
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

namespace LadderTexts {

// Editor.
inline constexpr QStringView kNetworkLabel = u"网络%1";
inline constexpr QStringView kTableSymbol = u"符号";
inline constexpr QStringView kTableDevice = u"装置";
inline constexpr QStringView kTableComment = u"注释";
inline constexpr QStringView kStringNotFound = u"无法找到字串\"%1\".";
// The placeholder takes the number of replacements made.
inline constexpr QStringView kReplaceDone = u"替换完成, 共替换%1处.";
inline constexpr QStringView kOperationFailed = u"操作失败";
inline constexpr QStringView kClipboardOpenFailed = u"剪贴板打开失败.";
inline constexpr QStringView kClipboardDataFailed = u"获取剪切板数据失败.";
inline constexpr QStringView kUnknownOperand = u"???";

// Instruction entry.
inline constexpr QStringView kAssistSeriesLeft = u"左串";
inline constexpr QStringView kAssistParallelBelow = u"下并";
inline constexpr QStringView kAssistReplace = u"替换";
inline constexpr QStringView kAssistInput = u"输入指令";
inline constexpr QStringView kAssistMode = u"操作方式";
inline constexpr QStringView kAssistTabNote = u"注:TAB键切换操作方式";
inline constexpr QStringView kOk = u"确定";
inline constexpr QStringView kCancel = u"取消";
inline constexpr QStringView kGotoCaption = u"转到网络";
inline constexpr QStringView kGotoLabel = u"转到网络:";

// Menus and toolbar.
inline constexpr QStringView kMenuSeriesContact = u"串联触点(&S)\t";
// The ampersand marks the access key, and what follows the tab belongs to the shortcut column,
// which is left empty here.
inline constexpr QStringView kMenuParallelContact = u"并联触点(&P)\t";
inline constexpr QStringView kMenuAddBranch = u"添加分支(&R)\t";
// The key named after the tab is display text and binds nothing, so a changed shortcut must be
// changed here too.
inline constexpr QStringView kMenuCut = u"剪切(&X)\tCtrl+X";
inline constexpr QStringView kMenuCopy = u"复制(&C)\tCtrl+C";
inline constexpr QStringView kMenuPaste = u"粘贴(&V)\tCtrl+V";
inline constexpr QStringView kMenuDelete = u"删除(&D)\tDel";
inline constexpr QStringView kMenuSelectAll = u"全选(&A)\tCtrl+A";
inline constexpr QStringView kMenuEnableNetwork = u"网络可用(&E)";
inline constexpr QStringView kMenuDisableNetwork = u"网络禁用(&I)";
inline constexpr QStringView kMenuSwitchComments = u"显示/隐藏开关指令装置注释(&W)";
inline constexpr QStringView kMenuTableComments = u"显示/隐藏应用指令装置注释(&H)";
inline constexpr QStringView kMenuBookmarks = u"书签(&B)";
inline constexpr QStringView kMenuToggleBookmark = u"插入/移除书签(&I)";
inline constexpr QStringView kMenuPrevBookmark = u"前一个书签(&P)";
inline constexpr QStringView kMenuNextBookmark = u"后一个书签(&N)";
inline constexpr QStringView kMenuClearBookmarks = u"移除所有书签(&C)";
// From here to the number format the eight texts use different access letters, N, F, W, O, C, E, R
// and D; a further one needs a free letter.
inline constexpr QStringView kMenuSetOn = u"设置ON(&N)";
inline constexpr QStringView kMenuSetOff = u"设置OFF(&F)";
inline constexpr QStringView kMenuWriteValue = u"写入值(&W)";
inline constexpr QStringView kMenuForceOn = u"强制ON(&O)";
inline constexpr QStringView kMenuForceOff = u"强制OFF(&C)";
inline constexpr QStringView kMenuCancelForce = u"取消强制(&E)";
inline constexpr QStringView kMenuCancelAllForces = u"取消所有强制(&R)";
inline constexpr QStringView kMenuNumberFormat = u"数值形态(&D)";
inline constexpr QStringView kMenuDecimal = u"十进制(&D)";
inline constexpr QStringView kMenuHexadecimal = u"十六进制(&H)";
inline constexpr QStringView kTipSeriesLdi = u"串联LDI";
inline constexpr QStringView kTipSeriesLdp = u"串联LDP";
inline constexpr QStringView kTipSeriesLdf = u"串联LDF";
inline constexpr QStringView kTipInsertAbove = u"在当前网络上面插入一个网络";
inline constexpr QStringView kTipInsertBelow = u"在当前网络下面插入一个网络";

}  // namespace LadderTexts
