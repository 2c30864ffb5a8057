/*
 * Draws a program's variable table and instruction list onto printed pages, and computes the
 * heights and break positions needed to divide them. PrintProgram runs the table first and hands
 * its resulting y to the instruction list, so both share one running coordinate. A page shows the
 * part of that run between its top and bottom limits; rows and lines outside are skipped, not
 * drawn. Sizes derive from one scale factor, with the line height measured on the unscaled font.
 */
#include "program/ui/ProgramPrinting.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <cmath>

#include "common/TextHelpers.h"
#include "common/ui/PrintedText.h"
#include "program/CILData.h"
#include "program/CProgram.h"
#include "program/CVarList.h"

namespace ProgramPrinting {

namespace {

// Measured at the same family, weight and 20 pixels as PrintFont at scale 1; callers multiply the
// result by the print scale, so a change to one font needs the same change in the other.
int ScreenLineHeight() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(20);
    font.setWeight(QFont::ExtraBold);
    const QFontMetrics metrics(font);
    return metrics.height() + metrics.leading();
}

// Where row `row` of the variable table starts: the rows above it, each
// 16 x zoom pixels, rounded once.
int RowEnd(int row, double zoom) {
    return int(std::lround(double(row) * zoom * 16.0));
}

// Wide enough for any line: the page cuts what it cannot show.
constexpr int kLineWidth = 1 << 24;

}  // namespace

QFont TableFont(double scale) {
    QFont font = QGuiApplication::font();
    // Qt accepts only pixel sizes above zero, so a tiny scale that truncates to 0 still gives a
    // 1-pixel font.
    font.setPixelSize(qMax(1, int(12 * scale)));
    return font;
}

QFont PrintFont(double scale) {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(qMax(1, int(20 * scale)));
    font.setWeight(QFont::ExtraBold);
    return font;
}

int VarTableHeight(const CVarList& vars, double zoom) {
    return vars.GetTableHeight(zoom);
}

int PrintVarTable(QPainter& painter, const CVarList& vars, double zoom, int y, int pageTop,
                  int pageBottom) {
    const int widths[] = {int(150 * zoom), int(100 * zoom), int(100 * zoom), int(300 * zoom)};
    painter.save();
    painter.setFont(TableFont(zoom));
    painter.setPen(Qt::black);
    // Row r ends at r x 16 x zoom, rounded, so that the rows add up to the
    // table's height.
    const int top = y;
    int row = 0;
    for (const VarRecord& var : vars.GetCurrentVars()) {
        y = top + RowEnd(row, zoom);
        // The height is the distance between two rounded edges, so neighbouring rows neither
        // overlap nor leave a gap. At zoom 0.53 the edges are 0, 8 and 17, giving heights of 8 and
        // 9.
        const int rowHeight = top + RowEnd(row + 1, zoom) - y;
        ++row;
        if (y > pageBottom) break;
        if (y + rowHeight > pageTop) {
            const QString texts[] = {var.name, CVarList::ClassText(var.varClass).toString(),
                                     CVarList::TypeText(var.type).toString(), var.comment};
            int x = 0;
            for (int c = 0; c < 4; ++c) {
                PrintedText::Draw(painter, QRect(x, y, widths[c], rowHeight),
                                  Qt::AlignLeft | Qt::AlignVCenter, texts[c]);
                x += widths[c];
            }
        }
    }
    painter.restore();
    // Computed from the row count, not from the loop's y, so the table's end is right even when
    // drawing stopped early at the page bottom.
    return top + RowEnd(int(vars.GetCurrentVars().size()), zoom);
}

int ILPrintHeight(const CILData& il, int lineHeight, double scale) {
    return int(il.GetLineCount() * lineHeight * scale);
}

int PrintIL(QPainter& painter, const CILData& il, int lineHeight, double scale, int y, int pageTop,
            int pageBottom) {
    // At least one pixel, so that y advances with each line even at a very small scale.
    const int pitch = qMax(1, int(lineHeight * scale));
    painter.save();
    painter.setFont(PrintFont(scale));
    painter.setPen(Qt::black);
    const qsizetype count = il.GetLineCount();
    for (qsizetype i = 0; i < count; ++i) {
        if (y > pageBottom) break;
        if (y + pitch > pageTop)
            PrintedText::Draw(painter, QRect(0, y, kLineWidth, pitch),
                              Qt::AlignLeft | Qt::AlignVCenter, ExpandTabStops(il.GetLine(i).text));
        y += pitch;
    }
    painter.restore();
    return y;
}

int ProgramPrintHeight(const CProgram& program, double scale, int gap) {
    return VarTableHeight(program.GetVarList(), scale) +
           ILPrintHeight(program.GetIL(), ScreenLineHeight(), scale) + gap;
}

int PrintProgram(QPainter& painter, const CProgram& program, double scale, int gap, int y,
                 int pageTop, int pageBottom) {
    y = PrintVarTable(painter, program.GetVarList(), scale, y, pageTop, pageBottom);
    y = PrintIL(painter, program.GetIL(), ScreenLineHeight(), scale, y, pageTop, pageBottom);
    return y + gap;
}

QList<qint64> ProgramPageBreaks(const CProgram& program, double scale) {
    QList<qint64> breaks;
    const int rows = int(program.GetVarList().GetCurrentVars().size());
    for (int r = 1; r <= rows; ++r)
        breaks.append(RowEnd(r, scale));
    if (program.language == PL_LADDER) return breaks;
    const qint64 table = RowEnd(rows, scale);
    // The same whole-pixel pitch as in PrintIL, so breaks fall on the drawn line edges. Positions
    // count from the program's top: two rows at scale 1 give 16 and 32, and a pitch of 24 then
    // gives 56, 80.
    const int pitch = qMax(1, int(ScreenLineHeight() * scale));
    for (qsizetype i = 1; i <= program.GetIL().GetLineCount(); ++i)
        breaks.append(table + qint64(i) * pitch);
    return breaks;
}

}  // namespace ProgramPrinting
