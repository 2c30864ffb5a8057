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
// A variable of the project file that the table has no place for: the
// program's title, the variable's name and what it was.
inline constexpr QStringView kDroppedVariable = u"%1: 已删除变量表不支持的局部变量%2(%3)";
inline constexpr QStringView kUnknownClassCode = u"变量类别%1";
inline constexpr QStringView kUnknownTypeCode = u"数据类型%1";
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

// The new-program dialogs.
inline constexpr QStringView kNewMainProgramCaption = u"新建主程序";
inline constexpr QStringView kNewFunctionBlockCaption = u"新建功能块";
inline constexpr QStringView kNewInterruptProgramCaption = u"新建中断程序";
inline constexpr QStringView kNewCncCaption = u"新建CNC";
inline constexpr QStringView kNewCamCaption = u"新建CAM";
inline constexpr QStringView kNameEmpty = u"名称不能为空.";
inline constexpr QStringView kCncLimit = u"CNC已达到最大数目";
inline constexpr QStringView kCamLimit = u"CAM已达到最大数目";
inline constexpr QStringView kInterruptSourceTaken = u"此类型的中断程序已经存在.";
inline constexpr QStringView kInvalidTimerPeriod = u"无效的定时中断时间.";
inline constexpr QStringView kInvalidStep = u"无效的步长";
inline constexpr QStringView kInvalidAxisRange = u"无效的轴范围.";
inline constexpr QStringView kPasswordMismatch = u"两次输入的密码不一致.";
inline constexpr QStringView kWrongPassword = u"密码错误，请重新输入.";
inline constexpr QStringView kLanguageLd = u"梯形图(LD)";
inline constexpr QStringView kLanguageIl = u"指令列表(IL)";
inline constexpr QStringView kLanguageFbd = u"功能块图(FBD)";
inline constexpr QStringView kLanguageSfc = u"顺序功能图(SFC)";
inline constexpr QStringView kLanguageSt = u"结构化文本(ST)";
inline constexpr QStringView kInterruptEnable = u"中断使能";
inline constexpr QStringView kPriorities[3] = {u"高", u"中", u"低"};
inline constexpr QStringView kInterruptSourceLabel = u"中断来源:";
inline constexpr QStringView kTriggerLabel = u"触发方式:";
inline constexpr QStringView kTimerPeriodLabel = u"定时器周期(5ms-30000ms):";
inline constexpr QStringView kInputPoints[4] = {u"X0.4", u"X0.5", u"X0.6", u"X0.7"};
inline constexpr QStringView kCounterName = u"HC0";
inline constexpr QStringView kVerifyButton = u"密码验证";

// Labels of the new-program dialogs (our texts).
inline constexpr QStringView kNameLabel = u"名称:";
inline constexpr QStringView kNumberLabel = u"编号:";
inline constexpr QStringView kCommentLabel = u"注释:";
inline constexpr QStringView kLanguageLabel = u"语言:";
inline constexpr QStringView kPasswordLabel = u"密码:";
inline constexpr QStringView kConfirmLabel = u"确认密码:";
inline constexpr QStringView kVerifyLabel = u"验证密码:";
inline constexpr QStringView kPriorityLabel = u"优先级:";
inline constexpr QStringView kCounterLabel = u"计数器:";
inline constexpr QStringView kMasterAxisLabel = u"主轴 最小/最大/步长:";
inline constexpr QStringView kSlaveAxisLabel = u"从轴 最小/最大/步长:";

}  // namespace ProgramTexts
