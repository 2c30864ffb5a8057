/*
 * Edits the start and end of each retained memory area and shows the words used per area and in
 * total. A changed spin box commits its value to the configuration and calls Load, which re-reads
 * every row, because a new start moves the limit of the end and the other way round. setRange and
 * setValue emit valueChanged themselves, so `loading` is what stops Load from committing its own
 * updates.
 */
#include "hardware/ui/CHwRetainSet.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

namespace T = HardwareTexts;
using HwPageRules::RetainArea;

namespace {

// The ranges here are display text; the limits of the spin boxes come from AreaInfo, so both must
// be kept in step.
QString AreaLabel(RetainArea area) {
    switch (area) {
        case RetainArea::S:
            return QStringLiteral("S(0-63)");
        case RetainArea::T:
            return QStringLiteral("T(242-255)");
        case RetainArea::C:
            return QStringLiteral("C(0-199)(区域1)");
        case RetainArea::C1:
            return QStringLiteral("C(200-255)(区域2)");
        case RetainArea::HC:
            return QStringLiteral("HC(0-3)");
        case RetainArea::M:
            return QStringLiteral("M(0-2047)");
        case RetainArea::D:
            return QStringLiteral("D(0-9999)");
        case RetainArea::E:
            return QStringLiteral("E(0-31)");
    }
    return {};
}

}  // namespace

CHwRetainSet::CHwRetainSet(const HwEditContext& context, QWidget* parent)
    : HwPage(context, parent) {
    auto* grid = new QGridLayout;
    int line = 0;
    for (RetainArea area : HwPageRules::kShownRetainAreas) {
        Row row{area};
        row.start = new QSpinBox(this);
        row.end = new QSpinBox(this);
        row.words = new QLabel(this);
        for (QSpinBox* spin : {row.start, row.end}) {
            // With tracking on, typing 1500 could commit 1, 15 and 150 on the way, and each Load
            // would reset the ranges under the cursor.
            spin->setKeyboardTracking(false);
            spin->setMinimumWidth(80);
        }
        grid->addWidget(new QLabel(T::kRetainRange.toString().arg(line + 1), this), line * 2, 0);
        grid->addWidget(new QLabel(AreaLabel(area), this), line * 2, 1);
        grid->addWidget(row.start, line * 2, 2);
        grid->addWidget(new QLabel(QStringLiteral("~"), this), line * 2, 3);
        grid->addWidget(row.end, line * 2, 4);
        grid->addWidget(row.words, line * 2, 5);
        if (area == RetainArea::M) {
            grid->addWidget(new QLabel(T::kEven.toString(), this), line * 2 + 1, 2);
            grid->addWidget(new QLabel(T::kOdd.toString(), this), line * 2 + 1, 4);
        }
        // The area is captured by value, as `row` is a local that is copied into rows_ and gone
        // after this pass.
        connect(row.start, &QSpinBox::valueChanged, this, [this, area](int value) {
            if (loading) return;
            HwPageRules::CommitRetainStart(Config(), area, value);
            MarkModified();
            Load();
        });
        connect(row.end, &QSpinBox::valueChanged, this, [this, area](int value) {
            if (loading) return;
            HwPageRules::CommitRetainEnd(Config(), area, value);
            MarkModified();
            Load();
        });
        rows_.append(row);
        ++line;
    }
    total_ = new QLabel(this);
    grid->addWidget(new QLabel(T::kRetainTotal.toString(), this), line * 2, 1);
    grid->addWidget(total_, line * 2, 5);
    grid->setColumnStretch(6, 1);
    PageLayout()->addLayout(grid);
    hint_ = new QLabel(T::kRetainLimit.toString().arg(CHWConfg::RetainWordLimit(Model())), this);
    PageLayout()->addWidget(hint_);
    AddDefaultsButton([this] { Config().LoadRetainDefaults(Model().GetIniPath()); });
    PageLayout()->addStretch();
}

void CHwRetainSet::Load() {
    if (loading) return;
    loading = true;
    CHWConfg& config = Config();
    for (Row& row : rows_) {
        const HwPageRules::RetainAreaInfo info = HwPageRules::AreaInfo(row.area);
        const quint16 start = HwPageRules::RetainStart(config, row.area);
        const quint16 end = HwPageRules::RetainEnd(config, row.area);
        // A paired area needs its end at least one above its start: with 100 and 101 the start may
        // go up to 100 and the end down to 101.
        const int pairStep = info.pairs ? 1 : 0;
        // The end never below the start, the start never above the end.
        row.start->setRange(info.low, std::max<int>(info.low, end - pairStep));
        // The outer min keeps the range valid at the edge: with start and high both 2047, start +
        // 1 would be 2048 and is cut back to 2047. Ranges are set before the values, since an old
        // range would clamp a new value.
        row.end->setRange(std::min<int>(info.high, start + pairStep), info.high);
        row.start->setValue(start);
        row.end->setValue(end);
        row.words->setText(QString::number(HwPageRules::RetainWords(row.area, start, end)));
    }
    // Computed from the configuration, not by adding up the row labels.
    total_->setText(QString::number(HwPageRules::RetainWordsTotal(config)));
    // Set again on each load so that the limit follows the current Model().
    hint_->setText(T::kRetainLimit.toString().arg(CHWConfg::RetainWordLimit(Model())));
    loading = false;
}
