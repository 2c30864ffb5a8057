#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "model/CMem.h"

struct LdElement;

// One row of a network's device-comment table: a device and the operands that
// use it. Rebuilt from the graph whenever it is needed; never copied with it.
struct LdDeviceComment {
    CMem device;
    QString symbol;
    QString key;  // the symbol, or the device's text when there is none
    QList<LdElement*> elements;
    QList<qint32> operandIndices;  // parallel to elements
};
