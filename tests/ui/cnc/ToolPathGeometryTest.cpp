#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cnc/CncMotion.h"
#include "cnc/ToolPathGrid.h"
#include "cnc/ToolPathMoveGeometry.h"
#include "cnc/ToolPathProjection.h"
#include "cnc/ToolPathTriad.h"

namespace {

TEST(ToolPathProjection, InitialAnglesPutXRightDownYLeftDownZUp) {
    const ToolPathCamera camera;
    EXPECT_EQ(camera.azimuth, 0.7853975f);
    struct Case {
        float x, y, z;
        int u, v;
    } cases[] = {
        {100, 0, 0, 70, 50},     // X: right and down
        {0, 100, 0, -70, 49},    // Y: left and down
        {0, 0, 100, 0, -70},     // Z: straight up
        {-100, 0, 0, -70, -50},  // truncated toward zero, not down
        {0, 0, 0, 0, 0},        {1, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectToScreenX(camera, c.x, c.y, c.z), c.u) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(ProjectToScreenY(camera, c.x, c.y, c.z), c.v) << c.x << " " << c.y << " " << c.z;
    }
}

TEST(ToolPathProjection, TopViewAndInverseAgree) {
    ToolPathCamera top;
    top.azimuth = 0;
    top.elevation = 0;
    // a = 0, b = 0: u = -Y, v = X.
    EXPECT_EQ(ProjectToScreenX(top, 30, 40, 99), -40);
    EXPECT_EQ(ProjectToScreenY(top, 30, 40, 99), 30);
    EXPECT_EQ(ProjectDepth(top, 30, 40, 99), 98);  // 99 - 0.1 truncated
    const ToolPathCamera camera;
    const int u = ProjectToScreenX(camera, 300, -200, 50);
    const int v = ProjectToScreenY(camera, 300, -200, 50);
    const int w = ProjectDepth(camera, 300, -200, 50);
    EXPECT_NEAR(UnprojectX(camera, u, v, w), 300, 2);
    EXPECT_NEAR(UnprojectY(camera, u, v, w), -200, 2);
    EXPECT_NEAR(UnprojectZ(camera, u, v, w), 50, 2);
}

TEST(ToolPathProjection, FarPointsAreClampedNotWrapped) {
    const ToolPathCamera camera;
    EXPECT_EQ(ProjectToScreenX(camera, 1e30f, 0, 0), int(kToolPathPixelLimit));
    EXPECT_EQ(ProjectToScreenY(camera, 0, 0, 1e30f), -int(kToolPathPixelLimit));
    EXPECT_EQ(ToolPathToPixel(std::nan("")), 0);
}

TEST(ToolPathAngles, VectorAngleAndSweep) {
    EXPECT_EQ(VectorAngle(0, 0), 0.0f);
    EXPECT_NEAR(VectorAngle(1, 0), 0.0f, 1e-6);
    EXPECT_NEAR(VectorAngle(0, 1), 1.5707963f, 1e-5);
    EXPECT_NEAR(VectorAngle(-1, 0), 3.1415926f, 1e-5);
    EXPECT_NEAR(VectorAngle(0, -1), 6.28318f - 1.5707963f, 1e-5);
    EXPECT_NEAR(ArcSweepAngle(1, 0, 0, 1, false), 1.5707963f, 1e-5);
    EXPECT_NEAR(ArcSweepAngle(1, 0, 0, 1, true), 6.28318f - 1.5707963f, 1e-5);
    EXPECT_EQ(ArcSweepAngle(1, 0, 1, 0, true), 0.0f);
    EXPECT_EQ(ArcSweepAngle(1, 0, 1, 0, false), 0.0f);
}

TEST(ToolPathZoom, StepsAndLimits) {
    float zoom = 1.0f;
    int forward = 0;
    while (ToolPathZoomStep(zoom, {}, {}, true).changed) {
        zoom = ToolPathZoomStep(zoom, {}, {}, true).zoom;
        ++forward;
        ASSERT_LT(forward, 100);
    }
    EXPECT_EQ(forward, 31);
    EXPECT_NEAR(zoom, 0.00099, 0.00001);
    zoom = 1.0f;
    int back = 0;
    while (ToolPathZoomStep(zoom, {}, {}, false).changed) {
        zoom = ToolPathZoomStep(zoom, {}, {}, false).zoom;
        ++back;
        ASSERT_LT(back, 100);
    }
    EXPECT_EQ(back, 42);
    EXPECT_NEAR(zoom, 11755, 2);
    // A refused step keeps the pan.
    const ToolPathZoomResult refused = ToolPathZoomStep(0.001f, {7, 8}, {100, 100}, true);
    EXPECT_FALSE(refused.changed);
    EXPECT_EQ(refused.pan, QPoint(7, 8));
}

TEST(ToolPathZoom, KeepsThePointUnderTheCursor) {
    ToolPathCamera camera;
    const QPoint pan(200, 200);
    const QPoint cursor(431, 117);
    // The program point under the cursor at depth 0.
    const int u = cursor.x() - pan.x();
    const int v = cursor.y() - pan.y();
    const float x = UnprojectX(camera, u, v, 0) * camera.zoom;
    const float y = UnprojectY(camera, u, v, 0) * camera.zoom;
    const float z = UnprojectZ(camera, u, v, 0) * camera.zoom;
    for (bool forward : {true, false}) {
        const ToolPathZoomResult step = ToolPathZoomStep(camera.zoom, pan, cursor, forward);
        ASSERT_TRUE(step.changed);
        ToolPathCamera zoomed = camera;
        zoomed.zoom = step.zoom;
        const int nu = ProjectToScreenX(zoomed, x / step.zoom, y / step.zoom, z / step.zoom);
        const int nv = ProjectToScreenY(zoomed, x / step.zoom, y / step.zoom, z / step.zoom);
        EXPECT_NEAR(step.pan.x() + nu, cursor.x(), 2);
        EXPECT_NEAR(step.pan.y() + nv, cursor.y(), 2);
    }
    EXPECT_EQ(ToolPathZoomStep(1.0f, {0, 0}, {100, 50}, true).pan, QPoint(-25, -12));
}

TEST(ToolPathRotate, StepsByTheLargerDistanceOnly) {
    float a = 0;
    float b = 0;
    ToolPathRotateStep({10, 10}, {40, 12}, &a, &b);
    EXPECT_FLOAT_EQ(a, 0.05f);
    ToolPathRotateStep({10, 10}, {9, 10}, &a, &b);
    EXPECT_FLOAT_EQ(a, 0.0f);
    ToolPathRotateStep({10, 10}, {10, 30}, &a, &b);
    EXPECT_FLOAT_EQ(b, -0.05f);
    ToolPathRotateStep({10, 10}, {15, 15}, &a, &b);  // diagonal: nothing
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, -0.05f);
}

