/*
 * Drives a real cam window through its painting, mouse, table and command paths, then checks the
 * cam store behind it. The fixture builds cam 1 directly through the curve edit functions. A test
 * then opens a window on it, sends events to the curve pane or the lower pane, and reads the
 * points back from the store. The panes share that store and its plot and chart rectangles, which
 * painting updates, so screen positions are worked out after the window has been shown and
 * settled. Windows are locals of each test and are gone before the fixture's members.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>

#include "Screenshots.h"
#include "WaitFor.h"
#include "cnc/CCamGro.h"
#include "cnc/CamCurveEdit.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CamPlotLayout.h"
#include "cnc/CamSwitches.h"
#include "cnc/ui/CPane1View.h"
#include "cnc/ui/CPane2View.h"
#include "cnc/ui/CamViews.h"
#include "cnc/ui/CamWindow.h"
#include "common/ProjectItemCode.h"
#include "project/ui/ElementViewFactories.h"
#include "shell/CommandId.h"

namespace {

using TestSupport::ScreenshotDir;

// A cam window over a sample cam: a few points, one with a velocity and an
// acceleration, and a rising line.
struct CamWindowTest : ::testing::Test {
    // Members are destroyed in reverse order, so the group goes before the stores and switches it
    // is used with. Windows keep working on these stores and must not outlive the fixture.
    ScopedGlobal<CamCurveStores> stores;
    ScopedGlobal<CamSwitches> switches;
    CCamGro group;
    // A borrowed pointer to cam 1's store, set in SetUp. It must not be used once the cam has been
    // removed.
    CamCurveStore* store = nullptr;

    void SetUp() override {
        CamDialogValues values;
        values.number = 1;
        values.name = QStringLiteral("Sample");
        ASSERT_NE(group.NewCam(values, *stores), nullptr);
        store = stores->Find(1);
        store->plotRect = CamRect{0, 0, 360, 360};
        const quint32 none = 0;
        // The inserted values can be read back unchanged: this point becomes index 1, behind the
        // start point, and the tests below rely on it holding x 60 and y 300.
        ASSERT_TRUE(CamCurveEdit::InsertPoint(*store, 60, 300, none));
        ASSERT_TRUE(CamCurveEdit::InsertPoint(*store, 120, 260, none));
        ASSERT_TRUE(CamCurveEdit::InsertLine(*store, 180, 200, none));
        CamCurveEdit::DragPoint(*store, 4, 240, 100, true);
        ASSERT_TRUE(CamCurveEdit::InsertPoint(*store, 300, 60, none));
        store->points[2].velocity = -1.2;
        store->points[2].acceleration = 0.02;
        store->points[0].velocity = 0.5;
        // The velocities and the acceleration were written straight into the points, past the edit
        // functions, so the polynomials are refreshed by hand.
        store->RefreshPolynomials();
    }

    // The window of the sample cam, shown and painted.
    std::unique_ptr<CamWindow> Open(QSize size = QSize(900, 700)) {
        auto window = std::make_unique<CamWindow>(*stores, 1);
        window->resize(size);
        window->show();
        Settle();
        return window;
    }

    static void Settle() {
        // Handling one event can post another, for instance a resize that leads to a repaint.
        // Several passes let such chains run out without waiting on a timer.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    static QPoint Pixel(const CamCurveStore& s, quint32 i) {
        // The result holds only for the store's current plot rectangle. Take it after Open,
        // because the first paints move the plot.
        const QPointF p = CamToScreen(s, s.points[i].x, s.points[i].y);
        return QPoint(qRound(p.x()), qRound(p.y()));
    }
};

TEST_F(CamWindowTest, RendersTheCurveAndItsChart) {
    const auto opened = Open(QSize(1000, 700));
    CamWindow& window = *opened;
    // Twice: the curve pane's margins follow the chart's widest labels.
    window.grab();
    Settle();
    const QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(ScreenshotDir() + "/cam_window.png"));
    // QImage leaves its pixels uninitialised, so the background check below passes only if Render
    // fills the whole surface itself.
    QImage curve(1000, 350, QImage::Format_ARGB32);
    {
        // The inner scope ends the painter before the image is saved and sampled.
        QPainter painter(&curve);
        window.CurvePane()->Render(painter, curve.size());
    }
    ASSERT_TRUE(curve.save(ScreenshotDir() + "/cam_curve.png"));
    QImage chart(1000, 350, QImage::Format_ARGB32);
    {
        QPainter painter(&chart);
        window.LowerPane()->Render(painter, chart.size());
    }
    ASSERT_TRUE(chart.save(ScreenshotDir() + "/cam_chart.png"));

    // The chart stands under the plot, its labels set the plot's margins.
    EXPECT_EQ(store->chartRect.left, store->plotRect.left);
    EXPECT_EQ((store->chartRect.right - store->chartRect.left) % 12, 0);
    EXPECT_FALSE(store->widestVelocityLabel.isEmpty());
    // Plot colour inside, surround colour outside, red end point squares.
    const CamRect& r = store->plotRect;
    EXPECT_EQ(curve.pixelColor(r.left + 3, r.top + 3), QColor(245, 245, 245));
    EXPECT_EQ(curve.pixelColor(2, 2), QColor(236, 233, 216));
    // The last point's square is sampled one pixel up and left of its centre.
    const QPoint end = Pixel(*store, store->PointCount() - 1);
    EXPECT_EQ(curve.pixelColor(end - QPoint(1, 1)), QColor(255, 0, 0));
    EXPECT_EQ(store->points[1].y, 300) << "painting changes no point";
}

// The panes paint on their own; the curve pane moves its plot once the
// chart's labels are known, and the chart follows it without a click.
TEST_F(CamWindowTest, TheChartLinesUpWithThePlotFromTheFirstPaint) {
    // Built without Open, so no Settle or grab helps the layout along: the panes have to line up
    // through their own paints.
    CamWindow window(*stores, 1);
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Reads both rectangles afresh on every poll, since painting changes them. The last condition
    // keeps two empty rectangles, equal at zero width, from counting as lined up.
    const auto linedUp = [this] {
        const CamRect& plot = store->plotRect;
        const CamRect& chart = store->chartRect;
        return chart.left == plot.left && chart.right == plot.right && chart.right > chart.left;
    };
    ASSERT_TRUE(TestSupport::WaitFor(linedUp));
    EXPECT_FALSE(store->widestVelocityLabel.isEmpty());
    EXPECT_GT(store->plotRect.left, 0) << "the margins hold the chart's labels";
}

TEST_F(CamWindowTest, DragFollowsTheButtonAndEndsOnReleaseAnywhere) {
    const auto opened = Open();
    CamWindow& window = *opened;
    CPane1View* pane = window.CurvePane();
    QSignalSpy changed(pane, &CPane1View::camChanged);
    const QPoint p = Pixel(*store, 1);
    // Hovering comes first: the move alone must recognise point 1 before a button goes down.
    QTest::mouseMove(pane, p);
    EXPECT_EQ(pane->CurrentMode(), CPane1View::kOverPoint);
    QTest::mousePress(pane, Qt::LeftButton, {}, p);
    EXPECT_EQ(pane->SelectedPoint(), 1u);
    EXPECT_TRUE(pane->IsDragging());
    // Built by hand so that the held button is explicit. For a move the changed button is
    // NoButton, while the button state carries Left.
    QMouseEvent move(QEvent::MouseMove, p + QPoint(10, 20), pane->mapToGlobal(p + QPoint(10, 20)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(pane, &move);
    const double draggedY = store->points[1].y;
    // Screen y grows downwards and cam y upwards, so moving 20 pixels down lowers y below 300, and
    // 10 pixels right raises x above 60.
    EXPECT_LT(draggedY, 300);
    EXPECT_GT(store->points[1].x, 60);
    EXPECT_GE(changed.count(), 1);
    // The release happens outside the pane: the drag still ends.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-50, -50),
                        pane->mapToGlobal(QPointF(-50, -50)), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(pane, &release);
    EXPECT_FALSE(pane->IsDragging());
    QMouseEvent later(QEvent::MouseMove, p + QPoint(30, 40), pane->mapToGlobal(p + QPoint(30, 40)),
                      Qt::NoButton, Qt::NoButton, {});
    // This move would shift the point again if the drag were still alive, so y is compared with
    // the value from the real drag.
    QApplication::sendEvent(pane, &later);
    EXPECT_EQ(store->points[1].y, draggedY) << "no button, no drag";
}

TEST_F(CamWindowTest, MoveWithoutTheButtonEndsALostDrag) {
    const auto opened = Open();
    CamWindow& window = *opened;
    CPane1View* pane = window.CurvePane();
    const QPoint p = Pixel(*store, 2);
    QTest::mouseMove(pane, p);
    QTest::mousePress(pane, Qt::LeftButton, {}, p);
    ASSERT_TRUE(pane->IsDragging());
    const double y = store->points[2].y;
    // Stands for a release that never reached the pane: the drag is on, yet the move reports no
    // button held. The pane has to end the drag before applying the 30 pixels, or y would change.
    QMouseEvent move(QEvent::MouseMove, p + QPoint(0, 30), pane->mapToGlobal(p + QPoint(0, 30)),
                     Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(pane, &move);
    EXPECT_FALSE(pane->IsDragging());
    EXPECT_EQ(store->points[2].y, y);
}

TEST_F(CamWindowTest, InsertDeleteAndTheContextMenu) {
    const auto opened = Open();
    CamWindow& window = *opened;
    CPane1View* pane = window.CurvePane();
    const quint32 count = store->PointCount();
    // Only arms the mode. The next click places the point and puts the pane back to idle, so one
    // command inserts one point.
    pane->OnInsertPoint();
    EXPECT_EQ(pane->CurrentMode(), CPane1View::kInsertPoint);
    const QPointF at = CamToScreen(*store, 30, 200);
    QTest::mouseClick(pane, Qt::LeftButton, {}, at.toPoint());
    EXPECT_EQ(store->PointCount(), count + 1);
    // x 30 lies between the start point and the old point at x 60, so the new point takes index 1
    // and the later ones shift up. Being selected, it is also the one Delete removes below.
    EXPECT_EQ(pane->SelectedPoint(), 1u);
    EXPECT_EQ(pane->CurrentMode(), CPane1View::kIdle);

    CommandState state;
    // The return value says whether the window handles the command at all; whether it is available
    // now is in state.enabled.
    ASSERT_TRUE(window.QueryCommand(kIdEditDelete, &state));
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(window.ExecuteCommand(kIdEditDelete));
    EXPECT_EQ(store->PointCount(), count);

    QMenu menu;
    pane->FillContextMenu(menu);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("插入点(&P)"));
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isEnabled());
    EXPECT_TRUE(actions[2]->isSeparator());

    // The lower pane keeps Delete disabled while it is the active one.
    window.LowerPane()->setFocus();
    Settle();
    // Emitted directly, so the change of active pane does not depend on the platform granting
    // focus.
    emit window.LowerPane()->activated();
    ASSERT_TRUE(window.QueryCommand(kIdEditDelete, &state));
    EXPECT_FALSE(state.enabled);
}

TEST_F(CamWindowTest, TableModeEditsCellsInPlace) {
    // Set before the window is built, so the lower pane starts out with the table mode on.
    switches->tableMode = 1;
    const auto opened = Open();
    CamWindow& window = *opened;
    CPane2View* lower = window.LowerPane();
    lower->OnCamChanged();
    QTableWidget* table = lower->PointTable();
    ASSERT_TRUE(table->isVisible());
    ASSERT_EQ(table->rowCount(), int(store->PointCount()));
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Start Point"));
    lower->OpenCellEditor(0, 0);
    EXPECT_FALSE(lower->CellEditor()->isVisible()) << "the element column is never edited";
    // Column 2 holds y and column 1 holds x. Row 1 is point 1, so the editor opens with 300 shown
    // to three decimals.
    lower->OpenCellEditor(1, 2);
    ASSERT_TRUE(lower->CellEditor()->isVisible());
    EXPECT_EQ(lower->CellEditor()->text(), QStringLiteral("300.000"));
    lower->CellEditor()->setText(QStringLiteral("250"));
    QTest::keyClick(lower->CellEditor(), Qt::Key_Escape);
    EXPECT_FALSE(lower->CellEditor()->isVisible());
    EXPECT_EQ(store->points[1].y, 250) << "Esc commits like Enter";
    EXPECT_TRUE(table->item(1, 2)->text().startsWith(QStringLiteral("250.000")));
    lower->OpenCellEditor(1, 1);
    lower->CellEditor()->setText(QStringLiteral("0"));
    // Return takes the commit path too, but x 0 is refused for this point: both the store and the
    // cell must still show 60.
    QTest::keyClick(lower->CellEditor(), Qt::Key_Return);
    EXPECT_EQ(store->points[1].x, 60) << "refused, the old value stays";
    EXPECT_TRUE(table->item(1, 1)->text().startsWith(QStringLiteral("60.000")));
    QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(ScreenshotDir() + "/cam_table.png"));
}

TEST_F(CamWindowTest, ChartModeHidesTheTable) {
    const auto opened = Open();
    CamWindow& window = *opened;
    // The switches are left at their defaults, so a refresh must not bring the table up.
    window.LowerPane()->OnCamChanged();
    EXPECT_FALSE(window.LowerPane()->PointTable()->isVisible());
}

TEST_F(CamWindowTest, FactoryBuildsWindowsForCamsZeroToSevenOnly) {
    ElementViewFactories factories;
    RegisterCamViews(factories);
    const auto& factory = factories.Get(ElementViewKind::Cam);
    ASSERT_TRUE(factory);
    // No parent is passed, so the unique_ptr is the widget's only owner.
    std::unique_ptr<QWidget> widget(factory(ItemCode::Cam(1), nullptr));
    auto* window = dynamic_cast<CamWindow*>(widget.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ItemCode(), ItemCode::Cam(1));
    EXPECT_EQ(window->Number(), 1u);
    EXPECT_EQ(factory(ItemCode::kCamList, nullptr), nullptr);
    // 8 is the first number past the accepted range. A code the factory cannot serve gives null,
    // not an empty window.
    EXPECT_EQ(factory(ItemCode::Cam(8), nullptr), nullptr);
    EXPECT_EQ(factory(ItemCode::CncProgram(1), nullptr), nullptr);
}

TEST_F(CamWindowTest, EachWindowEditsTheStoreOfItsOwnCam) {
    CamDialogValues values;
    values.number = 0;
    // Creating cam 0 makes it the current store while the window shows cam 1. An edit that went to
    // the current store would land in the wrong cam.
    ASSERT_NE(group.NewCam(values, *stores), nullptr);
    ASSERT_EQ(&stores->At(stores->CurrentIndex()), stores->Find(0)) << "cam 0 is the newest";
    const auto opened = Open();
    CPane1View* pane = opened->CurvePane();
    const quint32 count = store->PointCount();
    pane->OnInsertPoint();
    QTest::mouseClick(pane, Qt::LeftButton, {}, CamToScreen(*store, 30, 200).toPoint());
    EXPECT_EQ(store->PointCount(), count + 1) << "the window of cam 1 edits cam 1";
    // A new cam starts with two points, so 2 here means the click left it alone.
    EXPECT_EQ(stores->Find(0)->PointCount(), 2u);
}

TEST_F(CamWindowTest, AWindowWhoseCamWasRemovedDrawsNothingAndEditsNothing) {
    const auto opened = Open(QSize(600, 400));
    CamWindow& window = *opened;
    // The window stays open over a cam that no longer exists. From here the test goes only through
    // the window, as the fixture's store pointer is no longer valid.
    group.RemoveAll(*stores);
    window.CurvePane()->OnInsertPoint();
    QTest::mouseClick(window.CurvePane(), Qt::LeftButton, {}, QPoint(200, 100));
    window.CurvePane()->OnEditDelete();
    const QImage shot = window.grab().toImage();
    // This is the surround colour that the rendering test finds outside the plot, now at a spot
    // well inside the pane.
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(236, 233, 216));
}

}  // namespace
