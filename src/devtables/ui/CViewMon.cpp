/*
 * Keeps a table widget in step with the item list of a CMemMon, where row n of the list shows item
 * n. An in-place edit goes from EditCell through the delegate's editor to CommitCell, which
 * changes the item and has WriteRow rebuild the row from it. Commands, paste and the add dialog
 * also change the items first or together with the rows, since WriteRow reads the table.
 * PublishVisibleRange tells the table and the online link which rows are in view and selected, and
 * requests a poll or write step; values appear through UpdateRowValue.
 */
#include "devtables/ui/CViewMon.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <utility>

#include "comm/OnlineDialogTexts.h"
#include "common/UiPrompts.h"
#include "common/ValueText.h"
#include "common/ui/SettledFocus.h"
#include "devtables/CMemCom.h"
#include "devtables/CMemMon.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/MonitorClipboard.h"
#include "devtables/MonitorLink.h"
#include "devtables/MonitorRowRules.h"
#include "devtables/ui/CAddMemDlg.h"
#include "devtables/ui/DeviceTableLook.h"
#include "devtables/ui/DeviceTableViews.h"
#include "model/CMemLib.h"
#include "shell/CommandId.h"

namespace {

// In pixels. The same figure sizes the button, sets how much of the cell an editor leaves free for
// it, and is the least column width at which the button is shown.
constexpr int kWriteButtonWidth = 30;

// The in-place editors of the length, format and set-value cells: a choice
// list or, for the set value of a non-BOOL row, an edit box. A commit goes
// back to the view, which stores it and rewrites the row.
class MonitorCellDelegate : public QStyledItemDelegate {
public:
    // The item is looked up by row number at the time of use, because a stored pointer would
    // dangle once rows are inserted or removed. The callback yields null for a row outside the
    // table.
    MonitorCellDelegate(CViewMon* view, std::function<const MonitorItem*(int)> item)
        : QStyledItemDelegate(view), view_(view), item_(std::move(item)) {}

    // A null result means that no editor opens for the cell. The choices depend on the row's
    // device and current data type, so they are built anew for each editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const MonitorItem* item = item_(index.row());
        if (!item) return nullptr;
        QStringList choices;
        switch (index.column()) {
            case CViewMon::kColumnLength:
                choices = MonitorLengthChoices(item->device, lib_());
                break;
            case CViewMon::kColumnFormat:
                choices = MonitorFormatChoices(*item, lib_());
                if (choices.isEmpty()) return nullptr;
                break;
            case CViewMon::kColumnSetValue:
                if (item->GetDataType() != DT_BOOL) return new QLineEdit(parent);
                choices = MonitorOnOffChoices();
                break;
            default:
                return nullptr;
        }
        auto* combo = new QComboBox(parent);
        combo->addItems(choices);
        return combo;
    }

    // A combo box that has just been filled stands on its first entry, so a cell text that is not
    // among the choices leaves that entry selected, and a commit then passes it on.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int at = combo->findText(text);
            if (at >= 0) combo->setCurrentIndex(at);
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(text);
            edit->selectAll();
        }
    }

    // The model is deliberately left alone here: CommitCell may refuse the text or change several
    // cells of the row, so it decides what the cells show.
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            text = edit->text();
        view_->CommitCell(index.row(), index.column(), text);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        QRect rect = option.rect.adjusted(1, 1, -1, -1);
        // Leaves the right end of the cell to the write button. For a cell spanning x 0 to 199 the
        // editor's last pixel is 169, and the button covers 170 to 199, so the two touch without
        // overlapping. A column no wider than the button keeps the full rectangle.
        if (index.column() == CViewMon::kColumnSetValue && option.rect.width() > kWriteButtonWidth)
            rect.setRight(option.rect.right() - kWriteButtonWidth);
        editor->setGeometry(rect);
    }

    // Has to be set before a length or format cell is edited, since calling an empty std::function
    // throws. The view's constructor does so right after creating the delegate.
    std::function<const CMemLib&()> lib_;

