#include "app/CCoolBar.h"

CCoolBar::CCoolBar(const QString& title, const QSize& defaultSize, QWidget* parent)
    : QDockWidget(title, parent), defaultSize_(defaultSize) {
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
}

void CCoolBar::SetChild(QWidget* child) {
    setWidget(child);
}

QSize CCoolBar::sizeHint() const {
    return defaultSize_;
}
