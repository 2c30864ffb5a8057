#pragma once

#include <QtGlobal>
#include <vector>

#include "comm/BatchEntry.h"
#include "comm/DeviceDataIdentity.h"

// The batch device-data table as the link keeps it: the rows, the model of
// the controller they came from, and the register range the dialog asked for.
struct BatchData {
    // The last Modbus register address a batch transfer reaches.
    static constexpr quint32 kLastAddress = 13255;

    std::vector<BatchEntry> entries;
    DeviceDataIdentity identity;
    quint32 startAddress = 0;
    quint32 endAddress = 0;
};
