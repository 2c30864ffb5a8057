#pragma once

#include <QList>

#include "hardware/ui/HwPage.h"

class QLabel;
class QSpinBox;

// Tab "停电保持范围": the retentive range of each device area with its word
// count and the total. The limit itself is checked by the hardware check.
class CHwRetainSet : public HwPage {
public:
    CHwRetainSet(const HwEditContext& context, QWidget* parent);
    void Load() override;

private:
    struct Row {
        HwPageRules::RetainArea area;
        QSpinBox* start = nullptr;
        QSpinBox* end = nullptr;
        QLabel* words = nullptr;
    };
    QList<Row> rows_;
    QLabel* total_ = nullptr;
    QLabel* hint_ = nullptr;
};
