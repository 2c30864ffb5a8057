/*
 * Turns the stored words of a line into geometry. The end point comes from the words and the start
 * position, an arc's radius or centre offsets are completed in the line itself, and the extents
 * and the drawn point list are then derived from those fields. The arc code picks its coordinates
 * through PlaneAxes, so the same two-dimensional arithmetic serves the three planes. ComputeArc
 * has to run before an arc is measured or drawn, because the later functions read both the centre
 * words and R.
 */
#include "cnc/CncMotion.h"

#include <algorithm>
#include <cmath>

using CncAngle::kPi;
using CncAngle::kTwoPi;

// Angles run from u towards v, so in the ZX plane they run from X towards Z. Plane bits that match
// neither YZ nor ZX select XY.
CncPlaneAxes PlaneAxes(quint8 modalFlags) {
    switch (modalFlags & CncLine::kPlaneMask) {
        case CncLine::kPlaneYZ:
            return {1, 2, 0, CncLine::kJ, CncLine::kK};
        case CncLine::kPlaneZX:
            return {0, 2, 1, CncLine::kI, CncLine::kK};
        default:
            return {0, 1, 2, CncLine::kI, CncLine::kJ};
    }
}

float VectorAngle(float x, float y) {
    const double lengthSquared = double(x) * x + double(y) * y;
    if (!(lengthSquared > 0.0)) return 0.0f;
    const double length = std::sqrt(lengthSquared);
    const float s = std::clamp(static_cast<float>(y / length), -1.0f, 1.0f);
    const float c = std::clamp(static_cast<float>(x / length), -1.0f, 1.0f);
    // asin and acos each cover half a turn, so the signs of s and c choose the one that fits the
    // quadrant. For (0, -1), s is -1 and c is 0, giving -1.5708 + 6.28318, about 4.712; for (-1,
    // 0), acos(-1) gives 3.14159.
    if (s >= 0.0f) return static_cast<float>(c >= 0.0f ? std::asin(s) : std::acos(c));
    return static_cast<float>(c >= 0.0f ? std::asin(s) + double(kTwoPi)
                                        : double(kTwoPi) - std::acos(c));
}

float ArcSweepAngle(float x0, float y0, float x1, float y1, bool clockwise) {
    const float a0 = VectorAngle(x0, y0);
    const float a1 = VectorAngle(x1, y1);
    float sweep = clockwise ? a0 - a1 : a1 - a0;
    // From (1, 0) to (0, 1) the counterclockwise sweep is about 1.571; clockwise the difference is
    // -1.571 and one turn brings it to 4.712.
    if (sweep < 0.0f) sweep += kTwoPi;
    return sweep;
}

float ArcGeometry(float startU, float startV, float endU, float endV, bool clockwise) {
    return ArcSweepAngle(startU, startV, endU, endV, clockwise);
}

CncPoint3 CncEndPoint(const CncLine& line) {
    CncPoint3 end{line.values[CncLine::kX], line.values[CncLine::kY], line.values[CncLine::kZ]};
    if (line.modalFlags & CncLine::kIncremental) {
        end[0] += line.start[CncLine::kStartX];
        end[1] += line.start[CncLine::kStartY];
        end[2] += line.start[CncLine::kStartZ];
    }
    return end;
}

