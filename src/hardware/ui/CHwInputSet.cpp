/*
 * Assigns one of the functions 0 to 5 to each of four inputs through one radio group per column. A
 * click passes the column and the value to SetHsDI, then Load redraws all four columns from hsDI,
 * so a change to another column would show as well.
 */
#include "hardware/ui/CHwInputSet.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

namespace T = HardwareTexts;

CHwInputSet::CHwInputSet(const HwEditContext& context, QWidget* parent) : HwPage(context, parent) {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    const QStringView rows[] = {T::kHsInput0, T::kHsInput1, T::kHsInput2,
                                T::kHsInput3, T::kHsInput4, T::kHsInput5};
    for (int value = 0; value < 6; ++value)
        grid->addWidget(new QLabel(rows[value].toString(), box), value + 1, 0);
    for (int column = 0; column < 4; ++column) {
        grid->addWidget(new QLabel(QStringLiteral("X0.%1").arg(column), box), 0, column + 1,
                        Qt::AlignHCenter);
        auto* group = new QButtonGroup(box);
        for (int value = 0; value < 6; ++value) {
            // X0.0 offers every function, X0.1 all but HC0, X0.2 and X0.3
            // only plain input and single-point counting.
            const bool offered =
                column == 0 || (column == 1 && value != 2) || (column >= 2 && value <= 1);
            if (!offered) continue;
            auto* button = new QRadioButton(box);
            // The id is the function value, not the position: column 1 has no button 2, so its
            // third button carries id 3.
            group->addButton(button, value);
            grid->addWidget(button, value + 1, column + 1, Qt::AlignHCenter);
        }
        connect(group, &QButtonGroup::idClicked, this, [this, column](int value) {
            HwPageRules::SetHsDI(Config().io, column, quint8(value));
            MarkModified();
            Load();
        });
        groups_[column] = group;
    }
    grid->setColumnStretch(5, 1);
    PageLayout()->addWidget(box);
    PageLayout()->addWidget(new QLabel(T::kHsInputNote.toString(), this));
    PageLayout()->addStretch();
}

void CHwInputSet::Load() {
    const IoSettings& io = Config().io;
    for (int column = 0; column < 4; ++column) {
        QButtonGroup* group = groups_[column];
        // An exclusive group refuses to untick its checked button. With the rule lifted, a stored
        // value the column does not offer, such as 4 for X0.2, leaves the column blank instead of
        // showing the earlier choice.
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons())
            button->setChecked(group->id(button) == int(io.hsDI[column]));
        group->setExclusive(true);
    }
}
