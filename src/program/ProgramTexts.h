#pragma once

#include <QStringView>

// Texts of the program group, the programs and their local variables.
namespace ProgramTexts {

// Default names of new programs.
inline constexpr QStringView kMainProgramName = u"主程序";
inline constexpr QStringView kFunctionBlockName = u"功能块";
inline constexpr QStringView kInterruptProgramName = u"中断程序";

// Short names ("MPG3") and titles ("MPG3: 主程序") of programs.
inline constexpr QStringView kMainShortName = u"MPG%1";
inline constexpr QStringView kFunctionBlockShortName = u"FB%1";
inline constexpr QStringView kInterruptShortName = u"INT%1";
inline constexpr QStringView kTitle = u"%1: %2";

// Refusals of the program group.
inline constexpr QStringView kMainProgramLimit = u"主程序已达到最大数目.";
inline constexpr QStringView kFunctionBlockLimit = u"功能块已达到最大数目.";
inline constexpr QStringView kInterruptProgramLimit = u"中断程序已达到最大数目.";
inline constexpr QStringView kDeleteLastMainProgram = u"删除失败.必须至少有一个主程序存在.";
inline constexpr QStringView kDeleteProgramAsk = u"您想要删除此程序吗?";

// Record errors.
inline constexpr QStringView kGroupReadError = u"读取程序集数据出错.";
inline constexpr QStringView kProgramReadError = u"读取程序数据出错";
inline constexpr QStringView kModelMismatch = u"导入程序的机种(%1)与当前工程机种(%2)不匹配";
inline constexpr QStringView kVarListReadError = u"读取变量表数据出错";
inline constexpr QStringView kIlReadError = u"读取IL程序出错";
// A ".pg" file that cannot be opened or created: the path and the system's reason.
inline constexpr QStringView kFileError = u"%1\n%2";

// Local-variable table.
inline constexpr QStringView kIoVarLimit = u"每个功能块最大支持8个IO型的局部变量.";
inline constexpr QStringView kTempVarLimit = u"单个程序最大支持255个VAR_TEMP类型的局部变量.";
inline constexpr QStringView kInvalidVarName =
    u"无效的变量名！\n\n  1. 变量名必须为字母、数字、下划线.\n\n  2. "
    u"必须以字符、下划线开始，不能全为下划线. \n\n  3. 不能与关键字冲突.\n\n  4. "
    u"不能与装置名冲突.";
inline constexpr QStringView kVarExists = u"变量已经存在";
// A find hit in a table: short name padded to 6, row padded to 5, the field's text.
inline constexpr QStringView kVarFindHit = u"%1 局部变量表 行%2 字串:  %3";

// Class and type texts of a variable.
inline constexpr QStringView kClassInput = u"输入变量";
inline constexpr QStringView kClassOutput = u"输出变量";
inline constexpr QStringView kClassInOut = u"输入输出变量";
inline constexpr QStringView kClassInternal = u"内部变量";
inline constexpr QStringView kTypeBool = u"位装置";
inline constexpr QStringView kTypeInt8 = u"字节装置";
inline constexpr QStringView kTypeInt16 = u"字装置";
inline constexpr QStringView kTypeInt32 = u"双字装置";

// Base names of new variables.
inline constexpr QStringView kIoVarBaseName = u"EL";
inline constexpr QStringView kTempVarBaseName = u"L";

// Interrupt sources and edges.
inline constexpr QStringView kInterruptSources[6] = {
    u"INT0 - 外部输入中断", u"INT1 - 外部输入中断", u"INT2 - 外部输入中断",
    u"INT3 - 外部输入中断", u"INT4 - 定时器中断",   u"INT5 - 高速计数器中断",
};
inline constexpr QStringView kRisingEdge = u"上升沿";
inline constexpr QStringView kFallingEdge = u"下降沿";

}  // namespace ProgramTexts
