/*
 * Keeps the creation time as separate numbers and as text, filled from the clock or from a project
 * file's text.
 */
#include "project/ProjectInfo.h"

#include <QDateTime>

void ProjectInfo::StampCreationTime() {
    SetCreationTime(QDateTime::currentDateTime());
}

void ProjectInfo::TakeCreationText(const QString& text) {
    creationText = text;
    const QDateTime time =
        QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid()) return;
    // SetCreationTime rewrites the text, so the file's own is put back: " 2024-03-05 07:08:09 "
    // sets hour 7 but keeps its spaces.
    const QString kept = creationText;
    SetCreationTime(time);
    creationText = kept;
}

// The time must be valid: an invalid QTime gives hour -1, stored as 255.
void ProjectInfo::SetCreationTime(const QDateTime& now) {
    const QDate date = now.date();
    const QTime time = now.time();
    creationYear = quint16(date.year());
    creationMonth = quint8(date.month());
    creationDay = quint8(date.day());
    creationHour = quint8(time.hour());
    creationMinute = quint8(time.minute());
    creationSecond = quint8(time.second());
    creationText = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", creationYear, creationMonth,
                                     creationDay, creationHour, creationMinute, creationSecond);
}
