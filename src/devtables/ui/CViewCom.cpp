/*
 * Shows the device comments as a table, one tab for all kinds and one per comment group, and
 * carries out the editing commands on it. Fill rebuilds the list for the current kind filter, and
 * rows_ maps each list row to its group and entry in the shared comment store. Cell edits, cut and
 * paste all go through SetRowComment, while adding and deleting change the store and then refill.
 * The filling_ flag keeps the view's own cell updates from being taken for user edits.
 */
#include "devtables/ui/CViewCom.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <algorithm>

#include "common/ui/ClipboardLines.h"
#include "devtables/CMemCom.h"
#include "devtables/CMemMon.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/ui/CDlgAddComm.h"
#include "devtables/ui/DeviceTableLook.h"
#include "devtables/ui/DeviceTableViews.h"
#include "model/CMemLib.h"
#include "shell/CommandId.h"

namespace {

constexpr int kDeviceColumn = 1;
constexpr int kCommentColumn = 2;

QLineEdit* OpenEditorOf(const QTableWidget* list) {
    return qobject_cast<QLineEdit*>(OpenCellEditor(list));
}

bool ClipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The clipboard can return no data object at all, hence the null test.
    return data && data->hasText();
}

// The comment cell's editor moves with the keys: Tab to the next row (from
// the last to the first), Enter and Down to the next row and Up to the
// previous one (closing at the ends), Esc closes it. Leaving a row commits it.
class CommentCellDelegate : public QStyledItemDelegate {
public:
    explicit CommentCellDelegate(CViewCom* view) : QStyledItemDelegate(view), view_(view) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (!editor || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(object, event);
        const int row = view_->List()->currentRow();
        const int count = view_->List()->rowCount();
        constexpr int kClose = -1;
        // In a list of three rows, Tab on row 2 gives 0, while Enter or Down there leaves kClose
        // and ends editing.
        int next = kClose;
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Tab:
                next = row + 1 < count ? row + 1 : 0;
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Down:
                next = row + 1 < count ? row + 1 : kClose;
                break;
            case Qt::Key_Up:
                next = row > 0 ? row - 1 : kClose;
                break;
            case Qt::Key_Escape:
                break;
            default:
                return QStyledItemDelegate::eventFilter(object, event);
        }
        // The order matters: the text must be committed while the editor still exists, and the old
        // editor closed before EditRow opens the next one. Esc takes this path too, so it also
        // commits.
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
        if (next != kClose) view_->EditRow(next);
        return true;
    }

private:
    CViewCom* view_;
};

}  // namespace

CViewCom::CViewCom(DeviceTableViews& views, QWidget* parent)
    : QWidget(parent), views_(views), tabs_(new QTabBar(this)), list_(new QTableWidget(this)) {
    setWindowTitle(QStringLiteral("装置注释"));
    StackTabsOverList(this, tabs_, list_);
    SetUpTableTabs(tabs_);
    SetUpTableList(list_,
                   {QString(), DevTablesTexts::kDeviceNameColumn.toString(),
                    DevTablesTexts::kCommentColumn.toString()},
                   {0, 90, 1000});
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setItemDelegate(new CommentCellDelegate(this));
    // Key presses arrive at the list and mouse events at its viewport, so the filter has to sit on
    // both.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);

    const CMemLib& lib = MemLib();
    // tabKinds_ runs parallel to the tabs: entry i is the kind of tab i, so every added tab needs
    // its entry at the same position.
    tabs_->addTab(DevTablesTexts::kAllKindsTab.toString());
    tabKinds_.append(CMemCom::kAllKinds);
    for (const CommentGroup& group : Comments().GetGroups()) {
        tabs_->addTab(lib.GetKindName(group.kind));
        tabKinds_.append(group.kind);
    }
    connect(list_, &QTableWidget::cellDoubleClicked, this, &CViewCom::OnDoubleClicked);
    connect(list_, &QTableWidget::itemChanged, this, &CViewCom::OnItemChanged);
    // The first update: the saved row of the filter in effect becomes 0, then
    // the first tab shows all kinds.
    OnTabChanged(0);
    // Connected last, because adding the first tab already emits currentChanged, at a time when
    // tabKinds_ is not yet filled.
    connect(tabs_, &QTabBar::currentChanged, this, &CViewCom::OnTabChanged);
}

CMemCom& CViewCom::Comments() const {
    return views_.Access().comments();
}

const CMemLib& CViewCom::MemLib() const {
    return views_.Access().memLib();
}

ProjectItemCode CViewCom::ItemCode() const {
    return ItemCode::kDeviceComments;
}

bool CViewCom::IsInPlaceEditorOpen() const {
    return OpenCellEditor(list_) != nullptr;
}

