#pragma once

#include <QStringView>

// Texts of the link to the controller. Placeholders are filled with arg().
namespace CommTexts {

// The link settings in the status bar: port, bits per second, the character
// format (with the protocol), the station.
inline constexpr QStringView kSettingsLine = u"COM%1, %2, %3, %4";
inline constexpr QStringView kSettingsUsb = u" USB ";
inline constexpr QStringView kBroadcast = u"广播";
inline constexpr QStringView kStation = u"站号%1";  // station number

}  // namespace CommTexts
