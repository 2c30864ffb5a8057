/*
 * Shows only a header text above blank space, with no controls to fill.
 */
#include "hardware/ui/CHwEmpty.h"

#include <QVBoxLayout>

#include "hardware/HardwareTexts.h"

CHwEmpty::CHwEmpty(const HwEditContext& context, QWidget* parent) : HwPage(context, parent) {
    AddHeader(HardwareTexts::kEmptyPage);
    PageLayout()->addStretch();
}
