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

// The moves drawn as hairlines straight into the picture lie where the
// painter's anti-aliased strokes lie, within a pixel, at device pixel ratios
// 1 and 2. The emphasised move is still drawn red and wide in its place
// among the others: a later move crossing it covers it.
TEST_F(ToolPathPictureTest, HairlineMovesLieWhereThePaintersStrokesLie) {
    CncLineStore& store =
        MakeStore(0, {"N1 G0 X150 Y50", "N2 G2 X150 Y50 I-100 J0", "N3 G1 X50 Y50",
                      "N4 G1 X100 Y-20", "N5 G1 X100 Y120", "N6 G3 X-60 Y-90 I-80 J-105 Z-40"});
    store.azimuth = 1.570795f;  // seen from above: X to the right, Y down
    store.elevation = 0;
    store.panOriginX = 300;
    store.panOriginY = 250;
    const QSize size(600, 500);
    const auto draw = [&](qreal ratio, ToolPathStrokes strokes) {
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        PaintToolPath(painter, store, size, strokes);
        return image;
    };
    // Ink of a black move darker than the limit in every channel: not the
    // grid's grey, nor an axis' colour.
    const auto dark = [](const QImage& image, int x, int y, int limit) {
        if (!image.rect().contains(x, y)) return false;
        const QColor c = image.pixelColor(x, y);
        return std::max({c.red(), c.green(), c.blue()}) < limit;
    };
    // How many pixels of a's ink have none of b's within `reach` pixels.
    const auto strays = [&](const QImage& a, int limitA, const QImage& b, int limitB, int reach) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (!dark(a, x, y, limitA)) continue;
                bool near = false;
                for (int dy = -reach; dy <= reach && !near; ++dy)
                    for (int dx = -reach; dx <= reach && !near; ++dx)
                        near = dark(b, x + dx, y + dy, limitB);
                count += !near;
            }
        }
        return count;
    };
    store.caret.line = -1;
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage hairlines = draw(ratio, ToolPathStrokes::Hairlines);
        const QImage painted = draw(ratio, ToolPathStrokes::Painter);
        // The painter's chord ends are truncated to whole pixels of the
        // client area, the hairlines' are not: a device pixel more.
        const int reach = int(ratio) + 1;
        EXPECT_EQ(strays(hairlines, 1, painted, 160, reach), 0) << "ratio " << ratio;
        EXPECT_EQ(strays(painted, 100, hairlines, 1, reach), 0) << "ratio " << ratio;
        // Hairlines are pure black, one device pixel across.
        const QPoint onCircle = QPoint(300 + 50, 250 + 50 - 100) * ratio;
        int across = 0;
        for (int dy = -4; dy <= 4; ++dy)
            across += hairlines.pixel(onCircle + QPoint(0, dy)) == 0xFF000000u;
        EXPECT_EQ(across, 1) << "ratio " << ratio;
    }

    store.caret.line = 2;  // N3, from (150, 50) to (50, 50)
    for (const ToolPathStrokes strokes : {ToolPathStrokes::Hairlines, ToolPathStrokes::Painter}) {
        const QImage image = draw(1, strokes);
        const auto red = [&](int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return c.red() > 150 && c.green() < 90 && c.blue() < 90;
        };
        int wide = 0;
        for (int y = 250 + 44; y <= 250 + 56; ++y)
            wide += red(300 + 75, y);
        EXPECT_GE(wide, 3) << int(strokes);
        // N5 runs down at X 100, its pixels truncated to the left of it.
        bool covered = false;
        for (int x = 300 + 98; x <= 300 + 101; ++x)
            covered = covered || dark(image, x, 250 + 50, 100);
        EXPECT_TRUE(covered) << int(strokes) << ": N5 crosses N3 later";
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

}  // namespace
