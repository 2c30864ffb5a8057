#pragma once

#include "hardware/ui/HwPage.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

// Tab "密码保护": the protection level and the PLC password. Length and
// match of the password are left to the hardware check.
class CHwProtectSet : public HwPage {
public:
    CHwProtectSet(const HwEditContext& context, QWidget* parent);
    void Load() override;

private:
    QButtonGroup* levels_;
    QLabel* description_;
    QLabel* passwordLabel_;
    QLabel* confirmLabel_;
    QLineEdit* password_;
    QLineEdit* confirm_;
};
