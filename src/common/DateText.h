#pragma once

#include <QDateTime>
#include <QString>

// Local date and time texts and the day of the week.

// Local now as "yyyy-mm-dd hh:mm:ss".
QString GetDateTimeString();
QString GetDateTimeString(const QDateTime& time);

// Local now as "hh:mm:ss".
QString GetTimeString();
QString GetTimeString(const QDateTime& time);

// 1 Sunday, 2 Monday, ..., 7 Saturday for a date of the Gregorian calendar
// (month 1-12).
int DayOfWeek(int year, int month, int day);
