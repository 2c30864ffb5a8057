/*
 * Shows the local variables of one program as a table and turns edits and commands into calls on
 * that program's CVarList. A change goes to the list first; AfterChange then passes it on and
 * Reload rebuilds the rows from the list. One line edit and one combo box serve all cells, with
 * editRow_ and editColumn_ naming the cell being edited, so an open edit has to end before rows
 * move. In online mode cell editing is refused and ShowValue fills the value column. Toolbar-style
 * command ids and the context menu meet in QueryCommand and ExecuteCommand.
 */
#include "program/ui/CViewVar.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <algorithm>

#include "common/FileErrorText.h"
#include "common/UiPrompts.h"
#include "common/ValueText.h"
#include "common/ui/PromptsAfterFocusChange.h"
#include "program/CProGro.h"
#include "program/CProgram.h"
#include "program/EditorTexts.h"
#include "program/VarClipboard.h"
#include "program/VarCommentFile.h"
#include "shell/CommandId.h"

namespace {

// The mask keeps the index inside the four names, so 5 would show the icon of 1. The order of the
// names has to follow the numeric values of VarClass.
QIcon ClassIcon(quint8 varClass) {
    static const char* const names[] = {"var-input", "var-output", "var-inout", "var-internal"};
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(names[varClass & 3])));
}

// Leaves out the editable flag, so the table does not open an editor of its own beside the pane's
// two. The caller hands the item to setItem, which takes ownership.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

CViewVar::CViewVar(ProjectItemCode itemCode, ProgramViewAccess access, QWidget* parent)
    : QTableWidget(parent), itemCode_(itemCode), access_(std::move(access)) {
    setObjectName(QStringLiteral("viewVar"));
    setColumnCount(kColumnCount);
    setHorizontalHeaderLabels(
        {EditorTexts::kColumnName.toString(), EditorTexts::kColumnClass.toString(),
         EditorTexts::kColumnType.toString(), EditorTexts::kColumnValue.toString(),
         EditorTexts::kColumnComment.toString()});
    const int widths[kColumnCount] = {150, 100, 100, 150, 500};
    for (int c = 0; c < kColumnCount; ++c)
        setColumnWidth(c, widths[c]);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setIconSize(QSize(16, 16));
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);

    // Both editors are children of the viewport, so the rectangle visualRect returns can be used
    // as their geometry unchanged.
    edit_ = new QLineEdit(viewport());
    edit_->setObjectName(QStringLiteral("varEdit"));
    edit_->hide();
    edit_->installEventFilter(this);
    // Enter, or the focus going elsewhere: a refusal then shows after the
    // focus change.
    connect(edit_, &QLineEdit::editingFinished, this, [this] {
        const PromptsAfterFocusChange later(this);
        EndTextEdit();
    });
    combo_ = new QComboBox(viewport());
    combo_->setObjectName(QStringLiteral("varCombo"));
    combo_->hide();
    combo_->installEventFilter(this);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so
    // OnBeginEdit can preselect an entry without ending the edit.
    connect(combo_, &QComboBox::activated, this, &CViewVar::EndComboEdit);
    connect(this, &QTableWidget::cellDoubleClicked, this, &CViewVar::OnBeginEdit);
    // The value column's divider moves only in online mode.
    horizontalHeader()->viewport()->installEventFilter(this);
    horizontalHeader()->setSectionResizeMode(kColValue, QHeaderView::Fixed);
    // Comes last because filling the table can scroll it, and scrollContentsBy uses both editors.
    Reload();
}

// The base class deletes the child widgets later, when the members of this class are already gone,
// so filters and connections have to be cut here.
CViewVar::~CViewVar() {
    // The editors lose the focus while they go; nothing is applied then.
    edit_->removeEventFilter(this);
    combo_->removeEventFilter(this);
    horizontalHeader()->viewport()->removeEventFilter(this);
    disconnect(edit_, nullptr, this, nullptr);
    disconnect(combo_, nullptr, this, nullptr);
}

// The program is looked up by its code on each call and not kept. The result is null without the
// callback, as in the pane that PaneShape measures, so callers have to test it.
CProgram* CViewVar::GetProgram() const {
    return access_.programs ? access_.programs().GetProgramByCode(itemCode_) : nullptr;
}

