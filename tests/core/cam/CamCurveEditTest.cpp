/*
 * Checks the editing steps on a cam curve: mapping between cam units and pixels, finding a point
 * under the mouse, dragging, inserting and deleting. Each test starts from a new cam whose two
 * points lie at (0, 180) and (360, 180). The insert calls take the point count of all stores
 * together, because the limit of 2048 is shared between them.
 */
#include <gtest/gtest.h>

#include "CamFixture.h"
#include "cnc/CamCurveEdit.h"
#include "cnc/CamPlotLayout.h"

namespace {

using namespace CamCurveEdit;

// 0-360 master and slave over a 360 × 360 pixel plot: one pixel per unit.
struct CamEdit : ::testing::Test {
    CamGroupFixture f;
    CamCurveStore* store = nullptr;
    void SetUp() override {
        store = &f.Make(0);
        SetPlot(*store, 0, 0, 360, 360);
    }
    quint32 Total() const { return f.stores.TotalPointCount(); }
};

TEST_F(CamEdit, MappingIsExactAtTheEdgesAndRoundTrips) {
    // Slave positions grow upwards while pixel rows grow downwards, so slave 0 lands on row 370
    // and slave 360 on row 10.
    SetPlot(*store, 40, 10, 400, 370);
    EXPECT_EQ(CamToScreen(*store, 360, 0), QPointF(400, 370));
    EXPECT_EQ(CamToScreen(*store, 0, 360), QPointF(40, 10));
    const QPointF cam = ScreenToCam(*store, 123.5, 77.25);
    EXPECT_NEAR(CamToScreen(*store, cam.x(), cam.y()).x(), 123.5, 1e-9);
    EXPECT_NEAR(CamToScreen(*store, cam.x(), cam.y()).y(), 77.25, 1e-9);
}

TEST_F(CamEdit, HoverFindsTheFirstPointWithinThreePixels) {
    // The tolerance counts for each axis on its own and includes 3 itself: (3, 183) is about 4.2
    // pixels away from the point at (0, 180) and still hits.
    EXPECT_EQ(HitTest(*store, 3, 180 + 3), 0u);
    EXPECT_EQ(HitTest(*store, 357, 177), 1u);
    EXPECT_FALSE(HitTest(*store, 3.5, 180));
    EXPECT_FALSE(HitTest(*store, 180, 180));
}

TEST_F(CamEdit, EndPointsMoveOnlyVerticallyAndInnerPointsKeepTheMinimumGap) {
    ASSERT_TRUE(InsertPoint(*store, 100, 200, Total()));
    DragPoint(*store, 0, 50, 90, true);
    EXPECT_EQ(store->points[0].x, 0);
    EXPECT_EQ(store->points[0].y, 90);
    DragPoint(*store, 2, 300, 10, true);
    EXPECT_EQ(store->points[2].x, 360);
    EXPECT_EQ(store->points[2].y, 10);
    DragPoint(*store, 1, 150, 250, true);
    EXPECT_EQ(store->points[1].x, 150);
    EXPECT_EQ(store->points[0].handleX, 0 + 0.05 * 150) << "the handle before it follows";
    DragPoint(*store, 1, 360 - 0.00005, 260, true);
    EXPECT_EQ(store->points[1].x, 150) << "too close to the end point";
    EXPECT_EQ(store->points[1].y, 260) << "the slave position still follows";
    // The gap to the start point is 0.0001 here and is refused as well, so a gap has to be larger
    // than that. The slave position still becomes 270.
    DragPoint(*store, 1, 0.0001, 270, true);
    EXPECT_EQ(store->points[1].x, 150);
    DragPoint(*store, 1, 200, 300, false);
    EXPECT_EQ(store->points[1].x, 150) << "outside the plot nothing moves";
    EXPECT_EQ(store->points[1].y, 270);
}

TEST_F(CamEdit, InsertLineCreatesAFlatLineOverFivePercentOfTheWay) {
    ASSERT_TRUE(InsertPoint(*store, 100, 180, Total()));
    ASSERT_TRUE(InsertPoint(*store, 200, 180, Total()));
    // The line spans 5 % of the gap to the next point: 120 + 0.05 × (200 - 120) = 124. Its points
    // take the indices 2 and 3, and the point at 200 moves on to 4.
    const auto at = InsertLine(*store, 120, 90, Total());
    ASSERT_EQ(at, 2u);
    EXPECT_EQ(store->kinds[2], CamPointKind::LineStart);
    EXPECT_EQ(store->kinds[3], CamPointKind::LineEnd);
    EXPECT_EQ(store->points[2].x, 120);
    EXPECT_DOUBLE_EQ(store->points[3].x, 124);
    EXPECT_EQ(store->points[3].y, 90);
    EXPECT_EQ(store->points[2].velocity, 0);
    // The handle reaches 5 % into what is left of the gap: 0.05 × (200 - 124) = 3.8.
    EXPECT_DOUBLE_EQ(store->points[3].handleX, 124 + 0.05 * 0.95 * 80);
    EXPECT_DOUBLE_EQ(store->points[1].handleX, 100 + 0.05 * 20);
    EXPECT_EQ(store->PointCount(), 6u);
    // Between a line's two points, or on top of a point, nothing goes in.
    EXPECT_FALSE(InsertPoint(*store, 122, 90, Total()));
    EXPECT_FALSE(InsertPoint(*store, 100.00005, 90, Total()));
}

TEST_F(CamEdit, DraggingLinePointsGivesTheLineItsSlope) {
    // The next point is the end point at 360, so the line runs from 100 to 100 + 0.05 × 260 = 113.
    const auto at = InsertLine(*store, 100, 100, Total());
    ASSERT_EQ(at, 1u);
    DragPoint(*store, 2, 200, 200, true);  // the line end
    const double slope = (200.0 - 100) / (200 - 100);
    EXPECT_DOUBLE_EQ(store->points[1].velocity, slope);
    EXPECT_DOUBLE_EQ(store->points[2].velocity, slope);
    EXPECT_EQ(store->points[1].acceleration, 0);
    DragPoint(*store, 1, 150, 250, true);  // the line start
    EXPECT_DOUBLE_EQ(store->points[1].velocity, (200.0 - 250) / (200 - 150));
    EXPECT_DOUBLE_EQ(store->points[2].velocity, store->points[1].velocity);
}

TEST_F(CamEdit, DeletingALinePointMakesItsPartnerAPlainPoint) {
    ASSERT_TRUE(InsertLine(*store, 100, 100, Total()));
    ASSERT_TRUE(InsertLine(*store, 200, 100, Total()));
    EXPECT_TRUE(DeletePoint(*store, 1));  // line start: its end becomes a point
    EXPECT_EQ(store->kinds[1], CamPointKind::Point);
    EXPECT_DOUBLE_EQ(store->points[0].handleX, 0.05 * 113);
    // The first deletion moved the later points down by one, so index 3 is now the line end at
    // 208.
    EXPECT_TRUE(DeletePoint(*store, 3));  // line end: its start becomes a point
    EXPECT_EQ(store->kinds[2], CamPointKind::Point);
    EXPECT_EQ(store->PointCount(), 4u);
    EXPECT_FALSE(DeletePoint(*store, 0));
    EXPECT_FALSE(DeletePoint(*store, 3));
    EXPECT_FALSE(DeletePoint(*store, kNoPoint));
}

TEST_F(CamEdit, AllStoresTogetherHoldAtMost2048Points) {
    // The test goes on using store after this call, so it relies on existing stores keeping their
    // address when another cam is made.
    CamCurveStore& second = f.Make(1);
    SetPlot(second, 0, 0, 360, 360);
    double x = 0.01;
    while (Total() < 2047) {
        ASSERT_TRUE(InsertPoint(second, x, 100, Total()));
        x += 0.01;
    }
    EXPECT_FALSE(InsertLine(*store, 200, 100, Total())) << "a line needs two";
    EXPECT_FALSE(HasRoom(Total(), 2));
    EXPECT_TRUE(HasRoom(Total(), 1));
    ASSERT_TRUE(InsertPoint(*store, 200, 100, Total()));
    EXPECT_EQ(Total(), 2048u);
    EXPECT_FALSE(InsertPoint(*store, 300, 100, Total())) << "no point beyond the limit";
    EXPECT_EQ(Total(), 2048u);
}

}  // namespace