protected:
    // Tab moves to the next cell (length, format, or set value for a BOOL
    // row, set value, then the next row's length); Enter to the same column
    // of the next row (for the format, the next row that has one); at the
    // last row both only close. Esc closes.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (!editor || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(object, event);
        const QTableWidget* list = view_->List();
        const int row = list->currentRow();
        const int column = list->currentColumn();
        int nextRow = -1;
        int nextColumn = column;
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Tab: {
                const MonitorItem* item = item_(row);
                if (column == CViewMon::kColumnLength) {
                    nextRow = row;
                    nextColumn = item && item->GetDataType() == DT_BOOL ? CViewMon::kColumnSetValue
                                                                        : CViewMon::kColumnFormat;
                } else if (column == CViewMon::kColumnFormat) {
                    nextRow = row;
                    nextColumn = CViewMon::kColumnSetValue;
                } else if (row + 1 < list->rowCount()) {
                    nextRow = row + 1;
                    nextColumn = CViewMon::kColumnLength;
                }
                break;
            }
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Stops at the first row that qualifies. If rows 3, 4 and 5 are word, BOOL and
                // word, Enter in the format cell of row 3 goes to row 5. The item is used without
                // a null check, so the list must not have more rows than the table has items.
                for (int r = row + 1; r < list->rowCount() && nextRow < 0; ++r)
                    if (column != CViewMon::kColumnFormat || item_(r)->GetDataType() != DT_BOOL)
                        nextRow = r;
                break;
            case Qt::Key_Escape:
                break;
            default:
                return QStyledItemDelegate::eventFilter(object, event);
        }
        // The order matters: the commit reads the text out of the editor, so it precedes the
        // close, and the next editor opens once this one is finished. Escape comes through here as
        // well with nextRow at -1, so the cell is committed and no other editor opens. NoHint
        // keeps Qt from choosing a next cell by itself.
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
        if (nextRow >= 0) view_->EditCell(nextRow, nextColumn);
        return true;
    }

private:
    CViewMon* view_;
    std::function<const MonitorItem*(int)> item_;
};

}  // namespace

// The button is a child of the list's viewport, so it lies over the cells and can be placed with
// the coordinates visualRect returns. Its initializer uses list_, which therefore has to be
// declared before writeButton_ in the class.
CViewMon::CViewMon(DeviceTableViews& views, std::function<CMemMon&()> table, bool embedded,
                   QWidget* parent)
    : QWidget(parent),
      views_(views),
      table_(std::move(table)),
      embedded_(embedded),
      list_(new QTableWidget(this)),
      writeButton_(new QPushButton(DevTablesTexts::kWriteButton.toString(), list_->viewport())) {
    setWindowTitle(QStringLiteral("装置监控"));
    StackTabsOverList(this, nullptr, list_);
    SetUpTableList(
        list_,
        {QString(), DevTablesTexts::kDeviceNameColumn.toString(),
         DevTablesTexts::kLengthColumn.toString(), DevTablesTexts::kTypeColumn.toString(),
         DevTablesTexts::kCurrentValueColumn.toString(), DevTablesTexts::kSetValueColumn.toString(),
         DevTablesTexts::kCommentColumn.toString()},
        {0, 100, 100, 100, 200, embedded ? 0 : 200, 400});
    // The embedded view gives this column a width of 0, and the fixed mode keeps the user from
    // dragging it open. As 0 is below the button's width, UpdateWriteButton also keeps the button
    // hidden there.
    if (embedded)
        list_->horizontalHeader()->setSectionResizeMode(kColumnSetValue, QHeaderView::Fixed);
    // With Qt's own triggers off, editors open through EditCell, which checks the column and the
    // row's type first.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* delegate = new MonitorCellDelegate(this, [this](int row) -> const MonitorItem* {
        const CMemMon& t = Table();
        return row >= 0 && row < t.items.size() ? &t.items[row] : nullptr;
    });
    delegate->lib_ = [this]() -> const CMemLib& { return MemLib(); };
    list_->setItemDelegate(delegate);
    writeButton_->setFont(list_->font());
    writeButton_->hide();
    // The viewport, not the table widget, receives the wheel, resize and double-click events that
    // eventFilter handles.
    list_->viewport()->installEventFilter(this);
    connect(writeButton_, &QPushButton::clicked, this, &CViewMon::OnWriteButton);
    connect(list_, &QTableWidget::cellDoubleClicked, this, &CViewMon::OnDoubleClicked);
    // Scrolling changes which rows need polling and also moves the selected cell away from under
    // the button, so both are brought up to date.
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        PublishVisibleRange(false);
        UpdateWriteButton();
    });
    connect(list_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &CViewMon::UpdateWriteButton);
    connect(list_->horizontalHeader(), &QHeaderView::sectionResized, this,
            &CViewMon::UpdateWriteButton);
    connect(list_, &QTableWidget::itemSelectionChanged, this, &CViewMon::UpdateWriteButton);
    Reload();
}

