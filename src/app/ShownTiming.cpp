#include "app/ShownTiming.h"

#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>

ShownTiming::ShownTiming(QWidget* window) : QObject(window), window_(window) {
    // A zero timer runs once the events queued so far, the paint included,
    // are done; every further paint puts it off.
    settled_.setSingleShot(true);
    settled_.setInterval(0);
    connect(&settled_, &QTimer::timeout, this, [this] {
        watching_ = false;
        if (window_) window_->removeEventFilter(this);
        Mark("project-shown");
    });
}

bool ShownTiming::Enabled() {
    static const bool enabled = !qEnvironmentVariableIsEmpty("KORVANE_TIMING");
    return enabled;
}

void ShownTiming::Mark(const char* event) {
    if (!Enabled()) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const double ms = std::chrono::duration<double, std::milli>(now).count();
    std::fprintf(stderr, "korvane-timing: %s %.1f\n", event, ms);
    std::fflush(stderr);
}

void ShownTiming::WatchNextPaint() {
    if (!Enabled() || !window_ || watching_) return;
    watching_ = true;
    window_->installEventFilter(this);
    window_->update();
}

bool ShownTiming::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::UpdateRequest) settled_.start();
    return QObject::eventFilter(watched, event);
}
