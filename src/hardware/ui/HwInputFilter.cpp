/*
 * Builds one label and spin box per input and ties each box to its entry in the configuration's
 * filter times. A user's change is committed at once, while Load() copies the stored times back
 * with the loading flag set, so that its updates do not count as edits.
 */
#include "hardware/ui/HwInputFilter.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

HwInputFilter::HwInputFilter(const HwEditContext& context, QWidget* parent)
    : HwPage(context, parent) {
    AddHeader(HardwareTexts::kFilterHeader);
    auto* grid = new QGridLayout;
    const int shown = Config().io.diNum;
    for (int i = 0; i < kRowCount; ++i) {
        // For i = 13 this is X1.5, placed in grid row 5 with the label in column 2 and the box in
        // column 3.
        auto* label = new QLabel(QStringLiteral("X%1.%2:").arg(i / 8).arg(i % 8), this);
        auto* spin = new QSpinBox(this);
        spin->setRange(int(HwPageRules::kCpuFilterRange.low),
                       int(HwPageRules::kCpuFilterRange.high));
        spin->setMinimumWidth(70);
        // Eight rows per column, one column per input byte.
        grid->addWidget(label, i % 8, (i / 8) * 2);
        grid->addWidget(spin, i % 8, (i / 8) * 2 + 1);
        label->setVisible(i < shown);
        spin->setVisible(i < shown);
        connect(spin, &QSpinBox::valueChanged, this, [this, i](int value) {
            if (loading) return;
            if (HwPageRules::CommitInRange(Config().io.filterTime[i], value,
                                           HwPageRules::kCpuFilterRange))
                MarkModified();
        });
        labels_.append(label);
        spins_.append(spin);
    }
    // The last input, i = 27, sits in columns 6 and 7, so column 8 takes the spare width.
    grid->setColumnStretch(8, 1);
    PageLayout()->addLayout(grid);
    PageLayout()->addStretch();
}

void HwInputFilter::Load() {
    loading = true;
    const IoSettings& io = Config().io;
    for (int i = 0; i < kRowCount; ++i) {
        // A stored time outside the box's range is shown clamped but not written back, as loading
        // is set.
        spins_[i]->setValue(int(io.filterTime[i]));
        labels_[i]->setVisible(i < io.diNum);
        spins_[i]->setVisible(i < io.diNum);
    }
    loading = false;
}
