#include "app/CSplashWnd.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

void CSplashWnd::EnableSplashScreen(bool enable) {
    enabled_ = enable;
}

CSplashWnd* CSplashWnd::Current() {
    return current_;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent) {
    if (!enabled_ || current_) return;
    QSvgRenderer renderer(QStringLiteral(":/images/splash.svg"));
    if (!renderer.isValid()) return;
    QPixmap picture(renderer.defaultSize());
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        renderer.render(&painter);
    }
    current_ = new CSplashWnd(picture, parent);
    current_->show();
}

CSplashWnd::CSplashWnd(const QPixmap& picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(picture),
      owner_(parent) {
    setObjectName(QStringLiteral("splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    setFixedSize(picture_.size());
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &CSplashWnd::OnTimer);
    timer_.start(kShowMs);
}

void CSplashWnd::OnTimer() {
    close();
    if (owner_) owner_->update();
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}
