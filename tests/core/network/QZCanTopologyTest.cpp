/*
 * Pins down the pixel layout of the network drawing and the scrolling over it. Slaves stand in a
 * row with a pitch of 88 pixels, and drawing positions, hit areas, scroll ranges and the bus line
 * follow from the slave's index and that pitch. The scroll functions take a ScrollState and return
 * the changed one, so the caller must store the result. The last test goes through a network
 * object, where adding nodes moves the scroll and hit testing uses it.
 */
#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "network/QZCanTopology.h"

using namespace QZCanTopology;

TEST(QZCanTopology, SlaveGeometryFollowsTheCellPitch) {
    struct Case {
        int slave;
        QRect selection;
        QLine drop;
        QPoint icon;
        int nameCenter;
        QPoint station;  // text height 14
    };
    // With slave n the x values grow by 88 * n: the selection starts at 43 + 88 * n, so slave 4
    // gives 43 + 352 = 395. The drop line and the name share the centre of that rectangle, 26
    // pixels further right.
    const Case cases[] = {
        {0, QRect(43, 91, 52, 52), QLine(69, 73, 69, 117), QPoint(45, 93), 69, QPoint(79, 76)},
        {1, QRect(131, 91, 52, 52), QLine(157, 73, 157, 117), QPoint(133, 93), 157,
         QPoint(167, 76)},
        {4, QRect(395, 91, 52, 52), QLine(421, 73, 421, 117), QPoint(397, 93), 421,
         QPoint(431, 76)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slave);
        EXPECT_EQ(SlaveSelectionRect(c.slave), c.selection);
        EXPECT_EQ(SlaveDropLine(c.slave), c.drop);
        EXPECT_EQ(SlaveIconPos(c.slave), c.icon);
        EXPECT_EQ(SlaveNameCenterX(c.slave), c.nameCenter);
        EXPECT_EQ(SlaveStationPos(c.slave, 14), c.station);
    }
    EXPECT_EQ(MasterSelectionRect(), QRect(3, 3, 52, 52));
    EXPECT_EQ(MasterNamePos(15), QPoint(58, 22));
    EXPECT_EQ(MasterDropLine(), QLine(29, 29, 29, 73));
    EXPECT_EQ(AddButtonRect(), QRect(153, 5, 96, 48));
    // The repaint area is the button grown by 5 pixels on each side: 153 - 5 = 148 and 96 + 10 =
    // 106.
    EXPECT_EQ(AddButtonRepaintRect(), QRect(148, 0, 106, 58));
}

TEST(QZCanTopology, StateMarksAndBusLine) {
    // State 3 draws a cross and state 1 two bars with a slash, both centred on the slave's drop
    // line (x = 157 for slave 1). States 0 and 2 draw nothing.
    EXPECT_EQ(StateMarkLines(1, 3),
              (QList<QLine>{QLine(151, 77, 163, 89), QLine(151, 89, 163, 77)}));
    EXPECT_EQ(StateMarkLines(0, 1),
              (QList<QLine>{QLine(63, 80, 75, 80), QLine(63, 86, 75, 86), QLine(63, 89, 75, 77)}));
    EXPECT_TRUE(StateMarkLines(0, 0).isEmpty());
    EXPECT_TRUE(StateMarkLines(0, 2).isEmpty());
    // The line ends at 50 + 88 * slaves or 5 pixels before the given width, whichever is further
    // right: 50 + 264 = 314 beats 95, while 595 beats 314.
    EXPECT_EQ(BusLine(3, 100), QLine(5, 73, 314, 73));
    EXPECT_EQ(BusLine(3, 600), QLine(5, 73, 595, 73));
    EXPECT_EQ(BusLine(0, 0), QLine(5, 73, 50, 73));
}

TEST(QZCanTopology, HitTestHonoursTheScrollAndExcludesRightAndBottomEdges) {
    ScrollState state;
    struct Case {
        QPoint point;
        int scrollX;
        int cell;
    };
    // Slave 0 covers x 43 to 94 and y 91 to 142, so 95 and 143 already miss. The master's hit area
    // ends at 51, a little inside its 52 pixel wide selection rectangle. A scroll is added to the
    // point first: 220 + 88 = 308 falls in slave 3, which starts at 307.
    const Case cases[] = {
        {{3, 3}, 0, kMasterCell}, {{51, 51}, 0, kMasterCell}, {{52, 20}, 0, kNoCell},
        {{20, 52}, 0, kNoCell},   {{2, 3}, 0, kNoCell},       {{43, 91}, 0, 0},
        {{94, 142}, 0, 0},        {{95, 100}, 0, kNoCell},    {{100, 143}, 0, kNoCell},
        {{131, 91}, 0, 1},        {{230, 100}, 0, 2},         {{220, 100}, 88, 3},
        {{290, 100}, 0, kNoCell}, {{43, 91}, 88, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y() << " +" << c.scrollX);
        state.scrollX = c.scrollX;
        // The scrolled cases pass four slaves instead of three, so that slave 3 exists to be hit.
        EXPECT_EQ(HitTest(c.point, state, 3 + (c.scrollX ? 1 : 0)), c.cell);
    }
}

