/*
 * Shows the completion candidates as a one-column list and turns keys and mouse clicks into three
 * signals. It takes no focus, so the key events are handed to it, and it decides for each whether
 * to close, move, confirm or ignore. WordTaken() goes out after the current item is set, so a
 * receiver can read GetSelectedWord() at once.
 */
#include "program/ui/CAstTree.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "program/CompletionItems.h"

CAstTree::CAstTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setFocusPolicy(Qt::NoFocus);
    setUniformRowHeights(true);
    setColumnCount(1);
    setFont(QFont(QStringLiteral("Courier New"), 9));
    setStyleSheet(
        QStringLiteral("QTreeView::item { height: %1px; } "
                       "QTreeView::item:selected { background: rgb(0, 0, 128); color: white; }")
            .arg(QFontMetrics(font()).boundingRect(QStringLiteral("ABCD")).height() + 4));
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { selectionChanged = true; });
}

QString CAstTree::GetSelectedWord() const {
    const QTreeWidgetItem* item = currentItem();
    return item ? CompletionItems::FirstWord(item->text(0)) : QString();
}

void CAstTree::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            emit HideRequested();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // Without a current item the row is -1, so Down selects row 0 while Up, giving -2,
            // selects nothing.
            const int row = indexOfTopLevelItem(currentItem());
            const int next = event->key() == Qt::Key_Up ? row - 1 : row + 1;
            if (next >= 0 && next < topLevelItemCount()) {
                setCurrentItem(topLevelItem(next));
                scrollToItem(topLevelItem(next));
            }
            // Sent even at either end of the list, where the row stays as it was.
            emit WordTaken();
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit WordTaken();
            return;
        default:
            event->ignore();
    }
}

void CAstTree::mousePressEvent(QMouseEvent* event) {
    // The base handler is not called, so a press on empty space keeps the current item.
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) setCurrentItem(item);
}

void CAstTree::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (!item) return;
    setCurrentItem(item);
    emit WordTaken();
    emit ItemChosen();
}