// Builds one throwaway pane on the first call and keeps only its measurements. Its access object
// is empty, so its constructor finds no program and shows no rows.
const DeferredPane::Shape& CViewVar::PaneShape() {
    static const DeferredPane::Shape shape = [] {
        CViewVar measured(0, ProgramViewAccess{}, nullptr);
        return DeferredPane::Shape::Of(measured);
    }();
    return shape;
}

// The mask leaves the part of the code that names the program list. A function block in a window
// 600 pixels high starts with a pane of 90.
double CViewVar::StartShare(ProjectItemCode itemCode) {
    return (itemCode & kProgramListMask) == ProgramListItemCode(PK_FUNCTION_BLOCK) ? 0.15 : 0.0;
}

bool CViewVar::IsOnline() const {
    return access_.isOnlineMode && access_.isOnlineMode();
}

bool CViewVar::IsFunctionBlock() const {
    const CProgram* program = GetProgram();
    return program && program->GetKind() == PK_FUNCTION_BLOCK;
}

QList<int> CViewVar::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model gives rows in no promised order; sorting makes a copy follow the table
    // from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CViewVar::IsInPlaceEditorOpen() const {
    return edit_->isVisible() || combo_->isVisible();
}

// ---------------------------------------------------------------- showing

void CViewVar::Reload() {
    const CProgram* program = GetProgram();
    const QList<VarRecord> vars =
        program ? program->GetVarList().GetCurrentVars() : QList<VarRecord>{};
    // The old selection goes first and is rebuilt from the selected flags of the records, so it
    // follows a variable that has moved to another row.
    clearSelection();
    setRowCount(int(vars.size()));
    int last = -1;
    for (int row = 0; row < vars.size(); ++row) {
        const VarRecord& var = vars[row];
        QTableWidgetItem* name = Cell(var.name);
        name->setIcon(ClassIcon(var.varClass));
        setItem(row, kColName, name);
        setItem(row, kColClass, Cell(CVarList::ClassText(var.varClass).toString()));
        setItem(row, kColType, Cell(CVarList::TypeText(var.type).toString()));
        // The value cell is created even though it is empty: ShowValue and ClearValues write to it
        // without testing for a missing item.
        setItem(row, kColValue, Cell(QString()));
        setItem(row, kColComment, Cell(var.comment));
        if (var.selected) {
            selectionModel()->select(model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
            last = row;
        }
    }
    if (last >= 0) {
        // NoUpdate moves the current cell without touching the selection, which would otherwise
        // shrink to a single row.
        setCurrentCell(last, 0, QItemSelectionModel::NoUpdate);
        // Scrolling to both neighbours keeps a row of context around the selection. For row 7
        // these are rows 6 and 8; for row 0 the clamp gives 0 and 1.
        scrollToItem(item(qMax(0, last - 1), 0));
        scrollToItem(item(qMin(rowCount() - 1, last + 1), 0));
    }
    if (access_.registerFBInstructions) access_.registerFBInstructions();
    // The rows may have changed in number or order, so the monitored range is published again even
    // if nothing scrolled.
    PublishVisibleRange();
}

// An empty table publishes -1 and -1. With a viewport of 180 pixels and rows of 18, a page is 10
// rows: from first row 5 the last is 15, or 11 if the table has only 12 rows. The row beyond the
// page covers one that is partly visible.
void CViewVar::PublishVisibleRange(bool refresh) {
    CProgram* program = GetProgram();
    if (!program) return;
    const int count = rowCount();
    const int first = count == 0 ? -1 : qMax(0, rowAt(0));
    const int perPage =
        qMax(1, viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()));
    const int last = first < 0 ? -1 : qMin(first + perPage, count - 1);
    program->GetVarList().SetVisibleRows(first, last);
    if (refresh && IsOnline() && access_.refreshMonitoring) access_.refreshMonitoring(*program);
}

// The row is checked against the table but read from the list, so the two have to be in step;
// Reload brings them there after a change.
void CViewVar::ShowValue(int row) {
    const CProgram* program = GetProgram();
    if (!program || row < 0 || row >= rowCount()) return;
    const VarRecord& var = program->GetVarList().GetCurrentVars().at(row);
    // Reopens the column that ClearValues closed, while a wider setting made by the user stays.
    if (columnWidth(kColValue) < 150) setColumnWidth(kColValue, 150);
    item(row, kColValue)->setText(FormatValueText(DataType(var.type), DF_DECIMAL, var.value));
}

// A width of 0 hides the column until the next ShowValue widens it to 150.
void CViewVar::ClearValues() {
    setColumnWidth(kColValue, 0);
    for (int row = 0; row < rowCount(); ++row)
        item(row, kColValue)->setText(QString());
}

