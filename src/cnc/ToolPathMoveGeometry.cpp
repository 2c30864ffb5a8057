#include "cnc/ToolPathMoveGeometry.h"

#include <algorithm>
#include <cmath>

#include "cnc/CncMotion.h"

namespace {

// Most chords of any arc, however huge on screen: beyond some 1e12 pixels the
// double-precision points themselves no longer lie within a pixel.
constexpr long long kMostChords = 1LL << 40;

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

QPoint ProjectPoint(const ToolPathCamera& camera, const ToolPathProjector& projector,
                    const float p[3]) {
    const float x = p[0] / camera.zoom;
    const float y = p[1] / camera.zoom;
    const float z = p[2] / camera.zoom;
    const ToolPathScreenPoint s = projector.Scaled(x, y, z);
    return {ToolPathToPixel(s.u), ToolPathToPixel(s.v)};
}

QPoint ProjectPoint(const ToolPathCamera& camera, const float p[3]) {
    return ProjectPoint(camera, ToolPathProjector(camera), p);
}

}  // namespace

std::optional<ToolPathArcCurve> ToolPathArcCurveOf(const ToolPathCamera& camera,
                                                   const ToolPathMove& move) {
    return ToolPathArcCurveOf(camera, ToolPathProjector(camera), move);
}

std::optional<ToolPathArcCurve> ToolPathArcCurveOf(const ToolPathCamera& camera,
                                                   const ToolPathProjector& projector,
                                                   const ToolPathMove& move) {
    if (move.gcode != 2 && move.gcode != 3) return std::nullopt;
    ToolPathArcCurve arc;
    arc.clockwise = move.gcode == 2;
    const ArcPlaneAxes ax = AxesOf(move.planeBits);
    // The centre in double precision: in single precision the sum of a far
    // start and its offset, and the centre divided by a tiny zoom, each miss
    // by tens of pixels on screen.
    double c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = double(move.start[i]) + double(move.centre[i]);
    const float sp = move.start[ax.p] - float(c[ax.p]);
    const float sq = move.start[ax.q] - float(c[ax.q]);
    // The radius of the R word, or the start's distance from the centre where
    // the two agree to single precision, so that the circle passes through
    // the start point.
    double r = std::abs(double(move.radius));
    const double startDistance =
        std::hypot(double(move.start[ax.p]) - c[ax.p], double(move.start[ax.q]) - c[ax.q]);
    if (std::abs(startDistance - r) <= 1e-6 * r) r = startDistance;
    const float sweep = ArcSweepAngle(sp, sq, move.end[ax.p] - float(c[ax.p]),
                                      move.end[ax.q] - float(c[ax.q]), arc.clockwise);
    // The angles in double precision, from the start and end as they are: at
    // a radius of millions of pixels a single-precision angle, or a full turn
    // of 6.28318, misses the end point by pixels.
    constexpr double kTurn = 2 * 3.14159265358979323846;
    const auto directionOf = [&](double p, double q) {
        const double angle = std::atan2(q, p);
        return angle < 0 ? angle + kTurn : angle;
    };
    const double theta0 =
        directionOf(double(move.start[ax.p]) - c[ax.p], double(move.start[ax.q]) - c[ax.q]);
    double turning = kTurn;
    if (sweep != 0.0f) {
        const double thetaE =
            directionOf(double(move.end[ax.p]) - c[ax.p], double(move.end[ax.q]) - c[ax.q]);
        turning = arc.clockwise ? theta0 - thetaE : thetaE - theta0;
        if (turning <= 0) turning += kTurn;
        // Where the two precisions disagree about the wrap, the sweep of the
        // single-precision angles decides whether the arc is short or long.
        if (std::abs(turning - double(sweep)) > 0.001) turning = sweep;
    }
    turning += kTurn * double(move.turns);
    arc.theta0 = theta0;
    arc.total = arc.clockwise ? -turning : turning;
    arc.limit = theta0 + arc.total;

    // The centre at the start's linear coordinate, projected and truncated
    // first, as far off as it lies.
    double centreAtStart[3] = {c[0], c[1], c[2]};
    centreAtStart[ax.l] = move.start[ax.l];
    const double zoom = camera.zoom;
    const ToolPathScreenPoint centre =
        projector.Scaled(centreAtStart[0] / zoom, centreAtStart[1] / zoom, centreAtStart[2] / zoom);
    arc.centre = {std::trunc(centre.u), std::trunc(centre.v)};
    arc.rScaled = r / zoom;
    arc.lSpan = (double(move.end[ax.l]) - move.start[ax.l]) / zoom;
    double up[3] = {0, 0, 0};
    double uq[3] = {0, 0, 0};
    double ul[3] = {0, 0, 0};
    up[ax.p] = 1;
    uq[ax.q] = 1;
    ul[ax.l] = 1;
    arc.p = projector.Scaled(up[0], up[1], up[2]);
    arc.q = projector.Scaled(uq[0], uq[1], uq[2]);
    arc.l = projector.Scaled(ul[0], ul[1], ul[2]);
    return arc;
}

