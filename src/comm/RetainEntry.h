#pragma once

#include <QtGlobal>

// One retentive device value: its device kind, its number within the kind
// and its value (one byte for kind 3, 32 bits for kind 8 from number 200 on
// and for kind 9, 16 bits otherwise).
struct RetainEntry {
    quint8 kind = 0;
    quint32 number = 0;
    quint32 value = 0;

    friend bool operator==(const RetainEntry&, const RetainEntry&) = default;
};
