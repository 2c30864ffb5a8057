#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

#include "CncViewFixture.h"
#include "Screenshots.h"
#include "cnc/ui/CCncCodeView.h"
#include "cnc/ui/CCncGraphView.h"
#include "cnc/ui/CncWindow.h"

// Renders a CNC window with a sample program (lines, arcs, a three-turn helix,
// a failing line) to PNG files under build/<kind>/screenshots to be judged by eye.
namespace {

using TestSupport::ScreenshotDir;

const QStringList kSample = {
    "N10 (pocket with arcs and a helix)",
    "N20 G0 X0 Y0 Z40",
    "N30 G1 Z0 F300",
    "N40 G1 X120",
    "N50 G3 X120 Y100 I0 J50",
    "N60 G1 X0",
    "N70 G3 X0 Y0 R50",
    "N80 G0 Z40",
    "N90 G0 X90 Y50",
    "N100 G1 Z0",
    "N110 G2 X90 Y50 Z-30 I-30 J0 T2 % three turns down",
    "N120 G0 Z40",
    "N130 G1 X5 X6",
    "N140 G1 X0 Y0 F$D100$",
};

using CncWindowScreenshot = CncViewTest;

TEST_F(CncWindowScreenshot, RendersASampleProgramWithItsToolPath) {
    CncLineStore& store = MakeStore(1, kSample);
    ASSERT_FALSE(store.lines[12].valid);  // the repeated X fails and gets a marker
    ASSERT_TRUE(store.lines[10].valid);
    CncWindow window(1);
    window.resize(1000, 800);
    window.show();
    window.CodeView()->setFocus();
    QApplication::processEvents();
    // The caret on the helix line emphasises its move.
    store.caret = store.anchor = store.selEnd = {4, window.CodeView()->PrefixWidth(10, 4), 10};
    store.zoom = 0.55f;
    store.panOriginX = 480;
    store.panOriginY = 140;
    window.CodeView()->viewport()->update();
    window.GraphView()->update();
    QApplication::processEvents();
    const QString path = ScreenshotDir() + "/cnc_window.png";
    ASSERT_TRUE(window.grab().save(path));
    EXPECT_EQ(QImage(path).size(), QSize(1000, 800));

    // The tool path alone, turned and with a selection (no emphasis).
    store.azimuth += 0.5f;
    store.elevation += 0.3f;
    store.anchor = {0, 0, 3};
    store.selEnd = store.caret = {4, window.CodeView()->PrefixWidth(5, 4), 5};
    window.GraphView()->update();
    QApplication::processEvents();
    const QImage turned = window.GraphView()->grab().toImage();
    ASSERT_TRUE(turned.save(ScreenshotDir() + "/cnc_toolpath_turned.png"));
    // Something besides the white background was drawn.
    int inked = 0;
    for (int y = 0; y < turned.height(); y += 2) {
        for (int x = 0; x < turned.width(); x += 2)
            inked += turned.pixel(x, y) != 0xFFFFFFFF;
    }
    EXPECT_GT(inked, 500);
}

TEST_F(CncWindowScreenshot, ANewProgramShowsOnlyTheBackground) {
    MakeStore(0);
    CncWindow window(0);
    window.resize(600, 400);
    window.show();
    QApplication::processEvents();
    const QImage image = window.GraphView()->grab().toImage();
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            ASSERT_EQ(image.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
        }
    }
}

}  // namespace
