/*
 * Fits a grid step to its axis range by trying whole increments.
 */
#include "cnc/CamGridRule.h"

double AdjustGridStep(double range, double step, int maxDivisions) {
    const long long whole = static_cast<long long>(range);
    if (whole < 1 || step < 1) return step;
    while (true) {
        const long long s = static_cast<long long>(step);
        // Range 100 with step 30 and limit 20 ends at 50; reaching the range itself also ends the
        // search.
        if (s >= whole || (whole % s == 0 && whole / s <= maxDivisions)) return step;
        step += 1;
    }
}
