#pragma once

#include <QList>

#include "hardware/ui/HwPage.h"

class QButtonGroup;
class QLineEdit;

// Tab "高速输出点设置": the function of each output group and the pulse
// delay. The five-group form serves models of code1 3, the two-group form
// (Y0.0 .. Y0.3) models of code1 1.
class CHwOutputSet : public HwPage {
public:
    CHwOutputSet(const HwEditContext& context, QWidget* parent, bool twoGroups);
    void Load() override;

private:
    QList<QButtonGroup*> groups_;
    QLineEdit* delay_ = nullptr;
};
