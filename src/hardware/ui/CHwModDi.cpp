/*
 * Edits filterTime[0] of a digital-input module through one spin box. Load fills the box under
 * `loading`, and the change handler stores what the user enters.
 */
#include "hardware/ui/CHwModDi.h"

#include <QFormLayout>
#include <QSpinBox>

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

CHwModDi::CHwModDi(const HwEditContext& context, QWidget* parent) : HwPage(context, parent) {
    AddHeader(HardwareTexts::kModDiHeader);
    auto* form = new QFormLayout;
    filter_ = new QSpinBox(this);
    filter_->setRange(int(HwPageRules::kModuleFilterRange.low),
                      int(HwPageRules::kModuleFilterRange.high));
    filter_->setMinimumWidth(80);
    form->addRow(HardwareTexts::kModDiFilter.toString(), filter_);
    PageLayout()->addLayout(form);
    PageLayout()->addStretch();
    connect(filter_, &QSpinBox::valueChanged, this, [this](int value) {
        IoSettings* io = ModuleIo();
        // valueChanged also fires when Load calls setValue, so without this test showing the page
        // could count as an edit.
        if (loading || io == nullptr) return;
        // Taken before the commit so that an accepted but equal value does not mark the project.
        const quint32 before = io->filterTime[0];
        if (HwPageRules::CommitInRange(io->filterTime[0], value, HwPageRules::kModuleFilterRange) &&
            before != io->filterTime[0])
            MarkModified();
    });
}

void CHwModDi::Load() {
    const IoSettings* io = ModuleIo();
    if (io == nullptr) return;
    loading = true;
    filter_->setValue(int(io->filterTime[0]));
    loading = false;
}
