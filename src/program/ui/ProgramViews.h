#pragma once

#include <functional>

#include "program/ui/ProgramViewAccess.h"

class CFindInFile;
class CMemUse;
class CommandTable;
class ElementViewFactories;
class QWidget;

// Registers the windows of instruction-list programs (ElementViewKind::
// InstructionList) and Edit > Find in programs. `activeProgram` gives the
// program of the element window in front, or none; `dialogParent` the
// window the find dialog belongs to.
void RegisterProgramViews(CommandTable& table, ElementViewFactories& views,
                          ProgramViewAccess access, std::function<CProgram*()> activeProgram,
                          std::function<QWidget*()> dialogParent);

// Find in programs once the dialog is confirmed: the output list is cleared
// and the dialog's scope searched. The number of hits.
int FindInProgramsConfirmed(const CFindInFile& dialog, const ProgramViewAccess& access,
                            const CProgram* current);
