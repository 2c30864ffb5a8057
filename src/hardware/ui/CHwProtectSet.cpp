/*
 * Binds four protection levels and two password fields to the configuration. Typing goes straight
 * into plcPassword and plcPasswordConfirm at each keystroke, and the two are not compared here. A
 * level click goes through SetLimitLevel and then Load, which switches the fields on or off and
 * swaps the description. Load is not purely a reader: at level 0 it also empties the stored
 * password.
 */
#include "hardware/ui/CHwProtectSet.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

namespace T = HardwareTexts;

namespace {

constexpr int kPasswordLimit = 12;

}  // namespace

CHwProtectSet::CHwProtectSet(const HwEditContext& context, QWidget* parent)
    : HwPage(context, parent) {
    auto* box = new QGroupBox(T::kProtectGroup.toString(), this);
    auto* grid = new QGridLayout(box);
    levels_ = new QButtonGroup(box);
    const QStringView names[] = {T::kLevel0, T::kLevel1, T::kLevel2, T::kLevel3};
    for (int level = 0; level < 4; ++level) {
        auto* button = new QRadioButton(names[level].toString(), box);
        // The id equals the level, which lets Load find the button by number.
        levels_->addButton(button, level);
        grid->addWidget(button, level, 0);
    }
    grid->addWidget(new QLabel(T::kPasswordPrompt.toString(), box), 0, 1, 1, 2);
    passwordLabel_ = new QLabel(T::kPassword.toString(), box);
    confirmLabel_ = new QLabel(T::kConfirm.toString(), box);
    password_ = new QLineEdit(box);
    confirm_ = new QLineEdit(box);
    for (QLineEdit* edit : {password_, confirm_}) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(kPasswordLimit);
    }
    grid->addWidget(passwordLabel_, 1, 1);
    grid->addWidget(password_, 1, 2);
    grid->addWidget(confirmLabel_, 2, 1);
    grid->addWidget(confirm_, 2, 2);
    description_ = new QLabel(box);
    description_->setWordWrap(true);
    grid->addWidget(description_, 4, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    PageLayout()->addWidget(box);
    PageLayout()->addStretch();

    connect(levels_, &QButtonGroup::idClicked, this, [this](int level) {
        HwPageRules::SetLimitLevel(Config(), quint8(level));
        MarkModified();
        Load();
    });
    // textEdited, unlike textChanged, is not emitted by setText, so filling the fields in Load
    // does not mark the project.
    connect(password_, &QLineEdit::textEdited, this, [this](const QString& text) {
        Config().plcPassword = text;
        MarkModified();
    });
    connect(confirm_, &QLineEdit::textEdited, this, [this](const QString& text) {
        Config().plcPasswordConfirm = text;
        MarkModified();
    });
}

void CHwProtectSet::Load() {
    CHWConfg& config = Config();
    // Buttons and texts exist for 0 to 3 only; a stored 7 is shown as level 3 and stays 7 in the
    // configuration.
    const int level = std::min<int>(config.limitLevel, 3);
    levels_->button(level)->setChecked(true);
    const QStringView texts[] = {T::kLevel0Text, T::kLevel1Text, T::kLevel2Text, T::kLevel3Text};
    description_->setText(texts[level].toString());
    // Merely loading the page at level 0 is enough for this.
    if (level == 0) config.plcPassword.clear();
    const bool enabled = level != 0;
    // The casts give the list one element type, as edits and labels share only the QWidget base.
    for (QWidget* widget :
         {static_cast<QWidget*>(password_), static_cast<QWidget*>(confirm_),
          static_cast<QWidget*>(passwordLabel_), static_cast<QWidget*>(confirmLabel_)})
        widget->setEnabled(enabled);
    password_->setText(enabled ? config.plcPassword : QString());
    confirm_->setText(enabled ? config.plcPasswordConfirm : QString());
}
