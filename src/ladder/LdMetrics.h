#pragma once

#include <QtGlobal>

// The layout metrics of one ladder program at its current zoom step (pixels
// unless stated).
struct LdMetrics {
    qint32 unit = 14;
    qint32 textHeight = 16;
    qint32 columns = 10;
    qint32 cellWidth = 56;
    qint32 cellHeightUnits = 5;  // 5 with contact and coil device comments shown, else 3
    qint32 cellHeight = 70;
    qint32 boxTextMargin = 10;
};
