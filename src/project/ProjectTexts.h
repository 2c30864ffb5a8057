#pragma once

#include <QStringView>

// Texts of the project's own operations.
namespace ProjectTexts {

// A new project's name and comment until the user gives their own
inline constexpr QStringView kDefaultName = u"项目";
inline constexpr QStringView kDefaultComment = u"项目注释";

inline constexpr QStringView kCloseRefusedOnline = u"在线状态下禁止关闭工程!";
inline constexpr QStringView kSaveChangesFormat = u"是否保存修改到%1?";

}  // namespace ProjectTexts
