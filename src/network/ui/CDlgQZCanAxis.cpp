/*
 * Builds the axis page and moves its values between the controls and the axis parameters of the
 * selected node. Each finished edit or click runs StoreAndReload, which writes all controls into
 * the node and then fills them again from what the node holds. AxisPageFields does the conversion
 * both ways and decides which rows are open for editing. The flag loading_ keeps signals raised
 * during a fill from starting another store.
 */
#include "network/ui/CDlgQZCanAxis.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "network/AxisPageFields.h"
#include "network/CANNode.h"
#include "network/CNetQZCAN.h"
#include "network/NetworkTexts.h"
#include "network/ui/CViewQZCanCfg.h"

namespace T = NetworkTexts;

namespace {

QLabel* Label(QStringView text, QWidget* parent) {
    return new QLabel(text.toString(), parent);
}

}  // namespace

// All controls are created and laid out first, then connected, then filled once from the current
// node. The pointers have no initial value of their own, so nothing may call ExchangeAxisData
// before they are all assigned.
CDlgQZCanAxis::CDlgQZCanAxis(CViewQZCanCfg& view, QWidget* parent) : QWidget(parent), view_(view) {
    auto* homingBox = new QGroupBox(T::kAxisHomingGroup.toString(), this);
    auto* homing = new QGridLayout(homingBox);
    name_ = new QLineEdit(homingBox);
    homingSpeed_ = new QLineEdit(homingBox);
    homingRamp_ = new QLineEdit(homingBox);
    homing->addWidget(Label(T::kAxisName, homingBox), 0, 0);
    homing->addWidget(name_, 0, 1);
    homing->addWidget(Label(T::kAxisHomingSpeed, homingBox), 1, 0);
    homing->addWidget(homingSpeed_, 1, 1);
    homing->addWidget(Label(T::kAxisHomingSpeedRange, homingBox), 1, 2);
    homing->addWidget(Label(T::kAxisHomingRamp, homingBox), 2, 0);
    homing->addWidget(homingRamp_, 2, 1);
    homing->addWidget(Label(T::kAxisHomingRampRange, homingBox), 2, 2);

    auto* typeBox = new QGroupBox(T::kAxisTypeGroup.toString(), this);
    auto* type = new QGridLayout(typeBox);
    linear_ = new QRadioButton(T::kAxisLinear.toString(), typeBox);
    rotary_ = new QRadioButton(T::kAxisRotary.toString(), typeBox);
    // The group makes the two radios exclusive: checking one unchecks the other, so a store needs
    // to read only linear_.
    auto* radios = new QButtonGroup(this);
    radios->addButton(linear_);
    radios->addButton(rotary_);
    linearTravel_ = new QLineEdit(typeBox);
    linearUnit_ = new QLineEdit(typeBox);
    rotaryTravel_ = new QLineEdit(typeBox);
    rotaryUnit_ = new QLineEdit(typeBox);
    gearIn_ = new QLineEdit(typeBox);
    gearOut_ = new QLineEdit(typeBox);
    autoEncoder_ = new QCheckBox(T::kAxisAutoEncoder.toString(), typeBox);
    type->addWidget(linear_, 0, 0, 1, 5);
    type->addWidget(Label(T::kAxisTravel, typeBox), 1, 0);
    type->addWidget(linearTravel_, 1, 1);
    type->addWidget(Label(T::kAxisUnitBefore, typeBox), 1, 2);
    type->addWidget(linearUnit_, 1, 3);
    type->addWidget(Label(T::kAxisUnitAfter, typeBox), 1, 4);
    type->addWidget(rotary_, 2, 0, 1, 5);
    type->addWidget(Label(T::kAxisTravel, typeBox), 3, 0);
    type->addWidget(rotaryTravel_, 3, 1);
    type->addWidget(Label(T::kAxisUnitBefore, typeBox), 3, 2);
    type->addWidget(rotaryUnit_, 3, 3);
    type->addWidget(Label(T::kAxisUnitAfter, typeBox), 3, 4);
    type->addWidget(Label(T::kAxisGearIn, typeBox), 4, 0);
    type->addWidget(gearIn_, 4, 1);
    type->addWidget(Label(T::kAxisGearRange, typeBox), 4, 2);
    type->addWidget(Label(T::kAxisGearOut, typeBox), 5, 0);
    type->addWidget(gearOut_, 5, 1);
    type->addWidget(Label(T::kAxisGearRange, typeBox), 5, 2);
    type->addWidget(autoEncoder_, 6, 0, 1, 5);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(homingBox);
    layout->addWidget(typeBox);
    // The stretch takes the spare height, which keeps both group boxes at the top at their natural
    // height.
    layout->addStretch(1);

    for (QLineEdit* edit : {name_, homingSpeed_, homingRamp_, linearTravel_, linearUnit_,
                            rotaryTravel_, rotaryUnit_, gearIn_, gearOut_})
        connect(edit, &QLineEdit::editingFinished, this, [this] { StoreAndReload(); });
    // `clicked` comes from the user only, not from setChecked, so filling the page doesn't trigger
    // these stores. The reload after a click also sets the enabling of the travel rows anew.
    connect(linear_, &QRadioButton::clicked, this, [this] { StoreAndReload(); });
    connect(rotary_, &QRadioButton::clicked, this, [this] { StoreAndReload(); });
    // The check box stores at once, like every other control.
    connect(autoEncoder_, &QCheckBox::clicked, this, [this] { StoreAndReload(); });
    ExchangeAxisData(false);
}

