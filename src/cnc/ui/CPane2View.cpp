/*
 * Draws a cam's velocity and acceleration on one chart, or lists its points in an editable table
 * when tableMode is on. A paint goes through Render: DrawBackground lays out the chart and leaves
 * the result in layout_, which DrawCurves then relies on to sample, scale and draw both
 * quantities. Drawing also writes the chart rectangle, exponents and widest labels back into the
 * store, and a change in those labels asks the curve pane for a repaint. In table mode one line
 * editor serves all cells, and closing it commits the text to the store.
 */
#include "cnc/ui/CPane2View.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>

#include "cnc/CamCurve.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CamPointTable.h"
#include "cnc/CamSwitches.h"
#include "cnc/CamTexts.h"
#include "cnc/ui/CPane1View.h"
#include "cnc/ui/CamPaneStyle.h"

namespace {

const QColor kVelocityColour(0, 0, 255);
const QColor kAccelerationColour(255, 0, 0);

}  // namespace

// The header declares table_ before editor_, so the table already exists when the editor takes its
// viewport as parent.
CPane2View::CPane2View(CamCurveStores& stores, quint32 number, CPane1View* curvePane,
                       QWidget* parent)
    : QWidget(parent),
      stores_(stores),
      number_(number),
      curvePane_(curvePane),
      table_(new QTableWidget(this)),
      editor_(new QLineEdit(table_->viewport())),
      font_(CamPaneFont()) {
    setFocusPolicy(Qt::ClickFocus);
    // Qt no longer clears the widget before a paint, so Render has to cover the whole area itself;
    // in table mode the table lies over it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    table_->setFont(font_);
    table_->setColumnCount(CamPointTable::kColumnCount);
    table_->setHorizontalHeaderLabels(
        {CamTexts::kColumnElement.toString(), CamTexts::kColumnMaster.toString(),
         CamTexts::kColumnSlave.toString(), CamTexts::kColumnVelocity.toString(),
         CamTexts::kColumnAcceleration.toString()});
    // The loop indexes this array by column, so kColumnCount must not exceed the number of widths
    // given here.
    const int widths[] = {80, 170, 170, 170, 170};
    for (int c = 0; c < CamPointTable::kColumnCount; ++c)
        table_->setColumnWidth(c, widths[c]);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->horizontalHeader()->setSectionsClickable(false);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table's built-in editing stays off because OpenCellEditor puts editor_ over the cell
    // instead.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setShowGrid(true);
    table_->hide();
    editor_->setFont(font_);
    editor_->hide();
    editor_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &CPane2View::OpenCellEditor);
}

// Looks the store up on every call instead of keeping a pointer; the result may be null, and each
// caller checks for that.
CamCurveStore* CPane2View::Store() const {
    return stores_.Find(number_);
}

void CPane2View::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    table_->setGeometry(rect());
}

void CPane2View::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit activated();
}

void CPane2View::OnCamChanged() {
    // Allows the next Render to ask the curve pane for one more repaint, should the new cam change
    // the label widths.
    marginsAsked_ = false;
    update();
    if (TheCamSwitches().tableMode)
        FillPointTable();
    else
        table_->hide();
}

void CPane2View::FillPointTable() {
    CamCurveStore* store = Store();
    if (!store) return;
    const CamSwitches& switches = TheCamSwitches();
    const quint32 before = stores_.PointsBefore(number_);
    table_->show();
    table_->setRowCount(int(store->PointCount()));
    for (quint32 row = 0; row < store->PointCount(); ++row) {
        for (int column = 0; column < CamPointTable::kColumnCount; ++column) {
            const QString text = CamPointTable::CellText(*store, before, row, column, switches);
            QTableWidgetItem* item = table_->item(int(row), column);
            // Items left from an earlier fill are reused; a new one is made only for an empty
            // cell, and the table owns it after setItem.
            if (!item) {
                item = new QTableWidgetItem;
                table_->setItem(int(row), column, item);
            }
            item->setText(text);
            item->setData(Qt::UserRole, CamPointTable::CellFlag(store->kinds[row], column));
        }
    }
}

