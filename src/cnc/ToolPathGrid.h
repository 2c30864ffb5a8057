#pragma once

#include <QRect>
#include <vector>

#include "cnc/ToolPathProjection.h"

// The grid of the tool-path view: its range per axis and the lines of each
// family that can meet the window, thinned to at least 10 pixels apart.

struct ToolPathGridRange {
    double lo = 0;
    double hi = 0;
    friend bool operator==(const ToolPathGridRange&, const ToolPathGridRange&) = default;
};

// Rounds the extents of one axis (program units) divided by the zoom down and
// up to multiples of the grid step. The extents contain 0.
ToolPathGridRange ToolPathGridRangeOf(float minimum, float maximum, float zoom, int gridStep);

// The smallest n >= 1 with n * spacing >= 10 pixels; 0 when the spacing is 0.
int ToolPathGridDensity(double spacing);

// One straight grid line in scaled units.
struct ToolPathGridLine {
    double from[3] = {0, 0, 0};
    double to[3] = {0, 0, 0};
};

// The lines of one family: lines running along axis `along` (0 X, 1 Y, 2 Z),
// placed at offsets along axis `offset`, in the plane where the third axis is
// 0. `window` is the client area relative to the pan origin.
std::vector<ToolPathGridLine> ToolPathGridFamily(const ToolPathCamera& camera, int along,
                                                 int offset, const ToolPathGridRange ranges[3],
                                                 int gridStep, const QRect& window);

// Every grid line, planes XZ, XY, YZ in that order, each plane's families in
// their order, for the planes whose switch is set.
std::vector<ToolPathGridLine> ToolPathGridLines(const ToolPathCamera& camera,
                                                const ToolPathGridRange ranges[3], int gridStep,
                                                const QRect& window, bool xy, bool yz, bool xz);
