#pragma once

// Raises a grid step (a whole number, 1 <= step <= range) by 1 until the
// range, taken as a whole number, is a whole multiple of it with at most
// maxDivisions divisions.
double AdjustGridStep(double range, double step, int maxDivisions);

inline constexpr int kCamMasterDivisions = 30;
inline constexpr int kCamSlaveDivisions = 20;
