/*
 * Decodes a program's byte code unit by unit into text lines. A decoder object walks a cursor
 * forward: Run repeats DecodeUnit until the code is used up, and DecodeUnit chooses the form from
 * the leading byte, then has ReadOperand and ReadAddress consume the words that follow. A line is
 * appended once its whole unit has decoded, so a failure leaves complete lines behind. The failing
 * step stores its message and returns false, which the callers pass straight up.
 */
#include "program/ILDisassembler.h"

#include <cmath>
#include <cstring>

#include "common/ConstantText.h"
#include "model/ModelLibraries.h"
#include "program/CVarList.h"
#include "program/CompileTexts.h"
#include "program/ILCodeGen.h"

namespace {

// Takes the shortest of 6 to 9 significant digits that ParseConstant turns back into the same
// bits. 0x3F800000 prints as "1", becomes "1.0" and is accepted at once if it reads back.
QString RealConstantText(quint32 bits) {
    float real = 0;
    std::memcpy(&real, &bits, sizeof real);
    if (std::isfinite(real)) {
        for (int digits = 6; digits <= 9; ++digits) {
            QString text = QString::asprintf("%.*g", digits, double(real));
            if (!text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
            quint32 back = 0;
            DisplayFormat format = DF_DECIMAL;
            QString error;
            // Comparing bits rather than values keeps -0.0 apart from 0.0.
            if (ParseConstant(text, DT_REAL32, back, format, error) && back == bits) return text;
        }
    }
    // NaN, infinities and texts that do not read back: the bit pattern.
    return QStringLiteral("16#") + QString::number(bits, 16).toUpper().rightJustified(8, u'0');
}

class Decoder {
public:
    Decoder(const QByteArray& code, const CVarList& vars, const ModelLibraries& libs,
            QStringList& lines)
        : code_(code),
          vars_(vars.GetCurrentVars()),
          ioCount_(vars.CountIoVars()),
          libs_(libs),
          lines_(lines) {}

    bool Run();
    QString error;

private:
    quint8 At(qsizetype i) const { return quint8(code_[i]); }
    // Must succeed before At reads those bytes. The message names the unit's start, not the
    // cursor, which may already be inside the operands.
    bool Need(qsizetype bytes) {
        if (pos_ + bytes <= code_.size()) return true;
        Fail(CompileTexts::kCodeTruncated.toString().arg(unitStart_));
        return false;
    }
    // Returns false so that a caller can record the message and leave in one statement.
    bool Fail(const QString& message) {
        error = message;
        return false;
    }
    QString Hex2(quint32 value) const {
        return QString::number(value, 16).toUpper().rightJustified(2, u'0');
    }
    // A null result means the error is already recorded, so callers just return false.
    const InsRecord* Record(quint16 code) {
        const InsRecord* record = libs_.insLib.FindByCode(code);
        if (!record)
            Fail(CompileTexts::kCodeUnknownInstruction.toString()
                     .arg(unitStart_)
                     .arg(QString::number(code, 16).toUpper().rightJustified(4, u'0')));
        return record;
    }
    QString Device(const CMem& device) const { return device.Format(libs_.memLib); }
    bool VariableName(qsizetype row, QString& text);
    // An address after its high word: optional index word, then the low word.
    bool ReadAddress(quint8 high, quint16& address, int& index);
    bool ReadOperand(const OperandSpec& spec, QString& text, bool& present);
    bool DecodeUnit();

    const QByteArray& code_;
    const QList<VarRecord>& vars_;
    // Rows below this count are I/O variables; temporaries are numbered from here.
    int ioCount_;
    const ModelLibraries& libs_;
    QStringList& lines_;
    // Offset of the next unread byte.
    qsizetype pos_ = 0;
    qsizetype unitStart_ = 0;
};

bool Decoder::VariableName(qsizetype row, QString& text) {
    if (row < 0 || row >= vars_.size())
        return Fail(CompileTexts::kCodeBadVariable.toString().arg(pos_).arg(row));
    text = vars_[row].name;
    return true;
}

// The caller has already read the high byte. With high 0x12, the bytes 89 03 85 34 give address
// 0x1234 and index 3. Without an index word, index stays -1, because 0 is a valid index.
bool Decoder::ReadAddress(quint8 high, quint16& address, int& index) {
    index = -1;
    if (!Need(2)) return false;
    if (At(pos_) == ILCode::kIndex) {
        index = At(pos_ + 1);
        pos_ += 2;
        if (!Need(2)) return false;
    }
    address = quint16(high << 8 | At(pos_ + 1));
    pos_ += 2;
    return true;
}

// The tag decides how many words are consumed. When `present` stays false on success, nothing was
// consumed and the line gets no text for this operand.
bool Decoder::ReadOperand(const OperandSpec& spec, QString& text, bool& present) {
    present = false;
    const bool hidden = spec.GetDirection() == OperandSpec::NoDirection;
    const qsizetype at = pos_;
    if (pos_ >= code_.size() || pos_ + 2 > code_.size()) {
        // The generator writes no word for a hidden operand.
        if (hidden && pos_ >= code_.size()) return true;
        return Fail(CompileTexts::kCodeTruncated.toString().arg(unitStart_));
    }
    const quint8 tag = At(pos_);
    const quint8 v = At(pos_ + 1);
    const quint8 type = spec.GetDataType();
    switch (tag) {
        case ILCode::kIoLocal:
            pos_ += 2;
            present = true;
            return VariableName(v, text);
        case ILCode::kTempLocal:
            pos_ += 2;
            present = true;
            // Temporary rows count from the end of the I/O variables: with 3 of those, value 2
            // names row 5.
            return VariableName(qsizetype(v) + ioCount_, text);
        // The high byte comes first, each byte behind its own tag: 82 01 81 2C is 0x012C, or 300.
        // The value bytes are therefore two apart.
        case ILCode::kConst1: {
            if (!Need(4)) return false;
            const quint32 value = quint32(v) << 8 | At(pos_ + 3);
            pos_ += 4;
            text = DisassembledConstantText(type, value, true);
            present = true;
            return true;
        }
        // Four tagged bytes, highest first: 84 00 83 01 82 86 81 A0 is 0x000186A0, or 100000.
        case ILCode::kConst3: {
            if (!Need(8)) return false;
            const quint32 value = quint32(v) << 24 | quint32(At(pos_ + 3)) << 16 |
                                  quint32(At(pos_ + 5)) << 8 | At(pos_ + 7);
            pos_ += 8;
            text = DisassembledConstantText(type, value, false);
            present = true;
            return true;
        }
        case ILCode::kBitHigh:
        case ILCode::kWordHigh:
        case ILCode::kGroupK1:
        case ILCode::kGroupK1 + 1:
        case ILCode::kGroupK1 + 2:
        case ILCode::kGroupK4: {
            pos_ += 2;
            quint16 address = 0;
            int index = -1;
            if (!ReadAddress(v, address, index)) return false;
            CMem device;
            if (tag == ILCode::kBitHigh)
                device.FromBitAddress(address);
            else
                device.FromWordAddress(address);
            // Tags 0x8C to 0x8F become groups 1 to 4, so 0x8D selects group 2. These devices use
            // word addresses.
            if (tag >= ILCode::kGroupK1) device.SetByteGroup(quint8(tag - ILCode::kGroupK1 + 1));
            if (index >= 0) device.SetIndex(13, quint16(index));
            text = Device(device);
            present = true;
            return true;
        }
        default:
            // The cursor has not moved, so this word is left for the next operand or unit.
            if (hidden) return true;
            return Fail(CompileTexts::kCodeUnknownTag.toString().arg(at).arg(Hex2(tag)));
    }
}

// The order of the tests matters: 0x0F is also below 0x20, so its branch must come before the
// general one.
bool Decoder::DecodeUnit() {
    unitStart_ = pos_;
    if (!Need(2)) return false;
    const quint8 b0 = At(pos_);
    const quint8 b1 = At(pos_ + 1);
    const quint8 top = b0 >> 4;
    QString line;
    if (b0 == 0xFF) {
        const InsRecord* record = Record(quint16(0xFF00 | b1));
        if (!record) return false;
        pos_ += 2;
        line = record->mnemonic;
    } else if ((top >= 2 && top <= 7) || top == 0xA || top == 0xB) {
        // The top four bits are the instruction and the low twelve the bit address: 0x2005 looks
        // up 0x2000 with address 0x005.
        const quint16 word = quint16(b0 << 8 | b1);
        const InsRecord* record = Record(word & 0xF000);
        if (!record) return false;
        CMem device;
        device.FromCompactBitAddress(word & 0x0FFF);
        pos_ += 2;
        line = record->mnemonic + u'\t' + Device(device);
    } else if (top == 0xD || top == 0xE) {
        // The second byte is the high half of the address, so it is left out of the lookup and
        // handed to ReadAddress. D0 01 85 23 is code 0xD000 with address 0x0123.
        const InsRecord* record = Record(quint16(b0 << 8));
        if (!record) return false;
        pos_ += 2;
        quint16 address = 0;
        int index = -1;
        if (!ReadAddress(b1, address, index)) return false;
        CMem device;
        device.FromBitAddress(address);
        if (index >= 0) device.SetIndex(13, quint16(index));
        line = record->mnemonic + u'\t' + Device(device);
    } else if (b0 == 0x0F) {
        const InsRecord* record = Record(quint16(0x0F00 | b1));
        if (!record) return false;
        pos_ += 2;
        if (!Need(2)) return false;
        const quint8 tag = At(pos_);
        const quint8 v = At(pos_ + 1);
        pos_ += 2;
        QString name;
        if (!VariableName(tag == ILCode::kTempLocal ? qsizetype(v) + ioCount_ : qsizetype(v), name))
            return false;
        line = record->mnemonic + u'\t' + name;
    } else if (b0 < 0x20 || (b0 >= 0xF0 && b0 <= 0xF8 && b1 <= 0x3B)) {
        const quint16 code = quint16(b0 << 8 | b1);
        const InsRecord* record = libs_.insLib.FindByCode(code);
        // The pulse and the plain variant stand for each other.
        if (!record && b0 < 0x20) record = libs_.insLib.FindByCode(code ^ 0x1000);
        if (!record) {
            // Repeats the failed lookup for its error message, which then names the code as read,
            // not the flipped one.
            static_cast<void>(Record(code));
            return false;
        }
        pos_ += 2;
        line = record->mnemonic;
        for (const OperandSpec& spec : record->operands) {
            QString text;
            bool present = false;
            if (!ReadOperand(spec, text, present)) return false;
            if (present) line += u'\t' + text;
        }
    } else {
        return Fail(CompileTexts::kCodeUnknownByte.toString().arg(pos_).arg(Hex2(b0)));
    }
    lines_.append(line);
    return true;
}

// Ends because each decoded unit moves the cursor at least two bytes. Empty code succeeds with no
// lines.
bool Decoder::Run() {
    while (pos_ < code_.size()) {
        if (!DecodeUnit()) return false;
    }
    return true;
}

}  // namespace

// The type decides how a 16-bit value is widened: 0xFFFF stays 65535 for DT_UINT16 but becomes
// 0xFFFFFFFF, or -1, for a signed type.
QString DisassembledConstantText(quint8 dataType, quint32 value, bool sixteenBit) {
    const DataType type = DataType(dataType);
    if (sixteenBit) {
        // The word carries 16 bits: signed types see them sign-extended.
        if (type == DT_UINT16 || type == DT_WORD || type == DT_STR2)
            value &= 0xFFFF;
        else
            value = quint32(qint32(qint16(quint16(value))));
    }
    if (type == DT_REAL32) return RealConstantText(value);
    return FormatConstantText(type, value, DF_DECIMAL, false);
}

// Lines are added to what `lines` already holds. `error` may be null and is written only on
// failure.
bool DisassembleCode(const QByteArray& code, const CVarList& vars, const ModelLibraries& libs,
                     QStringList& lines, QString* error) {
    Decoder decoder(code, vars, libs, lines);
    if (decoder.Run()) return true;
    if (error) *error = decoder.error;
    return false;
}