void ToolPathMovePoints(const ToolPathCamera& camera, const ToolPathMove& move,
                        std::vector<QPoint>* points, const QRect* visible) {
    if (move.gcode == 0 || move.gcode == 1) {
        points->push_back(ProjectPoint(camera, move.start));
        points->push_back(ProjectPoint(camera, move.end));
        return;
    }
    const std::optional<ToolPathArcCurve> curve = ToolPathArcCurveOf(camera, move);
    if (!curve) return;
    const bool clockwise = curve->clockwise;
    const double theta0 = curve->theta0;
    const double total = curve->total;
    const double limit = curve->limit;
    const ToolPathScreenPoint centrePixel = curve->centre;
    const double rScaled = curve->rScaled;
    const double lSpan = curve->lSpan;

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
        points->push_back(QPoint(ToolPathToPixel(centrePixel.u), ToolPathToPixel(centrePixel.v)));
        return;
    }
    // The circle's unit vectors on screen, in scaled units.
    const ToolPathScreenPoint sp2 = curve->p;
    const ToolPathScreenPoint sq2 = curve->q;
    const ToolPathScreenPoint sl2 = curve->l;
    const auto pointAt = [&](double theta) {
        const double cp = rScaled * std::cos(theta);
        const double cq = rScaled * std::sin(theta);
        const double l = total != 0 ? lSpan * (theta - theta0) / total : 0.0;
        const double u = centrePixel.u + cp * sp2.u + cq * sq2.u + l * sl2.u;
        const double v = centrePixel.v + cp * sp2.v + cq * sq2.v + l * sl2.v;
        return QPoint(ToolPathToPixel(u), ToolPathToPixel(v));
    };
    if (visible) {
        // The box of the whole helix on screen: the circle's box, stretched
        // along the linear axis.
        const double halfU = rScaled * (std::abs(sp2.u) + std::abs(sq2.u)) + 2;
        const double halfV = rScaled * (std::abs(sp2.v) + std::abs(sq2.v)) + 2;
        const double lu = lSpan * sl2.u;
        const double lv = lSpan * sl2.v;
        const double left = centrePixel.u - halfU + std::min(0.0, lu);
        const double right = centrePixel.u + halfU + std::max(0.0, lu);
        const double top = centrePixel.v - halfV + std::min(0.0, lv);
        const double bottom = centrePixel.v + halfV + std::max(0.0, lv);
        if (right < visible->left() || left > visible->right() + 1 || bottom < visible->top() ||
            top > visible->bottom() + 1) {
            return;
        }
    }
    const double direction = clockwise ? -1.0 : 1.0;
    const long long chords =
        std::min<long long>(std::llround(std::floor(span / step)) + 1, kToolPathMaxArcChords + 1);
    const auto thetaAt = [&](long long i) { return theta0 + direction * step * double(i); };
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

ToolPathArcChords::ToolPathArcChords(const ToolPathArcCurve& arc, const ToolPathChordFrame& frame,
                                     double maxError) {
    // The curve in the frame: centre + cos * a + sin * b + fraction * h.
    const double radius = frame.scale * arc.rScaled;
    const double helix = frame.scale * arc.lSpan;
    cu_ = frame.offsetU + frame.scale * arc.centre.u;
    cv_ = frame.offsetV + frame.scale * arc.centre.v;
    au_ = radius * arc.p.u;
    av_ = radius * arc.p.v;
    bu_ = radius * arc.q.u;
    bv_ = radius * arc.q.v;
    hu_ = helix * arc.l.u;
    hv_ = helix * arc.l.v;
    theta0_ = arc.theta0;
    total_ = arc.total;
    for (const double value : {cu_, cv_, au_, av_, bu_, bv_, hu_, hv_, total_, theta0_}) {
        if (!std::isfinite(value)) return;
    }
    // The ellipse's longest semi-axis: the larger singular value of [a b].
    const double aa = au_ * au_ + av_ * av_;
    const double bb = bu_ * bu_ + bv_ * bv_;
    const double ab = au_ * bu_ + av_ * bv_;
    semiMajor_ = std::sqrt((aa + bb) / 2 + std::sqrt((aa - bb) * (aa - bb) / 4 + ab * ab));
    if (!std::isfinite(semiMajor_)) return;

    // Equal angles whose chords stay within maxError of the ellipse.
    const double span = std::abs(total_);
    long long wanted = 1;
    if (semiMajor_ > maxError && span > 0) {
        const double ratio = maxError / semiMajor_;
        const double step = ratio < 1e-6 ? 2 * std::sqrt(2 * ratio) : 2 * std::acos(1 - ratio);
        constexpr double kTwoTurns = 4 * 3.14159265358979323846;
        const double most = std::min(
            std::max(double(kToolPathMaxFlatChords), std::ceil(std::min(span, kTwoTurns) / step)),
            double(kMostChords));
        wanted = std::max(1LL, (long long)std::min(std::ceil(span / step), most));
    }
    // Runs of at most kToolPathChordRun chords, a power of two of them, so
    // that every cut of the subdivision halves an angle.
    runs_ = 1;
    while (runs_ * kToolPathChordRun < wanted)
        runs_ *= 2;
    count_ = runs_ * ((wanted + runs_ - 1) / runs_);
    delta_ = total_ / double(count_);
    cosDelta_ = std::cos(delta_);
    sinDelta_ = std::sin(delta_);
    // The ellipse's extent along each screen axis, and the helix's travel.
    const double halfU = std::sqrt(au_ * au_ + bu_ * bu_);
    const double halfV = std::sqrt(av_ * av_ + bv_ * bv_);
    bounds_ =
        QRectF(QPointF(cu_ - halfU + std::min(0.0, hu_) - 1, cv_ - halfV + std::min(0.0, hv_) - 1),
               QPointF(cu_ + halfU + std::max(0.0, hu_) + 1, cv_ + halfV + std::max(0.0, hv_) + 1));
}

