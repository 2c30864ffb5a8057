#pragma once

#include <QtGlobal>

// One retentive area as the controller reports it: a device kind and the
// first and last device number (inclusive).
struct RetainArea {
    quint8 kind = 0;
    quint32 first = 0;
    quint32 last = 0;
};
