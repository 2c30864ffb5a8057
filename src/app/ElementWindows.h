#pragma once

#include <QHash>
#include <QPointer>

#include "project/ProjectViews.h"
#include "project/ui/ElementViewFactories.h"

class ElementWindow;
class QMdiArea;
class QMdiSubWindow;

// The element windows of the main window: the one place that maps an element
// code to its MDI window. Windows are built by the factory registered for the
// element's kind; the project reaches them through ProjectViews.
class ElementWindows final : public ProjectViews {
public:
    explicit ElementWindows(QMdiArea* mdiArea);
    ~ElementWindows() override;
    ElementWindows(const ElementWindows&) = delete;
    ElementWindows& operator=(const ElementWindows&) = delete;

    ElementViewFactories& Factories() { return factories_; }
    const ElementViewFactories& Factories() const { return factories_; }

    // The MDI window of an element code; none when it has none open.
    QMdiSubWindow* Find(ProjectItemCode code) const;
    // The element window in front, or none.
    ElementWindow* Active() const;

    void OpenAllElementViews() override;
    void RedrawAllViews() override;
    void RefreshAfterComm() override;
    void OpenElementView(ProjectItemCode code) override;
    void CloseElementView(ProjectItemCode code) override;
    void CloseAllElementViews() override;
    ProjectItemCode ActiveElementCode() const override;

private:
    QMdiArea* mdiArea_;
    ElementViewFactories factories_;
    QHash<ProjectItemCode, QPointer<QMdiSubWindow>> windows_;
};
