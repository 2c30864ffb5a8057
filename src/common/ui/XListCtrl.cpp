#include "common/ui/XListCtrl.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QWheelEvent>

// Builds and places the in-place edit box. The list asks it directly instead
// of going through the view's own editing, so that nothing is written to the
// cell behind the owner's back.
class XListCtrl::EditDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex&) const override {
        auto* box = new QLineEdit(parent);
        box->setFont(option.font);
        box->setFrame(true);
        return box;
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        editor->setGeometry(option.rect);
    }
};

XListCtrl::XListCtrl(QWidget* parent) : QTableWidget(parent), delegate(new EditDelegate(this)) {
    setItemDelegate(delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    setWordWrap(false);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logicalIndex, int, int) { OnSectionResized(logicalIndex); });
}

XListCtrl::~XListCtrl() {
    // The editor is a child of the viewport and goes with it; its loss of
    // focus while the list is destroyed must not reach the owner.
    if (editor != nullptr) editor->removeEventFilter(this);
}

QLineEdit* XListCtrl::ShowEdit(int row, int column, const QString& text) {
    ReleaseEditor();

    QStyleOptionViewItem option;
    option.font = font();
    const QModelIndex index = model()->index(row, column);
    editor = static_cast<QLineEdit*>(delegate->createEditor(viewport(), option, index));

    QString shown = text;
    const QTableWidgetItem* cell = item(row, column);
    if (shown.isEmpty() && cell != nullptr) shown = cell->text();

    QRect rect = visualRect(index);
    if (cell != nullptr && !cell->icon().isNull()) rect.setLeft(rect.left() + iconSize().width());
    if (rect.top() != 0) rect.setTop(rect.top() - 1);
    if (rect.bottom() != 0) rect.setBottom(rect.bottom() - 1);
    option.rect = rect;
    delegate->updateEditorGeometry(editor, option, index);

    editRow = row;
    editColumn = column;
    cancelled = false;
    editor->installEventFilter(this);
    editor->show();
    editor->setText(shown);
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    return editor;
}

QString XListCtrl::GetEditText() const {
    return editor != nullptr ? editor->text() : QString();
}

QLineEdit* XListCtrl::Editor() const {
    return editor;
}

void XListCtrl::HideEditors() {
    if (editor != nullptr && editor->isVisible()) editor->hide();
}

XListCtrl::HitTest XListCtrl::SubItemHitTest(const QPoint& viewportPoint) const {
    HitTest hit;
    hit.row = rowAt(viewportPoint.y());
    hit.column = columnAt(viewportPoint.x());
    return hit;
}

void XListCtrl::ReleaseEditor() {
    if (editor == nullptr) return;
    // Deleting a focused box moves the focus; that is no end of an edit.
    editor->removeEventFilter(this);
    editor->hide();
    // Not deleted at once: the owner may call ShowEdit from the old box's own
    // end notification.
    editor->setParent(nullptr);
    editor->deleteLater();
    editor = nullptr;
}

void XListCtrl::mousePressEvent(QMouseEvent* event) {
    QTableWidget::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) emit LButtonDown(point);
    if (event->button() == Qt::RightButton) emit RButtonDown(point);
}

void XListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) emit LButtonUp(point);
    if (event->button() == Qt::RightButton) emit RButtonUp(point);
}

void XListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) emit DblClk(point);
    if (event->button() == Qt::RightButton) emit RDblClk(point);
}

void XListCtrl::wheelEvent(QWheelEvent* event) {
    HideEditors();
    QTableWidget::wheelEvent(event);
}

void XListCtrl::scrollContentsBy(int dx, int dy) {
    HideEditors();
    QTableWidget::scrollContentsBy(dx, dy);
}

bool XListCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (editor != nullptr && watched == editor) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The box's loss of focus then reports the end, marked cancelled.
            cancelled = true;
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            emit EndEdit();
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void XListCtrl::OnSectionResized(int logicalIndex) {
    if (logicalIndex <= editColumn) HideEditors();
}
