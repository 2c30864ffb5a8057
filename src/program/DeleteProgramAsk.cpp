/*
 * Lets the group's own rule decide before the user is asked; a refusal without text returns false
 * silently, and nothing is deleted here.
 */
#include "program/DeleteProgramAsk.h"

#include "common/UiPrompts.h"
#include "program/CProGro.h"
#include "program/ProgramTexts.h"

bool DeleteProgramAsk(const CProGro& group, int number, ProgramKind kind, UiPrompts& prompts) {
    QString refusal;
    if (!group.CanDeleteProgram(number, kind, &refusal)) {
        if (!refusal.isEmpty()) prompts.Warn(refusal);
        return false;
    }
    return prompts.AskYesNo(ProgramTexts::kDeleteProgramAsk.toString());
}
