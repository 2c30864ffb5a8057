// The bytes a program contributes to the download, the upload and the
// project checksum.

#include "program/CProgram.h"

namespace {

constexpr int kDigestBytes = 12;
constexpr int kMainHeaderBytes = 16;
constexpr int kLongHeaderBytes = 24;
constexpr int kShortInterruptHeaderBytes = 22;
// The interrupt sources with a trigger setting in the header: the four
// external inputs (edge) and the timer (period).
constexpr int kTimerInterrupt = 4;

void PutU16(QByteArray& buffer, quint32 value) {
    buffer.append(char(value & 0xFF));
    buffer.append(char((value >> 8) & 0xFF));
}

void PutByte(QByteArray& buffer, qint64 value) {
    buffer.append(char(value & 0xFF));
}

}  // namespace

quint16 CProgram::GetIoTypeMask() const {
    quint32 mask = 0;
    int shift = 0;
    for (const VarRecord& record : vars_.GetCurrentVars()) {
        if (!record.IsIo()) continue;
        const quint32 bits = record.type == DT_BOOL ? 1 : record.type == DT_INT16 ? 2 : 3;
        if (shift < 16) mask |= bits << shift;
        shift += 2;
    }
    return quint16(mask);
}

int CProgram::GetDownloadHeaderSize() const {
    if (kind == PK_MAIN) return kMainHeaderBytes;
    if (kind == PK_INTERRUPT && number > kTimerInterrupt) return kShortInterruptHeaderBytes;
    return kLongHeaderBytes;
}

namespace {

// Protected flag, then the digest as 12 bytes (zeros without a password).
void PutProtection(QByteArray& buffer, const ProtectionRecord& protection, bool withFlag) {
    const bool protectedFlag = protection.HasPassword();
    if (withFlag) PutByte(buffer, protectedFlag ? 1 : 0);
    for (int i = 0; i < kDigestBytes; ++i) {
        const bool has = protectedFlag && i < protection.digest.size();
        PutByte(buffer, has ? protection.digest.at(i).unicode() : 0);
    }
}

void PutTempCounts(QByteArray& buffer, const CVarList& vars) {
    PutByte(buffer, vars.CountTempVarsOfType(DT_BOOL));
    PutByte(buffer, vars.CountTempVarsOfType(DT_INT16));
    PutByte(buffer, vars.CountTempVarsOfType(DT_INT32));
}

// The interrupt's trigger setting: the edge of INT0..INT3 (1 rising) and a
// zero, or the period of INT4; nothing for the others.
void PutTrigger(QByteArray& buffer, int number, quint8 edge, qint32 period) {
    if (number < kTimerInterrupt) {
        PutByte(buffer, edge == 0 ? 1 : 0);
        PutByte(buffer, 0);
    } else if (number == kTimerInterrupt) {
        PutU16(buffer, quint32(period));
    }
}

}  // namespace

namespace {

// What the download header and the checksum record share: the interrupt
// settings around the digest (the header adds the language and a reserved
// byte before the code length), or protection, digest and code length with
// a function block's pin and internal counts after them.
void PutProgramFields(QByteArray& buffer, const CProgram& program, bool withLanguage) {
    const CVarList& vars = program.GetVarList();
    const quint32 codeWords = quint32(program.code.size() / 2);
    if (program.kind == PK_INTERRUPT) {
        PutByte(buffer, program.interruptEnabled);
        PutTempCounts(buffer, vars);
        PutByte(buffer, program.protection.HasPassword() ? 1 : 0);
        PutByte(buffer, program.priority);
        PutProtection(buffer, program.protection, false);
        if (withLanguage) {
            PutByte(buffer, program.language == PL_LADDER ? 1 : 0);
            PutByte(buffer, 0);
        }
        PutU16(buffer, codeWords);
        PutTrigger(buffer, program.number, program.edge, program.timerPeriod);
        return;
    }
    PutProtection(buffer, program.protection, true);
    if (withLanguage)
        buffer.insert(buffer.size() - kDigestBytes, char(program.language == PL_LADDER));
    PutU16(buffer, codeWords);
    if (program.kind != PK_FUNCTION_BLOCK) return;
    PutByte(buffer, vars.CountVarsOfClass(VC_INPUT));
    PutByte(buffer, vars.CountVarsOfClass(VC_INOUT));
    PutByte(buffer, vars.CountVarsOfClass(VC_OUTPUT));
    PutTempCounts(buffer, vars);
    PutU16(buffer, program.GetIoTypeMask());
}

}  // namespace

void CProgram::BuildDownloadHeader(QByteArray& buffer) const {
    buffer.clear();
    PutProgramFields(buffer, *this, true);
    buffer.resize(GetDownloadHeaderSize(), '\0');
}

void CProgram::BuildInfoRecord(QByteArray& buffer) const {
    buffer.clear();
    PutByte(buffer, kind);
    PutByte(buffer, number);
    PutProgramFields(buffer, *this, false);
}

quint32 CProgram::GetInfoSize(bool withVarTexts) const {
    quint32 size = 2 * quint32(name.size() + comment.size()) + 8;
    if (language == PL_IL) size += quint32(il_.GetCommentSize());
    if (language == PL_LADDER) size += quint32(ladder_.GetNetworkCommentsSize());
    if (!withVarTexts) return size;
    for (const VarRecord& record : vars_.GetCurrentVars())
        size += 2 * quint32(record.name.size() + record.comment.size()) + 4;
    return size;
}
