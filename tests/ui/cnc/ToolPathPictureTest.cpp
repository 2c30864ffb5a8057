#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "CncViewFixture.h"
#include "cnc/ToolPathProjection.h"
#include "cnc/ui/CCncCodeView.h"
#include "cnc/ui/CCncGraphView.h"
#include "cnc/ui/CncWindow.h"
#include "cnc/ui/ToolPathPainting.h"

namespace {

class ToolPathPictureTest : public CncViewTest {
protected:
    std::unique_ptr<CncWindow> Open(quint32 number) { return OpenWindow(number, {800, 1100}); }
    // What the view shows now: it paints through its kept picture.
    static QImage Shown(const CncWindow& window) {
        return window.GraphView()->grab().toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    }
    // The picture of `store` at zoom 0.001 with the program origin in the
    // middle of the view and no move under the caret.
    static QImage ShownAtThousandth(CncWindow& window, CncLineStore& store) {
        store.zoom = 0.001f;
        store.panOriginX = window.GraphView()->width() / 2;
        store.panOriginY = window.GraphView()->height() / 2;
        store.caret.line = -1;
        window.GraphView()->update();
        return Shown(window);
    }
    // The same store drawn afresh.
    static QImage Fresh(const CncLineStore& store, QSize size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        PaintToolPath(painter, store, size);
        return image;
    }
    // Whether a move's ink (black, or the emphasis red) lies within two
    // pixels of a client point.
    static bool InkNear(const QImage& image, QPoint at) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = at + QPoint(dx, dy);
                if (!image.rect().contains(p)) continue;
                const QColor c = image.pixelColor(p);
                const bool black = c.red() < 90 && c.green() < 90 && c.blue() < 90;
                const bool red = c.red() > 150 && c.green() < 90 && c.blue() < 90;
                if (black || red) return true;
            }
        }
        return false;
    }
    // The client pixel of a program point.
    static QPoint ClientPixel(const CncLineStore& store, double x, double y, double z) {
        const ToolPathScreenPoint s =
            ProjectScaled(CameraOf(store), x / store.zoom, y / store.zoom, z / store.zoom);
        return {store.panOriginX + int(s.u), store.panOriginY + int(s.v)};
    }
};

// A full circle of radius 100 around (50, 50) and a straight move inside it:
// the ink follows the circle at every sixteenth of a turn, and points inside
// it away from the moves stay clean.
TEST_F(ToolPathPictureTest, ArcsAreDrawnWhereTheyBelong) {
    CncLineStore& store =
        MakeStore(0, {"N1 G0 X150 Y50", "N2 G2 X150 Y50 I-100 J0", "N3 G1 X50 Y50"});
    const auto window = Open(0);
    store.panOriginX = window->GraphView()->width() / 2;
    store.panOriginY = window->GraphView()->height() / 2;
    for (const float zoom : {1.0f, 1.5f}) {
        store.zoom = zoom;
        window->GraphView()->update();
        const QImage shown = Shown(*window);
        for (int k = 0; k < 16; ++k) {
            const double angle = k * 3.14159 / 8;
            const QPoint p =
                ClientPixel(store, 50 + 100 * std::cos(angle), 50 + 100 * std::sin(angle), 0);
            EXPECT_TRUE(InkNear(shown, p)) << "zoom " << zoom << " angle " << k << "/16";
        }
        EXPECT_TRUE(InkNear(shown, ClientPixel(store, 100, 50, 0)));
        EXPECT_FALSE(InkNear(shown, ClientPixel(store, 50, 120, 0)));
        EXPECT_FALSE(InkNear(shown, ClientPixel(store, -10, 60, 0)));
    }
}

// A circle of radius 20000 pixels whose left edge passes through the middle
// of the view: only that edge is visible, and it is drawn where it belongs.
TEST_F(ToolPathPictureTest, HugeArcMostlyOutsideTheViewIsDrawnWhereItCrosses) {
    CncLineStore& store = MakeStore(0, {"N1 G2 X0 Y0 I20000 J0"});
    const auto window = Open(0);
    store.panOriginX = window->GraphView()->width() / 2;
    store.panOriginY = window->GraphView()->height() / 2;
    window->GraphView()->update();
    const QImage shown = Shown(*window);
    for (const double y : {-200.0, -100.0, -50.0, 50.0, 100.0, 200.0}) {
        const double x = 20000 - std::sqrt(20000.0 * 20000.0 - y * y);
        EXPECT_TRUE(InkNear(shown, ClientPixel(store, x, y, 0))) << "y " << y;
    }
    EXPECT_FALSE(InkNear(shown, ClientPixel(store, -30, 100, 0)));
    EXPECT_FALSE(InkNear(shown, ClientPixel(store, 30, 100, 0)));
}

