#include "project/ProgramImport.h"

#include "program/CProGro.h"
#include "program/ProgramTexts.h"
#include "project/ProjectTexts.h"

namespace {

void Refuse(QString* refusal, QStringView text) {
    if (refusal) *refusal = text.toString();
}

}  // namespace

CProgram* ImportProgramIntoGroup(CProGro& group, std::unique_ptr<CProgram> program,
                                 QString* refusal) {
    if (!program || !IsProgramKind(program->kind)) {
        Refuse(refusal, ProgramTexts::kProgramReadError);
        return nullptr;
    }
    const ProgramKind kind = program->GetKind();
    if (!group.CanCreate(kind, refusal)) return nullptr;

    if (kind == PK_INTERRUPT) {
        if (program->number < 0 || program->number >= ProgramKindLimit(PK_INTERRUPT)) {
            Refuse(refusal, ProgramTexts::kProgramReadError);
            return nullptr;
        }
        if (group.FindProgram(program->number, PK_INTERRUPT) >= 0) {
            Refuse(refusal, ProgramTexts::kInterruptSourceTaken);
            return nullptr;
        }
    } else {
        const int number = group.FindFreeNumber(kind);
        if (number < 0 || number >= ProgramKindLimit(kind)) {
            Refuse(refusal, kind == PK_MAIN ? ProgramTexts::kMainProgramLimit
                                            : ProgramTexts::kFunctionBlockLimit);
            return nullptr;
        }
        program->number = number;
    }

    if (kind == PK_MAIN && !group.GetList(PK_MAIN).empty()) {
        const CVarList& shared = group.GetList(PK_MAIN).front()->GetVarList();
        const QList<VarRecord>& own = program->GetVarList().GetCurrentVars();
        if (!own.isEmpty() && own != shared.GetCurrentVars()) {
            Refuse(refusal, ProjectTexts::kImportVarTableDiffers);
            return nullptr;
        }
        program->GetVarList() = shared;
    }
    return group.InsertProgram(std::move(program), refusal);
}
