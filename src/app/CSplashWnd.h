#pragma once

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// The start-up picture: shown centred for one second after the main window
// is created, then it closes itself and the main window is repainted. At most
// one exists.
class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMs = 1000;

    static void EnableSplashScreen(bool enable);
    // Shows the splash when allowed and none is shown.
    static void ShowSplashScreen(QWidget* parent);
    static CSplashWnd* Current();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CSplashWnd(const QPixmap& picture, QWidget* parent);
    void OnTimer();

    QPixmap picture_;
    QPointer<QWidget> owner_;
    QTimer timer_;

    static inline bool enabled_ = false;
    static inline QPointer<CSplashWnd> current_;
};
