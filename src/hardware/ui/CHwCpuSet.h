#pragma once

#include "hardware/ui/HwPage.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

// Tab "CPU 系统": clearing on STOP, the RUN/STOP soft switch and the scan
// time-out. The fixed scan cycle and the warning mode are kept hidden and
// are changed only by "默认值".
class CHwCpuSet : public HwPage {
public:
    CHwCpuSet(const HwEditContext& context, QWidget* parent);
    void Load() override;

private:
    QButtonGroup* clear_;
    QButtonGroup* softSwitch_;
    QButtonGroup* stopWhenWarn_;
    QCheckBox* fixScan_;
    QLineEdit* timeout_;
    QLineEdit* fixScanTime_;
};
