#pragma once

#include <QtGlobal>

#include "model/CMem.h"

// One entry of the used-device list: a device and the number of recorded
// operands that name it.
struct UsedDevice {
    CMem device;
    quint32 count = 0;
};
