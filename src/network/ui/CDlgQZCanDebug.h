#pragma once

#include <QWidget>

#include "common/IniFile.h"
#include "network/ServoJog.h"
#include "network/ServoStatus.h"

class CViewQZCanCfg;
class EditEx;
class QLineEdit;
class QPushButton;
class QTimer;

// The servo debug page: the live state of the selected servo drive, and its
// enable, jog, homing, origin, hard-limit and fault-reset commands. A held
// jog button asks for the jog command on every tick of the page's 10 ms
// timer.
class CDlgQZCanDebug : public QWidget {
public:
    explicit CDlgQZCanDebug(CViewQZCanCfg& view, QWidget* parent = nullptr);

    // The station of the selected slave, -1 for the master.
    int GetSelectedStation() const;
    void ShowServoState(quint8 station, const ServoStatus& status);
    void UpdateControls();
    // One tick of the jog timer.
    void OnJogTick();

    QPushButton* ForwardButton() const { return forward_; }
    QPushButton* ReverseButton() const { return reverse_; }
    QPushButton* EnableButton() const { return enable_; }
    QPushButton* HomingButton() const { return homing_; }
    QPushButton* OriginButton() const { return origin_; }
    QPushButton* ForwardLimitButton() const { return forwardLimit_; }
    QPushButton* ReverseLimitButton() const { return reverseLimit_; }
    QPushButton* FaultResetButton() const { return faultReset_; }
    QLineEdit* SpeedEdit() const { return speed_; }
    QLineEdit* RampEdit() const { return ramp_; }
    QLineEdit* FaultField() const { return fault_; }
    QLineEdit* ProgramPositionField() const { return programPosition_; }
    QLineEdit* MachinePositionField() const { return machinePosition_; }
    EditEx* EnableState() const { return enableState_; }
    EditEx* HomingState() const { return homingState_; }
    EditEx* OriginState() const { return originState_; }
    EditEx* ForwardLimitState() const { return forwardLimitState_; }
    EditEx* ReverseLimitState() const { return reverseLimitState_; }
    QTimer* JogTimer() const { return timer_; }
    const ServoJog& Jog() const { return jog_; }

private:
    // A toggle button's command: code and the value its caption gives.
    void SendToggle(quint8 code, const QPushButton* button, QStringView setCaption);
    void Send(quint8 code, const std::vector<quint32>& values);
    const IniFile& FaultTexts();

    CViewQZCanCfg& view_;
    QLineEdit* fault_;
    QPushButton* faultReset_;
    QLineEdit* programPosition_;
    QLineEdit* machinePosition_;
    QPushButton* enable_;
    EditEx* enableState_;
    QLineEdit* speed_;
    QLineEdit* ramp_;
    QPushButton* forward_;
    QPushButton* reverse_;
    QPushButton* homing_;
    EditEx* homingState_;
    QPushButton* origin_;
    EditEx* originState_;
    QPushButton* forwardLimit_;
    EditEx* forwardLimitState_;
    QPushButton* reverseLimit_;
    EditEx* reverseLimitState_;
    QTimer* timer_;
    ServoJog jog_;
    IniFile faultTexts_;
    bool faultTextsLoaded_ = false;
    bool inMessage_ = false;
};
