#pragma once

#include <QStringView>

// Texts of the instruction-list checker, the code generator and the
// disassembler. The ladder checker reports the operand messages too.
namespace CompileTexts {

// Diagnostic lines: program name padded to 6, line number (from 1) padded
// to 5, the message.
inline constexpr QStringView kIlError = u"%1 行%2 错误:  %3";
inline constexpr QStringView kIlWarning = u"%1 行%2 警告:  %3";
// "“token” message" and "“mnemonic” message".
inline constexpr QStringView kQuoted = u"“%1” %2";

// Lines and instructions.
inline constexpr QStringView kLineLimit = u"程序达到最大行数";
inline constexpr QStringView kUnknownInstruction = u"当前机种不支持该指令";
inline constexpr QStringView kSurplusOperand = u"操作数多余";
inline constexpr QStringView kMissingOperand = u"缺少操作数";

// Operands (overflow and type mismatch: CommonTexts).
inline constexpr QStringView kNoConstant = u"此操作数不支持立即数";
inline constexpr QStringView kNoLocalVariable = u"此操作数不支持局部变量";
inline constexpr QStringView kNoIoLocalVariable = u"操作数不支持输入、输出类型的局部变量";
inline constexpr QStringView kBadDevice = u"装置不正确或者未定义的局部变量";
inline constexpr QStringView kNoIndex = u"操作数不支持变址装置";
inline constexpr QStringView kDeviceNotAllowed = u"操作数不支持此装置.";
inline constexpr QStringView kWidthMismatch = u"装置与数据类型不匹配";
inline constexpr QStringView kDataLoss = u"可能发生数据丢失";

// Power flow and instruction rules.
inline constexpr QStringView kPowerFlow = u"能流错误.";
inline constexpr QStringView kInvPlacement = u"INV指令的放置位置错误";
inline constexpr QStringView kNotInMain = u"主程序中不能使用此指令";
inline constexpr QStringView kAddedAutomatically = u"用户不能添加该指令,软件会自动产生";
inline constexpr QStringView kNotInBlock = u"功能块、中断程序中不能使用此指令";
inline constexpr QStringView kForNesting = u"FOR循环嵌套超过限制";
inline constexpr QStringView kRtmRange = u"RTMU和RTMD指令参数必须为0~9的立即数.";
inline constexpr QStringView kLabelRange = u"标签范围错误,主程序为0~255;功能块和中断程序为0~7";
inline constexpr QStringView kLabelDuplicate = u"标签编号不能重复";
inline constexpr QStringView kRecursiveCall = u"功能块不能递归调用";
inline constexpr QStringView kWordCounter = u"操作数必须为字计数器";
inline constexpr QStringView kDoubleWordCounter = u"操作数必须为双字计数器";
inline constexpr QStringView kSetTimerCounter = u"SET指令不能使用T和C装置。";
inline constexpr QStringView kZrstKinds = u"ZRST/ZRSTP指令操作装置的类型必须相同";
inline constexpr QStringView kEdgeContactInBlock = u"功能块/中断程序禁止使用边沿触点开关";

// Disassembly of uploaded code: the offset in bytes from the start.
inline constexpr QStringView kCodeUnknownByte = u"程序代码错误: 偏移%1处的字节16#%2无法识别";
inline constexpr QStringView kCodeUnknownTag = u"程序代码错误: 偏移%1处的操作数标记16#%2无法识别";
inline constexpr QStringView kCodeUnknownInstruction =
    u"程序代码错误: 偏移%1处的指令代码16#%2不在当前机种的指令库中";
inline constexpr QStringView kCodeTruncated = u"程序代码错误: 偏移%1处的指令不完整";
inline constexpr QStringView kCodeBadVariable = u"程序代码错误: 偏移%1处的局部变量%2不存在";
inline constexpr QStringView kCodeNoTerminator = u"程序代码错误: 代码没有程序结束码";

// Limits of one program: short name padded to 6, the message.
inline constexpr QStringView kProgramError = u"%1 错误:  %2";
inline constexpr QStringView kBlockEdgeLimit = u"每个功能块中最多可使用64个边沿触发指令";
inline constexpr QStringView kInterruptEdgeLimit = u"每个中断程序中最多可使用8个边沿触发指令.";

// Limits across the programs of the group.
inline constexpr QStringView kMainEdgeLimit = u"所有主程序总共可以使用1280个边沿触发指令";
inline constexpr QStringView kLocalVarTotal = u"所有程序的局部变量不能超过500个.";
inline constexpr QStringView kMainLabelDuplicate = u"主程序LBL标签编号不能重复";
// The block's "FB3: " text between two pairs of double quotes.
inline constexpr QStringView kBlockNesting =
    u"错误：\"\"%1\"\" 嵌套调用大于7次，亦可能存在相互调用";
inline constexpr QStringView kBlockNestingName = u"FB%1: ";
inline constexpr QStringView kCodeSizeLimit = u"超出PLC程序容量限制";
inline constexpr QStringView kCommentSizeLimit = u"待下载注释信息和监控信息之和不能超过80000字节.";

// Language conversions of a program.
inline constexpr QStringView kLdToIlRefused = u"程序中有能流错误, 不能执行转换操作.";
inline constexpr QStringView kIlToLdRefused = u"能流错误或者含有未知的指令, 不能执行转换操作.";
// An uploaded ladder program kept as instruction list: the program's title, the reason.
inline constexpr QStringView kUploadKeptAsIl = u"“%1”不能转换为梯形图, 保留为指令表程序: %2";
// Uploaded code that does not decode: the program's title, the reason.
inline constexpr QStringView kUploadCodeError = u"“%1”: %2";

// A find hit in an instruction-list body: short name padded to 6, line
// number (from 1) padded to 5, the line's text.
inline constexpr QStringView kIlFindHit = u"%1 程序代码 行%2 字串:  %3";

}  // namespace CompileTexts