// Asks the callback each time instead of keeping a reference, so the view follows whichever table
// the callback returns. The rows do not follow by themselves: after a switch they need Reload.
CMemMon& CViewMon::Table() const {
    return table_();
}

const CMemLib& CViewMon::MemLib() const {
    return views_.Access().memLib();
}

// A link_ callback set on this view takes precedence over the shared one, even when it returns
// null. Without either callback the result is null, which callers have to expect unless they have
// already established that the view is online.
MonitorLink* CViewMon::Link() const {
    if (link_) return link_();
    return views_.Access().link ? views_.Access().link() : nullptr;
}

bool CViewMon::IsOnline() const {
    const MonitorLink* link = Link();
    return link && link->IsOnline();
}

ProjectItemCode CViewMon::ItemCode() const {
    return ItemCode::kDeviceMonitor;
}

bool CViewMon::IsInPlaceEditorOpen() const {
    return OpenCellEditor(list_, writeButton_) != nullptr;
}

// Replaces the row's cells with new ones; setItem takes ownership and deletes the old item. The
// row must already exist in both the table and the list, so callers insert in both before calling
// this, and a row missing from either is ignored.
void CViewMon::WriteRow(int row) {
    const CMemMon& table = Table();
    if (row < 0 || row >= table.items.size() || row >= list_->rowCount()) return;
    const MonitorItem& item = table.items[row];
    const auto cell = [&](int column, const QString& text, bool editable) {
        QTableWidgetItem* at = editable ? new QTableWidgetItem(text) : ReadOnlyItem(text);
        list_->setItem(row, column, at);
    };
    cell(kColumnNone, QString(), false);
    cell(kColumnDevice, item.device.Format(MemLib()), false);
    cell(kColumnLength, MonitorLengthText(item.GetDataType()), true);
    cell(kColumnFormat, MonitorFormatText(item), item.GetDataType() != DT_BOOL);
    // Created blank first, because UpdateRowValue at the end fills an existing cell and does not
    // create one.
    cell(kColumnValue, QString(), false);
    cell(kColumnSetValue, MonitorSetValueText(item), true);
    cell(kColumnComment, views_.Access().comments().GetComment(item.device), false);
    UpdateRowValue(row);
}

// The row count is set before the loop, since WriteRow ignores rows beyond it. Painting is
// suspended so that the half-filled list is not drawn, and the range is published afterwards
// because the number of rows may have changed.
void CViewMon::Reload() {
    list_->setUpdatesEnabled(false);
    list_->clearContents();
    list_->setRowCount(int(Table().items.size()));
    for (int row = 0; row < list_->rowCount(); ++row)
        WriteRow(row);
    list_->setUpdatesEnabled(true);
    PublishVisibleRange(false);
}

// Offline the text stays empty, so calling this after the connection is gone wipes the old value.
// The cell is touched only when its text differs, which spares repaints when polling brings the
// same value again.
void CViewMon::UpdateRowValue(int row) {
    const CMemMon& table = Table();
    if (row < 0 || row >= table.items.size() || row >= list_->rowCount()) return;
    QString text;
    if (const MonitorLink* link = Link(); link && link->IsOnline()) {
        const MonitorItem& item = table.items[row];
        text = FormatValueText(item.GetDataType(), item.GetDisplayFormat(), item.currentValue);
        if (link->IsForced(item.device)) text += DevTablesTexts::kForced;
    }
    QTableWidgetItem* cell = list_->item(row, kColumnValue);
    if (cell && cell->text() != text) cell->setText(text);
}

