#pragma once

#include <QtGlobal>

class LdTextMeasurer;

// The layout metrics of one ladder program at its current zoom step (pixels
// unless stated).
struct LdMetrics {
    static constexpr qint32 MinUnit = 8;
    static constexpr qint32 MaxUnit = 25;

    qint32 unit = 14;
    qint32 textHeight = 16;
    qint32 columns = 10;
    qint32 cellWidth = 56;
    qint32 cellHeightUnits = 5;  // 5 with contact and coil device comments shown, else 3
    qint32 cellHeight = 70;
    qint32 networkWidth = 728;
    qint32 leftMargin = 20;
    qint32 smallGap = 5;
    qint32 networkGap = 10;
    qint32 titleLabelWidth = 70;
    qint32 rowGap = 10;
    qint32 tableGap = 5;
    qint32 boxTextMargin = 10;
    bool deviceCommentsShown = true;  // contact and coil device comments
    // Measures texts; null: a fixed pitch (LdFixedPitchMeasurer).
    const LdTextMeasurer* measurer = nullptr;

    const LdTextMeasurer& Measurer() const;
    // Cell sizes and network width from the unit and the comment switch.
    void DeriveCellSizes();
};
