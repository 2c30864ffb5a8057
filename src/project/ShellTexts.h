#pragma once

#include <QString>

// Texts of the workstation shell that its core code produces: output-list
// reports and the status-bar and progress indicators. printf forms are kept as
// the program's own format texts.
namespace ShellTexts {

// Output list
inline const QString kMaskedLine = QStringLiteral("此处信息已被屏蔽，因为编译的内容已被保护");
inline constexpr char kCompilingFormat[] = "正在编译“%s”...";
inline constexpr char kFindingFormat[] = "正在“%s”中查找...";
inline constexpr char kCompileResultFormat[] = "编译完成, %d个错误, %d个警告.";
inline constexpr char kCompileSizesFormat[] = "共%d 步程序, %d 字节注释信息, %d 字节装置监控信息.";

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
