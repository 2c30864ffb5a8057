#pragma once

#include <QString>

// Texts of the workstation shell that its core code produces: the status-bar
// and progress indicators. printf forms are kept as
// the program's own format texts.
namespace ShellTexts {

// Status bar
inline const QString kScanTime = QStringLiteral("扫描周期");
inline constexpr char kScanTimeValueFormat[] = ": %0.1fms";
inline const QString kModeMonitor = QStringLiteral("监控");
inline const QString kModeOnline = QStringLiteral("在线");
inline const QString kPlcRunning = QStringLiteral("运行");
inline const QString kPlcStopped = QStringLiteral("停机");
inline const QString kSystemNormal = QStringLiteral("系统正常");
inline const QString kSystemWarning = QStringLiteral("系统警告");
inline const QString kSystemError = QStringLiteral("系统错误");

// Progress dialog
inline constexpr char kProgressTitleFormat[] = "进度: %d%%";

}  // namespace ShellTexts
