#pragma once

#include <QStringView>

// Texts of the workstation shell that its core code produces: the status-bar
// and progress indicators.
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

}  // namespace ShellTexts
