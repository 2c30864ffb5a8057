/*
 * Shows one catalogue folder as a table and hands the chosen entry back by name. The caller sets
 * the public fields first, then exec() fills the table from them and runs the dialog. From then on
 * a selection change rewrites deviceName, and the OK button is enabled just while that name is not
 * empty.
 */
#include "hardware/ui/CSelModDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "hardware/HardwareTexts.h"
#include "model/CDevLib.h"

namespace T = HardwareTexts;

CSelModDlg::CSelModDlg(const CDevLib& devLib, QWidget* parent)
    : QDialog(parent), devLib_(devLib), list_(new QTableWidget(this)) {
    setWindowTitle(T::kSelModCaption.toString());
    list_->setColumnCount(3);
    list_->setHorizontalHeaderLabels(
        {T::kColNumber.toString(), T::kColName.toString(), T::kColDescription.toString()});
    list_->setColumnWidth(0, 50);
    list_->setColumnWidth(1, 150);
    list_->setColumnWidth(2, 300);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setIconSize(QSize(16, 16));
    ok_ = new QPushButton(T::kOk.toString(), this);
    auto* cancel = new QPushButton(T::kCancel.toString(), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(560, 360);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { OnItemChanged(); });
    // A double click counts as OK under the same condition that enables the button: a name must be
    // chosen.
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!deviceName.isEmpty()) accept();
    });
}

void CSelModDlg::Fill() {
    // deviceName is still the caller's preselection here, so it must be read before the code below
    // overwrites it.
    const CDevLib::ModuleListContent content =
        sideFilter != 0 ? devLib_.FillModuleListForSide(folder, deviceName, rightSide)
                        : devLib_.FillModuleList(folder, deviceName);
    // Without the block, clearing and selecting rows would run OnItemChanged() in the middle of
    // the fill; the name and the button are set once at the end instead.
    list_->blockSignals(true);
    list_->setRowCount(int(content.rows.size()));
    for (int i = 0; i < content.rows.size(); ++i) {
        const CDevLib::ModuleRow& row = content.rows[i];
        auto* number = new QTableWidgetItem(QIcon(row.iconPath), row.number);
        list_->setItem(i, 0, number);
        list_->setItem(i, 1, new QTableWidgetItem(row.name));
        list_->setItem(i, 2, new QTableWidgetItem(row.description));
    }
    list_->clearSelection();
    if (content.selected >= 0) list_->selectRow(content.selected);
    list_->blockSignals(false);
    // With a negative index the caller's name is dropped and OK stays disabled until a row is
    // picked.
    deviceName = content.selected >= 0 ? content.rows[content.selected].name : QString();
    ok_->setEnabled(!deviceName.isEmpty());
}

int CSelModDlg::exec() {
    Fill();
    return QDialog::exec();
}

void CSelModDlg::OnItemChanged() {
    deviceName.clear();
    const QList<QTableWidgetItem*> selected = list_->selectedItems();
    if (!selected.isEmpty()) {
        // Column 1 holds the name, whichever cell comes first in the selection.
        QTableWidgetItem* name = list_->item(selected.first()->row(), 1);
        if (name != nullptr) deviceName = name->text();
    }
    ok_->setEnabled(!deviceName.isEmpty());
}
