/*
 * Gives the device-table windows their shared appearance and the small helpers around their lists.
 * The set-up functions style a tab bar and a list while a window is being built; others read a
 * list's selection, open editor or empty space. Menu items get their enabled state through GateOf,
 * so the window's own QueryCommand decides it. Nothing is kept between calls.
 */
#include "devtables/ui/DeviceTableLook.h"

#include <QFont>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "project/ui/ElementWindow.h"

namespace {

constexpr int kRowHeight = 20;
constexpr int kTabBarHeight = 35;

QFont TableFont() {
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9.5);
    return font;
}

}  // namespace

void SetUpTableTabs(QTabBar* tabs) {
    tabs->setFont(TableFont());
    tabs->setExpanding(false);
    tabs->setDrawBase(true);
    tabs->setFixedHeight(kTabBarHeight);
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 45px; height: 20px; }"));
}

void SetUpTableList(QTableWidget* list, const QStringList& headers, const QList<int>& widths) {
    list->setFont(TableFont());
    // The columns must exist before they get labels and widths, since Qt labels and resizes only
    // existing ones.
    list->setColumnCount(int(headers.size()));
    list->setHorizontalHeaderLabels(headers);
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(kRowHeight);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setSectionsClickable(false);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Permits columns down to width 0, which the used-device list gives its first column.
    list->horizontalHeader()->setMinimumSectionSize(0);
    for (int c = 0; c < widths.size(); ++c)
        list->setColumnWidth(c, widths[c]);
    // This addresses column 0 by index, so headers must hold at least one entry.
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setShowGrid(true);
    list->setWordWrap(false);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QPalette palette = list->palette();
    // Both groups get the same colours, because Qt switches to Inactive when the window loses
    // activation.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(49, 106, 197));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    list->setPalette(palette);
}

QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Only the editable flag is cleared, so the cell can still be selected. The caller owns the
    // item until it is put into a table.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QWidget* OpenCellEditor(const QTableWidget* list, const QWidget* besides) {
    const QList<QWidget*> children =
        list->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Qt places cell editors directly in the viewport. isHidden is used and not isVisible, so an
    // editor that was shown still counts while its window is itself not visible.
    for (QWidget* child : children)
        if (child != besides && !child->isHidden()) return child;
    return nullptr;
}

QList<int> SelectedRowsOf(const QTableWidget* list) {
    QList<int> rows;
    // selectedRows gives no list order: selecting row 5 and then row 2 may yield 5, 2, which the
    // sort turns into 2, 5.
    for (const QModelIndex& index : list->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool IsDoubleClickOnEmptySpace(const QTableWidget* list, const QObject* watched,
                               const QEvent* event) {
    // The type is tested before the cast below, which is valid only for a mouse event.
    if (watched != list->viewport() || event->type() != QEvent::MouseButtonDblClick) return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    // Mouse positions of viewport events are in viewport coordinates, as indexAt expects; an
    // invalid index means no cell lies there.
    return mouse->button() == Qt::LeftButton &&
           !list->indexAt(mouse->position().toPoint()).isValid();
}

void StackTabsOverList(QWidget* view, QTabBar* tabs, QTableWidget* list) {
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A window without tabs passes null and gets the list alone.
    if (tabs) layout->addWidget(tabs);
    layout->addWidget(list);
}

void AddCommandItem(QMenu& menu, QStringView text, ElementWindow& window, int commandId) {
    QAction* action = menu.addAction(text.toString());
    // The state is taken once, when the item is added, so a menu must be built anew for each
    // showing. A command the window does not handle is disabled as well.
    action->setEnabled(GateOf(window, commandId) == CommandGate::Enabled);
    // The window is captured by reference and must outlive the menu.
    QObject::connect(action, &QAction::triggered, &menu,
                     [&window, commandId] { static_cast<void>(window.ExecuteCommand(commandId)); });
}

CommandGate GateOf(const ElementWindow& window, int commandId) {
    CommandState state;
    if (!window.QueryCommand(commandId, &state)) return CommandGate::NotHandled;
    return state.enabled ? CommandGate::Enabled : CommandGate::Disabled;
}
