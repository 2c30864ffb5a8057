/*
 * Lists the controller and its modules as table rows and turns user commands into edits of the
 * configuration. The table is just a view: an edit asks the module list rules to change the
 * configuration, then Edited() marks the project and rebuilds the rows, selecting the one the
 * rules returned. That selection calls showPage_, so the property page follows. The filling_ flag
 * silences the signals of the rebuild itself, and edits are refused while online.
 */
#include "hardware/ui/CViewDev.h"

#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"
#include "hardware/ui/CSelModDlg.h"
#include "hardware/ui/HwPage.h"
#include "model/CDevLib.h"

namespace T = HardwareTexts;
namespace Rules = HwModuleListRules;

CViewDev::CViewDev(const HwEditContext& context, std::function<void(qsizetype, int)> showPage,
                   QWidget* parent)
    : QWidget(parent),
      context_(context),
      showPage_(std::move(showPage)),
      list_(new QTableWidget(this)) {
    chooseModule = [](CSelModDlg& dialog) { return dialog.exec() == QDialog::Accepted; };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    list_->setColumnCount(Rules::kColumnCount);
    list_->setHorizontalHeaderLabels(
        {T::kColNumber.toString(), T::kColName.toString(), T::kColInputs.toString(),
         T::kColOutputs.toString(), T::kColAnalogInputs.toString(), T::kColAnalogOutputs.toString(),
         T::kColFirmware.toString(), T::kColDescription.toString()});
    // One width per column: the array needs at least kColumnCount entries, since the loop indexes
    // it by column.
    const int widths[] = {100, 150, 100, 100, 100, 100, 60, 2000};
    for (int c = 0; c < Rules::kColumnCount; ++c)
        list_->setColumnWidth(c, widths[c]);
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setIconSize(QSize(16, 16));
    list_->setShowGrid(true);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QTableWidget::itemSelectionChanged, this, [this] {
        const qsizetype row = SelectedRow();
        if (filling_ || row < 0) return;
        // The tab comes from the configuration, so moving between rows keeps asking for the tab
        // stored there.
        showPage_(row, int(context_.config().selectedTab));
    });
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!Online()) AddRightModule();
    });
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowContextMenu(at); });
}

bool CViewDev::Online() const {
    // isOnline may be an empty function, and calling one throws, so an empty one counts as
    // offline.
    return context_.isOnline && context_.isOnline();
}

qsizetype CViewDev::SelectedRow() const {
    const QList<QTableWidgetSelectionRange> ranges = list_->selectedRanges();
    // Rows are selected whole and one at a time, so the first range is the selected row; -1 means
    // none.
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void CViewDev::FillModuleRow(qsizetype row) {
    const CHWConfg& config = context_.config();
    const DevTypeInfo& model = context_.model();
    const int top = list_->verticalScrollBar()->value();
    // Selection signals sent while the rows are cleared and rebuilt are ignored; otherwise a page
    // could be loaded from a half-built list.
    filling_ = true;
    list_->setUpdatesEnabled(false);
    list_->clearContents();
    list_->setRowCount(int(config.RowCount()));
    for (qsizetype i = 0; i < config.RowCount(); ++i) {
        const Rules::RowTexts texts = Rules::RowTextsOf(config, model, i);
        const DevTypeInfo* record = Rules::RowRecord(config, model, i);
        for (int c = 0; c < Rules::kColumnCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == 0 && record != nullptr) item->setIcon(QIcon(record->GetIconPath()));
            list_->setItem(int(i), c, item);
        }
    }
    list_->clearSelection();
    list_->setUpdatesEnabled(true);
    list_->verticalScrollBar()->setValue(top);
    filling_ = false;
    // filling_ must be false by now, because selecting the row is what loads its page. The
    // selection was cleared above, so this signals a change even if the same row was selected
    // before. A row out of range, such as -1, leaves the list without a selection and the page
    // untouched.
    if (row >= 0 && row < config.RowCount()) {
        list_->selectRow(int(row));  // shows the row's page
        list_->scrollToItem(list_->item(int(row), 0));
    }
}

