#pragma once

#include <QFont>
#include <QWidget>
#include <vector>

class CamCurveStores;
struct CamCurveStore;
class QMenu;

// The upper pane of a cam window: the cam's curve over its labelled grid.
// Points are hovered and dragged with the mouse, inserted through the
// context menu's insert commands and deleted with the Delete command. The
// pane keeps no pointer to the store: every handler looks up the store of
// its cam number, so a cam removed with its project simply shows nothing.
class CPane1View : public QWidget {
    Q_OBJECT
public:
    enum Mode { kIdle = 0, kOverPoint = 1, kInsertPoint = 2, kInsertLine = 3 };

    CPane1View(CamCurveStores& stores, quint32 number, QWidget* parent = nullptr);

    // Lays out the plot (writing its rectangle into the store) and draws the
    // background, grid, labels and curve at the given size.
    void Render(QPainter& painter, QSize size);

    // Redraws this pane and tells the lower pane (camChanged).
    void UpdateCurve();
    void OnInsertPoint();
    void OnInsertLine();
    void OnEditDelete();
    // Switch the D registers and the hexadecimal addresses of the point
    // table's value cells on or off.
    void OnToggleDRegisters();
    void OnToggleHexAddresses();
    bool CanDelete() const;
    // Fills the context menu: insert point, insert line, a separator and
    // delete, each grayed as the selection and the common point limit say.
    void FillContextMenu(QMenu& menu);

    int CurrentMode() const { return mode_; }
    quint32 SelectedPoint() const { return selected_; }
    bool IsDragging() const { return dragging_; }

signals:
    void camChanged();
    void activated();
    // A paint put the plot somewhere else: the chart below lines up with it.
    void plotMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    CamCurveStore* Store() const;
    void SetMode(int mode);
    void EndDrag();
    void DrawBackground(QPainter& painter, CamCurveStore& store, QSize size);
    void DrawCurve(QPainter& painter, const CamCurveStore& store);

    CamCurveStores& stores_;
    quint32 number_;
    int mode_ = kIdle;
    quint32 selected_;
    quint32 hovered_ = 0;
    bool dragging_ = false;
    QFont font_;
    std::vector<QPointF> samples_;
};
