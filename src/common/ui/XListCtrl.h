#pragma once

#include <QPoint>
#include <QString>
#include <QTableWidget>

class QLineEdit;

// A report-style list that can put an edit box over one of its cells. The
// list never changes a cell by itself: it shows the editor and tells its
// owner about clicks and about the end of an edit; the owner reads the text,
// checks it and writes the cell.
//
// The owner's sequence: on DblClk, hit-test the point and call ShowEdit for an
// editable cell with an empty text; on EndEdit, read row, column and text,
// call HideEditors, and ignore the edit when IsEditCancelled or the row is
// negative.
class XListCtrl : public QTableWidget {
    Q_OBJECT

public:
    // The cell under a point of the list's viewport; row -1 when none.
    struct HitTest {
        int row = -1;
        int column = -1;
    };

    explicit XListCtrl(QWidget* parent = nullptr);
    ~XListCtrl() override;

    // Replaces any editor by a fresh edit box over the cell, filled with
    // `text` or, when that is empty, with the cell's own text; the box gets
    // the focus with all of its text selected.
    QLineEdit* ShowEdit(int row, int column, const QString& text);

    int GetEditRow() const { return editRow; }
    int GetEditColumn() const { return editColumn; }
    // The edit box's text (empty without an edit box).
    QString GetEditText() const;
    // The last edit ended with Esc.
    bool IsEditCancelled() const { return cancelled; }
    // Hides the editor when it is visible; sends nothing.
    void HideEditors();
    // The editor when it is shown (tests and the owner's focus handling).
    QLineEdit* Editor() const;

    HitTest SubItemHitTest(const QPoint& viewportPoint) const;

signals:
    // Mouse notifications: sent after the list's own handling of the click,
    // with the point in viewport coordinates.
    void LButtonDown(QPoint point);
    void LButtonUp(QPoint point);
    void DblClk(QPoint point);
    void RButtonDown(QPoint point);
    void RButtonUp(QPoint point);
    void RDblClk(QPoint point);
    // The edit box lost the focus (also after Esc, with IsEditCancelled set).
    void EndEdit();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReleaseEditor();
    void OnSectionResized(int logicalIndex);

    class EditDelegate;
    EditDelegate* delegate = nullptr;
    QLineEdit* editor = nullptr;
    bool cancelled = false;
    int editRow = 0;
    int editColumn = 0;
};