// Notes the cell first, because CommitCellEdit finds its target through these two fields. A
// negative index hides the editor and, being kept, turns a later commit into a no-op.
void CPane2View::OpenCellEditor(int row, int column) {
    editedRow_ = row;
    editedColumn_ = column;
    CamCurveStore* store = Store();
    if (row < 0 || column < 0 || !store) {
        editor_->hide();
        return;
    }
    // The row is tested before it indexes kinds, and only a flag of 1 lets the editor open.
    if (quint32(row) >= store->PointCount() ||
        CamPointTable::CellFlag(store->kinds[size_t(row)], column) != 1)
        return;
    const QTableWidgetItem* item = table_->item(row, column);
    // The item's rectangle is in viewport coordinates and the editor is a child of the viewport,
    // so no mapping is needed.
    editor_->setGeometry(table_->visualItemRect(item));
    editor_->setText(CamPointTable::EditorText(item->text()));
    editor_->show();
    editor_->setFocus();
    editor_->selectAll();
}

void CPane2View::CloseEditor() {
    CommitCellEdit();
    editor_->hide();
}

void CPane2View::CommitCellEdit() {
    CamCurveStore* store = Store();
    if (!store || editedRow_ < 0 || editedColumn_ < 0) return;
    (void)CamPointTable::CommitCellEdit(*store, quint32(editedRow_), editedColumn_,
                                        editor_->text());
    // Runs whether or not the text was accepted, as the result above is dropped, so the cells show
    // what the store now holds.
    FillPointTable();
    if (curvePane_) curvePane_->UpdateCurve();
}

bool CPane2View::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            CloseEditor();
            // Consumes the key, so neither the line editor nor the table acts on it as well.
            return true;
        }
    }
    if (watched == table_->viewport() && event->type() == QEvent::MouseButtonPress &&
        editor_->isVisible()) {
        // The press position and the editor's geometry share the viewport's coordinates. The event
        // is not consumed, so the same click still reaches the table and can select a row.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if ((mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) &&
            !editor_->geometry().contains(mouse->position().toPoint()))
            CloseEditor();
    }
    return QWidget::eventFilter(watched, event);
}

void CPane2View::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter, size());
}

void CPane2View::Render(QPainter& painter, QSize size) {
    CamCurveStore* store = Store();
    if (!store) {
        painter.fillRect(QRect(QPoint(0, 0), size), kCamSurroundColour);
        return;
    }
    if (TheCamSwitches().tableMode) return;
    painter.setFont(font_);
    DrawBackground(painter, *store, size);
    // Copies are taken because DrawCurves overwrites both labels in the store.
    const QString oldVelocity = store->widestVelocityLabel;
    const QString oldAcceleration = store->widestAccelerationLabel;
    DrawCurves(painter, *store);
    // The curve pane sizes its margins from these labels: let it follow once
    // per change of the cam.
    if (curvePane_ && !marginsAsked_ &&
        (oldVelocity != store->widestVelocityLabel ||
         oldAcceleration != store->widestAccelerationLabel)) {
        // Stays set until OnCamChanged clears it. The curve pane's plotMoved signal updates this
        // pane, so without the flag the two could keep asking each other for repaints.
        marginsAsked_ = true;
        curvePane_->update();
    }
}

