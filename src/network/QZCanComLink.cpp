/*
 * Passes the QZ-CAN pages' requests on to the communication object, which carries them out. Servo
 * commands and jogs share one parameter write request, told apart by their code; only the jog
 * first checks whether it may take the turn.
 */
#include "network/QZCanComLink.h"

#include "comm/CComCom.h"
#include "comm/OnlineStep.h"

bool QZCanComLink::IsOnlineMode() const {
    return com_.IsOnlineMode();
}

bool QZCanComLink::IsDeviceMonitorMode() const {
    return com_.IsDeviceMonitorMode();
}

void QZCanComLink::RequestReadParam(quint8 station, quint16 address) {
    com_.RequestReadParam(station, address);
}

void QZCanComLink::RequestWriteParam(quint8 station, quint16 address, quint16 value) {
    com_.RequestWriteParam(station, address, value);
}

void QZCanComLink::RequestServoCommand(quint8 station, quint8 code,
                                       const std::vector<quint32>& values) {
    com_.RequestWriteParams(kServoKind, station, code, values);
}

// Decides by the step now pending: idle and the listed steps give way to a jog, while a step not
// listed refuses it.
bool QZCanComLink::JogMayTakeTurn() const {
    switch (com_.onlineStep) {
        case kStepNothing:
        case kStepBits:
        case kStepBytes:
        case kStepWords:
        case kStepIoVars:
        case kStepTempVars:
            return true;
        case kStepWriteParams:
            // An identical jog waiting to be sent is replaced; another
            // command keeps its place.
            return com_.state.paramKind == kServoKind && com_.state.paramSub == kJogCode;
        default:
            return false;
    }
}

void QZCanComLink::RequestJog(quint8 station, quint8 direction, quint32 speed, quint32 ramp) {
    // A refused jog is dropped without notice or queueing, so the caller has to request it again.
    if (!IsOnlineMode() || !JogMayTakeTurn()) return;
    com_.RequestWriteParams(kServoKind, station, kJogCode, {direction, speed, ramp});
}
