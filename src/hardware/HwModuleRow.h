#pragma once

#include <QtGlobal>

// What a row of the module list names: the left modules from the outermost
// down to the one next to the CPU, then the CPU, then the right modules from
// the one next to the CPU outwards.
struct HwModuleRow {
    enum class Side { None, Left, Cpu, Right };

    Side side = Side::None;
    qsizetype index = -1;  // index into leftModules or rightModules; -1 for the CPU and none

    bool operator==(const HwModuleRow&) const = default;
};
