/*
 * Edits the function of each output pair and one common pulse delay. Every pair has a radio group
 * whose button ids are the values kept in doGroFuncType, so a click is stored without translation.
 * The delay goes through a range check first, and Load brings both back from the configuration.
 */
#include "hardware/ui/CHwOutputSet.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

namespace T = HardwareTexts;

CHwOutputSet::CHwOutputSet(const HwEditContext& context, QWidget* parent, bool twoGroups)
    : HwPage(context, parent) {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    const QStringView rows[] = {T::kOutput0, T::kOutput1, T::kOutput2, T::kOutput3,
                                T::kOutput4, T::kOutput5, T::kOutput6};
    // The two-group form has no row 6 at all, while the larger form builds it and keeps it hidden.
    const int rowCount = twoGroups ? 6 : 7;
    for (int value = 0; value < rowCount; ++value) {
        auto* label = new QLabel(rows[value].toString(), box);
        grid->addWidget(label, value + 1, 0);
        label->setVisible(value < 6);  // "AB项脉冲输出" is not offered
    }
    // The larger form builds six groups but shows five; the sixth still has its entry in groups_
    // and is loaded like the others.
    const int groupCount = twoGroups ? 2 : 6;
    for (int g = 0; g < groupCount; ++g) {
        // Group index 4 gives `first` 8, so its header names Y1.0 and Y1.1.
        const int first = g * 2;  // outputs Y(first / 8).(first % 8) and the next
        auto* header = new QLabel(QStringLiteral("%1\n(Y%2.%3, Y%4.%5)")
                                      .arg(T::kOutputGroup.toString().arg(g + 1))
                                      .arg(first / 8)
                                      .arg(first % 8)
                                      .arg((first + 1) / 8)
                                      .arg((first + 1) % 8),
                                  box);
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, 0, g + 1);
        auto* group = new QButtonGroup(box);
        for (int value = 0; value < rowCount; ++value) {
            auto* button = new QRadioButton(box);
            group->addButton(button, value);
            grid->addWidget(button, value + 1, g + 1, Qt::AlignHCenter);
            // A hidden button still takes part in its group: in the larger form a stored 6 ticks
            // the invisible button and the visible ones are all clear.
            button->setVisible(value < 6 && g < 5);
            button->setEnabled(value < 6);
        }
        header->setVisible(g < 5);
        connect(group, &QButtonGroup::idClicked, this, [this, g](int value) {
            Config().io.doGroFuncType[g] = quint8(value);
            MarkModified();
        });
        groups_.append(group);
    }
    grid->setColumnStretch(groupCount + 1, 1);
    PageLayout()->addWidget(box);
    auto* note = new QLabel((twoGroups ? T::kOutputNote2 : T::kOutputNote).toString(), this);
    note->setWordWrap(true);
    PageLayout()->addWidget(note);
    auto* form = new QFormLayout;
    delay_ = IntEdit([this](qint64 value) {
        // What is typed is stored when the label's range allows it.
        if (!HwPageRules::kPulseDelayRange.Contains(value)) {
            RangeMessage(HwPageRules::kPulseDelayRange);
            return false;
        }
        // Compared before the assignment below, or the difference would be lost and the project
        // never marked.
        if (Config().io.plusDelayTime != value) MarkModified();
        Config().io.plusDelayTime = quint8(value);
        Load();
        return true;
    });
    form->addRow(T::kPulseDelay.toString(), delay_);
    PageLayout()->addLayout(form);
    PageLayout()->addStretch();
}

void CHwOutputSet::Load() {
    loading = true;
    const IoSettings& io = Config().io;
    for (int g = 0; g < groups_.size(); ++g) {
        // button() returns null for an id the group lacks, and the selection then stays as it was.
        QAbstractButton* button = groups_[g]->button(int(io.doGroFuncType[g]));
        if (button != nullptr) button->setChecked(true);
    }
    delay_->setText(QString::number(io.plusDelayTime));
    loading = false;
}
