#pragma once

#include <QStringView>

// Texts of the workstation shell: the status-bar and progress indicators and
// the progress dialog.
namespace ShellTexts {

// Status bar
inline constexpr QStringView kScanTime = u"扫描周期";
inline constexpr QStringView kScanTimeValueFormat = u": %1ms";  // milliseconds, one decimal
inline constexpr QStringView kModeMonitor = u"监控";
inline constexpr QStringView kModeOnline = u"在线";
inline constexpr QStringView kPlcRunning = u"运行";
inline constexpr QStringView kPlcStopped = u"停机";
inline constexpr QStringView kSystemNormal = u"系统正常";
inline constexpr QStringView kSystemWarning = u"系统警告";
inline constexpr QStringView kSystemError = u"系统错误";

// Progress dialog
inline constexpr QStringView kProgressTitleFormat = u"进度: %1%";
inline constexpr QStringView kProgressStatusLabel = u"状态: ";
inline constexpr QStringView kProgressCancel = u"取消";

// Printing
inline constexpr QStringView kPageNumberFormat = u"第 %1 页 / 共 %2 页";
inline constexpr QStringView kPrintHeaderGap = u"      ";  // between product and project name
inline constexpr QStringView kPrintPreviewTitle = u"打印预览";
inline constexpr QStringView kPageSetupCaption = u"页边距设置";
// Our title for File > 打印设置 (paper and orientation), told apart from the margins dialog.
inline constexpr QStringView kPrintSetupTitle = u"打印设置";
inline constexpr QStringView kMarginLeft = u"左:";
inline constexpr QStringView kMarginRight = u"右:";
inline constexpr QStringView kMarginTop = u"上:";
inline constexpr QStringView kMarginBottom = u"下:";
inline constexpr QStringView kMarginUnit = u"毫米";
// Our texts: a margin outside its range, and margins that leave no line to print on.
inline constexpr QStringView kMarginOutOfRange = u"请输入一个介于0和60之间的数.";
inline constexpr QStringView kNoPrintableLine = u"页边距太大, 页面上没有可打印的行.";

}  // namespace ShellTexts