TEST(QZCanTopology, RangesAndScrollingClampToTheContent) {
    ScrollState state;
    state.scrollX = 1000;
    state.scrollY = 500;
    state = UpdateRanges(state, 3);
    // The width is 51 + 88 * slaves, here 51 + 264 = 315. UpdateRanges pulls an excessive position
    // back to one below the range, whereas the scroll functions below may reach the range itself.
    EXPECT_EQ(state.rangeX, 315);
    EXPECT_EQ(state.rangeY, 166);
    EXPECT_EQ(state.scrollX, 314);
    EXPECT_EQ(state.scrollY, 165);

    state.pageWidth = 100;
    state.pageHeight = 50;
    struct Case {
        ScrollCode code;
        int start;
        int track;
        int expected;
    };
    // A line step is 16 pixels and a page step is the page width: 40 - 16 = 24, 150 + 100 = 250.
    // Results stop at 0 and at 315, so 310 + 16 gives 315.
    const Case horizontal[] = {
        {ScrollCode::LineBack, 10, 0, 0},       {ScrollCode::LineBack, 40, 0, 24},
        {ScrollCode::LineForward, 310, 0, 315}, {ScrollCode::PageBack, 150, 0, 50},
        {ScrollCode::PageForward, 150, 0, 250}, {ScrollCode::Track, 0, 77, 77},
        {ScrollCode::Track, 0, 999, 315},       {ScrollCode::Other, 123, 0, 123},
    };
    for (const Case& c : horizontal) {
        state.scrollX = c.start;
        EXPECT_EQ(ScrollHorizontal(state, c.code, c.track).scrollX, c.expected);
    }
    state.scrollY = 100;
    EXPECT_EQ(ScrollVertical(state, ScrollCode::PageForward, 0).scrollY, 150);
    EXPECT_EQ(ScrollVertical(state, ScrollCode::PageForward, 0).scrollX, state.scrollX);
    state.scrollY = 160;
    EXPECT_EQ(ScrollVertical(state, ScrollCode::LineForward, 0).scrollY, 166);

    state.scrollX = 8;
    // The wheel moves by one line step of 16. These calls all start from 8, since state is not
    // changed; a delta of 0 counts as forward.
    EXPECT_EQ(Wheel(state, 120).scrollX, 0);
    EXPECT_EQ(Wheel(state, -120).scrollX, 24);
    EXPECT_EQ(Wheel(state, 0).scrollX, 24);
}

TEST(QZCanTopology, MakeVisibleScrollsTheCellIntoThePage) {
    struct Case {
        int cell;
        int scrollX;
        int pageWidth;
        int expected;
    };
    // Cell n spans 45 + 88 * n to 133 + 88 * n. In a page narrower than the cell the right edge
    // wins: 925 - 50 = 875.
    const Case cases[] = {
        {kMasterCell, 200, 300, 0},  // left of the page: its left edge
        {0, 0, 300, 0},              // 45..133 already visible
        {3, 0, 300, 97},             // 309..397: right edge - width
        {1, 300, 300, 133},          // 133..221 left of 300
        {9, 0, 300, 625},            // 837..925
        {9, 0, 50, 875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        ScrollState state = UpdateRanges(ScrollState(), 10);
        state.scrollX = c.scrollX;
        state.pageWidth = c.pageWidth;
        EXPECT_EQ(MakeVisible(state, c.cell).scrollX, c.expected);
    }
    // A cell beyond the slaves is clamped to the range (139 for one slave).
    ScrollState narrow = UpdateRanges(ScrollState(), 1);
    narrow.pageWidth = 16;
    // Unclamped, cell 5 would ask for 573 - 16 = 557.
    EXPECT_EQ(MakeVisible(narrow, 5).scrollX, 139);
}

TEST(QZCanTopology, NetworkScrollsANewSlaveIntoView) {
    NetworkFixture f;
    auto net = f.MakeNet();
    net->OnSize(200, 150);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(net->AddNode("IO", false, *f.devLib, nullptr).modified);
    // Slave 4's cell is 397..485: scrolled to 285 although no drawing ran.
    EXPECT_EQ(net->scroll.scrollX, 285);
    // 150 + 285 = 435 lies in slave 4, whose hit area starts at 395.
    EXPECT_EQ(net->HitTest(QPoint(150, 100)), net->GetSlave(4));
    EXPECT_EQ(net->HitTest(QPoint(1, 1)), nullptr);
    net->scroll.scrollX = 0;
    EXPECT_EQ(net->HitTest(QPoint(10, 10)), net->GetMaster());
}
