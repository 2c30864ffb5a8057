/*
 * Checks how a cam is made from the dialog's values and how the group's headers and the curve
 * stores stay in step. NewCam either adds a header and a store for the same number, or returns
 * null and adds neither. The grid steps of the store come from the divisor rule, which is tested
 * first on its own. The last tests cover removing all cams and the header's own marker and grid
 * functions.
 */
#include <gtest/gtest.h>

#include "CamFixture.h"
#include "cnc/CamGridRule.h"

namespace {

struct GridCase {
    double range;
    double step;
    int bound;
    double expected;
};

class CamGridRule : public ::testing::TestWithParam<GridCase> {};

// The step grows until it divides the range without remainder and leaves no more divisions than
// the bound. For a range of 360, a step of 7 and a bound of 20, the divisors 8, 9, 10, 12 and 15
// still give 24 or more divisions, so the result is 18 with exactly 20. A prime range such as 97
// ends with the range itself as its step.
TEST_P(CamGridRule, RaisesTheStepToAWholeDivisorWithinTheBound) {
    const GridCase c = GetParam();
    const double step = AdjustGridStep(c.range, c.step, c.bound);
    EXPECT_EQ(step, c.expected);
    const long long divisions = static_cast<long long>(c.range) / static_cast<long long>(step);
    EXPECT_LE(divisions, c.bound);
    EXPECT_EQ(static_cast<long long>(c.range) % static_cast<long long>(step), 0);
}

INSTANTIATE_TEST_SUITE_P(Ranges, CamGridRule,
                         ::testing::Values(GridCase{360, 30, 30, 30}, GridCase{360, 60, 20, 60},
                                           GridCase{1000, 10, 30, 40}, GridCase{1000, 10, 20, 50},
                                           GridCase{7, 2, 30, 7}, GridCase{100, 1, 30, 4},
                                           GridCase{360, 7, 20, 18}, GridCase{1, 1, 20, 1},
                                           GridCase{97, 1, 30, 97}));

TEST(CamNewCam, DefaultsGiveTwoFlatPointsAtMidSlaveWithTheStartHandleAtFivePercent) {
    CamGroupFixture f;
    CamDialogValues values;
    values.number = 0;
    values.name = QStringLiteral("  Knife  ");
    values.comment = QStringLiteral(" as typed ");
    CCam* cam = f.group.NewCam(values, f.stores);
    ASSERT_NE(cam, nullptr);
    // The name is trimmed, but the comment keeps its blanks.
    EXPECT_EQ(cam->name, QStringLiteral("Knife"));
    EXPECT_EQ(cam->comment, QStringLiteral(" as typed "));
    EXPECT_FALSE(cam->HasPassword());
    EXPECT_FALSE(cam->IsLocked());
    const CamCurveStore& store = *f.stores.Find(0);
    EXPECT_EQ(store.masterStep, 30);
    EXPECT_EQ(store.slaveStep, 60);
    EXPECT_EQ(store.name, QStringLiteral("Knife"));
    ASSERT_EQ(store.PointCount(), 2u);
    EXPECT_EQ(store.points[0].x, 0);
    EXPECT_EQ(store.points[0].y, 180);
    // The handle lies at 5 % of the way to the next point: 0.05 × 360 = 18.
    EXPECT_EQ(store.points[0].handleX, 18);
    EXPECT_EQ(store.points[0].handleY, 180);
    EXPECT_EQ(store.points[1].x, 360);
    EXPECT_EQ(store.points[1].y, 180);
    EXPECT_EQ(store.kinds[0], CamPointKind::StartPoint);
    EXPECT_EQ(store.kinds[1], CamPointKind::EndPoint);
    // NewCam leaves the plot rectangle empty; code that maps to pixels has to set one first, as
    // SetPlot does in other tests.
    EXPECT_EQ(store.plotRect, CamRect{});
    EXPECT_TRUE(store.widestVelocityLabel.isEmpty());
}

TEST(CamNewCam, SlaveRangeSetsTheMidPositionAndStepsFollowTheGridRule) {
    CamGroupFixture f;
    CamDialogValues values;
    values.number = 2;
    values.slaveMin = 100;
    values.slaveMax = 300;
    values.slaveStep = 50;
    values.masterMax = 1000;
    values.masterStep = 10;
    values.password = QStringLiteral(" pw ");
    CCam* cam = f.group.NewCam(values, f.stores);
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->HasPassword());
    // The digest is taken from the trimmed password, so blanks typed around it make no difference.
    EXPECT_EQ(cam->protection.digest, GetPasswordDigest(u"pw"));
    const CamCurveStore& store = *f.stores.Find(2);
    // Both points start halfway between the slave limits: (100 + 300) / 2 = 200.
    EXPECT_EQ(store.points[0].y, 200);
    EXPECT_EQ(store.points[1].y, 200);
    // A step of 10 would give 100 master divisions. The next divisor of 1000 that gives no more
    // than 30 is 40, with 25 divisions.
    EXPECT_EQ(store.masterStep, 40);
    EXPECT_EQ(store.slaveStep, 50);
    EXPECT_EQ(cam->masterStep, 20) << "the header keeps its initial ranges";
}

