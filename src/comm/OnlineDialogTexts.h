#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>

#include "comm/PlcState.h"
#include "common/DataType.h"

// What the online dialogs show and read, apart from their widgets.

// The text of a PLC error code of the status poll; empty for codes without
// one (0 included).
QString PlcErrorText(quint8 code);

// The five texts of the PLC information dialog; all empty while the online
// operation does not run.
struct PlcInfoTexts {
    QString version;
    QString state;
    QString scanCurrent;
    QString scanMax;
    QString scanMin;

    friend bool operator==(const PlcInfoTexts&, const PlcInfoTexts&) = default;
};
PlcInfoTexts MakePlcInfoTexts(bool online, const PlcState& state);

// Days of a month (1-12) of a Gregorian year.
int DaysInMonth(int year, int month);
// The seven clock bytes to send: year - 2000, month, day, weekday (0
// Sunday), hour, minute, second.
std::array<quint8, 7> MakeClockBytes(int year, int month, int day, int hour, int minute,
                                     int second);
// "日", "一" ... "六" for 0 Sunday to 6 Saturday; empty for other values.
QString WeekdayName(int weekday);

// Why a typed value cannot be written to a device of the type, shown in
// the display format; empty when it can. "ON"/"OFF" and 0/1 are values of
// BOOL. "2#", "8#" and "16#" digits are bit patterns: every pattern of the
// type's width is taken, whatever the format. A row shown in hexadecimal
// reads a text without one of these prefixes as hexadecimal digits, bare or
// after "0x": FFFF, 0xFFFF and 16#FFFF are the same word. A decimal integer
// is a value of the type's range in a decimal row; a binary row takes it
// when it names one of the width's patterns, signed or unsigned (-1 and
// 65535 both give 2#1111_1111_1111_1111 in a 16-bit row). Numbers inside
// the float range are values of REAL32. A number outside the range gets the
// message that names the range as the row shows it (16#0000 ~ 16#FFFF in a
// hexadecimal word row, -32768 ~ 32767 in a decimal INT16 row), any other
// text "非法的数据值.". Blanks and '_' are ignored as ParseValueText ignores
// them. Every editor and dialog that writes a value to the controller asks
// this before it takes the value.
QString ValueTextRefusal(QStringView text, DataType type, DisplayFormat format);

// Whether a typed value can be written to a device of the type shown in
// the display format.
bool ValueTextParses(QStringView text, DataType type, DisplayFormat format);

// The value a typed text writes to a device of the type shown in the
// display format: ParseValueText of the text, read as ValueTextRefusal reads
// it (bare hexadecimal digits in a hexadecimal row).
quint32 ParseWrittenValue(QStringView text, DataType type, DisplayFormat format);