// Blanks the cells but leaves currentValue in the items, so a later UpdateRowValue while online
// shows the stored value again.
void CViewMon::ClearValues() {
    for (int row = 0; row < list_->rowCount(); ++row)
        if (QTableWidgetItem* cell = list_->item(row, kColumnValue)) cell->setText(QString());
}

// The loop is bounded by both counts, because the table may have changed its length before the
// list is reloaded.
void CViewMon::RefreshComments() {
    const CMemMon& table = Table();
    const CMemCom& comments = views_.Access().comments();
    for (int row = 0; row < list_->rowCount() && row < table.items.size(); ++row)
        if (QTableWidgetItem* cell = list_->item(row, kColumnComment))
            cell->setText(comments.GetComment(table.items[row].device));
}

// Refreshes the whole column, not one row: pasting makes no check for duplicates, so the same
// device can stand in several rows.
void CViewMon::SetDeviceComment(const CMem& device, const QString& text) {
    views_.SetDeviceComment(device, text);
    RefreshComments();
}

QList<int> CViewMon::SelectedRows() const {
    return SelectedRowsOf(list_);
}

// Null when no row or more than one is selected, or when the row has no item. The pointer leads
// into the table's list, so it must not be kept across an insertion, a removal or a dialog.
const MonitorItem* CViewMon::SingleSelectedItem() const {
    const QList<int> rows = SelectedRows();
    const CMemMon& table = Table();
    if (rows.size() != 1 || rows.first() >= table.items.size()) return nullptr;
    return &table.items[rows.first()];
}

// With write false it requests polling of the rows in view; with write true it requests writing
// the first selected row instead, and nothing if there is no selection. The range is stored in the
// table even when there is no link.
void CViewMon::PublishVisibleRange(bool write) {
    CMemMon& table = Table();
    // The lower bound of 1 prevents a division by zero below. A viewport 300 pixels high with rows
    // of 24 gives 12 whole rows.
    const int rowHeight = std::max(list_->verticalHeader()->defaultSectionSize(), 1);
    const QList<int> selected = SelectedRows();
    const PublishedRange range =
        ComputePublishedRange(list_->rowAt(0), list_->viewport()->height() / rowHeight,
                              int(table.items.size()), selected.isEmpty() ? -1 : selected.first());
    table.firstVisibleRow = range.first;
    table.lastVisibleRow = range.last;
    table.selectedRow = range.selected;
    MonitorLink* link = Link();
    if (!link) return;
    if (link->IsOnline()) {
        if (!write) {
            link->RequestOnlineStep(kStepPollRows);
        } else if (!selected.isEmpty()) {
            const MonitorItem& item = table.items[selected.first()];
            // The word step is taken only if the device is not a byte group and the type is not
            // BOOL. A byte group therefore goes through the bit step even when its row has a wider
            // type.
            link->RequestOnlineStep(!item.device.IsByteGroup() && item.GetDataType() != DT_BOOL
                                        ? kStepWriteWords
                                        : kStepWriteBits);
        }
    }
    // Passed on offline too, so the link knows the selected row before a connection exists.
    link->SetSelectedMonitorRow(range.selected);
}

// The step itself names no row, so the selection is published first; that call also requests a
// poll step ahead of the force step. Devices that cannot be forced and an offline link are quietly
// ignored.
void CViewMon::RequestForce(bool cancel) {
    const MonitorItem* item = SingleSelectedItem();
    MonitorLink* link = Link();
    if (!item || !link || !link->IsOnline() || !item->device.IsForceable()) return;
    PublishVisibleRange(false);
    link->RequestOnlineStep(cancel ? kStepCancelForce : kStepForce);
}

// The value is stored in the item before the write step is requested, because the request carries
// no value of its own.
void CViewMon::SetValueAndPublish(quint32 value) {
    const QList<int> rows = SelectedRows();
    if (rows.size() != 1) return;
    Table().items[rows.first()].setValue = value;
    WriteRow(rows.first());
    PublishVisibleRange(true);
}

