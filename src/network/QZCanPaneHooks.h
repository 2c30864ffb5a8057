#pragma once

// What the QZ-CAN network tells the window it is shown in while the engineer
// edits it: the configuration pane hears of selection changes (before, so it
// can keep the old node's monitor formats, and after), and the topology pane
// is asked to repaint. Operations take it as a pointer that may be null.
class QZCanPaneHooks {
public:
    virtual ~QZCanPaneHooks() = default;
    virtual void BeforeSelectionChange() = 0;
    virtual void AfterSelectionChange() = 0;
    virtual void InvalidatePane() = 0;
};
