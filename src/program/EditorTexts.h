#pragma once

#include <QStringView>

// Texts of the instruction-list editor, the local-variable pane, the
// completion popup and find in programs.
namespace EditorTexts {

// Find and replace in one program.
inline constexpr QStringView kNotFound = u"无法找到字串\"%1\".";
inline constexpr QStringView kReplaceDone = u"替换完成, 共替换%1处.";

// Go to a line.
inline constexpr QStringView kGotoCaption = u"转到行";
inline constexpr QStringView kGotoLabel = u"转到行:";
inline constexpr QStringView kGotoRange = u"请输入一个介于%1和%2之间的整数.";

// A find hit in a program's body: short name padded to 6, line (from 1)
// padded to 5, the line's text.
inline constexpr QStringView kIlFindHit = u"%1 程序代码 行%2 字串:  %3";

// Find in programs.
inline constexpr QStringView kFindInProgramsCaption = u"程序中查找";
inline constexpr QStringView kFindWhatLabel = u"查找内容:";
inline constexpr QStringView kFindScopeLabel = u"查找范围:";
inline constexpr QStringView kMatchCase = u"大小写匹配";
inline constexpr QStringView kWholeWord = u"全字匹配";
inline constexpr QStringView kScopeCurrent = u"查找当前程序";
inline constexpr QStringView kScopeAll = u"查找所有程序";
inline constexpr QStringView kFindButton = u"查找";
inline constexpr QStringView kCancelButton = u"取消";
inline constexpr QStringView kFindTextEmpty = u"查找内容为空";
inline constexpr QStringView kFindingInPrograms = u"正在程序中查找...";
inline constexpr QStringView kFindDone = u"查找结束, 共找到%1处";

// Local-variable pane.
inline constexpr QStringView kColumnName = u"局部变量名称";
inline constexpr QStringView kColumnClass = u"变量类型";
inline constexpr QStringView kColumnType = u"数据长度";
inline constexpr QStringView kColumnValue = u"当前值";
inline constexpr QStringView kColumnComment = u"注释";
inline constexpr QStringView kClipboardNoData = u"获取剪切板数据失败.";
// A variable payload on the clipboard that is damaged or not ours.
inline constexpr QStringView kClipboardBadData = u"剪贴板中的变量数据无效: %1";
inline constexpr QStringView kExportComments = u"导出注释(&E)";
inline constexpr QStringView kImportComments = u"导入注释(&I)";
inline constexpr QStringView kCommentFileName = u"装置注释";
inline constexpr QStringView kCommentFileFilter = u"注释文件(*.cmt)";
inline constexpr QStringView kCommentFileError = u"%1\n%2";
inline constexpr QStringView kCommentFileReadError = u"读取注释文件出错: %1";
inline constexpr QStringView kMenuCut = u"剪切(&T)";
inline constexpr QStringView kMenuCopy = u"复制(&C)";
inline constexpr QStringView kMenuPaste = u"粘贴(&P)";
inline constexpr QStringView kMenuDelete = u"删除(&D)";
inline constexpr QStringView kMenuUndo = u"撤销(&U)";
inline constexpr QStringView kMenuRedo = u"重做(&R)";
inline constexpr QStringView kMenuSelectAll = u"全选(&A)";
inline constexpr QStringView kMenuAddVariable = u"添加变量";

}  // namespace EditorTexts