// Takes the text from the cell and not the item's setValue: after a refused edit the cell holds
// the typed text while the item still has its earlier value. An empty cell writes nothing.
void CViewMon::OnWriteButton() {
    const QList<int> rows = SelectedRows();
    if (!IsOnline() || rows.size() != 1) return;
    const int row = rows.first();
    const QString text = list_->item(row, kColumnSetValue)->text().trimmed();
    if (text.isEmpty()) return;
    const MonitorItem& item = Table().items[row];
    const DataType type = item.GetDataType();
    if (const QString refusal = ValueTextRefusal(text, type, item.GetDisplayFormat());
        !refusal.isEmpty()) {
        // The press on the button closed the editor, whose refusal is on its
        // way already.
        if (refusal != pendingRefusal_) ThePrompts().Warn(refusal);
        return;
    }
    SetValueAndPublish(ParseWrittenValue(text, type, item.GetDisplayFormat()));
}

// Must run after whatever moves or resizes the selected cell or changes the selection, as the
// button does not scroll with the cells by itself. It is hidden when the selected row lies above
// the view: with row 5 at the top, a selected row 3 gets no button. The outer max covers rowAt
// returning -1 when no row is at the top.
void CViewMon::UpdateWriteButton() {
    const QList<int> rows = SelectedRows();
    const int column = kColumnSetValue;
    bool show = IsOnline() && rows.size() == 1 && list_->columnWidth(column) >= kWriteButtonWidth &&
                rows.first() >= std::max(list_->rowAt(0), 0);
    if (show) {
        const QRect cell = list_->visualRect(list_->model()->index(rows.first(), column));
        // QRect::right() is the last pixel inside the cell, hence the 1: with a right edge of 199
        // the button starts at 170 and its 30 pixels end exactly on the edge.
        writeButton_->setGeometry(cell.right() - kWriteButtonWidth + 1, cell.top(),
                                  kWriteButtonWidth, cell.height());
    }
    writeButton_->setVisible(show);
}

// Compares the item with a copy taken beforehand, so opening an editor and leaving it without a
// change does not mark the project modified. The row is rewritten as a whole, because a new length
// also affects the format cell, whether that cell can be edited, and the set-value text.
void CViewMon::CommitCell(int row, int column, const QString& text) {
    CMemMon& table = Table();
    if (row < 0 || row >= table.items.size()) return;
    MonitorItem& item = table.items[row];
    const MonitorItem before = item;
    switch (column) {
        case kColumnLength:
            ApplyLengthChoice(item, text);
            break;
        case kColumnFormat:
            ApplyFormatChoice(item, text);
            break;
        case kColumnSetValue: {
            if (item.GetDataType() == DT_BOOL) {
                // A text other than the "on" choice counts as off.
                item.setValue = text == DevTablesTexts::kOn ? 1u : 0u;
                break;
            }
            const QString typed = text.trimmed();
            // Empty text is not checked for refusal; it goes straight to ParseWrittenValue.
            const QString refusal = typed.isEmpty() ? QString()
                                                    : ValueTextRefusal(typed, item.GetDataType(),
                                                                       item.GetDisplayFormat());
            if (!refusal.isEmpty()) {
                // Not taken: the cell keeps the text to be corrected, and the
                // write button refuses it too. The editor commits as it loses
                // the focus: the box waits until that change is over.
                list_->item(row, kColumnSetValue)->setText(typed);
                // Kept until the queued call takes it. Meanwhile OnWriteButton compares against it
                // so as not to show the same message twice, and a second refusal before the call
                // runs replaces the first, giving one box instead of two. Passing this as context
                // drops the call if the view is destroyed first.
                pendingRefusal_ = refusal;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        const QString message = std::exchange(pendingRefusal_, QString());
                        if (!message.isEmpty() && !IsInClosedSubWindow(this))
                            ThePrompts().Warn(message);
                    },
                    Qt::QueuedConnection);
                // Leaves before WriteRow, which would replace the typed text with the stored
                // value, and before the modified mark, since the item is unchanged.
                return;
            }
            item.setValue = ParseWrittenValue(typed, item.GetDataType(), item.GetDisplayFormat());
            break;
        }
        default:
            return;
    }
    if (!(item == before)) views_.MarkModified();
    WriteRow(row);
}