ToolPathArcChords::Angle ToolPathArcChords::AngleAt(long long i) const {
    const double theta = theta0_ + total_ * Fraction(i);
    return {std::cos(theta), std::sin(theta)};
}

bool ToolPathArcChords::Meets(const QRectF& visible, long long i0, Angle a0, long long i1,
                              Angle a1) const {
    const double angle = std::abs(delta_) * double(i1 - i0);
    // The stretch of the ellipse lies within its chord's box grown by its
    // sagitta, at most semiMajor * angle^2 / 8; the helix adds its travel.
    double left, right, top, bottom;
    if (angle >= 3.14159) {
        left = bounds_.left();
        right = bounds_.right();
        top = bounds_.top();
        bottom = bounds_.bottom();
    } else {
        const double u0 = cu_ + a0.cos * au_ + a0.sin * bu_;
        const double v0 = cv_ + a0.cos * av_ + a0.sin * bv_;
        const double u1 = cu_ + a1.cos * au_ + a1.sin * bu_;
        const double v1 = cv_ + a1.cos * av_ + a1.sin * bv_;
        const double sagitta = semiMajor_ * angle * angle / 8 + 1;
        const double f0 = Fraction(i0);
        const double f1 = Fraction(i1);
        left = std::min(u0, u1) + std::min(f0 * hu_, f1 * hu_) - sagitta;
        right = std::max(u0, u1) + std::max(f0 * hu_, f1 * hu_) + sagitta;
        top = std::min(v0, v1) + std::min(f0 * hv_, f1 * hv_) - sagitta;
        bottom = std::max(v0, v1) + std::max(f0 * hv_, f1 * hv_) + sagitta;
    }
    return !(right < visible.left() || left > visible.right() || bottom < visible.top() ||
             top > visible.bottom());
}

void ToolPathArcChords::Append(const QRectF& visible, std::vector<ToolPathChord>* chords) const {
    if (count_ == 0 || !bounds_.intersects(visible)) return;
    // Depth first over halves of the chord range, the first half first, so
    // that the chords come in order; the cuts depend on the range alone.
    struct Range {
        long long i0;
        long long i1;
        Angle a0;
        Angle a1;
    };
    Range stack[64];
    int depth = 0;
    stack[depth++] = {0, count_, AngleAt(0), AngleAt(count_)};
    while (depth > 0) {
        const Range r = stack[--depth];
        if (!Meets(visible, r.i0, r.a0, r.i1, r.a1)) continue;
        if (r.i1 - r.i0 > count_ / runs_) {
            const long long mid = r.i0 + (r.i1 - r.i0) / 2;
            // The middle of an angle below a half turn is the direction of
            // the sum of its ends; a sine and cosine cost more.
            Angle am;
            if (std::abs(delta_) * double(r.i1 - r.i0) < 3.0) {
                const double su = r.a0.cos + r.a1.cos;
                const double sv = r.a0.sin + r.a1.sin;
                const double length = std::sqrt(su * su + sv * sv);
                am = {su / length, sv / length};
            } else {
                am = AngleAt(mid);
            }
            stack[depth++] = {mid, r.i1, am, r.a1};
            stack[depth++] = {r.i0, mid, r.a0, am};
            continue;
        }
        Angle a = r.a0;
        double x = cu_ + a.cos * au_ + a.sin * bu_ + Fraction(r.i0) * hu_;
        double y = cv_ + a.cos * av_ + a.sin * bv_ + Fraction(r.i0) * hv_;
        for (long long i = r.i0 + 1; i <= r.i1; ++i) {
            a = i == r.i1 ? r.a1
                          : Angle{a.cos * cosDelta_ - a.sin * sinDelta_,
                                  a.sin * cosDelta_ + a.cos * sinDelta_};
            const double nx = cu_ + a.cos * au_ + a.sin * bu_ + Fraction(i) * hu_;
            const double ny = cv_ + a.cos * av_ + a.sin * bv_ + Fraction(i) * hv_;
            if (!(std::max(x, nx) < visible.left() || std::min(x, nx) > visible.right() ||
                  std::max(y, ny) < visible.top() || std::min(y, ny) > visible.bottom())) {
                chords->push_back({x, y, nx, ny});
            }
            x = nx;
            y = ny;
        }
    }
}
