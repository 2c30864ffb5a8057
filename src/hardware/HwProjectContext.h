#pragma once

#include <QString>
#include <QtGlobal>

#include "model/DevTypeInfo.h"

// What the hardware check and the download block read of the project besides
// the hardware configuration itself. The project fills it when it checks or
// downloads.
struct HwProjectContext {
    // The project's controller model: its flags and code1 choose the
    // retentive limit; its ini file says whether COM2 and QZ-CAN exist.
    DevTypeInfo model;
    // The project has a password that has not been given since it was loaded.
    bool projectLocked = false;
    // The project's password digest (12 hexadecimal characters, or empty).
    QString projectDigest;
    // Non-zero: the project may be compiled and downloaded while locked.
    quint32 compileWhileLocked = 1;
    // Slave nodes of the project's QZ-CAN network (0 when there is none).
    quint32 qzcanSlaveCount = 0;
};
