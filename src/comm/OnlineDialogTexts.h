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

// Whether a typed value reads as a value of the type: "ON"/"OFF" and 0/1
// for BOOL, "2#", "8#" and "16#" digits or a decimal integer inside the
// type's range for integer types, a number for REAL32. Blanks and '_' are
// ignored as ParseValueText ignores them.
bool ValueTextParses(QStringView text, DataType type);
