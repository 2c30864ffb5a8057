#include "program/ui/ProgramPrinting.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "program/CILData.h"
#include "program/CProgram.h"
#include "program/CVarList.h"

namespace ProgramPrinting {

namespace {

int ScreenLineHeight() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(20);
    font.setWeight(QFont::ExtraBold);
    const QFontMetrics metrics(font);
    return metrics.height() + metrics.leading();
}

}  // namespace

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
    const int rowHeight = int(std::lround(16 * zoom));
    const int widths[] = {int(150 * zoom), int(100 * zoom), int(100 * zoom), int(300 * zoom)};
    QFont font = painter.font();
    font.setPixelSize(qMax(1, int(12 * zoom)));
    painter.setFont(font);
    for (const VarRecord& var : vars.GetCurrentVars()) {
        if (y > pageBottom) break;
        if (y + rowHeight > pageTop) {
            const QString texts[] = {var.name, CVarList::ClassText(var.varClass).toString(),
                                     CVarList::TypeText(var.type).toString(), var.comment};
            int x = 0;
            for (int c = 0; c < 4; ++c) {
                painter.drawText(QRect(x, y, widths[c], rowHeight), Qt::AlignVCenter, texts[c]);
                x += widths[c];
            }
        }
        y += rowHeight;
    }
    return y;
}

int ILPrintHeight(const CILData& il, int lineHeight, double scale) {
    return int(il.GetLineCount() * lineHeight * scale);
}

int PrintIL(QPainter& painter, const CILData& il, int lineHeight, double scale, int y, int pageTop,
            int pageBottom) {
    const int pitch = qMax(1, int(lineHeight * scale));
    painter.setFont(PrintFont(scale));
    const QFontMetrics metrics(painter.font());
    const qsizetype count = il.GetLineCount();
    for (qsizetype i = 0; i < count; ++i) {
        if (y > pageBottom) break;
        if (y + pitch > pageTop) {
            QString text = il.GetLine(i).text;
            text.replace(u'\t', QStringLiteral("        "));
            painter.drawText(0, y + metrics.ascent(), text);
        }
        y += pitch;
    }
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

}  // namespace ProgramPrinting
