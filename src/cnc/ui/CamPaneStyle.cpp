/*
 * Supplies the font, grid pen and two-colour fill that give the cam panes one look.
 */
#include "cnc/ui/CamPaneStyle.h"

#include <QPainter>
#include <QRegion>

QFont CamPaneFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::Serif);
    return font;
}

QPen CamGridPen() {
    // Width 0 makes the pen cosmetic: it stays one pixel wide under any painter scaling.
    return QPen(QColor(200, 200, 200), 0, Qt::DotLine);
}

void FillAround(QPainter& painter, const QRect& outer, const QRect& inner) {
    painter.fillRect(inner, kCamPlotColour);
    // Only the area outside inner is filled here, so the plot colour is not painted over.
    for (const QRect& rect : QRegion(outer).subtracted(QRegion(inner)))
        painter.fillRect(rect, kCamSurroundColour);
}
