#pragma once

#include "hardware/ui/HwPage.h"

class QSpinBox;

// Tab "高速输入设置" of a digital-input module: its input filter time.
class CHwModDi : public HwPage {
public:
    CHwModDi(const HwEditContext& context, QWidget* parent);
    void Load() override;

private:
    QSpinBox* filter_;
};