TEST(ToolPathGrid, RangeRoundsOutwardToTheStep) {
    EXPECT_EQ(ToolPathGridRangeOf(0, 0, 1, 50), (ToolPathGridRange{0, 0}));
    EXPECT_EQ(ToolPathGridRangeOf(-10, 120, 1, 50), (ToolPathGridRange{-50, 150}));
    EXPECT_EQ(ToolPathGridRangeOf(-100, 100, 1, 50), (ToolPathGridRange{-100, 100}));
    // At zoom 2 a step stands for 100 program units.
    EXPECT_EQ(ToolPathGridRangeOf(-10, 120, 2, 50), (ToolPathGridRange{-50, 100}));
    EXPECT_EQ(ToolPathGridRangeOf(-0.5f, 0.5f, 1, 50), (ToolPathGridRange{-50, 50}));
}

TEST(ToolPathGrid, DensityKeepsLinesTenPixelsApart) {
    struct Case {
        double spacing;
        int n;
    } cases[] = {{0, 0}, {35.4, 1}, {10, 1}, {9.99, 2}, {5, 2}, {4.9, 3}, {3.3, 4}, {0.5, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(ToolPathGridDensity(c.spacing), c.n) << c.spacing;
}

TEST(ToolPathGrid, FamiliesCoverTheWindowAndThinOut) {
    const ToolPathCamera camera;
    const ToolPathGridRange ranges[3] = {{-500, 500}, {-500, 500}, {0, 0}};
    const QRect window(-200, -200, 600, 400);
    // XY plane: constant x along Y.
    const auto lines = ToolPathGridFamily(camera, 1, 0, ranges, 50, window);
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_EQ(std::fmod(line.from[0], 50.0), 0.0);
        EXPECT_EQ(line.from[1], -500);
        EXPECT_EQ(line.to[1], 500);
        EXPECT_GE(line.from[0], -500);
        EXPECT_LE(line.from[0], 500);
    }
    // A step of 50 is about 35 pixels apart: every line drawn.
    EXPECT_EQ(lines[1].from[0] - lines[0].from[0], 50);
    // Seen nearly edge-on the family thins out to lines at least 10 pixels apart.
    ToolPathCamera flat = camera;
    flat.elevation = 1.50f;
    const auto thin = ToolPathGridFamily(flat, 0, 1, ranges, 10, window);
    ASSERT_GE(thin.size(), 2u);
    // The lines of one step lie about 1 pixel apart: every eleventh is kept.
    EXPECT_EQ(thin[1].from[1] - thin[0].from[1], 110);
    // The XZ plane seen edge-on is skipped whole: a = 0 puts X vertical.
    ToolPathCamera edge = camera;
    edge.azimuth = 0;
    EXPECT_TRUE(ToolPathGridFamily(edge, 2, 0, ranges, 50, window).empty());
    // A family whose own axis has no extent still has lines; a range of a single point
    // gives a single line through 0.
    const ToolPathGridRange single[3] = {{0, 0}, {0, 0}, {0, 0}};
    const auto one = ToolPathGridFamily(camera, 1, 0, single, 50, window);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].from[0], 0);
}

