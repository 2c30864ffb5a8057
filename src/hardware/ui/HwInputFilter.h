#pragma once

#include <QList>

#include "hardware/ui/HwPage.h"

class QLabel;
class QSpinBox;

// Tab "输入点滤波时间": the filter time of each of the CPU's first 28 inputs;
// rows beyond the CPU's inputs are hidden.
class HwInputFilter : public HwPage {
public:
    HwInputFilter(const HwEditContext& context, QWidget* parent);
    void Load() override;

    static constexpr int kRowCount = 28;

private:
    QList<QLabel*> labels_;
    QList<QSpinBox*> spins_;
};
