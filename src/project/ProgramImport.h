#pragma once

#include <QString>
#include <memory>

class CProGro;
class CProgram;

// Takes a program read from a ".pg" file into the program group. A main
// program or function block gets the smallest free number of its kind; an
// interrupt program keeps its number, which names its interrupt source, and
// is refused while another program has that source. The kind's limit (20
// main programs, 60 function blocks, 6 interrupt programs) refuses it too.
// All main programs share one local-variable table: an imported main program
// takes that table when its own is empty or the same, and is refused when it
// brings different variables, so that no existing program changes. Returns
// the inserted program, or none with the refusal for the user (the program
// is then destroyed and the group is unchanged).
CProgram* ImportProgramIntoGroup(CProGro& group, std::unique_ptr<CProgram> program,
                                 QString* refusal);