TEST(ToolPathTriad, ClipTable) {
    const ToolPathWindow w{-200, -150, 300, 250};
    struct Case {
        QPoint start, tip;
        bool drawn;
        QPoint end, label;
    } cases[] = {
        {{0, 0}, {0, 0}, false, {}, {}},                             // a single point
        {{0, 50}, {0, -100}, true, {0, -100}, {5, -100}},            // Z up, tip inside
        {{0, 50}, {0, -400}, true, {0, -150}, {5, -150}},            // Z up, cut at the top
        {{0, -160}, {0, -300}, false, {}, {}},                       // starts above the top
        {{0, -50}, {0, 100}, true, {0, 100}, {5, 85}},               // down, tip inside
        {{0, -50}, {0, 400}, true, {0, 250}, {5, 235}},              // down, cut at the bottom
        {{400, -50}, {400, 100}, false, {}, {}},                     // right of the window
        {{-50, 0}, {100, 0}, true, {100, 0}, {85, 5}},               // right
        {{-50, 0}, {500, 0}, true, {300, 0}, {285, 5}},              // right, cut
        {{50, 0}, {-100, 0}, true, {-100, 0}, {-100, 5}},            // left
        {{50, 0}, {-900, 0}, true, {-200, 0}, {-200, 5}},            // left, cut
        {{-70, -50}, {70, 50}, true, {70, 50}, {55, 55}},            // right and down, tip in
        {{-70, -50}, {700, 500}, true, {300, 214}, {285, 219}},      // leaves through the right
        {{-20, -50}, {200, 500}, true, {100, 250}, {105, 235}},      // leaves through the bottom
        {{70, 50}, {-70, -50}, true, {-70, -50}, {-70, -65}},        // left and up, tip in
        {{70, 50}, {-700, -500}, true, {-200, -142}, {-200, -157}},  // cut at the left
        {{70, -50}, {-70, 50}, true, {-70, 50}, {-70, 55}},          // left and down
        {{-40, 40}, {100, -100}, true, {100, -100}, {100, -100}},    // right and up
        {{-40, 40}, {400, -400}, true, {150, -150}, {150, -150}},    // right and up, cut at top
    };
    for (const Case& c : cases) {
        const auto clip = ToolPathClipAxis(w, c.start, c.tip);
        ASSERT_EQ(clip.has_value(), c.drawn) << c.tip.x() << "," << c.tip.y();
        if (!clip) continue;
        EXPECT_EQ(clip->end, c.end) << c.tip.x() << "," << c.tip.y();
        EXPECT_EQ(clip->label, c.label) << c.tip.x() << "," << c.tip.y();
    }
}

