#include "common/ui/ForceMark.h"

#include <QColor>
#include <QPainter>
#include <QPoint>

void DrawForceMark(QPainter& painter, const QPoint& topLeft, int size) {
    const QPoint mark[] = {topLeft, topLeft + QPoint(size, 0), topLeft + QPoint(0, size)};
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPolygon(mark, 3);
    painter.restore();
}
