/*
 * Checks the fifth-degree polynomial that joins two neighbouring curve points, and the curve built
 * from a whole store. The parameterised tests run over one segment with different end velocities
 * and accelerations: first the coefficients, then the values at both ends, then the derivatives in
 * between. The last two tests cover segments without any rise, where dividing by the slave
 * difference would fail.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CamFixture.h"
#include "cnc/CamCurve.h"

namespace {

CamCurvePoint Pt(double x, double y, double v = 0, double a = 0) {
    CamCurvePoint p;
    p.x = x;
    p.y = y;
    p.velocity = v;
    p.acceleration = a;
    return p;
}

struct Boundary {
    double v0, v1, a0, a1;
};

class CamQuintic : public ::testing::TestWithParam<Boundary> {};

// The curve of one segment from (10, 20) to (50, 120).
CamCurve OneSegment(const Boundary& b) {
    CamCurveStore store;
    store.points = {Pt(10, 20, b.v0, b.a0), Pt(50, 120, b.v1, b.a1)};
    store.kinds = {CamPointKind::StartPoint, CamPointKind::EndPoint};
    // The polynomials run parallel to the points, one entry for each, although two points bound
    // only one segment.
    store.polynomials.resize(2);
    return CamCurve::Build(store);
}

TEST_P(CamQuintic, CoefficientsFollowTheNormalisedBoundaryFormulas) {
    const Boundary b = GetParam();
    const CamCurvePoint p0 = Pt(10, 20, b.v0, b.a0);
    const CamCurvePoint p1 = Pt(50, 120, b.v1, b.a1);
    const double dx = 40, dy = 100;
    // Velocities and accelerations are scaled to a segment of length 1 and height 1. An end
    // velocity of 2.5 becomes 2.5 × 40 / 100 = 1, and a start acceleration of 0.3 becomes 0.3 ×
    // 1600 / 100 = 4.8.
    const double V0 = b.v0 * dx / dy, V1 = b.v1 * dx / dy;
    const double A0 = b.a0 * dx * dx / dy, A1 = b.a1 * dx * dx / dy;
    const auto c = ComputeSegmentPolynomial(p0, p1).c;
    // The first coefficient holds the slave position itself, while the others are fractions of the
    // height dy. With zero boundaries they add up to 10 - 15 + 6 = 1, which is the full rise.
    EXPECT_DOUBLE_EQ(c[0], 20);
    EXPECT_DOUBLE_EQ(c[1], V0);
    EXPECT_DOUBLE_EQ(c[2], A0 / 2);
    EXPECT_NEAR(c[3], 10 - 6 * V0 - 1.5 * A0 - 4 * V1 + 0.5 * A1, 1e-12);
    EXPECT_NEAR(c[4], -15 + 8 * V0 + 1.5 * A0 + 7 * V1 - A1, 1e-12);
    EXPECT_NEAR(c[5], 6 - 3 * V0 - 0.5 * A0 - 3 * V1 + 0.5 * A1, 1e-12);
}

TEST_P(CamQuintic, CurveMeetsBothEndsWithTheirSlopesAndAccelerations) {
    const Boundary b = GetParam();
    const CamCurve curve = OneSegment(b);
    EXPECT_NEAR(curve.PositionAt(0, 0), 20, 1e-9);
    EXPECT_NEAR(curve.PositionAt(0, 1), 120, 1e-9);
    EXPECT_NEAR(curve.VelocityAt(0, 0), b.v0, 1e-9);
    EXPECT_NEAR(curve.VelocityAt(0, 1), b.v1, 1e-9);
    EXPECT_NEAR(curve.AccelerationAt(0, 0), b.a0, 1e-9);
    EXPECT_NEAR(curve.AccelerationAt(0, 1), b.a1, 1e-9);
}

TEST_P(CamQuintic, ChartVelocityAndAccelerationAreTheDerivativesOfThePosition) {
    const Boundary b = GetParam();
    const CamCurve curve = OneSegment(b);
    // The step h is in master units, so it is divided by dx before it is added to u, which runs
    // from 0 to 1 over the segment.
    const double dx = 40, h = 1e-4;
    for (double u = 0.05; u < 1; u += 0.1) {
        const double up = curve.PositionAt(0, u + h / dx);
        const double um = curve.PositionAt(0, u - h / dx);
        const double y = curve.PositionAt(0, u);
        EXPECT_NEAR(curve.VelocityAt(0, u), (up - um) / (2 * h), 1e-5) << u;
        // Dividing by h squared, 1e-8, magnifies rounding errors in the positions, so the
        // tolerance is wider than for the velocity.
        EXPECT_NEAR(curve.AccelerationAt(0, u), (up - 2 * y + um) / (h * h), 1e-2) << u;
    }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, CamQuintic,
                         ::testing::Values(Boundary{0, 0, 0, 0}, Boundary{1, 0, 0, 0},
                                           Boundary{0, 2.5, 0, 0}, Boundary{0, 0, 0.3, 0},
                                           Boundary{0, 0, 0, -0.2}, Boundary{-1, 3, 0.1, 0.05},
                                           Boundary{2.5, 2.5, -0.4, 0.4}));

TEST(CamCurve, FlatSegmentIsRaisedOnlyInTheCopyUsedForDrawing) {
    CamCurveStore store;
    store.points = {Pt(0, 180, 1), Pt(100, 180), Pt(200, 180)};
    store.kinds = {CamPointKind::StartPoint, CamPointKind::Point, CamPointKind::EndPoint};
    store.polynomials.resize(3);
    const CamCurve curve = CamCurve::Build(store);
    EXPECT_EQ(store.points[1].y, 180) << "drawing never writes into the store";
    EXPECT_EQ(curve.points[1].y, 180 + CamCurve::kFlatRaise);
    // Raising point 1 already gives the second segment a small fall, so point 2 needs no raise of
    // its own.
    EXPECT_EQ(curve.points[2].y, 180) << "only an exactly flat segment is raised";
    // The start velocity of 1 dominates: at u = 0.1 the curve lies about 100 × (0.1 - 0.006 +
    // 0.0008) = 9.5 above 180.
    EXPECT_GT(std::abs(curve.PositionAt(0, 0.1) - 180), 1) << "the raised segment bends";
    EXPECT_NEAR(curve.VelocityAt(0, 0), 1, 1e-9);
    for (double c : curve.polynomials[1].c)
        EXPECT_TRUE(std::isfinite(c));
    EXPECT_NEAR(curve.PositionAt(1, 0.5), 180, 1e-5);
}

TEST(CamCurve, RefreshPolynomialsLeavesThePointsAlone) {
    CamCurveStore store;
    store.points = {Pt(0, 50, 0.5), Pt(100, 50)};
    store.kinds = {CamPointKind::StartPoint, CamPointKind::EndPoint};
    store.polynomials.resize(2);
    store.RefreshPolynomials();
    EXPECT_EQ(store.points[1].y, 50);
    EXPECT_EQ(store.polynomials[0].c[0], 50);
    EXPECT_NE(store.polynomials[0].c[1], 0);
}

}  // namespace
