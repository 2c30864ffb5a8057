#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

#include "project/ProjectViews.h"
#include "project/ui/ElementViewFactories.h"

class ElementWindow;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The element windows of the main window: the one place that maps an element
// code to its MDI window. Windows are built by the factory registered for the
// element's kind (a program's window is a CChildFrame over the panes its
// factories build); the project reaches them through ProjectViews.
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
    QMdiSubWindow* FindChildFrame(ProjectItemCode code) const { return Find(code); }
    // Builds a new window for the element, titled and with its icon, without
    // looking for an open one; none when the element may not open (the
    // project, its group, its list or itself locked, not found, or a kind
    // without a view).
    QMdiSubWindow* OpenProjectView(ProjectItemCode code);
    // The element's open window, else a new one; shown maximised, in front
    // and with the focus. None when neither exists.
    QMdiSubWindow* ActivateView(ProjectItemCode code);
    // The element window in front, or none.
    ElementWindow* Active() const;

    // While the link runs its online operation, the window in front publishes
    // what it shows for monitoring, after the monitor ranges were reset
    // (through `resetMonitorRanges`, which the online routing sets). Runs
    // whenever another window comes to the front; the commands that start
    // online mode and device-monitor mode call it themselves.
    void HandOverMonitoring();
    std::function<void()> resetMonitorRanges;

    // Opening many windows at once, as a project's are opened: while a batch
    // is open, the windows asked for are built and added without being
    // shown; when the outermost batch ends the last one asked for comes to
    // the front, maximised and with the focus, and what follows a window
    // coming to the front (the monitoring hand-over, `afterBatch`) runs once
    // instead of once per window. The others wait behind it, maximised as
    // every element window is, and are shown when they come to the front
    // (brought forward, or the window in front closed): a maximised window
    // hides those behind it, and each window shown would come to the front
    // for a moment and be laid out for nothing.
    class Batch {
    public:
        explicit Batch(ElementWindows& windows) : windows_(windows) { ++windows_.batchDepth_; }
        ~Batch() { windows_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ElementWindows& windows_;
    };
    bool InBatch() const { return batchDepth_ > 0; }
    std::function<void()> afterBatch;
    // Windows built and not shown yet, waiting behind the one in front.
    qsizetype WaitingCount() const;

    // The MDI keys (Ctrl+Tab and Ctrl+F6 forward, with Shift backward): the
    // window after (or before) the one in front, in the MDI area's order and
    // round the end, comes forward, a waiting window being shown as it is
    // reached. Nothing while a batch is open or no other window is open.
    void BringNextForward(bool forward);
    // Runs as each element window is deleted, whatever closed it: a
    // maximised window going puts back a main-window title it kept from
    // when it came forward.
    std::function<void()> afterWindowGone;

    void OpenAllElementViews() override;
    void RedrawAllViews() override;
    void RefreshAfterComm() override;
    void OpenElementView(ProjectItemCode code) override;
    void CloseElementView(ProjectItemCode code) override;
    bool IsElementViewOpen(ProjectItemCode code) const override { return Find(code) != nullptr; }
    void CloseAllElementViews() override;
    ProjectItemCode ActiveElementCode() const override;

private:
    void BringForward(QMdiSubWindow* child);
    void EndBatch();
    // The window in front closed (or went) and none is left shown: the one
    // opened last of those waiting comes forward.
    void ShowWaitingWindow();
    QWidget* BuildWindow(ProjectItemCode code, ElementViewKind kind);
    QWidget* BuildPane(ElementViewKind kind, ProjectItemCode code, const QString& title);

    QMdiArea* mdiArea_;
    ElementViewFactories factories_;
    QHash<ProjectItemCode, QPointer<QMdiSubWindow>> windows_;
    int batchDepth_ = 0;
    QList<QPointer<QMdiSubWindow>> batchShown_;  // in the order asked for
    QPointer<QMdiSubWindow> batchFront_;
    QList<QPointer<QMdiSubWindow>> waiting_;  // built, not shown yet; in order of opening
    bool closingAll_ = false;
    QObject guard_;  // the context of the connections to the MDI area's windows
};