TEST(ToolPathTriad, ArrowHeadWings) {
    EXPECT_FALSE(ToolPathArrowHead({5, 5}, {5, 5}).has_value());
    // Pointing right: wings 10 pixels back at 30 degrees above and below.
    const auto right = ToolPathArrowHead({0, 0}, {100, 0});
    ASSERT_TRUE(right);
    EXPECT_EQ(right->first, QPoint(91, -4));
    EXPECT_EQ(right->second, QPoint(91, 4));
    // Pointing up (vertical): the fixed angles.
    const auto up = ToolPathArrowHead({0, 100}, {0, 0});
    ASSERT_TRUE(up);
    EXPECT_EQ(up->first, QPoint(-4, 8));
    EXPECT_EQ(up->second, QPoint(5, 8));  // truncation toward zero, not symmetry
}

TEST(ToolPathArc, FullCircleHelixAndChordCap) {
    ToolPathCamera top;
    top.azimuth = 1.570795f;  // u = X, v = Y cos b
    top.elevation = 0;
    ToolPathMove circle;
    circle.gcode = 3;
    circle.start[0] = 10;
    circle.end[0] = 10;  // end in the start's direction: a full turn
    circle.centre[0] = -10;
    circle.radius = 10;
    circle.radius = 200;
    circle.start[0] = 200;
    circle.end[0] = 200;
    circle.centre[0] = -200;
    std::vector<QPoint> points;
    ToolPathMovePoints(top, circle, &points);
    // Chords stay within a fraction of a pixel of the circle, closing the turn.
    EXPECT_GE(points.size(), 50u);
    EXPECT_LE(points.size(), 900u);
    EXPECT_EQ(points.front(), points[1]);  // the first chord has zero length
    for (size_t i = 1; i < points.size(); ++i) {
        const double mx = (points[i - 1].x() + points[i].x()) / 2.0;
        const double my = (points[i - 1].y() + points[i].y()) / 2.0;
        EXPECT_NEAR(std::hypot(mx, my), 200, 1.5);
    }
    EXPECT_LE(std::hypot(points.back().x() - 200, points.back().y()), 20);
    // Two further turns: three times the chords.
    circle.turns = 2;
    std::vector<QPoint> three;
    ToolPathMovePoints(top, circle, &three);
    EXPECT_NEAR(double(three.size()), 3.0 * points.size(), 4);
    // A huge radius on screen stays within the cap.
    ToolPathCamera close = top;
    close.zoom = 0.001f;
    circle.radius = 1e6f;
    circle.start[0] = 1e6f;
    circle.end[0] = 1e6f;
    circle.centre[0] = -1e6f;
    circle.turns = 1e9f;
    std::vector<QPoint> capped;
    ToolPathMovePoints(close, circle, &capped);
    EXPECT_LE(capped.size(), size_t(kToolPathMaxArcChords) + 3);
    // An arc of radius 0 draws nothing visible.
    ToolPathMove dot;
    dot.gcode = 2;
    std::vector<QPoint> none;
    ToolPathMovePoints(top, dot, &none);
    for (const QPoint& p : none)
        EXPECT_EQ(p, QPoint(0, 0));
}

