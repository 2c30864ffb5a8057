#pragma once

#include <functional>

#include "devtables/MonitorLink.h"

// The link's side of a device monitor view: the online state, the force
// masks, the request codes and the set-value dialog, over the installed
// link and project. `rowBase` gives the global row of the view's first
// visible row (0 for the project's device monitor table).
class LinkMonitorAccess final : public MonitorLink {
public:
    explicit LinkMonitorAccess(std::function<int()> rowBase = {});

    bool IsOnline() const override;
    bool IsForced(const CMem& device) const override;
    void RequestOnlineStep(int step) override;
    void RequestCancelForces() override;
    void SetSelectedMonitorRow(int row) override;
    std::optional<QString> AskSetValue(const QString& deviceText, DataType type,
                                       DisplayFormat format) override;

    // The one for the project's device monitor window.
    static LinkMonitorAccess& ForDeviceMonitor();

private:
    std::function<int()> rowBase_;
};
