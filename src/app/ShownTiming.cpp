#include "app/ShownTiming.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

constexpr const char* kProjectShown = "project-shown";

bool IsLoneModifier(int key) {
    switch (key) {
        case Qt::Key_Control:
        case Qt::Key_Shift:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            return true;
        default:
            return false;
    }
}

}  // namespace

ShownTiming::ShownTiming(QWidget* window) : QObject(window), window_(window) {
    // A zero timer runs once the events queued so far, the paint included,
    // are done; every further paint puts it off.
    settled_.setSingleShot(true);
    settled_.setInterval(0);
    connect(&settled_, &QTimer::timeout, this, [this] {
        const char* event = settledEvent_;
        settledEvent_ = nullptr;
        if (event) Mark(event);
    });
    // The application sees every event: the window's paint requests and the
    // keys, which reach the focus widget wherever it is.
    if (Enabled() && qApp) qApp->installEventFilter(this);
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
    if (!Enabled() || !window_) return;
    settledEvent_ = kProjectShown;
    window_->update();
}

bool ShownTiming::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == window_ && type == QEvent::UpdateRequest && settledEvent_) settled_.start();
    // A key press comes to the focus widget first as a shortcut override,
    // then (unless a shortcut took it) as the key press itself; both carry
    // the key's time stamp. Keys of other windows (dialogs) are not watched.
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && window_ &&
        watched == QApplication::focusWidget() &&
        static_cast<QWidget*>(watched)->window() == window_) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!key->isAutoRepeat() && !IsLoneModifier(key->key()) && key->timestamp() != lastKey_) {
            lastKey_ = key->timestamp();
            Mark("key-pressed");
            // Only the paints after this key count; an open project's watch
            // is left to write its own mark.
            if (settledEvent_ != kProjectShown) {
                settledEvent_ = "key-painted";
                settled_.stop();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
