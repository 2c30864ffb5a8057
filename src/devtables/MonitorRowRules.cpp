/*
 * Turns a monitor row's type and display format into the texts of its cells and editors, and turns
 * a picked text back into row fields. The apply functions compare against the same strings that
 * the choice lists offer, so both sides must change together. The rest computes the rows to poll
 * from the scroll position and checks the input of the add dialogs, filling the caller's device
 * once every check has passed.
 */
#include "devtables/MonitorRowRules.h"

#include <algorithm>

#include "common/ValueText.h"
#include "devtables/DevTablesTexts.h"
#include "model/CMemLib.h"

QString MonitorLengthText(DataType type) {
    switch (type) {
        case DT_BOOL:
            return DevTablesTexts::kBitDevice.toString();
        case DT_INT8:
            return DevTablesTexts::kByteDevice.toString();
        case DT_INT16:
            return DevTablesTexts::kWordDevice.toString();
        default:
            return DevTablesTexts::kDoubleWordDevice.toString();
    }
}

QString MonitorFormatText(const MonitorItem& item) {
    if (item.GetDataType() == DT_BOOL) return {};
    if (item.GetDataType() == DT_REAL32) return DevTablesTexts::kRealFormat.toString();
    return GetDisplayFormatName(item.GetDisplayFormat());
}

QString MonitorSetValueText(const MonitorItem& item) {
    return FormatValueText(item.GetDataType(), item.GetDisplayFormat(), item.setValue);
}

QStringList MonitorLengthChoices(const CMem& device, const CMemLib& memLib) {
    QStringList allowed;
    device.GetAllowedTypes(allowed, memLib);
    QStringList choices;
    for (const QString& name : allowed) {
        const DataType type = DataTypeFromName(name);
        if (type == DT_BYTE || type == DT_WORD || type == DT_DWORD || type == DT_UINT8 ||
            type == DT_UINT16 || type == DT_UINT32 || type == DT_REAL32 || type == DT_NONE)
            continue;
        const QString text = MonitorLengthText(type);
        // Several types can share one text, since whatever is not BOOL, INT8 or INT16 reads as a
        // double word; the order of the allowed types is kept.
        if (!choices.contains(text)) choices.append(text);
    }
    return choices;
}

QStringList MonitorFormatChoices(const MonitorItem& item, const CMemLib& memLib) {
    const DataType type = item.GetDataType();
    if (type == DT_BOOL) return {};
    QStringList choices{GetDisplayFormatName(DF_DECIMAL)};
    // The real format needs 32 bits, so a 16-bit row does not offer it even when its device allows
    // REAL32.
    if ((type == DT_INT32 || type == DT_REAL32) && item.device.IsTypeAllowed(DT_REAL32, memLib))
        choices.append(DevTablesTexts::kRealFormat.toString());
    choices.append(GetDisplayFormatName(DF_HEX));
    choices.append(GetDisplayFormatName(DF_BINARY));
    return choices;
}

QStringList MonitorOnOffChoices() {
    return {DevTablesTexts::kOn.toString(), DevTablesTexts::kOff.toString()};
}

// A text that is not the bit, byte or word one counts as a double word. A REAL32 row then stays
// REAL32, so picking its current length again does not turn it into INT32.
void ApplyLengthChoice(MonitorItem& item, const QString& choice) {
    if (choice == DevTablesTexts::kBitDevice)
        item.SetDataType(DT_BOOL);
    else if (choice == DevTablesTexts::kByteDevice)
        item.SetDataType(DT_INT8);
    else if (choice == DevTablesTexts::kWordDevice)
        item.SetDataType(DT_INT16);
    else
        item.SetDataType(item.GetDataType() == DT_REAL32 ? DT_REAL32 : DT_INT32);
}

void ApplyFormatChoice(MonitorItem& item, const QString& choice) {
    // Real is a data type here, not a display format, so this choice sets both fields.
    if (choice == DevTablesTexts::kRealFormat) {
        item.SetDataType(DT_REAL32);
        item.SetDisplayFormat(DF_DECIMAL);
        return;
    }
    DisplayFormat format = DF_DECIMAL;
    if (choice == GetDisplayFormatName(DF_BINARY))
        format = DF_BINARY;
    else if (choice == GetDisplayFormatName(DF_HEX))
        format = DF_HEX;
    else if (choice != GetDisplayFormatName(DF_DECIMAL))
        return;
    item.SetDisplayFormat(format);
    // MonitorFormatText shows a REAL32 row as real whatever its display format, so the type must
    // go back to INT32, of the same width, for the new format to show.
    if (item.GetDataType() == DT_REAL32) item.SetDataType(DT_INT32);
}

PublishedRange ComputePublishedRange(int topRow, int rowsPerPage, int count, int selectedRow) {
    PublishedRange range;
    if (count <= 0) return range;
    range.first = std::clamp(topRow, 0, count - 1);
    // Top row 5 with 10 full rows gives 5 to 15, eleven rows; with 12 rows in the table the range
    // ends at 11.
    range.last = std::min(range.first + std::max(rowsPerPage, 0), count - 1);
    if (selectedRow >= 0 && selectedRow < count) range.selected = selectedRow - range.first;
    return range;
}

namespace {

bool CountInRange(quint32 count) {
    return count >= 1 && count <= kMaxAddCount;
}

AddField Refuse(AddField field, const QString& text, QString* message) {
    if (message) *message = text;
    return field;
}

}  // namespace

quint32 ParseAddCount(const QString& text) {
    bool ok = false;
    // The limit is tested at 64 bits, before the cast, so that a ten-digit number cannot wrap into
    // a valid count. Empty text and 5000 both give 1001; 0 comes back as 0 and is left for
    // CountInRange to refuse.
    const qulonglong count = text.toULongLong(&ok);
    return ok && count <= kMaxAddCount ? quint32(count) : kMaxAddCount + 1;
}

AddField CheckMonitorAdd(const QString& text, quint32 count, const CMemLib& memLib, CMem& device,
                         QString* message) {
    QString error;
    CMem parsed;
    if (!parsed.Parse(text, &error, memLib)) return Refuse(AddField::Device, error, message);
    if (parsed.IsByteGroup() && parsed.GetByteCount() == 3)
        return Refuse(AddField::Device, DevTablesTexts::kNoThreeByteMonitor.toString(), message);
    if (parsed.GetIndexKind() != 0)
        return Refuse(AddField::Device, DevTablesTexts::kNoIndexedMonitor.toString(), message);
    if (!CountInRange(count))
        return Refuse(AddField::Count, DevTablesTexts::kDeviceCountRange.toString(), message);
    // Written last, so a refused input leaves the caller's device as it was.
    device = parsed;
    return AddField::None;
}

AddField CheckCommentAdd(QString& text, quint32 count, const CMemLib& memLib, CMem& device,
                         QString* message) {
    QString error;
    CMem parsed;
    if (!parsed.Parse(text, &error, memLib)) return Refuse(AddField::Device, error, message);
    // Done before the remaining checks, so the caller gets the normal form even when the kind or
    // the count is refused; text that does not parse stays as typed.
    text = parsed.Format(memLib);
    if (memLib.IsSystemKind(parsed.GetKind()))
        return Refuse(AddField::Device, DevTablesTexts::kSystemDeviceNoComment.arg(text), message);
    if (!CountInRange(count))
        return Refuse(AddField::Count, DevTablesTexts::kDeviceCountRange.toString(), message);
    device = parsed;
    return AddField::None;
}