namespace {
struct Point2 {
    double u = 0.0;
    double v = 0.0;
};

// The centre of the arc of radius |R| from s to e; the sign of R picks the
// shorter (R > 0) or the longer arc. Solved around the chord's midpoint so
// that a half circle, whose offset from the chord rounds to zero or just
// below, gives the midpoint instead of no number.
Point2 CentreFromRadius(Point2 s, Point2 e, float radius, bool clockwise) {
    const double r = std::fabs(double(radius));
    const double du = e.u - s.u;
    const double dv = e.v - s.v;
    const double d = std::hypot(du, dv);
    if (d > 2.0 * r) {
        // Chord longer than the diameter: the circle of that radius that
        // touches the start on the way to the end.
        if (r == 0.0) return s;
        return {s.u + r * du / d, s.v + r * dv / d};
    }
    const Point2 mid{(s.u + e.u) / 2.0, (s.v + e.v) / 2.0};
    const double h = std::sqrt(std::max(0.0, r * r - d * d / 4.0));
    // Unit normal of the chord, turned so that candidate 1 has the larger u
    // (the larger v when both have the same u).
    Point2 n = d > 0.0 ? Point2{-dv / d, du / d} : Point2{0.0, 1.0};
    if (n.u < 0.0 || (n.u == 0.0 && n.v < 0.0)) n = {-n.u, -n.v};
    const Point2 first{mid.u + h * n.u, mid.v + h * n.v};
    const Point2 second{mid.u - h * n.u, mid.v - h * n.v};
    // The sweep as seen from the first candidate decides. From (10, 0) to (0, 10) counterclockwise
    // with R 10 the candidates are (10, 10) and (0, 0); around (10, 10) the sweep is about 4.71,
    // so R > 0 takes (0, 0), a quarter circle, and R -10 takes (10, 10).
    const float theta = ArcGeometry(
        static_cast<float>(s.u - first.u), static_cast<float>(s.v - first.v),
        static_cast<float>(e.u - first.u), static_cast<float>(e.v - first.v), clockwise);
    const bool takeFirst = radius > 0.0f ? theta < kPi : theta >= kPi;
    return takeFirst ? first : second;
}

void IncludeAxis(CncExtents& extents, int axis, float value) {
    float* max = axis == 0 ? &extents.maxX : axis == 1 ? &extents.maxY : &extents.maxZ;
    float* min = axis == 0 ? &extents.minX : axis == 1 ? &extents.minY : &extents.minZ;
    if (value > *max) *max = value;
    if (value < *min) *min = value;
}
}  // namespace

void ComputeArc(CncLine& line, bool clockwise) {
    const CncPlaneAxes axes = PlaneAxes(line.modalFlags);
    const CncPoint3 end = CncEndPoint(line);
    const Point2 s{line.start[static_cast<size_t>(axes.u)],
                   line.start[static_cast<size_t>(axes.v)]};
    const Point2 e{end[static_cast<size_t>(axes.u)], end[static_cast<size_t>(axes.v)]};
    float& centreU = line.values[static_cast<size_t>(axes.centreU)];
    float& centreV = line.values[static_cast<size_t>(axes.centreV)];
    if (!line.Has('R')) {
        line.values[CncLine::kR] = static_cast<float>(std::hypot(double(centreU), double(centreV)));
        return;
    }
    const Point2 centre = CentreFromRadius(s, e, line.values[CncLine::kR], clockwise);
    // The centre words are offsets from the start, not positions: centre (0, 0) with start (10, 0)
    // stores -10 and 0. R keeps its sign, which is why the readers of the radius take its absolute
    // value.
    centreU = static_cast<float>(centre.u - s.u);
    centreV = static_cast<float>(centre.v - s.v);
}

void WidenExtentsForMove(const CncLine& line, CncExtents& extents) {
    if (line.wordMask == 0) return;
    const CncPoint3 end = CncEndPoint(line);
    if (line.g == 0 || line.g == 1) {
        extents.Include(end[0], end[1], end[2]);
        return;
    }
    if (line.g != 2 && line.g != 3) return;
    const CncPlaneAxes axes = PlaneAxes(line.modalFlags);
    IncludeAxis(extents, axes.w, end[static_cast<size_t>(axes.w)]);
    const float r = std::fabs(line.values[CncLine::kR]);
    const float cu =
        line.start[static_cast<size_t>(axes.u)] + line.values[static_cast<size_t>(axes.centreU)];
    const float cv =
        line.start[static_cast<size_t>(axes.v)] + line.values[static_cast<size_t>(axes.centreV)];
    IncludeAxis(extents, axes.u, cu + r);
    IncludeAxis(extents, axes.u, cu - r);
    IncludeAxis(extents, axes.v, cv + r);
    IncludeAxis(extents, axes.v, cv - r);
}

