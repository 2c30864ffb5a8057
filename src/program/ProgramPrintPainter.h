#pragma once

class CProgram;

// What printing the programs needs of the printer's side: the printed
// height of one program (its variable table, its body and the gap after it)
// and the drawing of one program with its top at `y`. The print view
// implements it.
class ProgramPrintPainter {
public:
    virtual ~ProgramPrintPainter() = default;
    virtual int ProgramHeight(const CProgram& program) = 0;
    virtual void PrintProgram(const CProgram& program, int y) = 0;
};