// Requests for a column without an editor, or for the format of a BOOL row, are ignored, so
// callers can pass on the cell they have without checking it.
void CViewMon::EditCell(int row, int column) {
    const CMemMon& table = Table();
    if (row < 0 || row >= table.items.size()) return;
    if (column == kColumnFormat && table.items[row].GetDataType() == DT_BOOL) return;
    if (column != kColumnLength && column != kColumnFormat && column != kColumnSetValue) return;
    // Brings the neighbours into view before the editor opens: for row 10, first row 9 and then
    // row 11. Moving on with Tab or Enter thus keeps the following row visible.
    if (row > 0) list_->scrollTo(list_->model()->index(row - 1, column));
    if (row + 1 < list_->rowCount()) list_->scrollTo(list_->model()->index(row + 1, column));
    list_->setCurrentCell(row, column);
    list_->editItem(list_->item(row, column));
}

// A double-click on the empty space below the rows adds devices as well; the
// viewport's event filter sees it, since no cell reports it.
void CViewMon::OnDoubleClicked(int row, int column) {
    // These two columns have no editor, so a double-click there adds devices. The other columns go
    // to EditCell, which ignores the value and comment columns.
    if (column == kColumnNone || column == kColumnDevice)
        RunAddDialog();
    else
        EditCell(row, column);
}

// Goes through the selection model with the Select flag so that the rows add up; selecting them
// one by one in the usual way could replace the previous one. A count of 0 just clears the
// selection.
void CViewMon::SelectRange(int first, int count) {
    list_->clearSelection();
    for (int row = first; row < first + count; ++row)
        list_->selectionModel()->select(list_->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (count > 0) list_->scrollTo(list_->model()->index(first, 0));
}

// New rows go below the last selected row, or at the end without a selection. With 5 items and
// nothing selected, after is 4 and the rows start at 5; for an empty table after is -1 and they
// start at 0. The count returned by InsertDevices, not the one asked for, decides how many list
// rows are added.
int CViewMon::AddDevices(const CMem& device, quint32 count) {
    CMemMon& table = Table();
    const QList<int> rows = SelectedRows();
    const int after = rows.isEmpty() ? int(table.items.size()) - 1 : rows.last();
    const int inserted = table.InsertDevices(after, device, int(count));
    list_->clearSelection();
    for (int i = 0; i < inserted; ++i) {
        list_->insertRow(after + 1 + i);
        WriteRow(after + 1 + i);
    }
    if (inserted > 0) list_->scrollTo(list_->model()->index(after + 1, 0));
    views_.MarkModified();
    PublishVisibleRange(false);
    return inserted;
}

void CViewMon::RunAddDialog() {
    // Checked here because the add command and double-clicks reach this method in the embedded
    // view too.
    if (embedded_) return;
    CAddMemDlg dialog(MemLib(), this);
    if (dialog.exec() == QDialog::Accepted)
        static_cast<void>(AddDevices(dialog.Device(), dialog.Count()));
}

// The rows are offered solely in the monitor's own format, which is what PasteRows looks for. The
// clipboard takes ownership of the data object.
void CViewMon::CopyRows() {
    QList<MonitorItem> rows;
    const CMemMon& table = Table();
    for (int row : SelectedRows())
        if (row < table.items.size()) rows.append(table.items[row]);
    auto* data = new QMimeData;
    data->setData(MonitorClipboardMimeType(), EncodeMonitorRows(rows));
    QGuiApplication::clipboard()->setMimeData(data);
}

void CViewMon::DeleteRows() {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) return;
    CMemMon& table = Table();
    list_->setUpdatesEnabled(false);
    // Works from the bottom up so that the remaining indexes stay right: with rows 2 and 5
    // selected, removing 2 first would turn 5 into 4. This relies on SelectedRows being in
    // ascending order.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it < table.items.size()) table.items.removeAt(*it);
        list_->removeRow(*it);
    }
    list_->setUpdatesEnabled(true);
    views_.MarkModified();
    PublishVisibleRange(false);
}

