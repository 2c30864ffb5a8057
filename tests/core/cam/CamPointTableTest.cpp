/*
 * Checks the point table of a cam: the text of its cells, the flag of each cell, and what happens
 * when an edited text is committed. Register addresses depend on the points of the cams before, so
 * CellText takes that count from PointsBefore. The commit tests share a curve with a plain point
 * and a line, and show that an accepted edit also updates the handles and the line's slope.
 */
#include <gtest/gtest.h>

#include "CamFixture.h"
#include "TestSupport.h"
#include "cnc/CamCurveEdit.h"
#include "cnc/CamPointTable.h"
#include "cnc/CamSwitches.h"

namespace {

using namespace CamPointTable;

TEST(CamPointTable, RegistersRunOnFromOneCamToTheNext) {
    CamGroupFixture f;
    CamCurveStore& first = f.Make(0);
    CamCurveStore& second = f.Make(4);
    SetPlot(first, 0, 0, 360, 360);
    for (double x : {50, 100, 150})
        ASSERT_TRUE(CamCurveEdit::InsertPoint(first, x, 90, 5));
    // Three inserted points and the two ends make five, which is the offset that the second cam's
    // registers start from.
    ASSERT_EQ(first.PointCount(), 5u);
    CamSwitches both{0, 1, 1};
    // Each point takes two registers in every numeric column. The columns start 4096 apart, which
    // is room for the 2048 points that all cams may hold together.
    EXPECT_EQ(CellText(first, f.stores.PointsBefore(0), 0, kMasterColumn, both),
              QStringLiteral("0.000            D28672     2000H"));
    EXPECT_EQ(CellText(first, 0, 0, kSlaveColumn, both),
              QStringLiteral("180.000          D32768     3000H"));
    EXPECT_EQ(CellText(first, 0, 0, kVelocityColumn, both),
              QStringLiteral("0.000            D36864     4000H"));
    EXPECT_EQ(CellText(first, 0, 0, kAccelerationColumn, both),
              QStringLiteral("0.000            D40960     5000H"));
    const quint32 before = f.stores.PointsBefore(4);
    EXPECT_EQ(before, 5u);
    // The first point of the second cam is number 5 in the run: 28672 + 2 × 5 = 28682, and 2000H +
    // 10 = 200AH.
    EXPECT_EQ(CellText(second, before, 0, kMasterColumn, both),
              QStringLiteral("0.000            D28682     200AH"));
    // Row 1 is number 6 in the run, so the offset is 12: 40960 + 12 = 40972, and 5000H + 12 =
    // 500CH.
    EXPECT_EQ(CellText(second, before, 1, kAccelerationColumn, both),
              QStringLiteral("0.000            D40972     500CH"));
}

TEST(CamPointTable, CellTextsWithoutSwitchesAndElementTexts) {
    CamGroupFixture f;
    CamCurveStore& store = f.Make(0);
    const CamSwitches none;
    EXPECT_EQ(CellText(store, 0, 0, kSlaveColumn, none), QStringLiteral("180.000     "));
    EXPECT_EQ(CellText(store, 0, 0, kElementColumn, none), QStringLiteral("Start Point"));
    EXPECT_EQ(CellText(store, 0, 1, kElementColumn, none), QStringLiteral("End Point"));
    CamSwitches dOnly{0, 1, 0};
    EXPECT_EQ(CellText(store, 0, 1, kMasterColumn, dOnly),
              QStringLiteral("360.000          D28674"));
    // The editor gets the number alone, without the padding and the register behind it.
    EXPECT_EQ(EditorText(QStringLiteral("360.000          D28674")), QStringLiteral("360.000"));
    EXPECT_EQ(EditorText(QStringLiteral("12.5")), QStringLiteral("12.5"));
}

TEST(CamPointTable, CellFlagsFollowThePointKind) {
    using K = CamPointKind;
    // Rows are point kinds and columns are table columns. The zeros agree with edits refused
    // below, such as the start point's master position and a line point's velocity.
    const quint8 expected[5][5] = {
        {2, 0, 1, 1, 1}, {2, 0, 1, 1, 1}, {2, 1, 1, 1, 1}, {2, 1, 1, 0, 0}, {2, 1, 1, 0, 0}};
    for (int kind = 0; kind < 5; ++kind)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(CellFlag(K(kind), column), expected[kind][column]) << kind << column;
}

struct CamCommit : ::testing::Test {
    CamGroupFixture f;
    CamCurveStore* store = nullptr;
    void SetUp() override {
        store = &f.Make(0);
        SetPlot(*store, 0, 0, 360, 360);
        ASSERT_TRUE(CamCurveEdit::InsertPoint(*store, 100, 100, 2));
        // The line ends at 200 + 0.05 × (360 - 200) = 208. The points are then 0, 100, 200, 208
        // and 360, with the line at the indices 2 and 3.
        ASSERT_TRUE(CamCurveEdit::InsertLine(*store, 200, 150, 3));  // 200 and 208
    }
};

TEST_F(CamCommit, MasterPositionMustClearBothNeighbours) {
    EXPECT_FALSE(CommitCellEdit(*store, 1, kMasterColumn, QStringLiteral("0.00005")));
    EXPECT_FALSE(CommitCellEdit(*store, 1, kMasterColumn, QStringLiteral("199.99995")));
    EXPECT_EQ(store->points[1].x, 100);
    EXPECT_TRUE(CommitCellEdit(*store, 1, kMasterColumn, QStringLiteral("120")));
    EXPECT_EQ(store->points[1].x, 120);
    // Moving a point changes the handle before it as well as its own, since both are 5 % of a gap
    // that has changed: 6 and 124 here.
    EXPECT_DOUBLE_EQ(store->points[0].handleX, 0.05 * 120);
    EXPECT_DOUBLE_EQ(store->points[1].handleX, 120 + 0.05 * 80);
    EXPECT_FALSE(CommitCellEdit(*store, 0, kMasterColumn, QStringLiteral("5")))
        << "the start point's master position is fixed";
}

TEST_F(CamCommit, SlaveRangeTextsAndLineRule) {
    EXPECT_FALSE(CommitCellEdit(*store, 1, kSlaveColumn, QStringLiteral("361")));
    EXPECT_TRUE(CommitCellEdit(*store, 1, kSlaveColumn, QStringLiteral("abc")))
        << "a text that is no number counts as 0";
    EXPECT_EQ(store->points[1].y, 0);
    EXPECT_TRUE(CommitCellEdit(*store, 3, kSlaveColumn, QStringLiteral("166")));  // line end
    // The line rises by 16 over 8 master units, so both of its points get a velocity of 2.
    const double slope = (166.0 - 150) / 8;
    EXPECT_DOUBLE_EQ(store->points[2].velocity, slope);
    EXPECT_DOUBLE_EQ(store->points[3].velocity, slope);
    EXPECT_EQ(store->points[2].acceleration, 0);
    EXPECT_FALSE(CommitCellEdit(*store, 2, kVelocityColumn, QStringLiteral("5")))
        << "a line point's velocity follows its line";
}

TEST_F(CamCommit, EndPointVelocityUsesTheEndPointItself) {
    const quint32 last = store->PointCount() - 1;
    // The number at the front of the text counts and the rest is ignored.
    EXPECT_TRUE(CommitCellEdit(*store, last, kVelocityColumn, QStringLiteral("2.5xyz")));
    EXPECT_EQ(store->points[last].velocity, 2.5);
    // No point follows the last one, so there is no gap to reach into and the handle stays on the
    // point.
    EXPECT_EQ(store->points[last].handleX, store->points[last].x);
    EXPECT_EQ(store->points[last].handleY, store->points[last].y);
    EXPECT_TRUE(CommitCellEdit(*store, last, kAccelerationColumn, QStringLiteral("0.1")));
    // The value passes through a float, so it differs slightly from the double 0.1 and has to be
    // compared with 0.1f.
    EXPECT_EQ(store->points[last].acceleration, double(0.1f)) << "single precision";
    EXPECT_FALSE(CommitCellEdit(*store, last + 1, kVelocityColumn, QStringLiteral("1")));
}

}  // namespace