void CViewVar::ShowRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    scrollToItem(item(row, 0));
    selectRow(row);
}

void CViewVar::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // The base class runs first, so the range is worked out from the new size.
    PublishVisibleRange();
}

void CViewVar::scrollContentsBy(int dx, int dy) {
    // Applies an open edit before the cells move. That can reload the pane, which may scroll
    // again; the editor is hidden by then, so this call finds nothing more to end.
    HideEditors();
    QTableWidget::scrollContentsBy(dx, dy);
    // Has to follow the base class, since rowAt(0) must see the new scroll position.
    PublishVisibleRange();
}

void CViewVar::AfterChange() {
    CProgram* program = GetProgram();
    if (program && program->GetKind() == PK_MAIN) {
        // The callback needs no test here: GetProgram returned a program, and it could only get
        // one through that callback.
        const CProGro::ProgramList& mains = access_.programs().GetList(PK_MAIN);
        // SyncMainVarLists wants a position and not a pointer, so the program is searched for in
        // the list of main programs by identity.
        for (size_t i = 0; i < mains.size(); ++i)
            if (mains[i].get() == program) access_.programs().SyncMainVarLists(int(i));
    }
    if (access_.markModified) access_.markModified();
    Reload();
}

// ---------------------------------------------------------------- commands

void CViewVar::OnAddVar(VarClass varClass) {
    CProgram* program = GetProgram();
    if (!program || IsOnline()) return;
    // Input, output and in-out variables exist only in function blocks; other programs take
    // internal ones alone.
    if (varClass != VC_INTERNAL && !IsFunctionBlock()) return;
    // The toolbar's buttons leave the focus in an open cell editor; the add
    // re-sorts the rows, so the edit goes to its row first.
    HideEditors();
    QString error;
    if (!program->GetVarList().AddVar(varClass, &error)) {
        ThePrompts().Warn(error);
        return;
    }
    AfterChange();
}

void CViewVar::OnEditCopy() {
    // An open text edit gets the command first, so copying inside a cell takes its selected text
    // and not the row.
    if (edit_->isVisible()) {
        edit_->copy();
        return;
    }
    const CProgram* program = GetProgram();
    if (!program || IsOnline()) return;
    const QList<VarRecord>& vars = program->GetVarList().GetCurrentVars();
    QList<VarRecord> records;
    for (int row : SelectedRows())
        if (row < vars.size()) records.append(vars[row]);
    // With nothing selected the clipboard keeps its present contents.
    if (records.isEmpty()) return;
    auto* data = new QMimeData;
    data->setData(VarClipboard::kMimeType.toString(), VarClipboard::Encode(records));
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void CViewVar::OnEditCut() {
    if (edit_->isVisible()) {
        edit_->cut();
        return;
    }
    // The copy has to come first, because the delete removes the selected rows it reads.
    OnEditCopy();
    OnEditDelete();
}

void CViewVar::OnEditDelete() {
    CProgram* program = GetProgram();
    // With an editor open the delete is refused, as it would shift the rows under editRow_.
    if (!program || IsOnline() || IsInPlaceEditorOpen()) return;
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) return;
    program->GetVarList().DeleteRows(rows);
    AfterChange();
}

void CViewVar::OnEditPaste() {
    if (edit_->isVisible()) {
        edit_->paste();
        return;
    }
    CProgram* program = GetProgram();
    if (!program || IsOnline()) return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QString mime = VarClipboard::kMimeType.toString();
    if (!data || !data->hasFormat(mime)) {
        ThePrompts().Warn(EditorTexts::kClipboardNoData.toString());
        return;
    }
    QList<VarRecord> records;
    QString error;
    // Decoding is finished before the variable list is touched, so unreadable data changes no
    // variable.
    if (!VarClipboard::Decode(data->data(mime), &records, &error)) {
        ThePrompts().Warn(EditorTexts::kClipboardBadData.arg(error));
        return;
    }
    // A false result does not stop the reload, since some of the records may have been taken. The
    // warning waits until the table shows the outcome.
    const bool all = program->GetVarList().MergePasted(records, &error);
    AfterChange();
    if (!all) ThePrompts().Warn(error);
}

