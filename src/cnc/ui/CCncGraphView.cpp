/*
 * Turns mouse input into changes of the view values kept in a program's line store and repaints
 * from them. A press sets a flag and the start point, each move applies the step since the
 * previous event, and the release clears the flag. The input handlers draw nothing: they call
 * update(), and the later paint event hands the store to the picture.
 */
#include "cnc/ui/CCncGraphView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "cnc/CncLineStores.h"
#include "cnc/ToolPathProjection.h"

CCncGraphView::CCncGraphView(quint32 programNumber, QWidget* parent)
    : QWidget(parent), programNumber_(programNumber) {
    // Qt erases nothing before a paint with this attribute, so paintEvent has to cover the widget
    // itself, even when the store is gone.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setBackgroundRole(QPalette::Base);
}

CncLineStore* CCncGraphView::Store() const {
    return TheCncLineStores().FindByNumber(programNumber_);
}

void CCncGraphView::OnToolPathRedraw() {
    update();
}

void CCncGraphView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const CncLineStore* store = Store();
    if (!store) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    picture_.Paint(painter, *store, size(), devicePixelRatio());
}

void CCncGraphView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        panning_ = true;
    } else if (event->button() == Qt::RightButton) {
        rotating_ = true;
    } else {
        QWidget::mousePressEvent(event);
        return;
    }
    last_ = event->position().toPoint();
}

void CCncGraphView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) panning_ = false;
    if (event->button() == Qt::RightButton) rotating_ = false;
    QWidget::mouseReleaseEvent(event);
}

void CCncGraphView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint now = event->position().toPoint();
    CncLineStore* store = Store();
    if (!store || (!panning_ && !rotating_)) return;
    // Panning wins while both buttons are down. With last_ at (100, 80) and the pointer now at
    // (110, 75), the origin moves by 10 and -5.
    if (panning_) {
        store->panOriginX += now.x() - last_.x();
        store->panOriginY += now.y() - last_.y();
    } else {
        ToolPathRotateStep(last_, now, &store->azimuth, &store->elevation);
    }
    // Each step counts from the previous event; without this line the whole distance since the
    // press would be added again on every move.
    last_ = now;
    update();
}

void CCncGraphView::wheelEvent(QWheelEvent* event) {
    // The wheel never scrolls this view.
    event->accept();
    if (!(event->modifiers() & Qt::ControlModifier)) return;
    CncLineStore* store = Store();
    if (!store) return;
    const ToolPathZoomResult step =
        ToolPathZoomStep(store->zoom, QPoint(store->panOriginX, store->panOriginY),
                         event->position().toPoint(), event->angleDelta().y() > 0);
    if (step.changed) {
        store->zoom = step.zoom;
        store->panOriginX = step.pan.x();
        store->panOriginY = step.pan.y();
    }
    update();
}
