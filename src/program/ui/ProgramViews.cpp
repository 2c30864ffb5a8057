/*
 * Connects instruction-list windows and the find command to the application's registries, then
 * runs confirmed searches. The registered handlers fetch the current program and dialog parent
 * when invoked, not at registration.
 */
#include "program/ui/ProgramViews.h"

#include "devtables/CMemUse.h"
#include "ladder/LadderCode.h"
#include "output/OutputList.h"
#include "output/OutputTexts.h"
#include "program/CProGro.h"
#include "program/FindInPrograms.h"
#include "program/ProgramCode.h"
#include "program/ui/CFindInFile.h"
#include "program/ui/ILProgramWindow.h"
#include "project/ui/ElementViewFactories.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"

void RegisterProgramViews(CommandTable& table, ElementViewFactories& views,
                          ProgramViewAccess access, std::function<CProgram*()> activeProgram,
                          std::function<QWidget*()> dialogParent) {
    views.Register(ElementViewKind::InstructionList,
                   [access](ProjectItemCode itemCode, QWidget* parent) {
                       return static_cast<QWidget*>(new ILProgramWindow(itemCode, access, parent));
                   });
    // The callbacks are captured by value because the handler runs long after this function has
    // returned.
    table.Register(kIdFindInPrograms, [access, activeProgram, dialogParent] {
        const CProgram* current = activeProgram ? activeProgram() : nullptr;
        CFindInFile dialog(current != nullptr, dialogParent ? dialogParent() : nullptr);
        if (dialog.exec() != QDialog::Accepted) return;
        (void)FindInProgramsConfirmed(dialog, access, current);
    });
}

int FindInProgramsConfirmed(const CFindInFile& dialog, const ProgramViewAccess& access,
                            const CProgram* current) {
    OutputList& out = access.output();
    out.Clear();
    // Scope 0 passes the current program; another scope passes null instead. Text and match
    // options come straight from the dialog, and hits go to the list just cleared.
    return FindInPrograms(access.programs(), dialog.Scope() == 0 ? current : nullptr, dialog.Text(),
                          dialog.MatchCase(), dialog.WholeWord(), out);
}
