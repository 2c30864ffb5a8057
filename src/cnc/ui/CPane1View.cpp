/*
 * Draws a cam curve over a labelled grid and lets the mouse edit its points. Painting computes the
 * plot rectangle and writes it into the store, and the mouse handlers then use that store to turn
 * pixels into cam coordinates, so they depend on an earlier paint. The value of mode_ decides what
 * a left press does: moves over the plot switch between idle and over-point, the insert commands
 * set the other two, and a left release returns to idle. Edits that succeed go through
 * UpdateCurve, which refreshes the polynomials before the repaint and the signal.
 */
#include "cnc/ui/CPane1View.h"

#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "cnc/CamCurve.h"
#include "cnc/CamCurveEdit.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CamPlotLayout.h"
#include "cnc/CamSwitches.h"
#include "cnc/CamTexts.h"
#include "cnc/ui/CamPaneStyle.h"

CPane1View::CPane1View(CamCurveStores& stores, quint32 number, QWidget* parent)
    : QWidget(parent),
      stores_(stores),
      number_(number),
      selected_(CamCurveEdit::kNoPoint),
      font_(CamPaneFont()) {
    // Moves must arrive with no button held, because the hover test in mouseMoveEvent sets the
    // mode that the next press acts on.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CamCurveStore* CPane1View::Store() const {
    return stores_.Find(number_);
}

void CPane1View::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter, size());
}

// The size is a parameter, so a caller can draw on another painter. Such a call still replaces the
// plot rectangle in the store, and the mouse handlers work with whichever rectangle was written
// last.
void CPane1View::Render(QPainter& painter, QSize size) {
    CamCurveStore* store = Store();
    if (!store) {
        painter.fillRect(QRect(QPoint(0, 0), size), kCamSurroundColour);
        return;
    }
    painter.setFont(font_);
    // The background comes first because it also stores the new plot rectangle; DrawCurve receives
    // no layout and places its points through the store alone.
    DrawBackground(painter, *store, size);
    DrawCurve(painter, *store);
}

