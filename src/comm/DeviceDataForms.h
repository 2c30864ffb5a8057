#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "comm/DeviceDataIdentity.h"

class CDevLib;

// The rules of the device-data dialogs' fields, kept apart from the windows.
namespace DeviceDataForms {

// The model line over the value list: "设备类型: <folder> \n设备名称: <name>"
// of the first catalogue entry of that series and model code, or an empty
// text when the catalogue has none.
QString ModelLine(const CDevLib& catalogue, const DeviceDataIdentity& identity);

// A value typed into the list: hexadecimal digits only, no prefix, at most
// `maxDigits` of them; an empty text is 0. Returns the message for a text
// that is refused, else an empty text with the value in `*value`.
QString CheckHexValue(QStringView text, int maxDigits, quint32* value);

// The Modbus address range of a batch read, from the two texts as typed.
struct AddressRange {
    enum class Field { None, Start, End };
    Field badField = Field::None;  // the field to select when refused
    QString error;                 // empty when the range is taken
    quint32 start = 0;
    quint32 end = 0;
};
// Blanks around the digits are dropped; each text must be decimal digits,
// start must not pass end, and end must not pass 13255.
AddressRange CheckAddressRange(QStringView startText, QStringView endText);

}  // namespace DeviceDataForms