TEST(ToolPathArc, HelixReachesTheEndDepth) {
    ToolPathCamera side;
    side.azimuth = 1.570795f;
    side.elevation = 1.570795f;  // side view: v = -Z
    ToolPathMove helix;
    helix.gcode = 2;
    helix.start[0] = 20;
    helix.end[0] = 20;
    helix.end[2] = -60;
    helix.centre[0] = -20;
    helix.radius = 20;
    helix.turns = 2;
    std::vector<QPoint> points;
    ToolPathMovePoints(side, helix, &points);
    ASSERT_GT(points.size(), 60u);
    EXPECT_NEAR(points.back().y(), 60, 1.5);
    EXPECT_EQ(points.front().y(), 0);
}

TEST(ToolPathArc, ArcsThatCannotMeetTheWindowGiveNoPoints) {
    ToolPathCamera top;
    top.azimuth = 1.570795f;
    top.elevation = 0;
    ToolPathMove circle;
    circle.gcode = 2;
    circle.start[0] = 5010;
    circle.end[0] = 5010;
    circle.centre[0] = -10;
    circle.radius = 10;
    const QRect window(-100, -100, 200, 200);
    std::vector<QPoint> points;
    ToolPathMovePoints(top, circle, &points, &window);
    EXPECT_TRUE(points.empty());
    // Its edge just inside the window: drawn.
    circle.start[0] = 105;
    circle.end[0] = 105;
    ToolPathMovePoints(top, circle, &points, &window);
    EXPECT_FALSE(points.empty());
}

TEST(ToolPathArc, OnlyTheStretchesNearTheWindowOfAHugeArcAreStepped) {
    ToolPathCamera top;
    top.azimuth = 1.570795f;
    top.elevation = 0;
    top.zoom = 0.01f;
    // A circle of 100000 pixels whose left edge passes through the window.
    ToolPathMove circle;
    circle.gcode = 3;
    circle.centre[0] = 1000;
    circle.radius = 1000;
    const QRect window(-100, -100, 200, 200);
    std::vector<QPoint> points;
    ToolPathMovePoints(top, circle, &points, &window);
    EXPECT_LT(points.size(), 200u);
    EXPECT_NE(std::find(points.begin(), points.end(), kToolPathBreak), points.end());
    int near = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        if (points[i - 1] == kToolPathBreak || points[i] == kToolPathBreak) continue;
        const double d = std::hypot(points[i].x() - 100000.0, points[i].y());
        EXPECT_NEAR(d, 100000, 2.5);  // both coordinates truncated
        near += window.contains(points[i]);
    }
    EXPECT_GE(near, 1);  // chords of about 450 pixels
}