void CViewVar::OnEditUndo() {
    CProgram* program = GetProgram();
    // Undo and redo can replace the rows, so neither runs while editRow_ belongs to an open
    // editor.
    if (!program || IsOnline() || IsInPlaceEditorOpen() || !program->GetVarList().CanUndo()) return;
    program->GetVarList().Undo();
    AfterChange();
}

void CViewVar::OnEditRedo() {
    CProgram* program = GetProgram();
    if (!program || IsOnline() || IsInPlaceEditorOpen() || !program->GetVarList().CanRedo()) return;
    program->GetVarList().Redo();
    AfterChange();
}

void CViewVar::OnSelectAll() {
    if (edit_->isVisible()) {
        edit_->selectAll();
        return;
    }
    selectAll();
}

bool CViewVar::ExportComments(const QString& path) {
    const CProgram* program = GetProgram();
    if (!program) return false;
    QFile file(path);
    QString error;
    if (!file.open(QIODevice::WriteOnly)) {
        ThePrompts().Warn(EditorTexts::kCommentFileError.arg(path, FileErrorText(file)));
        return false;
    }
    if (!VarCommentFile::Write(file, program->GetVarList().GetCurrentVars(), &error)) {
        ThePrompts().Warn(EditorTexts::kCommentFileError.arg(path, error));
        return false;
    }
    return true;
}

bool CViewVar::ImportComments(const QString& path) {
    CProgram* program = GetProgram();
    if (!program) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ThePrompts().Warn(EditorTexts::kCommentFileError.arg(path, FileErrorText(file)));
        return false;
    }
    QStringList lines;
    QString error;
    // All lines are read before Apply runs, so a failed read leaves the comments as they were.
    if (!VarCommentFile::Read(file, &lines, &error)) {
        ThePrompts().Warn(EditorTexts::kCommentFileReadError.arg(error));
        return false;
    }
    // There is no online test on this path: comments can be imported while values are being
    // monitored.
    VarCommentFile::Apply(lines, program->GetVarList());
    AfterChange();
    return true;
}

void CViewVar::OnExportComments() {
    const QString path = QFileDialog::getSaveFileName(
        this, QString(), EditorTexts::kCommentFileName.toString() + QStringLiteral(".cmt"),
        EditorTexts::kCommentFileFilter.toString());
    // An empty path means the dialog was cancelled. The result can be dropped, because
    // ExportComments has already shown a message for its file errors.
    if (!path.isEmpty()) (void)ExportComments(path);
}

void CViewVar::OnImportComments() {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      EditorTexts::kCommentFileFilter.toString());
    if (!path.isEmpty()) (void)ImportComments(path);
}

// ---------------------------------------------------------------- in-place editing

void CViewVar::OnBeginEdit(int row, int column) {
    const CProgram* program = GetProgram();
    if (!program || IsOnline() || row < 0 || row >= rowCount()) return;
    const QList<VarRecord>& vars = program->GetVarList().GetCurrentVars();
    QRect cell = visualRect(model()->index(row, column));
    // Ends the previous edit while editRow_ and editColumn_ still name its cell; setting them
    // earlier would store the old text in the new cell.
    HideEditors();
    editRow_ = row;
    editColumn_ = column;
    if (column == kColName || column == kColComment) {
        // Leaves the 16 pixels of the class icon uncovered.
        if (column == kColName) cell.setLeft(cell.left() + 16);
        edit_->setFont(font());
        edit_->setGeometry(cell);
        edit_->setText(item(row, column)->text());
        edit_->selectAll();
        edit_->show();
        edit_->setFocus();
        return;
    }
    combo_->clear();
    if (column == kColClass) {
        // Returns with the combo box still hidden, so no edit has begun; only a function block has
        // classes to choose from.
        if (!IsFunctionBlock()) return;
        for (VarClass c : {VC_INPUT, VC_INOUT, VC_OUTPUT, VC_INTERNAL})
            combo_->addItem(CVarList::ClassText(c).toString(), int(c));
        // The number kept as item data picks the entry and is read back in EndComboEdit, so the
        // order of the list on screen is free.
        combo_->setCurrentIndex(combo_->findData(int(vars[row].varClass)));
    } else if (column == kColType) {
        for (quint8 t : {quint8(DT_BOOL), quint8(DT_INT16), quint8(DT_INT32)})
            combo_->addItem(CVarList::TypeText(t).toString(), int(t));
        combo_->setCurrentIndex(combo_->findData(int(vars[row].type)));
    } else {
        // The value column is for display only.
        return;
    }
    combo_->setGeometry(cell);
    combo_->show();
    combo_->setFocus();
}

