#include "common/ui/SettledFocus.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Waits for a popup to hide or go, then asks again; lives no longer than
// the context it works for.
class PopupWatch : public QObject {
public:
    PopupWatch(QWidget* popup, QObject* context, std::function<void()> task)
        : QObject(context), task_(std::move(task)) {
        popup->installEventFilter(this);
        connect(popup, &QObject::destroyed, this, [this] { Closed(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) Closed();
        return QObject::eventFilter(watched, event);
    }

private:
    void Closed() {
        if (!task_) return;
        RunWhenFocusSettled(parent(), std::exchange(task_, nullptr));
        deleteLater();
    }

    std::function<void()> task_;
};

}  // namespace

bool IsInClosedSubWindow(const QObject* context) {
    for (const QObject* object = context; object; object = object->parent()) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        if (widget && widget->windowType() == Qt::SubWindow) return widget->isHidden();
    }
    return false;
}

void RunWhenFocusSettled(QObject* context, std::function<void()> task) {
    QMetaObject::invokeMethod(
        context,
        [context, task = std::move(task)] {
            if (IsInClosedSubWindow(context)) return;
            if (QWidget* popup = QApplication::activePopupWidget()) {
                new PopupWatch(popup, context, task);
                return;
            }
            task();
        },
        Qt::QueuedConnection);
}
