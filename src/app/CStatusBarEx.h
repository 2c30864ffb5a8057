#pragma once

#include <QColor>
#include <QList>
#include <QStatusBar>
#include <QTimer>

#include "shell/StatusPanes.h"

class StatusPaneLabel;

// The main window's status bar: the message pane, eleven panes of its own and
// the three key indicators. Every 150 ms it refreshes the panes that show the
// link's scan time, mode, run state and system state, the project's model
// and the link settings.
class CStatusBarEx : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kPaneCount = 15;
    static constexpr int kRefreshMs = 150;

    explicit CStatusBarEx(QWidget* parent = nullptr);

    // Refreshes panes 2, 3, 4, 5, 10 and 11 from the link and the project.
    void UpdatePanes();
    // Shows computed panes (what UpdatePanes does after collecting the facts).
    void ShowPanes(const StatusPanes& panes);

    // Pane 1 to 14 (pane 0 is the message pane).
    QString PaneText(int pane) const;
    QColor PaneColor(int pane) const;
    int PaneWidth(int pane) const;

signals:
    void Refreshed();

private:
    void OnTimer();

    QList<StatusPaneLabel*> panes_;  // index 0 unused
    QTimer timer_;
};