// The chords of an arc stay within half a pixel of it, reach its end, and a
// view only leaves out chords that cannot meet it: those kept are the same
// as when nothing is left out.
TEST(ToolPathArc, ChordsStayOnTheArcAndTheViewOnlyLeavesOutWhatItCannotSee) {
    ToolPathCamera tilted;
    ToolPathCamera side;
    side.azimuth = 1.570795f;
    side.elevation = 1.570795f;
    struct Case {
        const char* name;
        ToolPathCamera camera;
        float zoom;
        ToolPathMove move;
    };
    const auto arc = [](int g, float sx, float sy, float ex, float ey, float i, float j, float z,
                        float turns) {
        ToolPathMove m;
        m.gcode = g;
        m.start[0] = sx;
        m.start[1] = sy;
        m.end[0] = ex;
        m.end[1] = ey;
        m.end[2] = z;
        m.centre[0] = i;
        m.centre[1] = j;
        m.radius = std::hypot(i, j);
        m.turns = turns;
        return m;
    };
    const Case cases[] = {
        {"quarter clockwise", tilted, 1, arc(2, 100, 0, 0, -100, -100, 0, 0, 0)},
        {"helix", side, 1, arc(3, 40, 0, 40, 0, -40, 0, -90, 2)},
        {"huge full turn", tilted, 0.01f, arc(3, 900, 300, 900, 300, -1200, -50, 0, 0)},
        {"tiny", tilted, 0.001f, arc(2, 0.002f, 0, 0.002f, 0, -0.002f, 0, 0, 0)},
    };
    const QRectF everything(-1e9, -1e9, 2e9, 2e9);
    const QRectF view(-150, -100, 300, 200);
    for (const Case& c : cases) {
        ToolPathCamera camera = c.camera;
        camera.zoom = c.zoom;
        const auto curve = ToolPathArcCurveOf(camera, c.move);
        ASSERT_TRUE(curve) << c.name;
        const ToolPathArcChords cut(*curve, {}, 0.4);
        std::vector<ToolPathChord> all;
        cut.Append(everything, &all);
        ASSERT_FALSE(all.empty()) << c.name;
        EXPECT_LE(all.size(), size_t(kToolPathMaxFlatChords)) << c.name;
        // The curve itself, between and at the chord ends.
        const auto pointAt = [&](double fraction) {
            const double theta = curve->theta0 + curve->total * fraction;
            return QPointF(
                curve->centre.u +
                    curve->rScaled * (std::cos(theta) * curve->p.u + std::sin(theta) * curve->q.u) +
                    curve->lSpan * fraction * curve->l.u,
                curve->centre.v +
                    curve->rScaled * (std::cos(theta) * curve->p.v + std::sin(theta) * curve->q.v) +
                    curve->lSpan * fraction * curve->l.v);
        };
        const double n = double(all.size());
        for (size_t k = 0; k < all.size(); ++k) {
            const QPointF mid = pointAt((k + 0.5) / n);
            const ToolPathChord& chord = all[k];
            // Distance from the arc's middle to the chord.
            const double dx = chord.x1 - chord.x0;
            const double dy = chord.y1 - chord.y0;
            const double length = std::hypot(dx, dy);
            const double off =
                length > 0
                    ? std::abs((mid.x() - chord.x0) * dy - (mid.y() - chord.y0) * dx) / length
                    : std::hypot(mid.x() - chord.x0, mid.y() - chord.y0);
            ASSERT_LT(off, 0.5) << c.name << " chord " << k;
            if (k > 0) {
                ASSERT_EQ(chord.x0, all[k - 1].x1) << c.name;
                ASSERT_EQ(chord.y0, all[k - 1].y1) << c.name;
            }
        }
        const QPointF start = pointAt(0);
        const QPointF end = pointAt(1);
        EXPECT_NEAR(all.front().x0, start.x(), 1e-6) << c.name;
        EXPECT_NEAR(all.front().y0, start.y(), 1e-6) << c.name;
        EXPECT_NEAR(all.back().x1, end.x(), 1e-6) << c.name;
        EXPECT_NEAR(all.back().y1, end.y(), 1e-6) << c.name;

        std::vector<ToolPathChord> seen;
        cut.Append(view, &seen);
        size_t next = 0;
        for (const ToolPathChord& chord : all) {
            const bool meets = std::max(chord.x0, chord.x1) >= view.left() &&
                               std::min(chord.x0, chord.x1) <= view.right() &&
                               std::max(chord.y0, chord.y1) >= view.top() &&
                               std::min(chord.y0, chord.y1) <= view.bottom();
            const bool kept = next < seen.size() && seen[next].x0 == chord.x0 &&
                              seen[next].y0 == chord.y0 && seen[next].x1 == chord.x1 &&
                              seen[next].y1 == chord.y1;
            if (kept) ++next;
            EXPECT_TRUE(kept || !meets) << c.name << ": a chord in the view was left out";
        }
        EXPECT_EQ(next, seen.size()) << c.name << ": a kept chord is not one of the arc's";
    }
}

}  // namespace
