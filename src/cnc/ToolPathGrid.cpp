#include "cnc/ToolPathGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Grid values are kept well inside the range where doubles count whole units.
constexpr double kGridLimit = 1.0e12;

double ClampGrid(double v) {
    if (std::isnan(v)) return 0;
    return std::clamp(v, -kGridLimit, kGridLimit);
}

// Rounds down (up = false) or up to a multiple of the step: the quotient
// truncated toward zero, then one step outward unless it is whole.
double RoundToStep(double value, int step, bool up) {
    const double quotient = value / step;
    double q = std::trunc(std::trunc(value) / step);
    if (q != quotient) q += up ? 1 : -1;
    return q * step;
}

ToolPathScreenPoint AxisUnit(const ToolPathCamera& camera, int axis) {
    double p[3] = {0, 0, 0};
    p[axis] = 1;
    return ProjectScaled(camera, p[0], p[1], p[2]);
}

}  // namespace

ToolPathGridRange ToolPathGridRangeOf(float minimum, float maximum, float zoom, int gridStep) {
    if (gridStep <= 0) return {};
    const double lo = ClampGrid(double(minimum / zoom));
    const double hi = ClampGrid(double(maximum / zoom));
    return {RoundToStep(lo, gridStep, false), RoundToStep(hi, gridStep, true)};
}

int ToolPathGridDensity(double spacing) {
    spacing = std::abs(spacing);
    if (!(spacing > 0)) return 0;
    if (spacing >= 10) return 1;
    return std::max(1, int(std::ceil(10.0 / spacing - 1e-9)));
}

std::vector<ToolPathGridLine> ToolPathGridFamily(const ToolPathCamera& camera, int along,
                                                 int offset, const ToolPathGridRange ranges[3],
                                                 int gridStep, const QRect& window) {
    std::vector<ToolPathGridLine> lines;
    if (gridStep <= 0) return lines;
    const ToolPathScreenPoint a = AxisUnit(camera, along);
    const ToolPathScreenPoint o = AxisUnit(camera, offset);
    const double cross = o.u * a.v - o.v * a.u;
    const double alongLength = std::hypot(a.u, a.v);
    // The axis the lines run along projects onto a point, or the plane is seen edge-on.
    if (alongLength == 0 || std::abs(cross) < 1e-12) return lines;
    const bool projectsVertically = std::abs(o.u) < 1e-12;
    // One grid step along the offset axis must move the lines on screen:
    // horizontally, or vertically for an axis that projects vertically.
    const double perStep = projectsVertically ? o.v * gridStep : o.u * gridStep;
    // X or Y projecting vertically: spacing and visible range are taken
    // vertically; otherwise perpendicular to the lines and from the corners.
    const bool offsetVertical = offset != 2 && projectsVertically;
    if (std::trunc(perStep) == 0 && std::abs(perStep) < 1) return lines;
    const double spacing =
        offsetVertical ? std::abs(o.v * gridStep) : std::abs(cross) * gridStep / alongLength;
    const int n = ToolPathGridDensity(spacing);
    if (n == 0) return lines;

    // The offsets of the lines through the window's corners.
    double first = 0;
    double last = 0;
    if (offsetVertical) {
        first = window.top() / o.v;
        last = (window.bottom() + 1) / o.v;
    } else {
        const double corners[4][2] = {{double(window.left()), double(window.top())},
                                      {double(window.right() + 1), double(window.top())},
                                      {double(window.left()), double(window.bottom() + 1)},
                                      {double(window.right() + 1), double(window.bottom() + 1)}};
        for (int i = 0; i < 4; ++i) {
            const double t = (corners[i][0] * a.v - corners[i][1] * a.u) / cross;
            first = i == 0 ? t : std::min(first, t);
            last = i == 0 ? t : std::max(last, t);
        }
    }
    if (first > last) std::swap(first, last);
    const ToolPathGridRange& range = ranges[offset];
    first = std::max(first, range.lo);
    last = std::min(last, range.hi);
    if (first > last) return lines;
    const double lower = RoundToStep(ClampGrid(std::trunc(first)), gridStep, false);
    const double upper = RoundToStep(ClampGrid(std::trunc(last)), gridStep, true);
    const ToolPathGridRange& alongRange = ranges[along];
    const double step = double(n) * gridStep;
    for (double t = lower; t <= upper; t += step) {
        ToolPathGridLine line;
        line.from[offset] = t;
        line.to[offset] = t;
        line.from[along] = alongRange.lo;
        line.to[along] = alongRange.hi;
        lines.push_back(line);
    }
    return lines;
}

std::vector<ToolPathGridLine> ToolPathGridLines(const ToolPathCamera& camera,
                                                const ToolPathGridRange ranges[3], int gridStep,
                                                const QRect& window, bool xy, bool yz, bool xz) {
    std::vector<ToolPathGridLine> lines;
    const auto add = [&](int along, int offset) {
        const auto family = ToolPathGridFamily(camera, along, offset, ranges, gridStep, window);
        lines.insert(lines.end(), family.begin(), family.end());
    };
    if (xz) {
        add(0, 2);  // constant z along X
        add(2, 0);  // constant x along Z
    }
    if (xy) {
        add(1, 0);  // constant x along Y
        add(0, 1);  // constant y along X
    }
    if (yz) {
        add(1, 2);  // constant z along Y
        add(2, 1);  // constant y along Z
    }
    return lines;
}
