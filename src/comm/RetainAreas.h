#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include "comm/RetainData.h"

// The seven retentive areas a controller reports, in order, and the rules
// on their values: widths, the devices each may hold, value texts, region
// shift and the check of data from outside.
namespace RetainAreas {

inline constexpr int kCount = 7;

struct AreaInfo {
    quint8 kind = 0;
    quint32 low = 0;   // first device number the area may hold
    quint32 high = 0;  // last device number the area may hold
    int width = 2;     // value bytes
    QStringView tab;
    QStringView prefix;
};

// The area at a position 0 .. kCount - 1.
const AreaInfo& At(int position);
// The position of the area that holds a device of this kind and number; -1
// when no retentive area holds it.
int PositionOf(quint8 kind, quint32 number);

// Value bytes of a device: 1 for kind 3, 4 for kind 8 from number 200 on and
// for kind 9, 2 otherwise.
int ValueWidth(quint8 kind, quint32 number);
// The width of an area's values: that of its first entry, 0 when empty.
int AreaWidth(const RetainData::Area& area);
// Bytes a write of the data sends: over the areas, entries times width.
quint32 WriteBytes(const RetainData& data);
// The controller's word address of a device.
quint16 WordAddress(quint8 kind, quint32 number);

// A value as a cell shows it: two, four or eight hexadecimal digits.
QString ValueText(quint32 value, int width);
// A row's device text: prefix and number ("D100").
QString DeviceText(quint8 kind, quint32 number);

enum class ShiftCheck { Ok, NotDecimal, OutOfRange };
// Renumbers the area shown at `position` from the first number in `text`,
// keeping the order and the values, when the whole area then fits the
// position's range; otherwise changes nothing.
ShiftCheck ShiftArea(RetainData::Area& area, int position, QStringView text);

// Checks data that did not come from a read: every entry of the first seven
// areas must be of its area's kind and range, every later area must lie
// within one area's range, the numbers of an area must follow one another
// and every value must fit its width. One line per bad entry; empty when
// the data may be written. Lists at most `maxLines` lines; `*badCount`, when
// given, receives the count of bad entries.
QStringList CheckData(const RetainData& data, int maxLines, quint64* badCount = nullptr);

}  // namespace RetainAreas