void CPane2View::DrawBackground(QPainter& painter, CamCurveStore& store, QSize size) {
    layout_ = CamChart::ComputeLayout(CamRect{0, 0, size.width(), size.height()}, store);
    store.chartRect = layout_.chart;
    const CamRect& r = layout_.chart;
    const QFontMetrics metrics(font_);
    // QRect includes its corner points, hence the - 1: a chart from 50 to 650 fills pixels 50 to
    // 649.
    FillAround(painter, QRect(QPoint(0, 0), size),
               QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPen tickPen(Qt::black, 0);
    const QPen gridPen = CamGridPen();
    painter.setPen(tickPen);
    painter.drawRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    const int w = layout_.columnWidth;
    for (int i = 0; i <= layout_.columns; ++i) {
        const int x = r.left + i * w;
        painter.setPen(tickPen);
        painter.drawLine(x, r.bottom, x, r.bottom + 6);
        // Each pass from 1 on also draws the half step to its left: with r.left 60 and w 100, pass
        // 2 has its tick at 260 and the half tick at 210. The last column gets no full grid line,
        // since the frame is already there.
        if (i >= 1) {
            const int xh = x - w / 2;
            painter.drawLine(xh, r.bottom, xh, r.bottom + 4);
            painter.setPen(gridPen);
            if (i < layout_.columns) painter.drawLine(x, r.top, x, r.bottom);
            painter.drawLine(xh, r.top, xh, r.bottom);
        }
        painter.setPen(tickPen);
        // The cast cuts any fraction towards zero, so a position of 22.5 is labelled 22.
        const QString label =
            QString::number(static_cast<long long>(i * store.masterStep + store.masterMin)) +
            store.masterUnit;
        // Text is placed by its baseline, so the ascent is added to put its top just below the
        // 6-pixel tick.
        painter.drawText(x - metrics.horizontalAdvance(label) / 2, r.bottom + 6 + metrics.ascent(),
                         label);
    }
    const int h = layout_.rowHeight;
    // Rows count upwards from the bottom edge: with r.bottom 300 and h 40, row 2 lies at 220 and
    // its half tick at 240.
    for (int i = 0; i <= CamChart::kRows; ++i) {
        const int y = r.bottom - i * h;
        painter.setPen(tickPen);
        painter.drawLine(r.left - 6, y, r.left, y);
        painter.drawLine(r.right, y, r.right + 6, y);
        if (i >= 1) {
            const int yh = y + h / 2;
            painter.drawLine(r.left - 4, yh, r.left, yh);
            painter.drawLine(r.right, yh, r.right + 4, yh);
            painter.setPen(gridPen);
            if (i < CamChart::kRows) painter.drawLine(r.left, y, r.right, y);
            painter.drawLine(r.left, yh, r.right, yh);
        }
    }
}

void CPane2View::DrawCurves(QPainter& painter, CamCurveStore& store) {
    const CamCurve curve = CamCurve::Build(store);
    const CamRect& r = layout_.chart;
    const QFontMetrics metrics(font_);
    const int yc = r.top + (r.bottom - r.top) / 2;
    const int h = layout_.rowHeight;
    for (const CamChart::Quantity quantity :
         {CamChart::Quantity::Velocity, CamChart::Quantity::Acceleration}) {
        const bool velocity = quantity == CamChart::Quantity::Velocity;
        const QColor colour = velocity ? kVelocityColour : kAccelerationColour;
        CamChart::SampleCurve(store, curve, quantity, samples_);
        // Each quantity is scaled by its own largest magnitude, so the left and right axes may
        // carry different values for the same height.
        const CamChart::Scale scale =
            CamChart::ComputeScale(CamChart::LargestMagnitude(samples_, quantity));
        if (velocity) {
            store.velocityExponent = qint8(scale.exponent);
            store.widestVelocityLabel = scale.WidestLabel();
        } else {
            store.accelerationExponent = qint8(scale.exponent);
            store.widestAccelerationLabel = scale.WidestLabel();
        }
        painter.setPen(colour);
        // Labels run three rows either side of the middle: with yc 200 and h 50, label 3 is
        // centred on 50 and label -3 on 350.
        for (int i = -3; i <= 3; ++i) {
            const QString label = scale.Label(i);
            // Holds the text's baseline, not its upper edge: half the font height up centres the
            // label, and the ascent leads down to the baseline.
            const int top = yc - i * h - metrics.height() / 2 + metrics.ascent();
            const int left = velocity ? r.left - metrics.horizontalAdvance(label) - 6 : r.right + 6;
            painter.drawText(left, top, label);
        }
        const QString exponent = scale.ExponentText();
        const int ex = velocity ? r.left + 2 : r.right - metrics.horizontalAdvance(exponent) - 2;
        painter.drawText(ex, r.top + 2 + metrics.ascent(), exponent);
        painter.drawText(ex, r.bottom - metrics.height() - 2 + metrics.ascent(), exponent);

        // Clearing keeps the capacity, so the member's memory serves both quantities and later
        // repaints.
        polyline_.clear();
        polyline_.reserve(samples_.size());
        for (const CamChart::Sample& sample : samples_)
            polyline_.push_back(CamChart::ChartToScreen(store, r, sample.x, sample.value, scale.s));
        // Smoothing is on for the curve alone and goes off again before the next quantity's labels
        // are drawn.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(colour, 1));
        painter.drawPolyline(polyline_.data(), int(polyline_.size()));
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    painter.setPen(Qt::black);
}
