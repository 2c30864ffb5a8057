#pragma once

#include <QFont>
#include <QWidget>
#include <vector>

#include "cnc/CamChart.h"

class CamCurveStores;
struct CamCurveStore;
class CPane1View;
class QLineEdit;
class QTableWidget;

// The lower pane of a cam window. In chart mode, the mode of the whole run,
// it draws the cam's velocity and acceleration under the curve pane's plot.
// In table mode (CamSwitches::tableMode, which nothing sets) it shows the
// point table, whose value cells open an in-place editor on a double-click
// and commit with Enter, Esc or a click outside the editor.
class CPane2View : public QWidget {
    Q_OBJECT
public:
    CPane2View(CamCurveStores& stores, quint32 number, CPane1View* curvePane,
               QWidget* parent = nullptr);

    // Lays out the chart (writing its rectangle, exponents and widest labels
    // into the store) and draws it at the given size.
    void Render(QPainter& painter, QSize size);

    // The curve pane changed the cam: redraw, and refill or hide the table.
    void OnCamChanged();
    void FillPointTable();
    // Opens the in-place editor on a cell whose flag allows editing.
    void OpenCellEditor(int row, int column);
    // Applies the editor's text to its point, refills the table and redraws
    // the curve pane.
    void CommitCellEdit();

    QTableWidget* PointTable() const { return table_; }
    QLineEdit* CellEditor() const { return editor_; }

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    CamCurveStore* Store() const;
    void CloseEditor();
    void DrawBackground(QPainter& painter, CamCurveStore& store, QSize size);
    void DrawCurves(QPainter& painter, CamCurveStore& store);

    CamCurveStores& stores_;
    quint32 number_;
    CPane1View* curvePane_;
    QTableWidget* table_;
    QLineEdit* editor_;
    int editedRow_ = -1;
    int editedColumn_ = -1;
    QFont font_;
    CamChart::Layout layout_;
    std::vector<CamChart::Sample> samples_;
    std::vector<QPoint> polyline_;
    bool marginsAsked_ = false;
};