// The moves drawn straight into the picture look as the painter draws them,
// at device pixel ratios 1 and 2: anti-aliased, the ink across a move as
// wide as its pen in logical pixels (1.5, the emphasised move 4), and the
// emphasised move red in its place among the others: a later move crossing
// it covers it.
TEST_F(ToolPathPictureTest, MovesAreDrawnAsThePainterDrawsThem) {
    CncLineStore& store =
        MakeStore(0, {"N1 G0 X150 Y50", "N2 G2 X150 Y50 I-100 J0", "N3 G1 X50 Y50",
                      "N4 G1 X100 Y-20", "N5 G1 X100 Y120", "N6 G3 X-60 Y-90 I-80 J-105 Z-40"});
    store.azimuth = 1.570795f;  // seen from above: X to the right, Y down
    store.elevation = 0;
    store.panOriginX = 300;
    store.panOriginY = 250;
    // No grid: the ink measured below is the moves' alone.
    store.gridSwitches = {0, 0, 0};
    const QSize size(600, 500);
    const auto draw = [&](qreal ratio, ToolPathStrokes strokes) {
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        PaintToolPath(painter, store, size, strokes);
        return image;
    };
    // The ink of one channel summed down a column, in pixels.
    const auto inkDown = [](const QImage& image, int x, int y0, int y1, int (*channel)(QRgb)) {
        double ink = 0;
        for (int y = y0; y <= y1; ++y)
            ink += (255 - channel(image.pixel(x, y))) / 255.0;
        return ink;
    };
    for (const int caret : {-1, 2}) {
        store.caret.line = caret;
        store.anchor = store.selEnd = store.caret;
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage direct = draw(ratio, ToolPathStrokes::Direct);
            const QImage painted = draw(ratio, ToolPathStrokes::Painter);
            int largest = 0;
            for (int y = 0; y < direct.height(); ++y) {
                for (int x = 0; x < direct.width(); ++x) {
                    const QRgb a = direct.pixel(x, y);
                    const QRgb b = painted.pixel(x, y);
                    largest =
                        std::max({largest, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                }
            }
            EXPECT_LE(largest, 8) << "caret " << caret << ", ratio " << ratio;
            // The top of the circle, at (50, -50): black, 1.5 logical pixels
            // across, anti-aliased (partly covered pixels at its edges).
            const int x = int((300 + 50) * ratio);
            const int top = int((250 - 50 - 5) * ratio);
            const int bottom = int((250 - 50 + 5) * ratio);
            EXPECT_NEAR(inkDown(direct, x, top, bottom, qRed), 1.5 * ratio, 0.1);
            int partial = 0;
            for (int y = top; y <= bottom; ++y)
                partial += qRed(direct.pixel(x, y)) > 20 && qRed(direct.pixel(x, y)) < 235;
            EXPECT_GE(partial, 1);
            if (caret == 2) {
                // N3 from (150, 50) to (50, 50), red and 4 logical pixels
                // across: its ink in the green channel.
                const int across = int((300 + 75) * ratio);
                const QColor middle = direct.pixelColor(across, int(300 * ratio));
                EXPECT_GT(middle.red(), 200);
                EXPECT_LT(middle.green(), 20);
                EXPECT_NEAR(inkDown(direct, across, int(290 * ratio), int(310 * ratio), qGreen),
                            4 * ratio, 0.1);
                // N5 runs down at X 100 after it, black across the red.
                int darkest = 255;
                for (int x = int(398 * ratio); x <= int(402 * ratio); ++x)
                    darkest = std::min(darkest, direct.pixelColor(x, int(300 * ratio)).red());
                EXPECT_LT(darkest, 40) << "N5 crosses N3 later";
            }
        }
    }
}

// The view paints from its kept picture while nothing it draws has changed,
// and from a fresh drawing, equal to one made from scratch, after any change
// of a move, the view or the emphasis.
TEST_F(ToolPathPictureTest, KeptPictureFollowsEveryChange) {
    CncLineStore& store = MakeStore(0, {"N1 G1 X10 Y0", "N2 G3 X0 Y40 R40", "N3 G0 X-20 Y-20"});
    const auto window = Open(0);
    const CCncGraphView& graph = *window->GraphView();
    store.panOriginX = graph.width() / 2;
    store.panOriginY = graph.height() / 2;
    ASSERT_EQ(Shown(*window), Fresh(store, graph.size()));
    (void)Shown(*window);
    EXPECT_FALSE(graph.Picture().Redrawn()) << "nothing changed";

    // Typing a comment on the first line changes no move.
    QTest::keyClick(window->CodeView(), Qt::Key_End);
    QTest::keyClicks(window->CodeView(), " (ok");
    EXPECT_EQ(Text(store)[0], QStringLiteral("N1 G1 X10 Y0 (ok"));
    EXPECT_EQ(Shown(*window), Fresh(store, graph.size()));
    EXPECT_FALSE(graph.Picture().Redrawn());

    // A changed value moves the line's end.
    QTest::keyClick(window->CodeView(), Qt::Key_Home);
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(window->CodeView(), Qt::Key_Right);
    QTest::keyClicks(window->CodeView(), "0");
    ASSERT_EQ(Text(store)[0], QStringLiteral("N1 G1 X100 Y0 (ok"));
    const QImage longer = Shown(*window);
    EXPECT_TRUE(graph.Picture().Redrawn());
    EXPECT_EQ(longer, Fresh(store, graph.size()));
    EXPECT_TRUE(InkNear(longer, ClientPixel(store, 90, 0, 0)));

    // The caret on another line moves the emphasis; zoom, pan, turning and
    // the rapid-move switch each redraw.
    QTest::keyClick(window->CodeView(), Qt::Key_Down);
    EXPECT_EQ(Shown(*window), Fresh(store, graph.size()));
    EXPECT_TRUE(graph.Picture().Redrawn());
    const std::function<void()> changes[] = {
        [&] { store.zoom = 0.25f; },
        [&] { store.panOriginX -= 37; },
        [&] { store.azimuth += 0.05f; },
        [&] { store.showRapid = 0; },
    };
    for (const auto& change : changes) {
        change();
        window->GraphView()->update();
        EXPECT_EQ(Shown(*window), Fresh(store, graph.size()));
        EXPECT_TRUE(graph.Picture().Redrawn());
    }
}

// At zoom 0.001 a straight move far off the screen keeps its direction on
// screen: from the origin towards (99999, 29999), not along a line whose
// ends were pulled in to the screen's limits first.
TEST_F(ToolPathPictureTest, FarMoveKeepsItsDirection) {
    CncLineStore& store = MakeStore(0, {"N3 G00 X0 Y0", "N4 G01 X99999 Y29999"});
    const auto window = Open(0);
    const QImage shown = ShownAtThousandth(*window, store);
    const ToolPathScreenPoint far = ProjectScaled(CameraOf(store), 99999 / 0.001, 29999 / 0.001, 0);
    const double length = std::hypot(far.u, far.v);
    const QPoint origin(store.panOriginX, store.panOriginY);
    for (const double distance : {40.0, 100.0, 150.0, 200.0}) {
        const QPoint along = origin + QPoint(int(std::lround(distance * far.u / length)),
                                             int(std::lround(distance * far.v / length)));
        EXPECT_TRUE(InkNear(shown, along)) << distance << " pixels along";
    }
    // The direction of the clamped ends, 20 pixels off at 150 pixels.
    const double slope = far.v / far.u;
    EXPECT_GT(std::abs(slope - 1.0), 0.2);
    const QPoint clamped = origin + QPoint(int(150 / std::sqrt(2.0)), int(150 / std::sqrt(2.0)));
    EXPECT_FALSE(InkNear(shown, clamped));
}

// Full circles through the origin whose radius on screen is 5e7, 1e8 and
// 1e9 pixels at zoom 0.001: the stretch that crosses the view is drawn where
// the circle lies.
TEST_F(ToolPathPictureTest, HugeCircleIsDrawnWhereItCrossesTheView) {
    for (const double centre : {35355.0, 70710.7, 707107.0}) {
        CncLineStore& store =
            MakeStore(0, {"N1 G00 X0 Y0", QStringLiteral("N2 G02 X0 Y0 I%1 J%1").arg(centre)});
        const auto window = Open(0);
        const QImage shown = ShownAtThousandth(*window, store);
        const double radius = std::hypot(centre, centre);
        for (const double along : {-250.0, -120.0, -40.0, 0.0, 40.0, 120.0, 250.0}) {
            // The circle's point `along` pixels from the origin.
            const double angle = 3.14159265358979 * 1.25 + along * 0.001 / radius;
            const QPoint p = ClientPixel(store, centre + radius * std::cos(angle),
                                         centre + radius * std::sin(angle), 0);
            EXPECT_TRUE(InkNear(shown, p)) << "radius " << radius << ", " << along << " along";
        }
        EXPECT_TRUE(Stores().Remove(0));
    }
}

// A full circle of 3.2e6 pixels at zoom 0.001 is closed on screen: no gap
// at its start and end point.
TEST_F(ToolPathPictureTest, FullCircleIsClosedOnScreen) {
    CncLineStore& store = MakeStore(0, {"N1 G00 X0 Y0", "N2 G02 X0 Y0 I3200 J0"});
    const auto window = Open(0);
    store.azimuth = 1.570795f;  // seen from above: the circle runs up and down through the origin
    store.elevation = 0;
    const QImage shown = ShownAtThousandth(*window, store);
    for (int along = -24; along <= 24; along += 3) {
        const double angle = 3.14159265358979 + along * 0.001 / 3200.0;
        const QPoint p =
            ClientPixel(store, 3200 + 3200 * std::cos(angle), 3200 * std::sin(angle), 0);
        EXPECT_TRUE(InkNear(shown, p)) << along << " pixels along";
    }
}

}  // namespace
