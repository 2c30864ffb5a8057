/*
 * Picks the text measurer and derives cell sizes from the unit: 14 pixels with comments shown
 * gives cells 56 by 70.
 */
#include "ladder/LdMetrics.h"

#include "ladder/LdFixedPitchMeasurer.h"

const LdTextMeasurer& LdMetrics::Measurer() const {
    return measurer != nullptr ? *measurer : LdFixedPitchMeasurer::Default();
}

void LdMetrics::DeriveCellSizes() {
    columns = 10;
    cellHeightUnits = deviceCommentsShown ? 5 : 3;
    cellWidth = 4 * unit;
    cellHeight = cellHeightUnits * unit;
    networkWidth = (columns + 2) * cellWidth;
}
