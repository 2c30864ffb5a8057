#pragma once

#include <QList>

#include "hardware/ui/HwPage.h"

class QCheckBox;

// Tab "数字量输出冻结设置": the outputs held on STOP, one column of eight
// boxes per output byte under a three-state box for the whole byte. The
// CPU's page has four columns for Y0 .. Y3; a module's page has one or two
// columns labelled with the module's own output addresses.
class CHwFreezeSet : public HwPage {
public:
    // `moduleColumns` 0: the CPU's page; 1 or 2: a digital-output module's.
    CHwFreezeSet(const HwEditContext& context, QWidget* parent, int moduleColumns = 0);
    void Load() override;

private:
    quint8* Bytes() const;
    quint8 Mask(int column) const;
    void CommitBits();

    int moduleColumns_;
    QList<QCheckBox*> byteBoxes_;
    QList<QCheckBox*> bitBoxes_;  // column * 8 + bit
};
