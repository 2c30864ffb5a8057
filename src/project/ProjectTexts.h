#pragma once

#include <QStringView>

// Texts of the project's own operations.
namespace ProjectTexts {

inline constexpr QStringView kCloseRefusedOnline = u"在线状态下禁止关闭工程!";
inline constexpr QStringView kSaveChangesFormat = u"是否保存修改到%1?";

}  // namespace ProjectTexts
