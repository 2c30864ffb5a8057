#pragma once

#include <QString>
#include <optional>

#include "comm/OnlineStep.h"
#include "common/DataType.h"
#include "model/CMem.h"

// What the device monitor view asks of the link to the controller: whether
// the online operation runs, the force state, and the requests it publishes.
// The link implements it; without one the view behaves as offline.
class MonitorLink {
public:
    virtual ~MonitorLink() = default;

    // The online operation runs (online or device-monitor mode).
    virtual bool IsOnline() const = 0;
    virtual bool IsForced(const CMem& device) const = 0;
    // Writes the request code (OnlineStep) and clears the retry wait and the
    // failure count, so that it goes out at the next tick.
    virtual void RequestOnlineStep(int step) = 0;
    virtual void RequestCancelForces() = 0;
    // The project's selected monitor row (relative to the first visible row).
    virtual void SetSelectedMonitorRow(int row) = 0;
    // The set-value dialog: the typed text, or none when cancelled.
    virtual std::optional<QString> AskSetValue(const QString& deviceText, DataType type,
                                               DisplayFormat format) = 0;
};

// Request codes the monitor view writes (kStepForce and kStepCancelForce
// with them).
inline constexpr int kStepPollRows = kStepStatus;
inline constexpr int kStepWriteBits = kStepWriteBit;
inline constexpr int kStepWriteWords = kStepWriteWord;
