/*
 * Decides which online device commands a clicked spot allows, finds the operand they act on and
 * formats operand values for display. A hit may be older than the program, so the enabling test
 * and the target lookup both go through HitElement first. CanSetBit and CanTakeValue then divide
 * the operands: the first accepts only DT_BOOL, the second refuses it.
 */
#include "ladder/LdDeviceCommands.h"

#include <algorithm>

#include "common/ValueText.h"
#include "ladder/CLadder.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdWalk.h"

namespace {

// Relies on the operand kinds lying next to each other in LdHitKind.
bool IsOperandLine(const LdHit& hit) {
    return hit.kind >= LdHitKind::FirstOperand && hit.kind <= LdHitKind::SecondOperand;
}

// The element of the click when the program still holds it.
LdElement* HitElement(const CLadder& ladder, const LdHit& hit) {
    if (hit.element == nullptr || hit.network == nullptr) return nullptr;
    const LdNetworkList& networks = ladder.Networks();
    // The network is looked up by address before its pointer is followed, because the hit may name
    // one that is gone.
    const bool known = std::any_of(networks.begin(), networks.end(), [&](const auto& network) {
        return network.get() == hit.network;
    });
    if (!known) return nullptr;
    LdElement* found = nullptr;
    WalkElements(hit.network->root.get(), [&](LdElement& element) {
        // Only addresses are compared, so an element that was removed is not touched and the
        // result stays null.
        if (&element != hit.element) return false;
        found = &element;
        return true;
    });
    return found;
}

bool IsBool(const LdOperand& operand) {
    return operand.GetClass() == DT_BOOL;
}
bool IsImmediate(const LdOperand& operand) {
    return (operand.flags & LdOperand::Constant) != 0;
}
bool IsTempForm(const LdOperand& operand) {
    return (operand.flags & LdOperand::TempLocal) != 0;
}
bool IsLocalForm(const LdOperand& operand) {
    return (operand.flags & (LdOperand::TempLocal | LdOperand::IoLocal)) != 0;
}

// The set and force rule; `forcing` adds the device-kind condition.
bool CanSetBit(const LdElement& element, const LdHit& hit, bool forcing) {
    const LdOperand* operand = nullptr;
    if (IsOperandLine(hit)) {
        if (hit.operandIndex < 0 || hit.operandIndex >= element.operands.size()) return false;
        operand = &element.operands[hit.operandIndex];
        // An operand line refuses just the TempLocal form; a click on the element itself, below,
        // refuses IoLocal as well.
        if (IsTempForm(*operand)) return false;
    } else if (hit.kind == LdHitKind::Element) {
        // A contact may have further operands, a coil must have exactly one; either way operand 0
        // is the one tested.
        const bool contact = element.kind == quint8(LdElementKind::Contact);
        const bool coil =
            element.kind == quint8(LdElementKind::Coil) && element.operands.size() == 1;
        if (!(contact || coil) || element.operands.isEmpty()) return false;
        operand = &element.operands[0];
        if (IsLocalForm(*operand)) return false;
    } else {
        return false;
    }
    if (IsImmediate(*operand) || !IsBool(*operand)) return false;
    // Setting needs no more than the tests above; forcing also requires device kind 1.
    return !forcing || operand->device.GetKind() == 1;
}

// The value rule of write value (`write`) and of the number formats.
bool CanTakeValue(const LdElement& element, const LdHit& hit, bool write) {
    if (!IsOperandLine(hit) || hit.operandIndex < 0 || hit.operandIndex >= element.operands.size())
        return false;
    const LdOperand& operand = element.operands[hit.operandIndex];
    if (IsBool(operand) || IsImmediate(operand)) return false;
    // The TempLocal form blocks writing only; a number format may still be chosen for it.
    return !write || !IsTempForm(operand);
}

// The characters of a string value from its highest non-zero byte down; a
// zero byte below it ends the text.
QString StringValueText(quint32 value, int bytes) {
    QString text;
    // Zero bytes above the first character are skipped: 0x00410042 with 4 bytes gives "A", since
    // the next zero ends the loop, and 0x4142 with 2 bytes gives "AB".
    for (int i = bytes - 1; i >= 0; --i) {
        const auto byte = quint8(value >> (8 * i));
        if (byte == 0 && !text.isEmpty()) break;
        if (byte != 0) text += QChar(byte);
    }
    return text;
}

}  // namespace

bool IsDeviceCommandEnabled(LdDeviceCommand command, const CLadder& ladder, const LdHit& hit,
                            bool onlineMode) {
    if (!onlineMode) return false;
    // Needs no clicked element, so it is answered before the lookup.
    if (command == LdDeviceCommand::CancelAllForces) return true;
    const LdElement* element = HitElement(ladder, hit);
    if (element == nullptr) return false;
    switch (command) {
        case LdDeviceCommand::ForceOn:
        case LdDeviceCommand::ForceOff:
        case LdDeviceCommand::CancelForce:
            return CanSetBit(*element, hit, true);
        case LdDeviceCommand::SetOn:
        case LdDeviceCommand::SetOff:
            return CanSetBit(*element, hit, false);
        case LdDeviceCommand::WriteValue:
            return CanTakeValue(*element, hit, true);
        case LdDeviceCommand::Decimal:
        case LdDeviceCommand::Hexadecimal:
            return CanTakeValue(*element, hit, false);
        case LdDeviceCommand::CancelAllForces:
            break;
    }
    return false;
}

// Tests only that the operand exists; whether a command may act on it is for
// IsDeviceCommandEnabled to say. The pointer leads into the element's operand list and holds only
// while that list is unchanged.
LdOperand* DeviceCommandTarget(CLadder& ladder, const LdHit& hit) {
    LdElement* element = HitElement(ladder, hit);
    if (element == nullptr) return nullptr;
    qint32 index = -1;
    if (IsOperandLine(hit)) index = hit.operandIndex;
    if (hit.kind == LdHitKind::Element) index = 0;
    if (index < 0 || index >= element->operands.size()) return nullptr;
    return &element->operands[index];
}

QString OnlineValueText(const LdOperand& operand) {
    const auto type = DataType(operand.GetClass());
    if (type == DT_STR2) return StringValueText(operand.value1, 2);
    if (type == DT_STR4) return StringValueText(operand.value1, 4);
    // The format is packed into the operand's flags: the mask isolates it and the shift brings it
    // down to an enum value. String types have returned by now and ignore it.
    const auto format =
        DisplayFormat((operand.flags & LdOperand::FormatMask) >> LdOperand::FormatShift);
    return FormatValueText(type, format, operand.value1);
}
