#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "model/DeviceRange.h"

// One device kind of a controller model: the letters devices are written with,
// the code the controller's address maps switch on, and its ranges.
struct DeviceKind {
    QString name;                  // upper case
    quint8 code = 0;               // 1-31
    bool isSystem = false;         // its comments are fixed texts of the model
    bool isByteOrganised = false;  // written as "K" byte groups or ".b" bits, never bare
    QList<DeviceRange> ranges;     // in ini order

    bool operator==(const DeviceKind&) const = default;
};