// Closing means applying: both calls store what was entered, and a refused value ends in a
// warning.
void CViewVar::HideEditors() {
    if (edit_->isVisible()) EndTextEdit();
    if (combo_->isVisible()) EndComboEdit();
}

void CViewVar::EndTextEdit() {
    // The visibility test makes repeated calls harmless: once the edit is hidden, a further signal
    // from Enter or the focus change returns here.
    if (!edit_->isVisible()) return;
    edit_->hide();
    CProgram* program = GetProgram();
    // The row is tested again because the list may have changed since the edit began.
    if (!program || editRow_ < 0 || editRow_ >= program->GetVarList().GetCurrentVars().size())
        return;
    const QString text = edit_->text().trimmed();
    CVarList& vars = program->GetVarList();
    if (editColumn_ == kColName) {
        // An emptied name keeps the old one, while an emptied comment below is stored. Spaces
        // around the text do not count, so " Start " equals a stored "Start" and changes nothing.
        if (text.isEmpty() || text == vars.GetCurrentVars().at(editRow_).name) return;
        QString error;
        if (!vars.ValidateName(text, editRow_, access_.libraries(), &error)) {
            ThePrompts().Warn(error);
            return;
        }
        vars.SetVarName(text, editRow_);
    } else {
        if (text == vars.GetCurrentVars().at(editRow_).comment) return;
        vars.SetVarComment(text, editRow_);
    }
    // Reached only after a real change, so opening and leaving a cell does not mark the project as
    // modified.
    AfterChange();
}

void CViewVar::EndComboEdit() {
    if (!combo_->isVisible()) return;
    combo_->hide();
    CProgram* program = GetProgram();
    if (!program || editRow_ < 0 || editRow_ >= program->GetVarList().GetCurrentVars().size())
        return;
    CVarList& vars = program->GetVarList();
    const quint8 value = quint8(combo_->currentData().toInt());
    const VarRecord& var = vars.GetCurrentVars().at(editRow_);
    if (editColumn_ == kColClass) {
        if (value == var.varClass) return;
        QString error;
        // A new class can be refused, and then the list is neither sorted nor reloaded; a new type
        // has no such answer.
        if (!vars.SetVarClass(VarClass(value), editRow_, &error)) {
            ThePrompts().Warn(error);
            return;
        }
    } else {
        if (value == var.type) return;
        vars.SetVarType(value, editRow_);
    }
    // Sorting may give the variable another row, which leaves editRow_ out of date. That does no
    // harm: the combo box is hidden, and OnBeginEdit sets the row anew.
    vars.Sort();
    AfterChange();
}

bool CViewVar::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the press before the header does, so the resize mode is right by the time a
    // drag could start. The event then goes on to the header.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress)
        horizontalHeader()->setSectionResizeMode(
            kColValue, IsOnline() ? QHeaderView::Interactive : QHeaderView::Fixed);
    if (watched == edit_ && event->type() == QEvent::Wheel) {
        // The wheel ends the edit and is swallowed, so this turn does not scroll the table.
        EndTextEdit();
        return true;
    }
    // Opening the drop-down list also takes the focus from the box. The visible list tells that
    // case apart from leaving the cell, and the edit goes on.
    if (watched == combo_ && event->type() == QEvent::FocusOut && !combo_->view()->isVisible()) {
        const PromptsAfterFocusChange later(this);
        EndComboEdit();
    }
    return QTableWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- command table

bool CViewVar::QueryCommand(int commandId, CommandState* state) const {
    const CProgram* program = GetProgram();
    // False means that this pane does not answer for the command; the caller's state is then left
    // untouched.
    if (!program) return false;
    const bool online = IsOnline();
    const bool editor = IsInPlaceEditorOpen();
    const bool rows = !SelectedRows().isEmpty();
    CommandState s;
    switch (commandId) {
        case kIdVarAddInternal:
            s.enabled = !online;
            break;
        case kIdVarAddInput:
        case kIdVarAddOutput:
        case kIdVarAddInOut:
            s.enabled = !online && IsFunctionBlock();
            break;
        case kIdEditCopy:
        case kIdEditCut:
            // Three cases: an open text edit needs selected text, an open combo box rules the
            // command out, and otherwise a row has to be selected.
            s.enabled =
                !online && (edit_->isVisible() ? edit_->hasSelectedText() : !editor && rows);
            break;
        case kIdEditDelete:
            s.enabled = !online && !editor && rows;
            break;
        case kIdEditPaste: {
            const QMimeData* data = QApplication::clipboard()->mimeData();
            // A text edit accepts any text, but the table only its own format, so text copied from
            // elsewhere enables paste just while a cell is being edited.
            s.enabled = !online && !combo_->isVisible() && data &&
                        (edit_->isVisible() ? data->hasText()
                                            : data->hasFormat(VarClipboard::kMimeType.toString()));
            break;
        }
        case kIdEditUndo:
            s.enabled = !online && !editor && program->GetVarList().CanUndo();
            break;
        case kIdEditRedo:
            s.enabled = !online && !editor && program->GetVarList().CanRedo();
            break;
        case kIdEditSelectAll:
            // Select all keeps the default state and stays independent of online mode.
            break;
        default:
            return false;
    }
    *state = s;
    return true;
}

