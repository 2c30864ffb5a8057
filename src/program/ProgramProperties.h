#pragma once

#include <QString>
#include <QtGlobal>

// What the properties dialog of a program shows and gives back.
struct ProgramProperties {
    qint32 language = 0;
    QString name;
    qint32 number = 0;
    QString comment;
    QString digest;
    QString passwordText;
    bool unlocked = true;
    // Interrupt programs only.
    qint32 interruptEnabled = 0;
    qint32 timerPeriod = 5;
    quint8 edge = 0;
    quint8 priority = 0;

    // What taking edited properties changed.
    struct Change {
        // Name or number changed, or the program became unlocked: the group
        // re-sorts its list.
        bool changed = false;
        bool modified = false;       // the project is to be marked modified
        bool numberChanged = false;  // an open window takes the new item code
        bool unlockedNow = false;    // a locked program was unlocked: open its window
    };
};
