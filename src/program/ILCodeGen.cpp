/*
 * Encodes resolved instruction-list lines as bytes, and tells beforehand whether a record can
 * carry its operands. The bits of the instruction code select a form, and the form decides how
 * operands are laid out, both when checking and when writing. Checking has to come first, because
 * the writing functions narrow numbers to bytes without reporting a loss. The device tests convert
 * an address and read it back, accepting it only if the same device returns.
 */
#include "program/ILCodeGen.h"

#include "model/CInsLib.h"
#include "program/CILData.h"
#include "program/CompileTexts.h"
#include "program/ILLine.h"

namespace ILCode {

namespace {

quint8 DataTypeOf(const ILOperand& operand) {
    return quint8((operand.flags & ILOperand::kDataTypeMask) >> ILOperand::kDataTypeShift);
}

bool Is16BitConstantType(quint8 type) {
    return type == DT_INT16 || type == DT_UINT16 || type == DT_WORD || type == DT_STR2;
}

bool Is32BitConstantType(quint8 type) {
    return type == DT_INT32 || type == DT_UINT32 || type == DT_DWORD || type == DT_REAL32 ||
           type == DT_STR4;
}

bool IsLocal(const ILOperand& operand) {
    return operand.flags & (ILOperand::kIoLocal | ILOperand::kTempLocal);
}

bool IsConstant(const ILOperand& operand) {
    return operand.flags & ILOperand::kConstant;
}

// Compares bit numbers only when both devices have one. Index registers are left out, since they
// are written as a pair of their own.
bool SameDevice(const CMem& a, const CMem& b) {
    return a.GetKind() == b.GetKind() && a.GetNumber() == b.GetNumber() &&
           a.HasBit() == b.HasBit() && (!a.HasBit() || a.GetBit() == b.GetBit());
}

// The index word carries the low byte of a V register's number.
bool IndexEncodable(const CMem& device) {
    // AppendIndex keeps one byte of the number, so 256 would be written as 0; the limit refuses
    // it.
    return device.GetIndexKind() == 0 ||
           (device.GetIndexKind() == 13 && device.GetIndexNumber() <= 0xFF);
}

// A bit device whose bit address reads back as the same device.
bool BitAddressEncodable(const CMem& device) {
    if (device.IsByteGroup()) return false;
    CMem back;
    back.FromBitAddress(device.GetBitAddress());
    return SameDevice(device, back);
}

bool CompactEncodable(const CMem& device) {
    if (device.IsByteGroup()) return false;
    const quint16 address = device.GetCompactBitAddress();
    // The address is added to the instruction code, whose top four bits select the instruction.
    // Anything above twelve bits would change the instruction itself.
    if (address > 0x0FFF) return false;
    CMem back;
    back.FromCompactBitAddress(address);
    return SameDevice(device, back);
}

// A word or byte-group device whose address reads back as the same device.
bool WordAddressEncodable(const CMem& device) {
    if (device.HasBit()) return false;
    if (device.IsByteGroup() && (device.GetByteCount() < 1 || device.GetByteCount() > 4))
        return false;
    // Kinds 1 to 4 must come as byte groups here, and no other kind may.
    if (device.IsByteGroup() != (device.GetKind() >= 1 && device.GetKind() <= 4)) return false;
    CMem back;
    back.FromWordAddress(device.GetOperandByteAddress());
    return back.GetKind() == device.GetKind() && back.GetNumber() == device.GetNumber();
}

// Locals are tested first because they are written as a slot number, whatever their type.
// Constants and devices need a type with an encoding; the 8-bit types have none and are refused.
QString CheckStandardOperand(const ILOperand& operand) {
    using namespace CompileTexts;
    const quint8 type = DataTypeOf(operand);
    if (IsLocal(operand)) return operand.slot <= 0xFF ? QString() : kDeviceNotAllowed.toString();
    if (IsConstant(operand)) {
        if (Is16BitConstantType(type) || Is32BitConstantType(type)) return {};
        return type == DT_BOOL ? kNoConstant.toString() : kWidthMismatch.toString();
    }
    const CMem& device = operand.address;
    if (!IndexEncodable(device)) return kNoIndex.toString();
    if (type == DT_BOOL)
        return BitAddressEncodable(device) ? QString() : kDeviceNotAllowed.toString();
    if (!Is16BitConstantType(type) && !Is32BitConstantType(type)) return kWidthMismatch.toString();
    return WordAddressEncodable(device) ? QString() : kDeviceNotAllowed.toString();
}

// Operand data is written in pairs: a prefix byte that says what follows, then one byte of data.
void Append(QByteArray& out, quint8 a, quint8 b) {
    out.append(char(a));
    out.append(char(b));
}

void AppendIndex(QByteArray& out, const CMem& device) {
    if (device.GetIndexKind() != 0) Append(out, kIndex, quint8(device.GetIndexNumber()));
}

void AppendOperand(const ILOperand& operand, QByteArray& out) {
    if (operand.flags & ILOperand::kIoLocal) return Append(out, kIoLocal, quint8(operand.slot));
    if (operand.flags & ILOperand::kTempLocal) return Append(out, kTempLocal, quint8(operand.slot));
    const quint8 type = DataTypeOf(operand);
    const quint32 v = operand.value;
    if (IsConstant(operand)) {
        // A 32-bit constant writes its upper half here and falls through to the 16-bit part for
        // the rest. 0x12345678 becomes the data bytes 12, 34, 56, 78 behind kConst3, kConst2,
        // kConst1 and kConst0.
        if (Is32BitConstantType(type)) {
            Append(out, kConst3, quint8(v >> 24));
            Append(out, kConst2, quint8(v >> 16));
        }
        if (Is16BitConstantType(type) || Is32BitConstantType(type)) {
            Append(out, kConst1, quint8(v >> 8));
            Append(out, kConst0, quint8(v));
        }
        return;
    }
    const CMem& device = operand.address;
    if (type == DT_BOOL) {
        const quint16 address = device.GetOperandBitAddress();
        Append(out, kBitHigh, quint8(address >> 8));
        // The index pair stands between the high and the low address pair, in the word and group
        // layouts below as well.
        AppendIndex(out, device);
        Append(out, kBitLow, quint8(address));
        return;
    }
    if (!Is16BitConstantType(type) && !Is32BitConstantType(type)) return;
    const quint16 address = device.GetOperandByteAddress();
    if (device.IsByteGroup()) {
        // The byte count is folded into the prefix: 1 gives kGroupK1 and 4 gives kGroupK1 + 3.
        // WordAddressEncodable limits the count to this range.
        Append(out, quint8(kGroupK1 + device.GetByteCount() - 1), quint8(address >> 8));
        AppendIndex(out, device);
        Append(out, kGroupLow, quint8(address));
    } else {
        Append(out, kWordHigh, quint8(address >> 8));
        AppendIndex(out, device);
        Append(out, kWordLow, quint8(address));
    }
}

}  // namespace

// The order of the tests separates overlapping ranges: 0x0F12 must be recognised as LocalVariable
// before the test for codes below 0x2000 would make it Standard. For example, 0x5000 is CompactBit
// and 0x1234 is Standard.
Form FormOf(quint16 code) {
    const quint16 top = code & 0xF000;
    if (code >= 0xFF00) return Form::Special;
    if ((top >= 0x2000 && top <= 0x7000) || top == 0xA000 || top == 0xB000) return Form::CompactBit;
    if (top == 0xD000 || top == 0xE000) return Form::GeneralBit;
    if ((code & 0xFF00) == 0x0F00) return Form::LocalVariable;
    if (code < 0x2000 || CInsLib::IsFbCallCode(code)) return Form::Standard;
    return Form::Other;
}

QString CheckEncodable(const InsRecord& record, const QList<ILOperand>& operands,
                       qsizetype& operandIndex) {
    using namespace CompileTexts;
    operandIndex = -1;
    const Form form = FormOf(record.code);
    switch (form) {
        case Form::Special:
            // This form writes only its two code bytes, so no operand can prevent its encoding.
            return {};
        case Form::Other:
            return kUnknownInstruction.toString();
        case Form::Standard:
            for (qsizetype i = 0; i < operands.size(); ++i) {
                const QString why = CheckStandardOperand(operands[i]);
                if (!why.isEmpty()) {
                    operandIndex = i;
                    return why;
                }
            }
            return {};
        default:
            break;
    }
    // The bit forms carry exactly their first operand.
    if (operands.isEmpty()) return kMissingOperand.toString();
    // Set ahead of the tests on the first operand and left at 0 on success too, so the index means
    // something only together with a non-empty message.
    operandIndex = 0;
    const ILOperand& first = operands[0];
    if (form == Form::LocalVariable)
        return IsLocal(first) && first.slot <= 0xFF ? QString() : kDeviceNotAllowed.toString();
    if (IsConstant(first)) return kNoConstant.toString();
    if (IsLocal(first)) return kNoLocalVariable.toString();
    const CMem& device = first.address;
    if (form == Form::CompactBit) {
        if (device.GetIndexKind() != 0) return kNoIndex.toString();
        // The code's low twelve bits must be zero to leave room for the address that AppendUnit
        // adds.
        if ((record.code & 0x0FFF) != 0 || !CompactEncodable(device))
            return kDeviceNotAllowed.toString();
        return {};
    }
    if (!IndexEncodable(device)) return kNoIndex.toString();
    return BitAddressEncodable(device) ? QString() : kDeviceNotAllowed.toString();
}

// Expects operands that passed CheckEncodable for the same record. The layout follows from the
// code alone, and bytes are appended behind what `out` already holds.
void AppendUnit(quint16 code, const QList<ILOperand>& operands, QByteArray& out) {
    const quint8 hi = quint8(code >> 8);
    const quint8 lo = quint8(code);
    switch (FormOf(code)) {
        case Form::Special:
            Append(out, hi, lo);
            return;
        case Form::CompactBit: {
            // Code and address share one word: 0x2000 with the compact address 0x0123 gives
            // 0x2123, written high byte first.
            const quint16 word = operands.isEmpty()
                                     ? code
                                     : quint16(code + operands[0].address.GetCompactBitAddress());
            Append(out, quint8(word >> 8), quint8(word));
            return;
        }
        case Form::GeneralBit: {
            if (operands.isEmpty()) return;
            const CMem& device = operands[0].address;
            const quint16 address = device.GetOperandBitAddress();
            Append(out, hi, quint8(address >> 8));
            AppendIndex(out, device);
            Append(out, kGeneralLow, quint8(address));
            return;
        }
        case Form::LocalVariable:
            Append(out, hi, lo);
            if (!operands.isEmpty()) AppendOperand(operands[0], out);
            return;
        case Form::Standard:
            Append(out, hi, lo);
            for (const ILOperand& operand : operands)
                AppendOperand(operand, out);
            return;
        case Form::Other:
            return;
    }
}

// Needs the code and operands that a check left in the lines. `listing` may be null; if given, it
// gets one entry per line, even for lines without bytes, so entry and line indexes agree.
void GenerateCodeListing(const CILData& il, const CInsLib& insLib, QByteArray& code,
                         QStringList* listing) {
    code.clear();
    if (listing) listing->clear();
    const qsizetype count = il.GetLineCount();
    for (qsizetype i = 0; i < count; ++i) {
        const ILLine& line = il.GetLine(i);
        const qsizetype start = code.size();
        if (!(line.flags & ILLine::kNoInstruction)) {
            // A line whose code is not in the library adds no bytes.
            if (const InsRecord* record = insLib.FindByCode(line.code))
                AppendUnit(record->code, line.operands, code);
        }
        if (!listing) continue;
        QString text = QString::asprintf("%04d:   ", int(i + 1));
        // Prints only the bytes this line added. Bytes 21 and 23 from the third line read "0003:
        // 21 23 ".
        for (qsizetype b = start; b < code.size(); ++b)
            text += QString::asprintf("%02X ", quint8(code[b]));
        listing->append(text);
    }
}

}  // namespace ILCode
