#pragma once

#include <QString>

// Texts of the shared value and constant helpers, as the user sees them.
namespace CommonTexts {

inline const QString NotAConstant = QStringLiteral("不是一个常数");
inline const QString TypeMismatch = QStringLiteral("数据类型不匹配");
inline const QString BadValueText = QStringLiteral("值串不正确.");
inline const QString DataOverflow = QStringLiteral("数据溢出.");
inline const QString BadHexConstant = QStringLiteral("十六进制常量格式不正确.");
inline const QString HexConstantTooLong = QStringLiteral("十六进制常量串过长");

inline const QString FormatBinaryName = QStringLiteral("二进制");
inline const QString FormatHexName = QStringLiteral("十六进制");
inline const QString FormatDecimalName = QStringLiteral("整型十进制");

}  // namespace CommonTexts
