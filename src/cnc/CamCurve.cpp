#include "cnc/CamCurve.h"

#include "cnc/CamCurveStore.h"

CamSegmentPolynomial ComputeSegmentPolynomial(const CamCurvePoint& p0, const CamCurvePoint& p1) {
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    auto normalise = [&](double value, double scale) {
        return (value != 0 && dy != 0) ? value * scale / dy : 0.0;
    };
    const double v0 = normalise(p0.velocity, dx);
    const double v1 = normalise(p1.velocity, dx);
    const double a0 = normalise(p0.acceleration, dx * dx);
    const double a1 = normalise(p1.acceleration, dx * dx);
    CamSegmentPolynomial poly;
    poly.c[0] = p0.y;
    poly.c[1] = v0;
    poly.c[2] = a0 / 2;
    poly.c[3] = 10 - 6 * v0 - 1.5 * a0 - 4 * v1 + 0.5 * a1;
    poly.c[4] = -15 + 8 * v0 + 1.5 * a0 + 7 * v1 - a1;
    poly.c[5] = 6 - 3 * v0 - 0.5 * a0 - 3 * v1 + 0.5 * a1;
    return poly;
}

CamCurve CamCurve::Build(const CamCurveStore& store) {
    CamCurve curve;
    curve.points = store.points;
    curve.polynomials.resize(curve.points.size());
    std::vector<CamCurvePoint>& p = curve.points;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        if (p[i + 1].y - p[i].y == 0 && (p[i].velocity != 0 || p[i + 1].velocity != 0 ||
                                         p[i].acceleration != 0 || p[i + 1].acceleration != 0))
            p[i + 1].y += kFlatRaise;
    }
    for (size_t i = 0; i + 1 < p.size(); ++i)
        curve.polynomials[i] = ComputeSegmentPolynomial(p[i], p[i + 1]);
    return curve;
}

double CamCurve::PositionAt(int i, double u) const {
    const auto& c = polynomials[size_t(i)].c;
    const double dy = points[size_t(i) + 1].y - points[size_t(i)].y;
    return points[size_t(i)].y +
           dy * (u * (c[1] + u * (c[2] + u * (c[3] + u * (c[4] + u * c[5])))));
}

double CamCurve::VelocityAt(int i, double u) const {
    const auto& c = polynomials[size_t(i)].c;
    const double dx = points[size_t(i) + 1].x - points[size_t(i)].x;
    const double dy = points[size_t(i) + 1].y - points[size_t(i)].y;
    return points[size_t(i)].velocity +
           (dy / dx) * (u * (2 * c[2] + u * (3 * c[3] + u * (4 * c[4] + u * 5 * c[5]))));
}

double CamCurve::AccelerationAt(int i, double u) const {
    const auto& c = polynomials[size_t(i)].c;
    const double dx = points[size_t(i) + 1].x - points[size_t(i)].x;
    const double dy = points[size_t(i) + 1].y - points[size_t(i)].y;
    return (dy / (dx * dx)) * (2 * c[2] + u * (6 * c[3] + u * (12 * c[4] + u * 20 * c[5])));
}