// With row 5 on top, a viewport 200 high and rows of 20, ten rows fit and the result is 14. An
// empty list gives 0, and the inner max avoids a division by zero.
int CViewCom::LastVisibleRow() const {
    const int top = std::max(list_->rowAt(0), 0);
    const int perPage =
        list_->viewport()->height() / std::max(list_->verticalHeader()->defaultSectionSize(), 1);
    return std::clamp(top + perPage - 1, 0, list_->rowCount());
}

void CViewCom::OnTabChanged(int index) {
    CMemCom& comments = Comments();
    // Taken before the filter changes, while the list still shows the old tab's rows, and saved
    // under the old filter. Fill later scrolls the row saved for the new filter into view.
    const quint32 last = quint32(LastVisibleRow());
    if (comments.kindFilter == CMemCom::kAllKinds) {
        comments.savedAllRow = last;
    } else if (const int g = comments.FindGroup(comments.kindFilter); g >= 0) {
        comments.GetGroups()[g].savedRow = last;
    }
    // An index without a tab, such as the -1 of an empty tab bar, falls back to all kinds.
    comments.kindFilter =
        index >= 0 && index < tabKinds_.size() ? tabKinds_[index] : CMemCom::kAllKinds;
    Fill();
}

// Selecting the tab that is already current emits no signal, so the refill is called directly in
// that case. A kind without a tab selects the first one, all kinds.
void CViewCom::SelectTypeTab(quint8 kind) {
    const int index = std::max(int(tabKinds_.indexOf(kind)), 0);
    if (tabs_->currentIndex() == index)
        OnTabChanged(index);
    else
        tabs_->setCurrentIndex(index);
}

bool CViewCom::IsSystemTab() const {
    const quint8 filter = Comments().kindFilter;
    // The all-kinds value is tested first because it is a filter, not a kind to look up in the
    // library.
    return filter != CMemCom::kAllKinds && MemLib().IsSystemKind(filter);
}

void CViewCom::Fill() {
    const CMemCom& comments = Comments();
    const CMemLib& lib = MemLib();
    filling_ = true;
    list_->setUpdatesEnabled(false);
    list_->clearContents();
    // The row map holds positions, not pointers, and goes stale as soon as entries are added or
    // removed; such changes must be followed by Fill before row numbers are used again.
    rows_ = CommentRowsFor(comments, comments.kindFilter, lib);
    list_->setRowCount(int(rows_.size()));
    const QList<CommentGroup>& groups = comments.GetGroups();
    for (int r = 0; r < rows_.size(); ++r) {
        const CommentEntry& entry = groups[rows_[r].group].entries[rows_[r].entry];
        list_->setItem(r, 0, ReadOnlyItem(QString()));
        list_->setItem(r, kDeviceColumn, ReadOnlyItem(entry.device.Format(lib)));
        auto* comment = new QTableWidgetItem(entry.comment);
        list_->setItem(r, kCommentColumn, comment);
    }
    list_->setUpdatesEnabled(true);
    filling_ = false;
    quint32 saved = comments.savedAllRow;
    if (comments.kindFilter != CMemCom::kAllKinds)
        if (const int g = comments.FindGroup(comments.kindFilter); g >= 0)
            saved = groups[g].savedRow;
    // The list may have become shorter since the row was saved: a saved row 40 in a list of ten
    // scrolls to row 9.
    if (list_->rowCount() > 0)
        list_->scrollTo(list_->model()->index(std::min(int(saved), list_->rowCount() - 1), 0));
}

void CViewCom::EditRow(int row) {
    if (row < 0 || row >= list_->rowCount()) return;
    // Taking the focus away from an open editor commits and closes it before the selection moves.
    if (IsInPlaceEditorOpen()) list_->setFocus();
    list_->clearSelection();
    list_->selectRow(row);
    list_->setCurrentCell(row, kCommentColumn);
    // Scrolling to both neighbours keeps the row before and the row after in view while the user
    // moves through the comments by key.
    if (row > 0) list_->scrollTo(list_->model()->index(row - 1, 0));
    if (row + 1 < list_->rowCount()) list_->scrollTo(list_->model()->index(row + 1, 0));
    // The list has its edit triggers switched off, so the editor opens just through this call.
    list_->editItem(list_->item(row, kCommentColumn));
    if (QLineEdit* editor = OpenEditorOf(list_)) editor->selectAll();
}

// Stores one comment and returns whether it changed. It marks the project modified itself but
// leaves refreshing the monitor view to the caller, so that a change of many rows refreshes once.
// The system-kind restriction is not tested here; the callers' commands handle it.
bool CViewCom::SetRowComment(int row, const QString& text) {
    if (row < 0 || row >= rows_.size()) return false;
    CommentGroup& group = Comments().GetGroups()[rows_[row].group];
    if (rows_[row].entry >= group.entries.size()) return false;
    CommentEntry& entry = group.entries[rows_[row].entry];
    if (entry.comment == text) return false;
    entry.comment = text;
    // Setting the cell's text would otherwise come back through OnItemChanged and trim and store
    // it a second time.
    filling_ = true;
    list_->item(row, kCommentColumn)->setText(text);
    filling_ = false;
    views_.MarkModified();
    return true;
}