// Storing must come first, since the reload overwrites what was typed. The reload is what brings
// back the old value when an entry was not taken over.
void CDlgQZCanAxis::StoreAndReload() {
    // Disabling a line edit that has the focus during a load can make it emit editingFinished. A
    // store at that point would write a mix of old and new control contents into the node.
    if (loading_) return;
    ExchangeAxisData(true);
    ExchangeAxisData(false);
}

void CDlgQZCanAxis::ExchangeAxisData(bool store) {
    CNetQZCAN* net = view_.GetNetwork();
    Node* node = net ? net->GetSelectedNode() : nullptr;
    // The cast to CANNode below holds only for slaves, so no selection and the master leave here,
    // with the controls as they were.
    if (!node || net->IsMaster(node)) return;
    AxisParams& axis = static_cast<CANNode*>(node)->axis;
    if (store) {
        AxisPageFields fields;
        fields.axisName = name_->text();
        fields.homingSpeed = homingSpeed_->text();
        fields.homingRampTime = homingRamp_->text();
        fields.linear = linear_->isChecked();
        fields.linearTravel = linearTravel_->text();
        fields.linearUnit = linearUnit_->text();
        fields.rotaryTravel = rotaryTravel_->text();
        fields.rotaryUnit = rotaryUnit_->text();
        fields.gearIn = gearIn_->text();
        fields.gearOut = gearOut_->text();
        fields.autoEncoderType = autoEncoder_->isChecked();
        // StoreInto stands first in the condition, so the values are stored even when no
        // markModified hook is set. The hook is called only when StoreInto reports a change.
        if (fields.StoreInto(axis) && view_.Context().markModified) view_.Context().markModified();
        return;
    }
    loading_ = true;
    // The enabling comes from the node's stored axis, not from the radios, so it fits the values
    // loaded below. The second argument is true while offline.
    const AxisPageFields::Enabling enabling =
        AxisPageFields::EnablingOf(axis, !view_.IsOnlineMode());
    // The list type is spelled out because the controls are of different classes and the compiler
    // can't deduce a common one.
    for (QWidget* control : std::initializer_list<QWidget*>{name_, homingSpeed_, homingRamp_,
                                                            linear_, rotary_, autoEncoder_})
        control->setEnabled(enabling.common);
    linearTravel_->setEnabled(enabling.linearRow);
    linearUnit_->setEnabled(enabling.linearRow);
    for (QLineEdit* edit : {rotaryTravel_, rotaryUnit_, gearIn_, gearOut_})
        edit->setEnabled(enabling.rotaryRow);
    const AxisPageFields f = AxisPageFields::Load(axis);
    name_->setText(f.axisName);
    homingSpeed_->setText(f.homingSpeed);
    homingRamp_->setText(f.homingRampTime);
    // Both radios are set because an exclusive group refuses to uncheck its checked button. When
    // the axis changes from linear to rotary, the first call has no effect and the second checks
    // rotary_, which unchecks linear_.
    linear_->setChecked(f.linear);
    rotary_->setChecked(!f.linear);
    linearTravel_->setText(f.linearTravel);
    linearUnit_->setText(f.linearUnit);
    rotaryTravel_->setText(f.rotaryTravel);
    rotaryUnit_->setText(f.rotaryUnit);
    gearIn_->setText(f.gearIn);
    gearOut_->setText(f.gearOut);
    autoEncoder_->setChecked(f.autoEncoderType);
    loading_ = false;
}