void ApplyMotion(CncLine& line, CncExtents& extents) {
    if (line.wordMask == 0) return;
    if (line.g == 2 || line.g == 3) ComputeArc(line, line.g == 2);
    WidenExtentsForMove(line, extents);
}

CncArcPath ArcToolPath(const CncLine& line, float zoom) {
    CncArcPath path;
    const bool clockwise = line.g == 2;
    const CncPlaneAxes axes = PlaneAxes(line.modalFlags);
    const CncPoint3 end = CncEndPoint(line);
    const auto u = static_cast<size_t>(axes.u);
    const auto v = static_cast<size_t>(axes.v);
    const auto w = static_cast<size_t>(axes.w);
    const float sp = line.start[u];
    const float sq = line.start[v];
    const float sl = line.start[w];
    const float cp = sp + line.values[static_cast<size_t>(axes.centreU)];
    const float cq = sq + line.values[static_cast<size_t>(axes.centreV)];
    const float r = std::fabs(line.values[CncLine::kR]);
    path.centre[u] = cp;
    path.centre[v] = cq;
    path.centre[w] = sl;
    path.radius = r;

    float sweep = ArcSweepAngle(sp - cp, sq - cq, end[u] - cp, end[v] - cq, clockwise);
    // Start and end in the same direction from the centre mean a full circle, not an arc of no
    // length.
    if (sweep == 0.0f) sweep = kTwoPi;
    const float theta0 = VectorAngle(sp - cp, sq - cq);
    const float thetaEnd = clockwise ? theta0 - sweep : theta0 + sweep;
    float turns = line.values[CncLine::kT];
    if (!std::isfinite(turns)) turns = 0.0f;
    turns = std::clamp(turns, -CncArcPath::kMaxExtraTurns, CncArcPath::kMaxExtraTurns);
    const double extra = double(kTwoPi) * turns;
    // Signed angle of the whole path. A counterclockwise quarter with T 1 gives 1.571 + 6.283,
    // about 7.854; a clockwise quarter with T 1 gives -7.854.
    const double total =
        clockwise ? double(thetaEnd) - theta0 - extra : double(thetaEnd) - theta0 + extra;
    const double limit = clockwise ? double(thetaEnd) - extra : double(thetaEnd) + extra;
    const double direction = clockwise ? -1.0 : 1.0;
    const double lengthL = double(end[w]) - sl;

    auto offsetAt = [&](double theta) {
        CncPoint3 offset{};
        offset[u] = static_cast<float>(r * std::cos(theta));
        offset[v] = static_cast<float>(r * std::sin(theta));
        offset[w] = total == 0.0 ? 0.0f : static_cast<float>(lengthL * (theta - theta0) / total);
        return offset;
    };

    const double pixels = double(r) / double(zoom);
    // A chord is nearly r times its angle, so 1.414 pixels take 1.414 / pixels radians: radius 100
    // at zoom 1 gives 0.01414, and a quarter circle gets 112 points.
    double step = 1.414 / pixels;
    if (!(zoom > 0.0f) || !(pixels > 0.0) || !std::isfinite(step)) {
        path.offsets.push_back(offsetAt(theta0));
        return path;
    }
    // Enlarging the step bounds the list: 1000 turns at step 0.01414 would need about 444,000
    // chords, so the step grows to about 0.314.
    if (std::fabs(total) / step > CncArcPath::kMaxChords)
        step = std::fabs(total) / CncArcPath::kMaxChords;
    path.offsets.reserve(static_cast<size_t>(
        std::min(std::fabs(total) / step + 2.0, double(CncArcPath::kMaxChords) + 2.0)));
    // The index is multiplied by the step, not summed up, so rounding does not build up; the last
    // point may lie up to one step before the limit.
    for (int k = 0; k <= CncArcPath::kMaxChords + 1; ++k) {
        const double theta = double(theta0) + direction * k * step;
        if (clockwise ? theta < limit : theta > limit) break;
        path.offsets.push_back(offsetAt(theta));
    }
    // A negative T can put the limit behind the start, so that the loop ends at once; the start
    // point still keeps the list from being empty.
    if (path.offsets.empty()) path.offsets.push_back(offsetAt(theta0));
    return path;
}
