#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStringList>

#include "CncViewFixture.h"
#include "ToolPathStrokeImages.h"
#include "cnc/ui/ToolPathPainting.h"

namespace {

using namespace ToolPathStrokeImages;

class ToolPathStrokeRasterTest : public CncViewTest {
protected:
    // The store's tool path drawn into an image of a client size at a device
    // pixel ratio, the moves' strokes going the given way.
    static QImage Drawn(const CncLineStore& store, QSize size, qreal ratio,
                        ToolPathStrokes strokes) {
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        PaintToolPath(painter, store, size, strokes);
        return image;
    }
};

// Lines and arcs of every kind, drawn straight into the picture and through
// the painter's anti-aliased strokes: the two pictures agree pixel by pixel
// within the tolerance, at device pixel ratios 1 and 2, with on-screen radii
// from 1 to 1e9 pixels and ends as far as 1e9 pixels outside, at zooms
// 0.001, 1 and 11755.
TEST_F(ToolPathStrokeRasterTest, DirectStrokesMatchThePaintersStrokes) {
    const QSize size(160, 120);
    struct Case {
        const char* name;
        QStringList program;
        float zoom;
        bool fromAbove;  // seen from above, else at the initial angles
        int caret;       // the emphasised line, or -1
        int leastInk;    // pixels the moves ink at least at ratio 1, beyond the grid's
        int panX = 80;   // where the origin lies on the 160 x 120 view
    } cases[] = {
        {"lines of every slope",
         {"G1 X60 Y0", "G1 X0 Y0", "G1 X55 Y23", "G1 X0 Y0", "G1 X7 Y50", "G0 X-40 Y37",
          "G1 X-60 Y-31.3"},
         1,
         true,
         -1,
         300},
        {"partly outside",
         {"G1 X-500 Y10", "G0 X300 Y-290", "G1 X20 Y20", "G1 X33 Y900"},
         1,
         true,
         -1,
         200},
        {"wholly outside",
         {"G0 X-100 Y0", "G1 X-100 Y300", "G1 X-300 Y-900"},
         1,
         true,
         -1,
         0,
         -400},
        {"ends at 1e9 pixels",
         {"G0 X-1000000 Y-999000", "G1 X1000000 Y1000500", "G0 X-1000000 Y20", "G1 X1000000 Y-7"},
         0.001f,
         true,
         -1,
         150},
        {"radius 1 pixel", {"G0 X1 Y0", "G2 X1 Y0 I-1 J0"}, 1, true, -1, 6},
        {"radius 3 pixels", {"G0 X3 Y0", "G3 X3 Y0 I-3 J0"}, 1, true, -1, 20},
        {"radius 12 pixels", {"G0 X12 Y0", "G2 X12 Y0 I-12 J0"}, 1, true, -1, 60},
        {"radius 16 pixels, tilted", {"G0 X16 Y0", "G3 X16 Y0 I-16 J0"}, 1, false, -1, 60},
        {"radius 40 pixels, tilted", {"G0 X40 Y0", "G2 X40 Y0 I-40 J0"}, 1, false, -1, 200},
        {"half circle emphasised",
         {"G0 X30 Y0", "G2 X-30 Y0 I-30 J0", "G1 X0 Y0"},
         1,
         true,
         1,
         150},
        {"circles around and beside the view",
         {"G2 X0 Y0 I500 J0", "G3 X0 Y0 I-50 J0"},
         1,
         true,
         -1,
         0,
         -400},
        {"whole circle emphasised, tilted", {"G0 X70 Y0", "G3 X70 Y0 I-70 J0"}, 1, false, 1, 300},
        {"radius 1e5 pixels", {"G0 X0 Y0", "G2 X0 Y0 I100 J30"}, 0.001f, true, -1, 150},
        {"radius 1e7 pixels, half a turn",
         {"G0 X0 Y0", "G3 X14142 Y-14142 I7071 J-7071"},
         0.001f,
         false,
         -1,
         150},
        {"radius 1e9 pixels", {"G0 X0 Y0", "G2 X0 Y0 I707107 J707107"}, 0.001f, true, -1, 150},
        {"helix of three turns", {"G0 X20 Y0 Z0", "G3 X20 Y0 Z-30 I-20 J0 T2"}, 1, false, -1, 150},
        {"zoom 11755: lines and a radius of 40 pixels",
         {"G0 X470200 Y0", "G2 X470200 Y0 I-470200 J0", "G1 X-99999000 Y29999000"},
         11755,
         true,
         2,
         200},
    };
    for (const Case& c : cases) {
        QStringList program;
        for (const QString& line : c.program)
            program.append(QStringLiteral("N%1 %2").arg(program.size() + 1).arg(line));
        CncLineStore& store = MakeStore(0, program);
        store.zoom = c.zoom;
        if (c.fromAbove) {
            store.azimuth = 1.570795f;
            store.elevation = 0;
        }
        store.panOriginX = c.panX;
        store.panOriginY = 60;
        store.caret.line = c.caret;
        store.anchor = store.selEnd = store.caret;
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage direct = Drawn(store, size, ratio, ToolPathStrokes::Direct);
            const QImage painted = Drawn(store, size, ratio, ToolPathStrokes::Painter);
            const Difference d = Compare(direct, painted);
            EXPECT_LE(d.largest, kTolerance)
                << c.name << ", ratio " << ratio << ", at " << d.at.x() << "," << d.at.y();
            if (ratio == 1) {
                // The moves' ink, beyond what the grid and axes ink alone.
                CncLineStore empty(1);
                empty.zoom = store.zoom;
                empty.azimuth = store.azimuth;
                empty.elevation = store.elevation;
                empty.extents = store.extents;
                empty.panOriginX = store.panOriginX;
                empty.panOriginY = store.panOriginY;
                const QImage ground = Drawn(empty, size, 1, ToolPathStrokes::Direct);
                int moved = 0;
                for (int y = 0; y < size.height(); ++y)
                    for (int x = 0; x < size.width(); ++x)
                        moved += direct.pixel(x, y) != ground.pixel(x, y);
                if (c.leastInk == 0) {
                    EXPECT_EQ(moved, 0) << c.name;
                } else {
                    EXPECT_GE(moved, c.leastInk) << c.name;
                }
            }
        }
        EXPECT_TRUE(Stores().Remove(0));
    }
}

}  // namespace
