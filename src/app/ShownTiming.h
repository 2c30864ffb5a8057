#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// Timing marks for measuring the program from outside: with the environment
// variable KORVANE_TIMING set, a line "korvane-timing: <event> <ms>" goes to
// the standard error, <ms> read from the monotonic clock that other programs
// on the machine read as well. Events: "project-chosen" when the open dialog
// returns a file, "project-shown" when the main window has been painted
// after a project was opened and no further paint is pending, "key-pressed"
// when a key other than a lone modifier reaches the focus widget in the main
// window (before any shortcut takes it) and "key-painted" when the main
// window's paints after the last such key have settled (a project opened meanwhile writes
// "project-shown" in its place). Without the variable nothing is watched and
// nothing is written.
class ShownTiming final : public QObject {
public:
    explicit ShownTiming(QWidget* window);

    static bool Enabled();
    static void Mark(const char* event);
    // Writes "project-shown" once the window's next paints have settled.
    void WatchNextPaint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QTimer settled_;
    // The event written once the window's paints have settled; none while
    // nothing is watched.
    const char* settledEvent_ = nullptr;
    quint64 lastKey_ = 0;
};
