#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

#include "common/DateText.h"

TEST(DateText, DayOfWeekCountsFromSunday) {
    const struct {
        int year, month, day, expected;
    } rows[] = {
        {2000, 1, 1, 7},   {2024, 2, 29, 5}, {2024, 3, 1, 6}, {1970, 1, 1, 5},
        {2023, 12, 31, 1}, {2024, 1, 1, 2},  {1900, 3, 1, 5}, {2100, 2, 28, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QDate(row.year, row.month, row.day).toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DayOfWeek(row.year, row.month, row.day), row.expected);
    }
}

TEST(DateText, DayOfWeekAgreesWithTheCalendarOverCenturies) {
    // Qt numbers Monday 1 ... Sunday 7.
    for (QDate date(1899, 12, 25); date.year() < 2101; date = date.addDays(1)) {
        const int expected = date.dayOfWeek() % 7 + 1;
        if (DayOfWeek(date.year(), date.month(), date.day()) != expected) {
            FAIL() << date.toString(Qt::ISODate).toStdString();
        }
    }
}

TEST(DateText, DateAndTimeTextsArePadded) {
    const QDateTime time(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(GetDateTimeString(time), "2024-03-05 07:08:09");
    EXPECT_EQ(GetTimeString(time), "07:08:09");
    EXPECT_EQ(GetDateTimeString(QDateTime(QDate(987, 12, 31), QTime(23, 59, 59))),
              "0987-12-31 23:59:59");

    static const QRegularExpression dateTime(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)");
    static const QRegularExpression timeOnly(R"(^\d{2}:\d{2}:\d{2}$)");
    EXPECT_TRUE(dateTime.match(GetDateTimeString()).hasMatch());
    EXPECT_TRUE(timeOnly.match(GetTimeString()).hasMatch());
}
