#pragma once

#include "hardware/ui/HwPage.h"

class QLineEdit;

// Tab "模拟量配置" of the CPU: the analog potentiometer and its sample
// count, shown read-only.
class CHwAIDlg : public HwPage {
public:
    CHwAIDlg(const HwEditContext& context, QWidget* parent);
    void Load() override;

private:
    QLineEdit* samples_;
};
