#pragma once

#include <QString>
#include <QStringView>

#include "network/ServoStatus.h"

class IniFile;

// What the servo debug page shows for a servo state: the texts of its
// status fields, which of them are on green, and the captions of the toggle
// buttons (the action of their next click). A caption left empty keeps the
// button's caption.
struct ServoStatusDisplay {
    struct Field {
        QString text;
        bool green = false;
        QString caption;
        bool operator==(const Field&) const = default;
    };

    QString fault;
    QString programPosition;
    QString machinePosition;
    Field servo;
    Field homing;
    Field origin;
    Field forwardLimit;
    Field reverseLimit;
    Field softLimit;
    QString forwardSoftLimit;
    QString reverseSoftLimit;

    // The display of a state; fault texts come from section "ServoFaultCode"
    // of the fault file, by the code in decimal.
    static ServoStatusDisplay Describe(const ServoStatus& status, const IniFile& faultTexts);

    // The value a toggle button's command carries: 1 when its caption names
    // the setting action (`setCaption`), else 0.
    static quint32 ToggleValue(QStringView caption, QStringView setCaption) {
        return caption == setCaption ? 1 : 0;
    }
};
