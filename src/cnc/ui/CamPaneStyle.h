#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QRect>

class QPainter;

// The look both cam panes share.
inline const QColor kCamPlotColour(245, 245, 245);
inline const QColor kCamSurroundColour(236, 233, 216);

// "Times New Roman", 14 pixels, normal weight.
QFont CamPaneFont();
// Dotted, one pixel, RGB(200, 200, 200).
QPen CamGridPen();
// Fills `inner` with the plot colour and the rest of `outer` with the
// surround colour.
void FillAround(QPainter& painter, const QRect& outer, const QRect& inner);