void CViewCom::OnItemChanged(QTableWidgetItem* item) {
    if (filling_ || !item || item->column() != kCommentColumn) return;
    // If " pump" is typed over "pump", the trimmed text equals the stored one and nothing is
    // marked or refreshed; the cell still has to be reset below, as it shows the blank.
    if (SetRowComment(item->row(), item->text().trimmed())) views_.RefreshMonitorView(true);
    // Keep the cell showing what is stored (the trimmed text).
    const CommentRow& at = rows_[item->row()];
    filling_ = true;
    item->setText(Comments().GetGroups()[at.group].entries[at.entry].comment);
    filling_ = false;
}

// A double-click on the empty space below the rows adds comments as well; the
// viewport's event filter sees it, since no cell reports it.
void CViewCom::OnDoubleClicked(int row, int column) {
    if (column == kDeviceColumn) {
        RunAddDialog();
    } else if (column == kCommentColumn && !IsSystemTab()) {
        EditRow(row);
    }
}

QList<int> CViewCom::SelectedRows() const {
    return SelectedRowsOf(list_);
}

bool CViewCom::HasSelection() const {
    return list_->selectionModel()->hasSelection();
}

// While a cell editor is open, copy and cut refer to the text selected in it, otherwise to the
// selected rows. False means that the view does not know the command, in which case the state is
// left untouched.
bool CViewCom::QueryCommand(int commandId, CommandState* state) const {
    const QLineEdit* editor = OpenEditorOf(list_);
    bool enabled = false;
    switch (commandId) {
        case kIdEditCopy:
            enabled = editor ? editor->hasSelectedText() : HasSelection();
            break;
        case kIdEditCut:
            enabled = editor ? editor->hasSelectedText() : HasSelection() && !IsSystemTab();
            break;
        case kIdEditPaste:
            // A row selection is required for the editor as well; EditRow selects the row it
            // opens, so pasting into a comment works.
            enabled = !IsSystemTab() && ClipboardHasText() && HasSelection();
            break;
        case kIdEditDelete:
            enabled = !editor && HasSelection() && !IsSystemTab();
            break;
        case kIdEditSelectAll:
        case kIdAddComment:
        case kIdInsertToMonitor:
            enabled = true;
            break;
        default:
            return false;
    }
    if (state) state->enabled = enabled;
    return true;
}

bool CViewCom::ExecuteCommand(int commandId) {
    const CommandGate gate = GateOf(*this, commandId);
    // A disabled command counts as handled and returns true without doing anything; false tells
    // the caller that the command is not one of this view's.
    if (gate != CommandGate::Enabled) return gate == CommandGate::Disabled;
    QLineEdit* editor = OpenEditorOf(list_);
    switch (commandId) {
        case kIdEditCopy:
            editor ? editor->copy() : CopyRows();
            break;
        case kIdEditCut:
            editor ? editor->cut() : CutRows();
            break;
        case kIdEditPaste:
            editor ? editor->paste() : PasteRows();
            break;
        case kIdEditDelete:
            DeleteRows();
            break;
        case kIdEditSelectAll:
            list_->selectAll();
            break;
        case kIdAddComment:
            RunAddDialog();
            break;
        case kIdInsertToMonitor:
            InsertToMonitor();
            break;
        default:
            break;
    }
    return true;
}

void CViewCom::CopyRows() {
    QStringList lines;
    for (int row : SelectedRows())
        lines.append(list_->item(row, kCommentColumn)->text());
    CopyLinesToClipboard(lines);
}

// Empties the comments but keeps the entries, so the rows stay in the list; DeleteRows is what
// removes them.
void CViewCom::CutRows() {
    CopyRows();
    // In the loop the call stands before the `||`; the other way round, the first change would
    // stop the remaining rows from being emptied.
    bool changed = false;
    for (int row : SelectedRows())
        changed = SetRowComment(row, QString()) || changed;
    if (changed) views_.RefreshMonitorView(true);
}

void CViewCom::PasteRows() {
    QStringList lines;
    PasteLinesFromClipboard(lines);
    const QList<int> rows = SelectedRows();
    bool changed = false;
    // The first line goes to the first selected row, and so on. With three rows selected and two
    // lines the third row keeps its comment; surplus lines are dropped.
    for (qsizetype k = 0; k < rows.size() && k < lines.size(); ++k)
        changed = SetRowComment(rows[k], lines[k]) || changed;
    if (changed) views_.RefreshMonitorView(true);
}