// True means the id belongs to this pane, not that something changed: the handlers make their own
// checks and may refuse.
bool CViewVar::ExecuteCommand(int commandId) {
    switch (commandId) {
        case kIdVarAddInternal:
            OnAddVar(VC_INTERNAL);
            return true;
        case kIdVarAddInput:
            OnAddVar(VC_INPUT);
            return true;
        case kIdVarAddOutput:
            OnAddVar(VC_OUTPUT);
            return true;
        case kIdVarAddInOut:
            OnAddVar(VC_INOUT);
            return true;
        case kIdEditCopy:
            OnEditCopy();
            return true;
        case kIdEditCut:
            OnEditCut();
            return true;
        case kIdEditDelete:
            OnEditDelete();
            return true;
        case kIdEditPaste:
            OnEditPaste();
            return true;
        case kIdEditUndo:
            OnEditUndo();
            return true;
        case kIdEditRedo:
            OnEditRedo();
            return true;
        case kIdEditSelectAll:
            OnSelectAll();
            return true;
        default:
            return false;
    }
}

void CViewVar::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const struct {
        int id;
        QString text;
    } entries[] = {
        {kIdVarAddInternal, CVarList::ClassText(VC_INTERNAL).toString()},
        {kIdVarAddInput, CVarList::ClassText(VC_INPUT).toString()},
        {kIdVarAddOutput, CVarList::ClassText(VC_OUTPUT).toString()},
        {kIdVarAddInOut, CVarList::ClassText(VC_INOUT).toString()},
        {0, {}},
        {kIdEditCut, EditorTexts::kMenuCut.toString()},
        {kIdEditCopy, EditorTexts::kMenuCopy.toString()},
        {kIdEditPaste, EditorTexts::kMenuPaste.toString()},
        {kIdEditDelete, EditorTexts::kMenuDelete.toString()},
        {0, {}},
        {kIdEditUndo, EditorTexts::kMenuUndo.toString()},
        {kIdEditRedo, EditorTexts::kMenuRedo.toString()},
        {kIdEditSelectAll, EditorTexts::kMenuSelectAll.toString()},
    };
    // Added before the loop, so the submenu stands above the first separator.
    QMenu* add = menu.addMenu(EditorTexts::kMenuAddVariable.toString());
    for (const auto& entry : entries) {
        // The four add commands go into the submenu; everything else, separators included, goes
        // into the menu itself.
        const bool adding = entry.id == kIdVarAddInternal || entry.id == kIdVarAddInput ||
                            entry.id == kIdVarAddOutput || entry.id == kIdVarAddInOut;
        QMenu* target = adding ? add : &menu;
        if (entry.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = target->addAction(entry.text);
        CommandState state;
        // The state is read only if QueryCommand filled it; an id it does not answer for is shown
        // disabled.
        action->setEnabled(QueryCommand(entry.id, &state) && state.enabled);
        // The lambda captures this copy by value, so it does not refer to the loop variable.
        const int id = entry.id;
        connect(action, &QAction::triggered, this, [this, id] { (void)ExecuteCommand(id); });
    }
    menu.addSeparator();
    connect(menu.addAction(EditorTexts::kExportComments.toString()), &QAction::triggered, this,
            &CViewVar::OnExportComments);
    connect(menu.addAction(EditorTexts::kImportComments.toString()), &QAction::triggered, this,
            &CViewVar::OnImportComments);
    // Blocks until the menu closes, so the menu on the stack outlives the choice made in it.
    menu.exec(event->globalPos());
}
