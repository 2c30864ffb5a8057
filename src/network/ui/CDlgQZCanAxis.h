#pragma once

#include <QWidget>

class CViewQZCanCfg;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// The servo axis page: the axis fields of the selected servo axis module.
// Every edit is stored when its field loses the focus (or the radio or the
// check box is clicked), then the page shows the stored values again, so an
// entry out of range springs back.
class CDlgQZCanAxis : public QWidget {
public:
    explicit CDlgQZCanAxis(CViewQZCanCfg& view, QWidget* parent = nullptr);

    // `store` true: controls into the node (marks the project modified when
    // a field changed); false: node into the controls and their enabling.
    void ExchangeAxisData(bool store);

    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* HomingSpeedEdit() const { return homingSpeed_; }
    QLineEdit* HomingRampEdit() const { return homingRamp_; }
    QRadioButton* LinearRadio() const { return linear_; }
    QRadioButton* RotaryRadio() const { return rotary_; }
    QLineEdit* LinearTravelEdit() const { return linearTravel_; }
    QLineEdit* LinearUnitEdit() const { return linearUnit_; }
    QLineEdit* RotaryTravelEdit() const { return rotaryTravel_; }
    QLineEdit* RotaryUnitEdit() const { return rotaryUnit_; }
    QLineEdit* GearInEdit() const { return gearIn_; }
    QLineEdit* GearOutEdit() const { return gearOut_; }
    QCheckBox* AutoEncoderBox() const { return autoEncoder_; }

private:
    void StoreAndReload();

    CViewQZCanCfg& view_;
    QLineEdit* name_;
    QLineEdit* homingSpeed_;
    QLineEdit* homingRamp_;
    QRadioButton* linear_;
    QRadioButton* rotary_;
    QLineEdit* linearTravel_;
    QLineEdit* linearUnit_;
    QLineEdit* rotaryTravel_;
    QLineEdit* rotaryUnit_;
    QLineEdit* gearIn_;
    QLineEdit* gearOut_;
    QCheckBox* autoEncoder_;
    bool loading_ = false;
};
