#pragma once

#include "hardware/IoSettings.h"
#include "model/DevTypeInfo.h"

// One expansion module: its catalogue entry (whose code1 is the module code)
// and its I/O settings.
struct ModuleRecord {
    DevTypeInfo device;
    IoSettings io;

    quint16 ModuleCode() const { return device.code1; }

    bool operator==(const ModuleRecord&) const = default;
};
