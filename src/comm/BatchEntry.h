#pragma once

#include <QtGlobal>

// One row of the batch device-data table: a Modbus register address and the
// register's value (a read stores 16 bits; a write sends the low 16 bits).
struct BatchEntry {
    quint32 address = 0;
    quint32 value = 0;

    friend bool operator==(const BatchEntry&, const BatchEntry&) = default;
};
