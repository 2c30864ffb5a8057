#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "cnc/CncMotion.h"

namespace {

constexpr float kPi = 3.14159265f;

// An arc line in the plane of `flags` from start (su, sv) to end (eu, ev),
// given by radius; u, v are the plane's axes.
CncLine RadiusArc(quint8 flags, bool clockwise, float su, float sv, float eu, float ev, float r) {
    CncLine line;
    line.g = clockwise ? 2 : 3;
    line.modalFlags = flags;
    const CncPlaneAxes axes = PlaneAxes(flags);
    line.start[static_cast<size_t>(axes.u)] = su;
    line.start[static_cast<size_t>(axes.v)] = sv;
    line.values[static_cast<size_t>(axes.u)] = eu;
    line.values[static_cast<size_t>(axes.v)] = ev;
    line.values[CncLine::kR] = r;
    line.wordMask = CncLine::Bit('N') | CncLine::Bit('G') | CncLine::Bit('R');
    return line;
}

struct Centre {
    double u;
    double v;
};

Centre StoredCentre(const CncLine& line) {
    const CncPlaneAxes axes = PlaneAxes(line.modalFlags);
    return {double(line.start[static_cast<size_t>(axes.u)]) +
                line.values[static_cast<size_t>(axes.centreU)],
            double(line.start[static_cast<size_t>(axes.v)]) +
                line.values[static_cast<size_t>(axes.centreV)]};
}

// The centre written independently: the chord's midpoint moved by
// sqrt(r^2 - (d/2)^2) along the chord's normal, to the left of the travel
// from start to end for a counter-clockwise short arc (R > 0), to the right
// for a clockwise one, and the other way round for R < 0.
Centre ClosedFormCentre(bool clockwise, double su, double sv, double eu, double ev, double r) {
    const double du = eu - su;
    const double dv = ev - sv;
    const double halfChord = std::hypot(du, dv) / 2.0;
    const double offset = std::sqrt(std::max(0.0, r * r - halfChord * halfChord));
    const double side = ((!clockwise) == (r > 0.0)) ? 1.0 : -1.0;
    const double length = 2.0 * halfChord;
    return {(su + eu) / 2.0 + side * offset * (-dv / length),
            (sv + ev) / 2.0 + side * offset * (du / length)};
}

TEST(ArcGeometry, SweepsInTheGivenDirection) {
    EXPECT_NEAR(ArcGeometry(1, 0, 0, 1, false), kPi / 2, 1e-5);
    EXPECT_NEAR(ArcGeometry(1, 0, 0, 1, true), 3 * kPi / 2, 1e-4);
    EXPECT_EQ(ArcGeometry(1, 0, 1, 0, false), 0.0f);
    EXPECT_EQ(ArcGeometry(1, 0, 1, 0, true), 0.0f);
    EXPECT_EQ(VectorAngle(0, 0), 0.0f);
    EXPECT_NEAR(VectorAngle(-1, 0), kPi, 1e-5);
    EXPECT_NEAR(VectorAngle(0, -1), 3 * kPi / 2, 1e-4);
    EXPECT_NEAR(VectorAngle(1, -1e-7f), 6.28318f, 1e-4);
}

struct RadiusCase {
    bool clockwise;
    float endU, endV, r;
    float centreU, centreV;
};

TEST(ComputeArc, CentreFromRadiusPicksTheArcBySign) {
    const RadiusCase cases[] = {
        {true, 10, 0, 5, 5, 0},
        {false, 10, 0, 5, 5, 0},
        {true, 10, 0, 10, 5, -8.660254f},
        {true, 10, 0, -10, 5, 8.660254f},
        {false, 10, 0, 10, 5, 8.660254f},
        {false, 10, 0, -10, 5, -8.660254f},
        {true, 30, 0, 5, 5, 0},
        {true, 0, -30, 5, 0, -5},
        {true, 6, 4.5f, 3.75f, 3, 2.25f},
        {false, 6, 4.5f, -3.75f, 3, 2.25f},
        {true, 3, 0, 0, 0, 0},
    };
    for (const RadiusCase& c : cases) {
        CncLine line = RadiusArc(CncLine::kPlaneXY, c.clockwise, 0, 0, c.endU, c.endV, c.r);
        ComputeArc(line, c.clockwise);
        EXPECT_NEAR(line.values[CncLine::kI], c.centreU, 1e-4)
            << c.endU << "," << c.endV << " R" << c.r;
        EXPECT_NEAR(line.values[CncLine::kJ], c.centreV, 1e-4)
            << c.endU << "," << c.endV << " R" << c.r;
        EXPECT_FLOAT_EQ(line.values[CncLine::kR], c.r);
    }
}

TEST(ComputeArc, WithoutRadiusStoresTheRadiusAndWidensByTheCircle) {
    CncLine line;
    line.g = 2;
    line.wordMask = CncLine::Bit('N') | CncLine::Bit('I');
    line.start = {10, 0, 0};
    line.values[CncLine::kX] = -10;
    line.values[CncLine::kZ] = 3;
    line.values[CncLine::kI] = -10;
    CncExtents extents;
    ApplyMotion(line, extents);
    EXPECT_FLOAT_EQ(line.values[CncLine::kR], 10.0f);
    EXPECT_EQ(extents, (CncExtents{10, -10, 10, -10, 3, 0}));
}

// Exact half circles given by R are common; their centre offset from the
// chord rounds to zero or a little below and must still be the midpoint.
TEST(ComputeArc, RandomExactSemicirclesGiveTheMidpoint) {
    std::mt19937 random(17);
    std::uniform_int_distribution<int> grid(-400, 400);
    std::uniform_int_distribution<int> scale(1, 40);
    const int triples[][3] = {{3, 4, 5}, {5, 12, 13}, {8, 15, 17}, {7, 24, 25}, {1, 0, 1}};
    for (quint8 plane : {CncLine::kPlaneXY, CncLine::kPlaneYZ}) {
        for (int i = 0; i < 2000; ++i) {
            const auto& t = triples[i % 5];
            const float step = 0.25f * static_cast<float>(scale(random));
            const float su = 0.25f * static_cast<float>(grid(random));
            const float sv = 0.25f * static_cast<float>(grid(random));
            const float du = static_cast<float>((i & 8) ? -t[0] : t[0]) * step;
            const float dv = static_cast<float>((i & 16) ? -t[1] : t[1]) * step;
            const bool swap = (i & 32) != 0;
            const float eu = su + (swap ? dv : du);
            const float ev = sv + (swap ? du : dv);
            const float r = static_cast<float>(t[2]) * step / 2.0f * ((i & 64) ? -1.0f : 1.0f);
            const bool clockwise = (i & 128) != 0;
            CncLine line = RadiusArc(plane, clockwise, su, sv, eu, ev, r);
            ComputeArc(line, clockwise);
            const Centre centre = StoredCentre(line);
            ASSERT_NEAR(centre.u, (su + eu) / 2.0, 1e-4) << i;
            ASSERT_NEAR(centre.v, (sv + ev) / 2.0, 1e-4) << i;
        }
    }
}

TEST(ComputeArc, RandomArcsMatchTheClosedFormAndKeepTheirRadius) {
    std::mt19937 random(4711);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    std::uniform_real_distribution<double> growth(1.05, 4.0);
    for (quint8 plane : {CncLine::kPlaneXY, CncLine::kPlaneYZ}) {
        for (int i = 0; i < 4000; ++i) {
            const float su = coordinate(random), sv = coordinate(random);
            const float eu = coordinate(random), ev = coordinate(random);
            const double halfChord = std::hypot(double(eu) - su, double(ev) - sv) / 2.0;
            if (halfChord < 1.0) continue;
            const float r =
                static_cast<float>(halfChord * growth(random)) * ((i & 1) ? -1.0f : 1.0f);
            const bool clockwise = (i & 2) != 0;
            CncLine line = RadiusArc(plane, clockwise, su, sv, eu, ev, r);
            ComputeArc(line, clockwise);
            const Centre centre = StoredCentre(line);
            const Centre expected = ClosedFormCentre(clockwise, su, sv, eu, ev, r);
            ASSERT_NEAR(centre.u, expected.u, 1e-4) << i;
            ASSERT_NEAR(centre.v, expected.v, 1e-4) << i;

            const double toStart = std::hypot(su - centre.u, sv - centre.v);
            const double toEnd = std::hypot(eu - centre.u, ev - centre.v);
            ASSERT_NEAR(toStart, std::fabs(r), 1e-3) << i;
            ASSERT_NEAR(toEnd, std::fabs(r), 1e-3) << i;
            const float sweep = ArcGeometry(
                static_cast<float>(su - centre.u), static_cast<float>(sv - centre.v),
                static_cast<float>(eu - centre.u), static_cast<float>(ev - centre.v), clockwise);
            ASSERT_EQ(sweep<3.14159f, r> 0.0f) << i << " sweep " << sweep;
        }
    }
}

TEST(ComputeArc, TheZxPlaneUsesXAndZWithICentreWords) {
    CncLine line = RadiusArc(CncLine::kPlaneZX, false, 0, 0, 10, 0, 10);
    ComputeArc(line, false);
    EXPECT_NEAR(line.values[CncLine::kI], 5.0f, 1e-4);
    EXPECT_NEAR(line.values[CncLine::kK], 8.660254f, 1e-4);
    EXPECT_EQ(line.values[CncLine::kJ], 0.0f);
}

TEST(ApplyMotion, ALineWithoutWordsMakesNoMove) {
    CncLine line;
    line.g = 1;
    line.modalFlags = CncLine::kIncremental;
    line.start = {5, 5, 5};
    line.values[CncLine::kX] = 100;
    CncExtents extents;
    ApplyMotion(line, extents);
    EXPECT_EQ(extents, CncExtents{});
}

// Every drawn point lies inside the extents the interpreter keeps.
TEST(ArcToolPath, DrawnPointsLieInsideTheExtents) {
    std::mt19937 random(99);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    std::uniform_real_distribution<float> turns(0.0f, 2.0f);
    const quint8 planes[] = {CncLine::kPlaneXY, CncLine::kPlaneYZ, CncLine::kPlaneZX};
    for (int i = 0; i < 300; ++i) {
        const quint8 plane = planes[i % 3];
        const bool clockwise = (i & 4) != 0;
        CncLine line = RadiusArc(plane, clockwise, coordinate(random), coordinate(random),
                                 coordinate(random), coordinate(random), 0.0f);
        const CncPlaneAxes axes = PlaneAxes(plane);
        line.start[static_cast<size_t>(axes.w)] = coordinate(random);
        line.values[static_cast<size_t>(axes.w)] = coordinate(random);
        const double halfChord = std::hypot(double(line.values[static_cast<size_t>(axes.u)]) -
                                                line.start[static_cast<size_t>(axes.u)],
                                            double(line.values[static_cast<size_t>(axes.v)]) -
                                                line.start[static_cast<size_t>(axes.v)]) /
                                 2.0;
        line.values[CncLine::kR] =
            static_cast<float>(halfChord * 1.5 + 0.5) * ((i & 8) ? -1.0f : 1.0f);
        line.values[CncLine::kT] = (i & 16) ? turns(random) : 0.0f;
        // The start is the end of the previous move, which is inside already.
        CncExtents extents;
        extents.Include(line.start[0], line.start[1], line.start[2]);
        ApplyMotion(line, extents);
        const CncArcPath path = ArcToolPath(line, 0.5f);
        ASSERT_FALSE(path.offsets.empty());
        for (const CncPoint3& offset : path.offsets) {
            const float x = path.centre[0] + offset[0];
            const float y = path.centre[1] + offset[1];
            const float z = path.centre[2] + offset[2];
            const float slack = 1e-3f;
            ASSERT_TRUE(x <= extents.maxX + slack && x >= extents.minX - slack) << i;
            ASSERT_TRUE(y <= extents.maxY + slack && y >= extents.minY - slack) << i;
            ASSERT_TRUE(z <= extents.maxZ + slack && z >= extents.minZ - slack) << i;
        }
    }
}

// A full circle in the XY plane around the origin, starting at (r, 0, 0).
CncLine FullCircle(quint16 g, float r, float turns) {
    CncLine line;
    line.g = g;
    line.wordMask = CncLine::Bit('N') | CncLine::Bit('I');
    line.start = {r, 0, 0};
    line.values[CncLine::kX] = r;
    line.values[CncLine::kI] = -r;
    line.values[CncLine::kR] = r;
    line.values[CncLine::kT] = turns;
    return line;
}

TEST(ArcToolPath, ExtraTurnsMakeAHelixThatReachesTheEnd) {
    CncLine line = FullCircle(3, 10, 2);
    line.values[CncLine::kZ] = 30;
    const CncArcPath path = ArcToolPath(line, 1.0f);
    // Three full turns, chords of about 1.414 units on a radius of 10.
    const double expected = 3 * 6.28318 / (1.414 / 10.0);
    EXPECT_NEAR(static_cast<double>(path.offsets.size()), expected, 2.0);
    EXPECT_NEAR(path.offsets.back()[2], 30.0f, 0.1f);
    EXPECT_FLOAT_EQ(path.offsets.front()[2], 0.0f);
    EXPECT_NEAR(path.centre[0] + path.offsets.front()[0], 10.0f, 1e-4);
}

TEST(ArcToolPath, StaysBoundedForHugeRadiiTurnsAndZeroRadius) {
    CncLine line = FullCircle(2, 1e7f, 1e30f);
    const CncArcPath huge = ArcToolPath(line, 1e-3f);
    EXPECT_LE(huge.offsets.size(), static_cast<size_t>(CncArcPath::kMaxChords) + 2);
    EXPECT_GT(huge.offsets.size(), 1000u);

    line.values[CncLine::kI] = 0;
    line.values[CncLine::kR] = 0;
    line.values[CncLine::kT] = 0;
    EXPECT_EQ(ArcToolPath(line, 1.0f).offsets.size(), 1u);
    line.values[CncLine::kR] = 5;
    EXPECT_EQ(ArcToolPath(line, 0.0f).offsets.size(), 1u);
}

}  // namespace