bool CViewDev::CanAdd() const {
    return !Online();
}

bool CViewDev::CanDelete() const {
    return !Online() && Rules::CanDelete(context_.config(), SelectedRow());
}

bool CViewDev::CanMoveUp() const {
    return !Online() && Rules::CanMoveUp(context_.config(), SelectedRow());
}

bool CViewDev::CanMoveDown() const {
    return !Online() && Rules::CanMoveDown(context_.config(), SelectedRow());
}

void CViewDev::AddRightModule() {
    AddModule(Rules::Side::Right);
}

void CViewDev::AddLeftModule() {
    AddModule(Rules::Side::Left);
}

void CViewDev::AddModule(Rules::Side side) {
    if (Online()) return;
    const DevTypeInfo& model = context_.model();
    if (!Rules::CanAdd(context_.config(), side, Rules::SideLimit(model, side))) {
        ShowHwMessage(context_, this,
                      (side == Rules::Side::Right ? T::kRightFull : T::kLeftFull).toString());
        return;
    }
    const qsizetype selected = SelectedRow();
    const CDevLib& devLib = context_.devLib();
    CSelModDlg dialog(devLib, this);
    dialog.sideFilter = 1;
    dialog.rightSide = side == Rules::Side::Right ? 1 : 0;
    dialog.folder = model.folder;
    // The selected row's device name is the preselection; with no record for that row the dialog
    // starts from an empty name.
    const DevTypeInfo* current = Rules::RowRecord(context_.config(), model, selected);
    dialog.deviceName = current != nullptr ? current->name : QString();
    if (!chooseModule(dialog)) return;
    const int entry = devLib.FindByName(dialog.deviceName);
    // A name the catalogue does not know ends the command with the configuration unchanged.
    if (entry < 0) return;
    const ModuleRecord module = CHWConfg::MakeModule(devLib.At(entry));
    Edited(Rules::AddModule(context_.config(), side, module, selected));
}

void CViewDev::DeleteModule() {
    // The check is repeated here because the menu is not the sole caller: the window's delete
    // command comes this way too.
    if (!CanDelete()) return;
    Edited(Rules::DeleteModule(context_.config(), SelectedRow()));
}

void CViewDev::MoveModuleUp() {
    if (!CanMoveUp()) return;
    Edited(Rules::MoveUp(context_.config(), SelectedRow()));
}

void CViewDev::MoveModuleDown() {
    if (!CanMoveDown()) return;
    Edited(Rules::MoveDown(context_.config(), SelectedRow()));
}

void CViewDev::Edited(qsizetype row) {
    if (context_.markModified) context_.markModified();
    FillModuleRow(row);
}

void CViewDev::ShowContextMenu(const QPoint& at) {
    QMenu menu(this);
    const bool online = Online();
    QAction* right = menu.addAction(T::kAddRight.toString(), this, [this] { AddRightModule(); });
    QAction* left = menu.addAction(T::kAddLeft.toString(), this, [this] { AddLeftModule(); });
    menu.addSeparator();
    // The text after the tab character appears in the menu's shortcut column and binds no key.
    QAction* remove = menu.addAction(T::kDelete.toString() + QStringLiteral("\tDel"), this,
                                     [this] { DeleteModule(); });
    menu.addSeparator();
    QAction* up = menu.addAction(T::kMoveUp.toString(), this, [this] { MoveModuleUp(); });
    QAction* down = menu.addAction(T::kMoveDown.toString(), this, [this] { MoveModuleDown(); });
    right->setEnabled(!online);
    left->setEnabled(!online);
    remove->setEnabled(CanDelete());
    up->setEnabled(CanMoveUp());
    down->setEnabled(CanMoveDown());
    // The position is relative to the viewport, which excludes the table's header.
    menu.exec(list_->viewport()->mapToGlobal(at));
}
