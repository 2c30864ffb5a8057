#pragma once

#include "hardware/ui/HwPage.h"

// The output-function tab of a model that has none.
class CHwEmpty : public HwPage {
public:
    CHwEmpty(const HwEditContext& context, QWidget* parent);
};
