#pragma once

#include <QString>

class CLadder;
struct LdElement;
struct LdHit;
struct LdOperand;

// The device commands of the online ladder display, for the device under
// the last click.
enum class LdDeviceCommand {
    SetOn,
    SetOff,
    WriteValue,
    ForceOn,
    ForceOff,
    CancelForce,
    CancelAllForces,
    Decimal,
    Hexadecimal,
};

// Whether `command` may run for the click `hit` of `ladder` while the link
// runs the online operation in online mode (`onlineMode`).
bool IsDeviceCommandEnabled(LdDeviceCommand command, const CLadder& ladder, const LdHit& hit,
                            bool onlineMode);

// The operand a device command acts on: the operand clicked, or the first
// operand of the element whose body was clicked. Null when the click hit
// neither, or an element the program no longer holds.
LdOperand* DeviceCommandTarget(CLadder& ladder, const LdHit& hit);

// The value text the online display shows behind an operand: its live value
// in its data type and display format, or the characters of a string.
QString OnlineValueText(const LdOperand& operand);
