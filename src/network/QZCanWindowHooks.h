#pragma once

// The open window of a QZ-CAN network as the network group refreshes it
// after every operation of the link: the pages reload what they show from the
// network and the topology pane repaints.
class QZCanWindowHooks {
public:
    virtual ~QZCanWindowHooks() = default;
    // The monitor list embedded in the node status page empties its values.
    virtual void ClearMonitorValues() = 0;
    virtual void UpdateStatusPageLayout() = 0;
    virtual void UpdateDebugPageControls() = 0;
    virtual void ReloadAxisPage() = 0;
    // Repaints the topology pane without erasing it.
    virtual void InvalidateTopology() = 0;
};
