#pragma once

#include <array>

#include "hardware/ui/HwPage.h"

class QButtonGroup;

// Tab "高速输入设置": the function of inputs X0.0 .. X0.3; X0.0 and X0.1
// share the A/B counting functions.
class CHwInputSet : public HwPage {
public:
    CHwInputSet(const HwEditContext& context, QWidget* parent);
    void Load() override;

private:
    std::array<QButtonGroup*, 4> groups_{};
};
