#pragma once

#include <QStringView>

// Texts of the About box that both companion programs show.
namespace CompanionTexts {

inline constexpr QStringView kVersion = u"1.0.0.1";
// "关于 Gearcalc"
inline constexpr QStringView kAboutCaptionFormat = u"关于 %1";
inline constexpr QStringView kVersionFormat = u"版本 %1";
inline constexpr QStringView kOk = u"确定";

}  // namespace CompanionTexts