void CPane1View::DrawBackground(QPainter& painter, CamCurveStore& store, QSize size) {
    const QFontMetrics metrics(font_);
    const auto measure = [&metrics](const QString& text) {
        return QSize(metrics.horizontalAdvance(text), metrics.height());
    };
    const CamPlotLayout layout =
        CamPlotLayout::Compute(CamRect{0, 0, size.width(), size.height()}, store, measure);
    // The comparison has to come before the assignment, which overwrites the old rectangle. It
    // limits plotMoved to real changes, where otherwise every paint would send it.
    const bool moved = !(store.plotRect == layout.plot);
    store.plotRect = layout.plot;
    if (moved) emit plotMoved();
    const CamRect& r = layout.plot;
    // The right and bottom edges of the layout are exclusive, while a QRect built from two corners
    // includes both. A plot from 60 to 460 thus covers columns 60 to 459, which is 400 pixels.
    const QRect plot(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    FillAround(painter, QRect(QPoint(0, 0), size), plot);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    const QPen gridPen = CamGridPen();
    const QPen tickPen(Qt::black, 0);
    const int n = layout.masterDivisions;
    const int p = layout.masterPixels;
    // There is one label more than there are divisions. Each pass after the first also draws the
    // half step behind it: with p = 50 and i = 1, the full line is at left + 50 and the half line
    // at left + 25. The full grid line is left out at both ends.
    for (int i = 0; i <= n; ++i) {
        const int x = r.left + i * p;
        painter.setPen(tickPen);
        painter.drawLine(x, r.bottom, x, r.bottom + 6);
        if (i > 0) {
            const int h = p / 2;
            painter.drawLine(x - h, r.bottom, x - h, r.bottom + 4);
            painter.setPen(gridPen);
            if (i < n) painter.drawLine(x, r.top, x, r.bottom);
            painter.drawLine(x - h, r.top, x - h, r.bottom);
        }
        painter.setPen(tickPen);
        const QString label = CamMasterLabel(store, i);
        painter.drawText(x - metrics.horizontalAdvance(label) / 2, r.bottom + 6 + metrics.ascent(),
                         label);
    }
    const int m = layout.slaveDivisions;
    const int q = layout.slavePixels;
    for (int j = 0; j <= m; ++j) {
        // Values grow upwards but pixels downwards, so y falls as j rises, and y + h lies half a
        // step back towards the previous line. With bottom = 300, q = 40 and j = 1, y is 260 and
        // the half line is at 280.
        const int y = r.bottom - j * q;
        const int h = q / 2;
        painter.setPen(tickPen);
        painter.drawLine(r.left - 6, y, r.left, y);
        painter.drawLine(r.right, y, r.right + 6, y);
        if (j > 0) {
            painter.drawLine(r.left - 4, y + h, r.left, y + h);
            painter.drawLine(r.right, y + h, r.right + 4, y + h);
            painter.setPen(gridPen);
            if (j < m) painter.drawLine(r.left, y, r.right, y);
            painter.drawLine(r.left, y + h, r.right, y + h);
        }
        painter.setPen(tickPen);
        const QString label = CamSlaveLabel(store, j);
        // Despite its name this is the text's baseline, which drawText expects, chosen to centre
        // the label on the grid line. With y = 260, height 16 and ascent 12 it is 264.
        const int top = y - metrics.height() / 2 + metrics.ascent();
        painter.drawText(r.left - metrics.horizontalAdvance(label) - 8, top, label);
        painter.drawText(r.right + 8, top, label);
    }
}

void CPane1View::DrawCurve(QPainter& painter, const CamCurveStore& store) {
    const CamCurve curve = CamCurve::Build(store);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1));
    // The segments are collected in order into one buffer and drawn as a single polyline. Clearing
    // it first drops the previous paint's samples, while the vector keeps its memory for the next
    // one.
    samples_.clear();
    for (int i = 0; i < curve.SegmentCount(); ++i)
        SampleCurveSegment(store, curve, i, samples_);
    painter.drawPolyline(samples_.data(), int(samples_.size()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const quint32 count = store.PointCount();
    for (quint32 i = 0; i < count; ++i) {
        const QPointF p = CamToScreen(store, store.points[i].x, store.points[i].y);
        // The last point stays red even when it is selected: with five points, only indexes 0 to 3
        // can turn blue.
        const QColor colour =
            (i == selected_ && i + 1 < count) ? QColor(0, 0, 255) : QColor(255, 0, 0);
        // Both corners belong to the rectangle, so a point at x = 100 covers columns 98 to 102, a
        // square of five pixels.
        painter.fillRect(
            QRect(QPoint(int(p.x() - 2), int(p.y() - 2)), QPoint(int(p.x() + 2), int(p.y() + 2))),
            colour);
    }
}

// Call this after any change to the points. The polynomials are refreshed first, since update()
// only schedules the paint and listeners to camChanged may read the store at once. The signal is
// sent even if the store is gone.
void CPane1View::UpdateCurve() {
    if (CamCurveStore* store = Store()) store->RefreshPolynomials();
    update();
    emit camChanged();
}

void CPane1View::SetMode(int mode) {
    mode_ = mode;
    switch (mode) {
        case kInsertPoint:
        case kInsertLine:
            setCursor(Qt::CrossCursor);
            break;
        case kOverPoint:
            setCursor(Qt::SizeAllCursor);
            break;
        default:
            setCursor(Qt::ArrowCursor);
            break;
    }
}

void CPane1View::OnToggleDRegisters() {
    CamSwitches& switches = TheCamSwitches();
    switches.showDRegisters = !switches.showDRegisters;
    UpdateCurve();
}

void CPane1View::OnToggleHexAddresses() {
    CamSwitches& switches = TheCamSwitches();
    switches.showHexAddresses = !switches.showHexAddresses;
    UpdateCurve();
}

void CPane1View::OnInsertPoint() {
    SetMode(kInsertPoint);
}

void CPane1View::OnInsertLine() {
    SetMode(kInsertLine);
}

bool CPane1View::CanDelete() const {
    const CamCurveStore* store = Store();
    return store && CamCurveEdit::CanDelete(*store, selected_);
}

void CPane1View::OnEditDelete() {
    CamCurveStore* store = Store();
    if (!store || !CamCurveEdit::DeletePoint(*store, selected_)) return;
    UpdateCurve();
}

void CPane1View::FillContextMenu(QMenu& menu) {
    QAction* point =
        menu.addAction(CamTexts::kInsertPoint.toString(), this, &CPane1View::OnInsertPoint);
    QAction* line =
        menu.addAction(CamTexts::kInsertLine.toString(), this, &CPane1View::OnInsertLine);
    // Only the part of the prompt before its first line break is used as the status tip.
    point->setStatusTip(CamTexts::kInsertPointPrompt.toString().section(u'\n', 0, 0));
    line->setStatusTip(CamTexts::kInsertLinePrompt.toString().section(u'\n', 0, 0));
    menu.addSeparator();
    QAction* remove = menu.addAction(CamTexts::kDelete.toString(), this, &CPane1View::OnEditDelete);
    remove->setEnabled(CanDelete());
    // The limit is shared, so the points of all cams are counted together. A line needs room for
    // two new points, a single insert for one.
    const quint32 total = stores_.TotalPointCount();
    point->setEnabled(Store() && CamCurveEdit::HasRoom(total, 1));
    line->setEnabled(Store() && CamCurveEdit::HasRoom(total, 2));
}

void CPane1View::mousePressEvent(QMouseEvent* event) {
    CamCurveStore* store = Store();
    if (!store) return;
    const QPointF pos = event->position();
    if (event->button() == Qt::RightButton) {
        QMenu menu(this);
        FillContextMenu(menu);
        menu.exec(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // A left press outside the plot changes neither the selection nor the points, though its
    // release still ends an insert mode.
    if (!CamCurveEdit::InPlot(*store, pos.x(), pos.y())) return;
    const QPointF cam = ScreenToCam(*store, pos.x(), pos.y());
    const quint32 total = stores_.TotalPointCount();
    bool changed = false;
    switch (mode_) {
        case kOverPoint:
            // The index comes from the last hover test. Nothing has moved yet, so changed stays
            // false and a plain repaint shows the new selection.
            selected_ = hovered_;
            dragging_ = true;
            grabMouse();
            break;
        case kInsertPoint:
            if (auto at = CamCurveEdit::InsertPoint(*store, cam.x(), cam.y(), total)) {
                selected_ = *at;
                changed = true;
            }
            break;
        case kInsertLine:
            if (auto at = CamCurveEdit::InsertLine(*store, cam.x(), cam.y(), total)) {
                // The drag in mouseMoveEvent follows hovered_, so it must be set along with the
                // selection for the new point to move with the mouse until the button is released.
                selected_ = hovered_ = *at;
                dragging_ = true;
                grabMouse();
                changed = true;
            }
            break;
        default:
            selected_ = CamCurveEdit::kNoPoint;
            break;
    }
    if (changed)
        UpdateCurve();
    else
        update();
}

void CPane1View::EndDrag() {
    // The mouse is grabbed only where dragging_ is set, so testing the flag before clearing it
    // pairs each release with a grab.
    if (dragging_) releaseMouse();
    dragging_ = false;
    SetMode(kIdle);
}

void CPane1View::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) EndDrag();
}

void CPane1View::mouseMoveEvent(QMouseEvent* event) {
    CamCurveStore* store = Store();
    if (!store) return;
    const QPointF pos = event->position();
    // A drag whose release never arrived ends here: no point follows the
    // mouse without the button held.
    if (dragging_ && !(event->buttons() & Qt::LeftButton)) EndDrag();
    if (!dragging_) {
        // The insert modes skip the hover test; otherwise the first move after choosing an insert
        // command would replace its mode and cursor.
        if (mode_ == kIdle || mode_ == kOverPoint) {
            if (auto hit = CamCurveEdit::HitTest(*store, pos.x(), pos.y())) {
                hovered_ = *hit;
                SetMode(kOverPoint);
            } else {
                SetMode(kIdle);
            }
        }
        return;
    }
    // The store is looked up anew on each move and may hold fewer points than when the drag began,
    // so the index is checked before use.
    if (hovered_ >= store->PointCount()) return;
    const QPointF cam = ScreenToCam(*store, pos.x(), pos.y());
    CamCurveEdit::DragPoint(*store, hovered_, cam.x(), cam.y(),
                            CamCurveEdit::InPlot(*store, pos.x(), pos.y()));
    UpdateCurve();
}

void CPane1View::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit activated();
}
