#pragma once

class QPainter;
class QPoint;

// The mark of a forced device in the online displays: a small red flag
// whose corner is `topLeft`, `size` pixels wide and high.
void DrawForceMark(QPainter& painter, const QPoint& topLeft, int size);
