#pragma once

#include <QString>
#include <QtGlobal>

// What the uploaded hardware block gives the project beyond the hardware
// configuration itself.
struct HwUploadedBlock {
    quint8 slaveCount = 0;  // QZ-CAN slaves (models with the bus)
    quint32 compileWhileLocked = 1;
    QString projectDigest;  // empty without a project password
    quint16 moduleCount = 0;
};
