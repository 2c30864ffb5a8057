#pragma once

#include <QStringView>

// Texts of the electronic-gear calculator.
namespace GearcalcTexts {

inline constexpr QStringView kCaption = u"伺服电子齿轮计算器";
// The program's name and the context-menu entry of its About box
inline constexpr QStringView kProgramName = u"Gearcalc";
inline constexpr QStringView kAboutEntry = u"&About Gearcalc...";
inline constexpr QStringView kNote = u"注: 丝杆导程就是电机转一圈, 机械走的行程.";

// Field labels, in the order of the form
inline constexpr QStringView kLeadLabel = u"丝杆导程P:";
inline constexpr QStringView kReductionLabel = u"减速比 i:";
inline constexpr QStringView kResolutionLabel = u"机械分辨率 W:";
inline constexpr QStringView kNumeratorLabel = u"电子齿轮比分子F1-08:";
inline constexpr QStringView kDenominatorLabel = u"电子齿轮比分母F1-09:";
inline constexpr QStringView kRatioLabel = u"电子齿轮比 D:";
inline constexpr QStringView kMachineSpeedLabel = u"机械移动速度 V:";
inline constexpr QStringView kMotorSpeedLabel = u"电机转速 n:";
inline constexpr QStringView kPulseFrequencyLabel = u"脉冲频率 f:";

// Units
inline constexpr QStringView kLeadUnit = u"mm";
inline constexpr QStringView kResolutionUnit = u"mm/脉冲";
inline constexpr QStringView kMachineSpeedUnit = u"mm/min";
inline constexpr QStringView kMotorSpeedUnit = u"r/min";
inline constexpr QStringView kPulseFrequencyUnit = u"Hz";

// Buttons
inline constexpr QStringView kCalcGearRatio = u"计算电子齿轮比";
inline constexpr QStringView kCalcSpeed = u"计算转速";
inline constexpr QStringView kCalcPulseFreq = u"计算高速脉冲频率";

// The ratio field after a gear-ratio calculation
inline constexpr QStringView kRatioText = u"F1-08/F1-09";

// Messages
inline constexpr QStringView kLeadOutOfRange = u"值超出范围(大于0,小于等于1000)";
inline constexpr QStringView kNotPositive = u"值超出范围(大于0)";
inline constexpr QStringView kResolutionOutOfRange = u"值超出范围(大于0,小于等于100)";
inline constexpr QStringView kRatioNotExact =
    u"电子齿轮比无法用整数精确表示(丝杆导程P和i×W×131072最多只能有4位小数)";
inline constexpr QStringView kResultOutOfRange = u"计算结果超出范围(-2147483648至2147483647)";
inline constexpr QStringView kEnterNumber = u"请输入一个数字。";
inline constexpr QStringView kEnterInteger = u"请输入一个整数。";

}  // namespace GearcalcTexts
