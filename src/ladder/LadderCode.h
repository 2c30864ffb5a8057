#pragma once

#include "program/ProgramCode.h"

class CLadder;
class CMemUse;
class CProgram;
class OutputList;
struct ModelLibraries;

// Compiling one ladder-diagram program into the controller's code, as
// CompileIL does for an instruction-list program: checks the ladder body of
// `program` (CLadder::CheckAndCompile; diagnostics to `out`, counters added to
// `counts`) and, when no error was found, generates its code with the
// terminator into `program.code`; otherwise the code is emptied.
ProgramCodeResult CompileLD(CProgram& program, const ModelLibraries& libs, CMemUse* memUse,
                            OutputList& out, ILCheckCounts& counts, bool contentVisible,
                            bool lastMainProgram);

// Find in programs over a ladder body: one output line per hit in the
// mnemonics and operand texts of every network; the number of hits.
int FindInLadderProgram(const CLadder& ladder, const QString& text, bool matchCase, bool wholeWord,
                        bool contentVisible, const CProgram& program, OutputList& out);

// The two language conversions of a program's body (the caller has compiled
// the program and checked its power-flow flags, and switches the language).
// Ladder to instruction list: every network, disabled ones as "//" lines, into
// the program's instruction-list body; the ladder body is emptied.
void ConvertLadderToIL(CProgram& program, const ModelLibraries& libs);
// Instruction list to ladder: the program's instruction-list lines rebuilt as
// networks in its ladder body; the instruction-list body is emptied.
void ConvertILToLadder(CProgram& program, const ModelLibraries& libs);
