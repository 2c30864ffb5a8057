#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "program/ILChecker.h"
#include "program/ProgramKind.h"

struct ModelLibraries;
class CMemUse;
class CProgram;
class OutputList;

// Compiling one instruction-list program into the controller's code, the
// program terminators, and turning uploaded code back into text.

// What one program's compile gave.
struct ProgramCodeResult {
    bool generated = false;  // the code was generated (no error so far)
    ILCheckCounts added;     // what this program added to the counters
};

// Checks the instruction-list body of `program` (diagnostics to `out`,
// counters added to `counts`) and, when `counts.errors` is still 0 after
// it, generates its code with the terminator into `program.code`.
// Otherwise the program's code is emptied. `lastMainProgram` tells whether
// a main program is the group's last (it alone ends with 0xFF 0xFF). The
// caller clears the operands recorded in `memUse` at the start of each
// program's compile.
ProgramCodeResult CompileIL(CProgram& program, const ModelLibraries& libs, CMemUse* memUse,
                            OutputList& out, ILCheckCounts& counts, bool contentVisible,
                            bool lastMainProgram);

// The terminator a program of `kind` ends with: 0xFF 0x06 for a function
// block or interrupt program, 0xFF 0xFF for the last main program, none for
// the other main programs.
QByteArray ProgramTerminator(ProgramKind kind, bool lastMainProgram);

// Removes the terminator from uploaded code. Refuses, with the message,
// code that does not end with the terminator it must carry (code shorter
// than the terminator included); the code is then left as it was.
[[nodiscard]] bool StripProgramTerminator(QByteArray& code, ProgramKind kind, bool lastMainProgram,
                                          QString* error);

// The instruction-list lines of the program's (terminator-free) uploaded
// code, decoded with its variable table. False with the message for code
// that does not decode; `lines` then holds what decoded before the fault.
[[nodiscard]] bool DisassembleProgramCode(const CProgram& program, const ModelLibraries& libs,
                                          QStringList& lines, QString* error);
