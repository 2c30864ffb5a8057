/*
 * Holds the cam window's wording as compile-time UTF-16 views of string literals, which need no
 * allocation and stay valid for the whole run.
 */
#pragma once

#include <QStringView>

// Texts of the cam window.
namespace CamTexts {

inline constexpr QStringView kInsertPoint = u"插入点(&P)";
inline constexpr QStringView kInsertLine = u"插入直线(&L)";
// In Qt menu texts the & marks the access key, and the part behind the tab appears in the shortcut
// column.
inline constexpr QStringView kDelete = u"删除(&D)\tDel";
inline constexpr QStringView kInsertPointPrompt = u"Insert a new point to CAM.\nNew point";
inline constexpr QStringView kInsertLinePrompt = u"Insert a new line to CAM.\nNew line";

// In the order of the table's column indices 0 to 4.
inline constexpr QStringView kColumnElement = u"要素";
inline constexpr QStringView kColumnMaster = u"主轴位置";
inline constexpr QStringView kColumnSlave = u"从轴位置";
inline constexpr QStringView kColumnVelocity = u"速度";
inline constexpr QStringView kColumnAcceleration = u"加速度";

inline constexpr QStringView kStartPoint = u"Start Point";
inline constexpr QStringView kEndPoint = u"End Point";
inline constexpr QStringView kPoint = u"Point";
inline constexpr QStringView kLineStart = u"Line Start";
inline constexpr QStringView kLineEnd = u"Line End";

}  // namespace CamTexts
