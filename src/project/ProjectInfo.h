#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "project/ProjectTexts.h"

// The project information: name, version and texts, the file path, the
// auto-save setting, the creation time and the project's protection.
struct ProjectInfo {
    QString name = ProjectTexts::kDefaultName.toString();
    quint16 version = 0x0100;  // major in the high byte, minor in the low byte
    QString company;
    QString designer;
    QString comment = ProjectTexts::kDefaultComment.toString();
    QString path;  // never written into the project file
    quint8 autoSave = 0;
    quint8 autoSaveMinutes = 3;
    quint16 creationYear = 0;
    quint8 creationMonth = 0;
    quint8 creationDay = 0;
    quint8 creationHour = 0;
    quint8 creationMinute = 0;
    quint8 creationSecond = 0;
    QString creationText;
    QString passwordDigest;  // 12 hexadecimal characters, empty for none
    QString passwordText;    // as last entered; never stored
    quint32 unlocked = 1;    // never stored
    quint32 compileWhileLocked = 1;

    // A password is set and has not been given since the project was loaded.
    bool IsLocked() const { return !passwordDigest.isEmpty() && unlocked == 0; }

    // Sets the creation fields and text to the current local time.
    void StampCreationTime();
    // Sets the creation fields and text to `time`.
    void SetCreationTime(const QDateTime& time);
    // Takes the creation text of a project file and sets the creation fields
    // from it; fields of a text that does not hold a valid time are left as
    // they are.
    void TakeCreationText(const QString& text);
};
