// Printing the programs of the group one below the other.

#include "program/CProGro.h"
#include "program/ProgramPrintPainter.h"

int CProGro::GetPrintHeight(ProgramPrintPainter& painter) const {
    int height = 0;
    for (const ProgramList& list : lists_) {
        for (const auto& program : list)
            height += painter.ProgramHeight(*program);
    }
    return height;
}

// `y` is the top of the next program. A program that crosses a band edge is drawn in both bands:
// with a band from 1000 to 2000, one at 900 with height 200 still prints, starting above the band.
void CProGro::PrintPage(ProgramPrintPainter& painter, int bandTop, int bandBottom, int& y) const {
    for (const ProgramList& list : lists_) {
        for (const auto& program : list) {
            if (y >= bandBottom) return;
            const int height = painter.ProgramHeight(*program);
            if (y + height > bandTop) painter.PrintProgram(*program, y);
            y += height;
        }
    }
}