void CViewCom::DeleteRows() {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) return;
    QList<CommentGroup>& groups = Comments().GetGroups();
    // From the last row up, so that the positions of the others hold.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // If entries 2 and 5 of one group are selected, 5 is removed first; removing 2 first would
        // move it to 4. This relies on the selected rows being in ascending order.
        const CommentRow& at = rows_[*it];
        groups[at.group].entries.removeAt(at.entry);
    }
    // Must come before the other views are told, as rows_ still holds the old positions.
    Fill();
    views_.MarkModified();
    views_.RefreshMonitorView(true);
}

void CViewCom::InsertToMonitor() {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) return;
    CMemMon& monitor = views_.Access().monitorTable();
    const QList<CommentGroup>& groups = Comments().GetGroups();
    for (int row : rows) {
        const CommentRow& at = rows_[row];
        // The position is worked out again for each device, so it follows the growing table: 3
        // with four items, -1 with none.
        static_cast<void>(monitor.InsertDevices(int(monitor.items.size()) - 1,
                                                groups[at.group].entries[at.entry].device, 1));
    }
    views_.MarkModified();
    views_.RefreshMonitorView(false);
}

// Gives the comment to the first device and empty text to the ones after it: a count of 3 makes
// three SetComment calls, the last two with empty text.
void CViewCom::AddComments(const CMem& first, quint32 count, const QString& comment) {
    CMemCom& comments = Comments();
    const CMemLib& lib = MemLib();
    bool modified = false;
    CMem device = first;
    static_cast<void>(comments.SetComment({device, comment}, &modified));
    for (quint32 i = 1; i < count; ++i) {
        // Moves the working copy on by one device and stops at the first step that fails, so fewer
        // devices than asked may be added; those already added stay.
        if (!device.Offset(1, nullptr, lib)) break;
        bool added = false;
        static_cast<void>(comments.SetComment({device, QString()}, &added));
        // A separate flag per call, merged here, so that a later call cannot hide an earlier
        // change.
        modified = modified || added;
    }
    if (modified) views_.MarkModified();
    const quint8 filter = comments.kindFilter;
    // If the current tab shows another kind, the view switches to the new device's tab, which
    // refills the list through OnTabChanged; otherwise the list is refilled in place.
    if (filter != CMemCom::kAllKinds && filter != first.GetKind())
        SelectTypeTab(first.GetKind());
    else
        Fill();
}

void CViewCom::RunAddDialog() {
    const quint8 filter = Comments().kindFilter;
    // On a kind's tab the dialog starts with that kind's name in the device field, on the
    // all-kinds tab with an empty one.
    const QString kindName =
        filter == CMemCom::kAllKinds ? QString() : MemLib().GetKindName(filter);
    CDlgAddComm dialog(MemLib(), kindName, this);
    if (dialog.exec() != QDialog::Accepted) return;
    AddComments(dialog.Device(), dialog.Count(), dialog.Comment());
    views_.RefreshMonitorView(true);
}

void CViewCom::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const auto add = [&](QStringView text, int id) { AddCommandItem(menu, text, *this, id); };
    add(DevTablesTexts::kAddCommentCommand, kIdAddComment);
    menu.addSeparator();
    add(DevTablesTexts::kCopyCommand, kIdEditCopy);
    add(DevTablesTexts::kCutCommentCommand, kIdEditCut);
    add(DevTablesTexts::kPasteCommentCommand, kIdEditPaste);
    menu.addSeparator();
    add(DevTablesTexts::kSelectAllCommand, kIdEditSelectAll);
    add(DevTablesTexts::kDeleteCommand, kIdEditDelete);
    menu.addSeparator();
    // Enabled always, but not in the menu without a selection.
    if (HasSelection())
        add(DevTablesTexts::kInsertToMonitorCommand, kIdInsertToMonitor);
    else
        menu.addAction(DevTablesTexts::kInsertToMonitorCommand.toString())->setEnabled(false);
    menu.exec(event->globalPos());
}

// Keys with no editor open: Enter edits the first selected row, Down and Up
// with nothing selected select the top row or the last row on the page.
bool CViewCom::eventFilter(QObject* watched, QEvent* event) {
    // Tested first and for both watched objects, so it works whether or not a cell editor is open.
    if (IsDoubleClickOnEmptySpace(list_, watched, event)) {
        RunAddDialog();
        return true;
    }
    // With an editor open, the keys belong to CommentCellDelegate. Returning true below keeps the
    // list from also acting on a key that was handled here.
    if (watched == list_ && event->type() == QEvent::KeyPress && !IsInPlaceEditorOpen()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QList<int> rows = SelectedRows();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !rows.isEmpty()) {
            EditRow(rows.first());
            return true;
        }
        if (rows.isEmpty() && list_->rowCount() > 0 && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            list_->selectRow(key == Qt::Key_Down ? std::max(list_->rowAt(0), 0) : LastVisibleRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