// Table and list grow together, one row at a time, because WriteRow needs the row in both. The new
// rows end up selected, so a repeated paste lands behind them: with row 3 selected, two rows go to
// 4 and 5, and the next paste starts at 6.
void CViewMon::InsertRows(const QList<MonitorItem>& rows) {
    CMemMon& table = Table();
    const QList<int> selected = SelectedRows();
    const int at = selected.isEmpty() ? int(table.items.size()) : selected.last() + 1;
    for (int i = 0; i < rows.size(); ++i) {
        table.items.insert(at + i, rows[i]);
        list_->insertRow(at + i);
        WriteRow(at + i);
    }
    views_.MarkModified();
    SelectRange(at, int(rows.size()));
    PublishVisibleRange(false);
}

void CViewMon::PasteRows() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(MonitorClipboardMimeType())) return;
    QList<MonitorItem> rows;
    QString error;
    // Decoding finishes before anything is inserted, so data that cannot be read leaves the table
    // as it was.
    if (!DecodeMonitorRows(data->data(MonitorClipboardMimeType()), MemLib(), rows, &error)) {
        ThePrompts().Warn(DevTablesTexts::kOperationFailed.arg(error));
        return;
    }
    InsertRows(rows);
}

// Returns false for a command this view does not know; state may be null when just that answer is
// wanted. An open text box takes copy, cut and paste for its own text, an open choice list
// disables them, and without an editor they apply to the selected rows.
bool CViewMon::QueryCommand(int commandId, CommandState* state) const {
    QWidget* editor = OpenCellEditor(list_, writeButton_);
    const bool editing = editor != nullptr;
    const auto* valueEditor = qobject_cast<QLineEdit*>(editor);
    const bool choiceEditor = editing && !valueEditor;
    const bool selected = list_->selectionModel()->hasSelection();
    const MonitorItem* single = SingleSelectedItem();
    const bool online = IsOnline();
    bool enabled = false;
    switch (commandId) {
        case kIdAddDevice:
        case kIdEditSelectAll:
            enabled = true;
            break;
        case kIdEditCopy:
        case kIdEditCut:
            // The embedded view allows copying but not cutting, since cutting would change the
            // table.
            enabled = !choiceEditor && (valueEditor ? valueEditor->hasSelectedText() : selected) &&
                      (commandId == kIdEditCopy || !embedded_);
            break;
        case kIdEditPaste: {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            // The expected format depends on the target: plain text for an open text box, encoded
            // monitor rows for the list.
            enabled = !embedded_ && !choiceEditor && data &&
                      (valueEditor ? data->hasText() : data->hasFormat(MonitorClipboardMimeType()));
            break;
        }
        case kIdEditDelete:
            enabled = !embedded_ && !editing && selected;
            break;
        case kIdWriteValue:
            enabled = online && single;
            break;
        case kIdSetOn:
        case kIdSetOff:
            enabled = online && single && single->GetDataType() == DT_BOOL;
            break;
        case kIdForceOn:
        case kIdForceOff:
        case kIdCancelForce:
            enabled = online && single && single->device.IsForceable();
            break;
        case kIdCancelAllForces:
            enabled = online;
            break;
        default:
            return false;
    }
    if (state) state->enabled = enabled;
    return true;
}