TEST(CamNewCam, HeadersAndStoresStayInNumberOrder) {
    CamGroupFixture f;
    EXPECT_EQ(f.group.FindByNumber(0), -1);
    f.Make(3);
    f.Make(1);
    f.Make(2);
    ASSERT_EQ(f.group.Count(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(f.group.At(i).number, i + 1);
        EXPECT_EQ(f.stores.At(i).number, i + 1);
    }
    // The current store is the one made last: cam 2 was sorted in between 1 and 3, so it stands at
    // index 1.
    EXPECT_EQ(f.stores.CurrentIndex(), 1u);
    EXPECT_EQ(f.group.FindByNumber(2), 1);
    EXPECT_EQ(f.group.FindByNumber(7), -1);
}

TEST(CamNewCam, RefusesNumbersOutsideZeroToSevenAndNumbersInUse) {
    CamGroupFixture f;
    for (int n = 0; n < 8; ++n)
        f.Make(n);
    EXPECT_EQ(f.group.Count(), 8u);
    CamDialogValues values;
    // The first three numbers lie outside 0 to 7, while 3 is in range but already taken.
    for (int number : {-1, 8, 255, 3}) {
        values.number = number;
        EXPECT_EQ(f.group.NewCam(values, f.stores), nullptr) << number;
    }
    EXPECT_EQ(f.group.Count(), 8u);
    EXPECT_EQ(f.stores.Count(), 8u);
    EXPECT_EQ(f.stores.Find(255), nullptr);
}

TEST(CamNewCam, RefusesUnusableRangesInsteadOfLoopingOrDividingByZero) {
    CamGroupFixture f;
    CamDialogValues values;
    values.number = 0;
    values.masterStep = 0;
    EXPECT_EQ(f.group.NewCam(values, f.stores), nullptr);
    // Each case restores the value that the one before it spoiled, so a refusal has a single
    // cause.
    values.masterStep = 30;
    values.slaveMax = values.slaveMin;
    EXPECT_EQ(f.group.NewCam(values, f.stores), nullptr);
    values.slaveMax = 360;
    values.slaveStep = 400;
    EXPECT_EQ(f.group.NewCam(values, f.stores), nullptr);
    EXPECT_EQ(f.stores.Count(), 0u);
}

TEST(CamNewCam, RemoveAllTakesTheStoresWithTheHeaders) {
    CamGroupFixture f;
    f.Make(0);
    f.Make(5);
    CamCurveStores others;
    f.group.RemoveAll(f.stores);
    EXPECT_EQ(f.group.Count(), 0u);
    EXPECT_EQ(f.stores.Count(), 0u);
    EXPECT_EQ(f.stores.TotalPointCount(), 0u);
    f.Make(5);
    // Had the two points of cam 0 stayed behind, the count before cam 5 would be 2.
    EXPECT_EQ(f.stores.PointsBefore(5), 0u) << "discarded cams no longer shift the registers";
}

TEST(CamHeader, MarkedInnerPointAndGridStepsOfTheHeader) {
    CCam cam;
    EXPECT_FALSE(cam.HasMarkedInnerPoint());
    // With three points only index 1 is an inner one, so marks on the first and last point do not
    // count.
    cam.points.resize(3);
    cam.points[0].marker = true;
    cam.points[2].marker = true;
    EXPECT_FALSE(cam.HasMarkedInnerPoint());
    cam.points[1].marker = true;
    EXPECT_TRUE(cam.HasMarkedInnerPoint());
    EXPECT_EQ(cam.AdjustGridSteps(), 9) << "0-360 step 40: 9 slave divisions";
    EXPECT_EQ(cam.masterStep, 20);
}

}  // namespace
