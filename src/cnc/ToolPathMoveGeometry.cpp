#include "cnc/ToolPathMoveGeometry.h"

#include <cmath>

#include "cnc/CncMotion.h"

namespace {

// The plane's two axes and its linear axis.
struct ArcPlaneAxes {
    int p;
    int q;
    int l;
};

ArcPlaneAxes AxesOf(int planeBits) {
    if (planeBits == 2) return {1, 2, 0};
    if (planeBits == 4) return {0, 2, 1};
    return {0, 1, 2};
}

QPoint ProjectPoint(const ToolPathCamera& camera, const float p[3]) {
    const float x = p[0] / camera.zoom;
    const float y = p[1] / camera.zoom;
    const float z = p[2] / camera.zoom;
    return {ProjectToScreenX(camera, x, y, z), ProjectToScreenY(camera, x, y, z)};
}

}  // namespace

void ToolPathMovePoints(const ToolPathCamera& camera, const ToolPathMove& move,
                        std::vector<QPoint>* points, const QRect* visible) {
    if (move.gcode == 0 || move.gcode == 1) {
        points->push_back(ProjectPoint(camera, move.start));
        points->push_back(ProjectPoint(camera, move.end));
        return;
    }
    if (move.gcode != 2 && move.gcode != 3) return;
    const bool clockwise = move.gcode == 2;
    const ArcPlaneAxes ax = AxesOf(move.planeBits);
    float c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = move.start[i] + move.centre[i];
    const float r = std::abs(move.radius);
    const float sp = move.start[ax.p] - c[ax.p];
    const float sq = move.start[ax.q] - c[ax.q];
    float sweep =
        ArcSweepAngle(sp, sq, move.end[ax.p] - c[ax.p], move.end[ax.q] - c[ax.q], clockwise);
    if (sweep == 0.0f) sweep = kToolPathFullTurn;
    const float theta0 = VectorAngle(sp, sq);
    const float thetaE = clockwise ? theta0 - sweep : theta0 + sweep;
    const double extra = double(kToolPathFullTurn) * double(move.turns);
    const double total =
        clockwise ? double(thetaE) - theta0 - extra : double(thetaE) - theta0 + extra;
    const double limit = clockwise ? double(thetaE) - extra : double(thetaE) + extra;

    // The centre at the start's linear coordinate, projected and truncated first.
    float centreAtStart[3] = {c[0], c[1], c[2]};
    centreAtStart[ax.l] = move.start[ax.l];
    const QPoint centrePixel = ProjectPoint(camera, centreAtStart);
    const double zoom = camera.zoom;
    const double rScaled = double(r) / zoom;
    const double lSpan = (double(move.end[ax.l]) - move.start[ax.l]) / zoom;

    // Chords of about 1.414 pixels, or longer where a longer chord still
    // stays within kToolPathChordSagitta of the circle.
    double step = rScaled > 0
                      ? std::max(1.414 / rScaled, std::sqrt(8.0 * kToolPathChordSagitta / rScaled))
                      : 0;
    const double span = std::abs(total);
    if (!std::isfinite(span) || !std::isfinite(rScaled)) return;
    if (step <= 0 || !std::isfinite(step) || span / step > kToolPathMaxArcChords) {
        step = span / kToolPathMaxArcChords;
    }
    if (!(step > 0)) {
        // Nothing turns: one point, drawn as a zero-length chord.
        points->push_back(centrePixel);
        return;
    }
    // The circle's unit vectors on screen, in scaled units.
    double up[3] = {0, 0, 0};
    double uq[3] = {0, 0, 0};
    double ul[3] = {0, 0, 0};
    up[ax.p] = 1;
    uq[ax.q] = 1;
    ul[ax.l] = 1;
    const ToolPathScreenPoint sp2 = ProjectScaled(camera, up[0], up[1], up[2]);
    const ToolPathScreenPoint sq2 = ProjectScaled(camera, uq[0], uq[1], uq[2]);
    const ToolPathScreenPoint sl2 = ProjectScaled(camera, ul[0], ul[1], ul[2]);
    const auto pointAt = [&](double theta) {
        const double cp = rScaled * std::cos(theta);
        const double cq = rScaled * std::sin(theta);
        const double l = total != 0 ? lSpan * (theta - theta0) / total : 0.0;
        const double u = centrePixel.x() + cp * sp2.u + cq * sq2.u + l * sl2.u;
        const double v = centrePixel.y() + cp * sp2.v + cq * sq2.v + l * sl2.v;
        return QPoint(ToolPathToPixel(u), ToolPathToPixel(v));
    };
    if (visible) {
        // The box of the whole helix on screen: the circle's box, stretched
        // along the linear axis.
        const double halfU = rScaled * (std::abs(sp2.u) + std::abs(sq2.u)) + 2;
        const double halfV = rScaled * (std::abs(sp2.v) + std::abs(sq2.v)) + 2;
        const double lu = lSpan * sl2.u;
        const double lv = lSpan * sl2.v;
        const double left = centrePixel.x() - halfU + std::min(0.0, lu);
        const double right = centrePixel.x() + halfU + std::max(0.0, lu);
        const double top = centrePixel.y() - halfV + std::min(0.0, lv);
        const double bottom = centrePixel.y() + halfV + std::max(0.0, lv);
        if (right < visible->left() || left > visible->right() + 1 || bottom < visible->top() ||
            top > visible->bottom() + 1) {
            return;
        }
    }
    const double direction = clockwise ? -1.0 : 1.0;
    const long long chords =
        std::min<long long>(std::llround(std::floor(span / step)) + 1, kToolPathMaxArcChords + 1);
    const auto thetaAt = [&](long long i) { return double(theta0) + direction * step * double(i); };
    const auto beyond = [&](double theta) { return clockwise ? theta < limit : theta > limit; };
    points->push_back(pointAt(theta0));
    // Blocks of chords whose stretch of the arc cannot meet the window are
    // left out, with a break in their place.
    const long long block =
        visible ? std::max<long long>(1, (chords + kToolPathArcBlocks - 1) / kToolPathArcBlocks)
                : chords + 1;
    const double bulge =
        rScaled * (1.0 - std::cos(std::min(3.14159, step * double(block) / 2))) + 3;
    bool broken = false;
    for (long long first = 0; first <= chords; first += block) {
        const long long last = std::min(first + block, chords);
        if (visible && block <= chords) {
            const QPoint a = pointAt(thetaAt(first));
            const QPoint b = pointAt(beyond(thetaAt(last)) ? double(limit) : thetaAt(last));
            const bool meets = !(std::max(a.x(), b.x()) + bulge < visible->left() ||
                                 std::min(a.x(), b.x()) - bulge > visible->right() + 1 ||
                                 std::max(a.y(), b.y()) + bulge < visible->top() ||
                                 std::min(a.y(), b.y()) - bulge > visible->bottom() + 1);
            if (!meets) {
                if (!broken) points->push_back(kToolPathBreak);
                broken = true;
                if (beyond(thetaAt(last))) break;
                continue;
            }
            if (broken) points->push_back(a);
            broken = false;
        }
        bool ended = false;
        for (long long i = first; i < last || (last == chords && i == last); ++i) {
            const double theta = thetaAt(i);
            if (beyond(theta)) {
                ended = true;
                break;
            }
            points->push_back(pointAt(theta));
        }
        if (ended) break;
    }
    // A chord longer than the step of 1.414 pixels would leave a visible gap
    // before the end: the last chord reaches the end angle.
    if (!broken) {
        const QPoint end = pointAt(limit);
        if (points->back() != end) points->push_back(end);
    }
}
