#pragma once

#include <functional>

class CMemCom;
class CMemLib;
class CMemMon;
class CMemUse;
class MonitorLink;
class OutputList;

// How the device-table windows reach what they show. They look the objects up
// through these each time they need them and never keep a reference across
// an event-loop turn.
struct DeviceTableAccess {
    std::function<CMemCom&()> comments;
    std::function<CMemUse&()> usedDevices;
    std::function<CMemMon&()> monitorTable;
    std::function<const CMemLib&()> memLib;
    std::function<OutputList&()> output;
    // Marks the project modified.
    std::function<void()> markModified;
    // The link's side of the monitor view; may be empty or return null, and
    // the monitor view is then offline.
    std::function<MonitorLink*()> link;
};
