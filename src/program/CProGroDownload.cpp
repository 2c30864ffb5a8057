// The program group's part of the download, the upload and the project
// checksum.

#include "common/Crc32Project.h"
#include "program/CProGro.h"
#include "program/CompileTexts.h"
#include "program/ProgramCode.h"

namespace {

// The announcement frame the download sends before each program's header.
constexpr quint32 kAnnouncementBytes = 2;
// Must equal the number of bytes BuildGroupInfoRecord appends, one for each of its six counts.
constexpr quint32 kGroupInfoBytes = 6;

}  // namespace

// The order of the six bytes is fixed: main programs, BOOL, INT16 and INT32 temporary variables,
// function blocks, interrupts. The same record begins the project checksum, so a change here
// changes the checksum too.
void CProGro::BuildGroupInfoRecord(QByteArray& buffer) const {
    buffer.clear();
    const ProgramList& mains = GetList(PK_MAIN);
    // The main programs share one variable table, so the first one speaks for all. Without a main
    // program the three variable counts are 0.
    const CVarList* shared = mains.empty() ? nullptr : &mains.front()->GetVarList();
    const auto temps = [&](quint8 type) { return shared ? shared->CountTempVarsOfType(type) : 0; };
    buffer.append(char(mains.size() & 0xFF));
    buffer.append(char(temps(DT_BOOL) & 0xFF));
    buffer.append(char(temps(DT_INT16) & 0xFF));
    buffer.append(char(temps(DT_INT32) & 0xFF));
    buffer.append(char(GetList(PK_FUNCTION_BLOCK).size() & 0xFF));
    buffer.append(char(GetList(PK_INTERRUPT).size() & 0xFF));
}

int CProGro::GetProgramHeaderSize(int globalIndex) const {
    const CProgram* program = GetProgramAt(globalIndex);
    return program ? program->GetDownloadHeaderSize() : 0;
}

bool CProGro::BuildProgramHeader(int globalIndex, QByteArray& buffer) const {
    // Cleared before the lookup, so a false return leaves an empty buffer and not the header of an
    // earlier call.
    buffer.clear();
    const CProgram* program = GetProgramAt(globalIndex);
    if (!program) return false;
    program->BuildDownloadHeader(buffer);
    return true;
}

// Adds up what the download sends: the group record, then for each program its announcement,
// header and code. A single main program with a 16-byte header and 100 bytes of code gives 6 + 2 +
// 16 + 100 = 124. The code counts as it stands, so a program whose compile failed adds no code
// bytes.
quint32 CProGro::GetCodeSize() const {
    quint32 size = kGroupInfoBytes;
    for (const ProgramList& list : lists_) {
        for (const auto& program : list)
            size += kAnnouncementBytes + quint32(program->GetDownloadHeaderSize()) +
                    quint32(program->code.size());
    }
    return size;
}

quint32 CProGro::GetProgramInfoSize() const {
    quint32 size = 0;
    bool firstMain = true;
    for (const ProgramList& list : lists_) {
        for (const auto& program : list) {
            // The shared variable texts of the main programs are counted once, with the first of
            // them. Function blocks and interrupts each count their own.
            const bool withVars = program->GetKind() != PK_MAIN || firstMain;
            if (program->GetKind() == PK_MAIN) firstMain = false;
            size += program->GetInfoSize(withVars);
        }
    }
    return size;
}

// Each CRC call continues from the result of the one before, so the order is part of the checksum:
// the group record, then the info records of all programs, then the code of all programs. Merging
// the two loops would give another value for the same project.
quint32 CProGro::AccumulateChecksum(quint32 crc) const {
    QByteArray record;
    BuildGroupInfoRecord(record);
    crc = Crc32Project(record, crc);
    for (const ProgramList& list : lists_) {
        for (const auto& program : list) {
            program->BuildInfoRecord(record);
            crc = Crc32Project(record, crc);
        }
    }
    for (const ProgramList& list : lists_) {
        for (const auto& program : list)
            crc = Crc32Project(program->code, crc);
    }
    return crc;
}

QStringList CProGro::DisassembleAllUploaded(const ModelLibraries& libs) {
    QStringList messages;
    const int lastMain = GetLastMainNumber();
    for (const ProgramList& list : lists_) {
        for (const auto& program : list) {
            QString error;
            // Number and kind are both compared, since a block or an interrupt may have the same
            // number as the last main program.
            const bool last = program->GetKind() == PK_MAIN && program->number == lastMain;
            const bool stripped =
                StripProgramTerminator(program->code, program->GetKind(), last, &error);
            // The disassembler expects code without a terminator, so it runs only after the
            // terminator was removed. `error` then holds the text of whichever step failed, and
            // the loop goes on with the next program.
            if (stripped && program->DisassembleUploadedCode(libs, &error)) continue;
            messages.append(CompileTexts::kUploadCodeError.arg(program->GetTitle(), error));
        }
    }
    return messages;
}

QStringList CProGro::ConvertUploadedToLD(const ProgramCompileContext& context) {
    QStringList messages;
    const ProgramCompileContext own{context.libs, context.memUse, context.out, GetLastMainNumber()};
    for (const ProgramList& list : lists_) {
        for (const auto& program : list) {
            if (program->language != PL_LADDER) continue;
            // The uploaded body is instruction list, and the conversion compiles the program in
            // its current language, so the switch has to come first. After a refusal the program
            // stays in instruction list.
            program->language = PL_IL;
            // A refused conversion keeps the program as it came, code included.
            const QByteArray uploaded = program->code;
            QString error;
            if (program->ConvertILToLD(own, &error)) {
                program->language = PL_LADDER;
                continue;
            }
            // The compile inside the conversion replaces the code, or empties it on an error, so
            // the uploaded bytes are put back.
            program->code = uploaded;
            messages.append(CompileTexts::kUploadKeptAsIl.arg(program->GetTitle(), error));
        }
    }
    return messages;
}
