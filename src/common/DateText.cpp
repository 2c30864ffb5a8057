#include "common/DateText.h"

QString GetDateTimeString() {
    return GetDateTimeString(QDateTime::currentDateTime());
}

QString GetDateTimeString(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(),
                             t.hour(), t.minute(), t.second());
}

QString GetTimeString() {
    return GetTimeString(QDateTime::currentDateTime());
}

QString GetTimeString(const QDateTime& time) {
    const QTime t = time.time();
    return QString::asprintf("%02d:%02d:%02d", t.hour(), t.minute(), t.second());
}

int DayOfWeek(int year, int month, int day) {
    // January and February count as months 13 and 14 of the previous year;
    // w is then 0 for Monday ... 6 for Sunday.
    if (month < 3) {
        month += 12;
        --year;
    }
    const long long sum = static_cast<long long>(day) + 2LL * month + 3LL * (month + 1) / 5 + year +
                          year / 4 - year / 100 + year / 400;
    const int w = static_cast<int>(((sum % 7) + 7) % 7);
    return w == 6 ? 1 : w + 2;
}
