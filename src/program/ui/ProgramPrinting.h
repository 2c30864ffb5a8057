#pragma once

#include <QFont>
#include <QList>

class CILData;
class CProgram;
class CVarList;
class QPainter;

// Printing the local-variable table and the instruction-list body of a
// program on pages. Each Print... draws from the running y; what ends above
// `pageTop` only advances y, drawing stops below `pageBottom`; the result is
// the y after what was drawn or passed.
namespace ProgramPrinting {

// The text font of the printed body at the print scale.
QFont PrintFont(double scale);
// The font of the printed variable table: the screen's table font, 12
// pixels at the print scale.
QFont TableFont(double scale);
// Rows × 16 × zoom.
int VarTableHeight(const CVarList& vars, double zoom);
int PrintVarTable(QPainter& painter, const CVarList& vars, double zoom, int y, int pageTop,
                  int pageBottom);
// Lines × line height × scale.
int ILPrintHeight(const CILData& il, int lineHeight, double scale);
int PrintIL(QPainter& painter, const CILData& il, int lineHeight, double scale, int y, int pageTop,
            int pageBottom);
// An instruction-list program: its variable table, then its body, then `gap`.
int ProgramPrintHeight(const CProgram& program, double scale, int gap);
int PrintProgram(QPainter& painter, const CProgram& program, double scale, int gap, int y,
                 int pageTop, int pageBottom);
// Where a page may end in the printed program without cutting a text: after
// each row of its variable table and, in instruction list, after each line.
QList<qint64> ProgramPageBreaks(const CProgram& program, double scale);

}  // namespace ProgramPrinting
