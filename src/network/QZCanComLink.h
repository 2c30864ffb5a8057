#pragma once

#include "network/QZCanLink.h"

class CComCom;

// The QZ-CAN pages' link over the controller link: requests become the
// online operation's parameter and servo steps. A held jog takes only the
// turns of the device polling, never those of the status, node-state,
// identity and servo-state polls or of a command still waiting to be sent.
class QZCanComLink final : public QZCanLink {
public:
    explicit QZCanComLink(CComCom& com) : com_(com) {}

    CComCom& Com() const { return com_; }

    bool IsOnlineMode() const override;
    bool IsDeviceMonitorMode() const override;
    void RequestReadParam(quint8 station, quint16 address) override;
    void RequestWriteParam(quint8 station, quint16 address, quint16 value) override;
    void RequestServoCommand(quint8 station, quint8 code,
                             const std::vector<quint32>& values) override;
    void RequestJog(quint8 station, quint8 direction, quint32 speed, quint32 ramp) override;

    // Whether a jog may take the link's next turn now.
    bool JogMayTakeTurn() const;

    static constexpr quint8 kServoKind = 9;
    static constexpr quint8 kJogCode = 8;

private:
    CComCom& com_;
};
