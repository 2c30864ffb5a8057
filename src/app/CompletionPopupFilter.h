#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Serves the completion popup from one application-wide event filter: while
// the popup is visible, every key press in the window it belongs to is also
// sent to the popup's list (the key still reaches its own widget), and a
// left or right button press outside the popup hides it. Keys of other
// windows (a message box over the editor) are theirs alone.
class CompletionPopupFilter : public QObject {
    Q_OBJECT
public:
    explicit CompletionPopupFilter(QObject* parent = nullptr);

    // The popup window and the control inside it that follows the keys.
    void SetPopup(QWidget* popup, QWidget* keyTarget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> popup_;
    QPointer<QWidget> keyTarget_;
    bool forwarding_ = false;
    const QEvent* lastKey_ = nullptr;
    quint64 lastKeyTime_ = 0;
    QPointer<QWidget> lastKeyReceiver_;
};
