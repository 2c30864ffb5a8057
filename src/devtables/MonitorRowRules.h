#pragma once

#include <QString>
#include <QStringList>

#include "devtables/MonitorItem.h"

class CMemLib;

// What the device monitor view shows in a row and offers in its in-place
// choice editors, and how a choice changes the row.

// Column "数据长度": "位装置", "字节装置", "字装置" or "双字装置".
QString MonitorLengthText(DataType type);
// Column "数据类型": empty for BOOL, "浮点数" for REAL32, else the format's name.
QString MonitorFormatText(const MonitorItem& item);
// Column "设定值": the set value in the row's type and format.
QString MonitorSetValueText(const MonitorItem& item);

// Choices of the length column: the device's allowed types, unsigned and
// untyped ones and REAL32 left out, as length texts.
QStringList MonitorLengthChoices(const CMem& device, const CMemLib& memLib);
// Choices of the format column; empty for a BOOL row.
QStringList MonitorFormatChoices(const MonitorItem& item, const CMemLib& memLib);
// Choices of the set-value column of a BOOL row.
QStringList MonitorOnOffChoices();

void ApplyLengthChoice(MonitorItem& item, const QString& choice);
void ApplyFormatChoice(MonitorItem& item, const QString& choice);

// The rows a monitor view publishes for polling, counted as the table does.
struct PublishedRange {
    int first = -1;
    int last = -1;
    int selected = -1;  // relative to `first`; -1 none
};
// `topRow` is the list's top row, `rowsPerPage` the full rows it shows,
// `selectedRow` the first selected row (absolute, -1 none). The partly
// shown row below the last full one is included.
PublishedRange ComputePublishedRange(int topRow, int rowsPerPage, int count, int selectedRow);

// The add dialogs' checks. Count limits of one add command.
inline constexpr quint32 kMaxAddCount = 1000;
enum class AddField { None, Device, Count };
// The count field's number; kMaxAddCount + 1 when it is no number up to the limit.
quint32 ParseAddCount(const QString& text);
// The device dialog of the monitor table: parses the text into `device`;
// refuses three-byte groups, indexed devices and counts outside 1-1000.
AddField CheckMonitorAdd(const QString& text, quint32 count, const CMemLib& memLib, CMem& device,
                         QString* message);
// The comment dialog: parses the text into `device` and normalises `text`;
// refuses system kinds and counts outside 1-1000.
AddField CheckCommentAdd(QString& text, quint32 count, const CMemLib& memLib, CMem& device,
                         QString* message);
