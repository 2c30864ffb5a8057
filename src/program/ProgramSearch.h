#pragma once

#include <QString>

class CProgram;
class OutputList;

// Find in one program for the find-in-programs command: its local-variable
// table, then its body in the program's language, one output line with a
// find locator per hit, masked when the program is locked. The number of hits.
int SearchProgram(const CProgram& program, const QString& text, bool matchCase, bool wholeWord,
                  OutputList& out);

// The body's part for an instruction-list program: one line per line of the
// current snapshot holding the text, "<name> 程序代码 行<n> 字串:  <line>".
int SearchILBody(const CProgram& program, const QString& text, bool matchCase, bool wholeWord,
                 bool contentVisible, OutputList& out);
