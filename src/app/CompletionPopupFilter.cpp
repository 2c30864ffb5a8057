/*
 * Watches events on their way to widgets while the popup is visible, copies key presses to its key
 * target and hides it on a press outside. The original event always continues through the base
 * filter.
 */
#include "app/CompletionPopupFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

CompletionPopupFilter::CompletionPopupFilter(QObject* parent) : QObject(parent) {}

void CompletionPopupFilter::SetPopup(QWidget* popup, QWidget* keyTarget) {
    popup_ = popup;
    keyTarget_ = keyTarget;
}

bool CompletionPopupFilter::eventFilter(QObject* watched, QEvent* event) {
    // `forwarding_` stops the copy sent below from being forwarded again when it passes through
    // this filter.
    if (!popup_ || !popup_->isVisible() || !watched->isWidgetType() || forwarding_)
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);

    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key that its widget leaves alone travels on to the parents, each
        // of which passes through here with the same event; it counts once.
        const bool passedOn = key == lastKey_ && key->timestamp() == lastKeyTime_ &&
                              lastKeyReceiver_ && widget->isAncestorOf(lastKeyReceiver_);
        lastKey_ = key;
        lastKeyTime_ = key->timestamp();
        lastKeyReceiver_ = widget;
        // Keys of another window (a message box over the editor) are its own.
        const QWidget* home = popup_->parentWidget() ? popup_->parentWidget()->window() : nullptr;
        const bool homeKey = home == nullptr || widget->window() == home;
        // The popup's own widgets already receive the key directly; forwarding it would count it
        // twice.
        if (!passedOn && homeKey && keyTarget_ && !popup_->isAncestorOf(widget) &&
            widget != popup_) {
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(),
                           key->isAutoRepeat(), ushort(key->count()));
            forwarding_ = true;
            QCoreApplication::sendEvent(keyTarget_, &copy);
            forwarding_ = false;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool leftOrRight =
            mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton;
        if (leftOrRight && !popup_->frameGeometry().contains(mouse->globalPosition().toPoint()))
            popup_->hide();
    }
    return QObject::eventFilter(watched, event);
}