bool CViewMon::ExecuteCommand(int commandId) {
    const CommandGate gate = GateOf(*this, commandId);
    // A disabled command counts as handled and returns true without doing anything; an unknown one
    // returns false. The cases below rely on this gate: online commands use Link(), and those for
    // one row use the selection, without testing again.
    if (gate != CommandGate::Enabled) return gate == CommandGate::Disabled;
    auto* valueEditor = qobject_cast<QLineEdit*>(OpenCellEditor(list_, writeButton_));
    switch (commandId) {
        case kIdAddDevice:
            RunAddDialog();
            break;
        case kIdEditSelectAll:
            list_->selectAll();
            break;
        case kIdEditCopy:
            valueEditor ? valueEditor->copy() : CopyRows();
            break;
        case kIdEditCut:
            if (valueEditor) {
                valueEditor->cut();
            } else {
                // Copying comes first, since deleting removes the selected rows it reads.
                CopyRows();
                DeleteRows();
            }
            break;
        case kIdEditPaste:
            valueEditor ? valueEditor->paste() : PasteRows();
            break;
        case kIdEditDelete:
            DeleteRows();
            break;
        case kIdWriteValue: {
            const MonitorItem* item = SingleSelectedItem();
            MonitorLink* link = Link();
            const std::optional<QString> text = link->AskSetValue(
                item->device.Format(MemLib()), item->GetDataType(), item->GetDisplayFormat());
            if (!text) break;
            // The dialog may have outlived the row.
            item = SingleSelectedItem();
            if (!item) break;
            // Checked against the item fetched after the dialog, whose type or format may differ
            // from the one the question was asked with.
            if (const QString refusal =
                    ValueTextRefusal(*text, item->GetDataType(), item->GetDisplayFormat());
                !refusal.isEmpty()) {
                ThePrompts().Warn(refusal);
                break;
            }
            SetValueAndPublish(
                ParseWrittenValue(*text, item->GetDataType(), item->GetDisplayFormat()));
            break;
        }
        case kIdSetOn:
            SetValueAndPublish(ParseValueText(DevTablesTexts::kOn, DT_BOOL));
            break;
        case kIdSetOff:
            SetValueAndPublish(ParseValueText(DevTablesTexts::kOff, DT_BOOL));
            break;
        case kIdForceOn:
        case kIdForceOff: {
            const int row = SelectedRows().first();
            // The force request says nothing about on or off, so the wanted state is put into the
            // item first. RequestForce publishes with write false, so no ordinary write step is
            // requested along with it.
            Table().items[row].setValue = commandId == kIdForceOn ? 1 : 0;
            WriteRow(row);
            RequestForce(false);
            break;
        }
        case kIdCancelForce:
            RequestForce(true);
            break;
        case kIdCancelAllForces:
            Link()->RequestCancelForces();
            break;
        default:
            break;
    }
    return true;
}

void CViewMon::contextMenuEvent(QContextMenuEvent* event) {
    if (embedded_) return;
    QMenu menu(this);
    const auto add = [&](QStringView text, int id) { AddCommandItem(menu, text, *this, id); };
    // Offline these commands are left out of the menu altogether instead of being shown disabled.
    if (IsOnline()) {
        add(DevTablesTexts::kSetOnCommand, kIdSetOn);
        add(DevTablesTexts::kSetOffCommand, kIdSetOff);
        add(DevTablesTexts::kWriteValueCommand, kIdWriteValue);
        menu.addSeparator();
        add(DevTablesTexts::kForceOnCommand, kIdForceOn);
        add(DevTablesTexts::kForceOffCommand, kIdForceOff);
        menu.addSeparator();
        add(DevTablesTexts::kCancelForceCommand, kIdCancelForce);
        add(DevTablesTexts::kCancelAllForcesCommand, kIdCancelAllForces);
        menu.addSeparator();
    }
    add(DevTablesTexts::kAddDeviceCommand, kIdAddDevice);
    menu.addSeparator();
    add(DevTablesTexts::kCutCommand, kIdEditCut);
    add(DevTablesTexts::kCopyCommand, kIdEditCopy);
    add(DevTablesTexts::kPasteCommand, kIdEditPaste);
    add(DevTablesTexts::kDeleteCommand, kIdEditDelete);
    menu.addSeparator();
    add(DevTablesTexts::kSelectAllCommand, kIdEditSelectAll);
    menu.exec(event->globalPos());
}

// The double-click is consumed by returning true, as it has been dealt with; wheel and resize
// events are passed on after their extra work so that the list still scrolls and lays itself out.
bool CViewMon::eventFilter(QObject* watched, QEvent* event) {
    if (IsDoubleClickOnEmptySpace(list_, watched, event)) {
        RunAddDialog();
        return true;
    }
    if (watched == list_->viewport()) {
        if (event->type() == QEvent::Wheel && IsInPlaceEditorOpen())
            list_->setFocus(Qt::OtherFocusReason);  // a wheel turn closes the editor
        // A new height changes how many rows fit and thus the range to poll.
        if (event->type() == QEvent::Resize) {
            PublishVisibleRange(false);
            UpdateWriteButton();
        }
    }
    return QWidget::eventFilter(watched, event);
}
