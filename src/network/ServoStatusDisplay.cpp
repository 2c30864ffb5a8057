/*
 * Turns the raw numbers of a servo status into the texts, colour flags and button captions that
 * the debug page shows. Describe fills the result field by field, and SetState serves the three
 * settings reported as 1 or 2. A caption names the action of the next click and is later compared
 * with the setting caption to get the command value, so both sides must use the same NetworkTexts
 * constants.
 */
#include "network/ServoStatusDisplay.h"

#include "common/IniFile.h"
#include "network/NetworkTexts.h"

namespace {

using Field = ServoStatusDisplay::Field;
namespace T = NetworkTexts;

// A two-state setting reported as 1 (not set) or 2 (set); other values are
// unknown and leave the caption.
Field SetState(quint8 value, QStringView notSet, QStringView set, QStringView setCaption,
               QStringView cancelCaption) {
    // Origin state 2 gives the "set" text, green and the cancel caption, so the next click sends
    // 0. State 0 or 3 gives an empty caption, which leaves the button as it was.
    switch (value) {
        case 1:
            return {notSet.toString(), false, setCaption.toString()};
        case 2:
            return {set.toString(), true, cancelCaption.toString()};
        default:
            return {T::kUnknownState.toString(), false, QString()};
    }
}

}  // namespace

ServoStatusDisplay ServoStatusDisplay::Describe(const ServoStatus& s, const IniFile& faultTexts) {
    ServoStatusDisplay d;
    // Trimming comes before the cut, so leading blanks don't use up the 1024 characters. An entry
    // of blanks only becomes empty and gets the fallback text with the code below.
    d.fault = faultTexts.GetString(T::kFaultSection.toString(), QString::number(s.faultCode))
                  .trimmed()
                  .left(1024);
    if (d.fault.isEmpty()) d.fault = T::kFaultCode.toString().arg(s.faultCode);
    d.programPosition = QString::number(s.programPosition);
    d.machinePosition = QString::number(s.machinePosition);
    d.servo = s.servoEnabled == 0
                  ? Field{T::kServoNotEnabled.toString(), false, T::kServoEnable.toString()}
                  : Field{T::kServoEnabled.toString(), true, T::kServoDisable.toString()};
    switch (s.homingState) {
        case 0:
            d.homing = {T::kNotHoming.toString(), false, T::kHoming.toString()};
            break;
        case 1:
            d.homing = {T::kHomingRunning.toString(), false, T::kHomingCancel.toString()};
            break;
        // Every state other than 0 and 1 lands here and counts as homed, the one homing case shown
        // on green.
        default:
            d.homing = {T::kAtOrigin.toString(), true, T::kHomingCancel.toString()};
            break;
    }
    d.origin =
        SetState(s.originState, T::kOriginNotSet, T::kOriginIsSet, T::kOriginSet, T::kOriginCancel);
    d.forwardLimit = SetState(s.forwardHardLimit, T::kForwardLimitNotSet, T::kForwardLimitIsSet,
                              T::kForwardLimitSet, T::kForwardLimitCancel);
    d.reverseLimit = SetState(s.reverseHardLimit, T::kReverseLimitNotSet, T::kReverseLimitIsSet,
                              T::kReverseLimitSet, T::kReverseLimitCancel);
    d.forwardSoftLimit = QString::number(s.forwardSoftLimit);
    d.reverseSoftLimit = QString::number(s.reverseSoftLimit);
    d.softLimit = s.softLimitsEnabled != 0
                      ? Field{T::kSoftLimitOn.toString(), true, T::kSoftLimitDisable.toString()}
                      : Field{T::kSoftLimitOff.toString(), false, T::kSoftLimitEnable.toString()};
    return d;
}
