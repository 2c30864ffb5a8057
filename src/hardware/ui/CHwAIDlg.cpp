/*
 * Shows the CPU's analog potentiometer as a fixed one-row table with its sample count below. The
 * constructor writes the table texts once, and Load refreshes only the sample count from the
 * configuration. Both controls refuse editing and no handler is connected, so this page never
 * changes the settings.
 */
#include "hardware/ui/CHwAIDlg.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

namespace T = HardwareTexts;

CHwAIDlg::CHwAIDlg(const HwEditContext& context, QWidget* parent) : HwPage(context, parent) {
    auto* table = new QTableWidget(1, 3, this);
    table->setHorizontalHeaderLabels(
        {T::kAiTableNumber.toString(), T::kChannelType.toString(), T::kAiValueRange.toString()});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("AI0")));
    table->setItem(0, 1, new QTableWidgetItem(T::kAiPotentiometer.toString()));
    table->setItem(0, 2, new QTableWidgetItem(QStringLiteral("0~255")));
    table->setMaximumHeight(70);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    PageLayout()->addWidget(table);
    auto* form = new QFormLayout;
    samples_ = new QLineEdit(this);
    samples_->setReadOnly(true);
    samples_->setMaximumWidth(90);
    form->addRow(T::kAiSamples.toString(), samples_);
    PageLayout()->addLayout(form);
    PageLayout()->addStretch();
}

void CHwAIDlg::Load() {
    // Entry 0 of the CPU's own I/O settings belongs to the potentiometer; the count is read afresh
    // on each call.
    samples_->setText(QString::number(Config().io.aiSampingTimes[0]));
}
