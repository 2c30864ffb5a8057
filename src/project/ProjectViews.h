#pragma once

#include "common/GlobalObject.h"
#include "common/ProjectItemCode.h"

// The element windows as the project sees them. The application implements
// it over its MDI windows (one window per element code) and installs it; the
// project opens, closes and refreshes windows through it only.
class ProjectViews {
public:
    virtual ~ProjectViews() = default;

    // Opens (or brings forward) the window of every standard element, in
    // order, so that the last one ends up in front.
    virtual void OpenAllElementViews() = 0;
    // Repaints every view of every element window.
    virtual void RedrawAllViews() = 0;
    // After a communication operation ended: every window drops the values it
    // showed from the controller.
    virtual void RefreshAfterComm() = 0;
    // Opens the element's window, or brings it forward and gives it the focus.
    virtual void OpenElementView(ProjectItemCode code) = 0;
    virtual void CloseElementView(ProjectItemCode code) = 0;
    // Whether the element has a window open. A views object that keeps no
    // windows has none open.
    virtual bool IsElementViewOpen(ProjectItemCode /*code*/) const { return false; }
    virtual void CloseAllElementViews() = 0;
    // The code of the element window in front; 0 when none is.
    virtual ProjectItemCode ActiveElementCode() const = 0;
};

inline ProjectViews& TheProjectViews() {
    return GlobalObject<ProjectViews>::Get();
}
