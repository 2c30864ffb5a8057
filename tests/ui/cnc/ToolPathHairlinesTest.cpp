#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cnc/ToolPathMoveGeometry.h"
#include "cnc/ToolPathProjection.h"
#include "cnc/ui/ToolPathHairlines.h"

namespace {

constexpr QRgb kInk = 0xFF102030;
constexpr QRgb kPaper = 0xFFFFFFFF;

struct Segment {
    double x0, y0, x1, y1;
};

QImage Blank(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image(size, format);
    image.fill(kPaper);
    return image;
}

// The same segments through the painter without anti-aliasing, one pixel
// wide. The painter gets them cut to a square well around the image, which
// changes no pixel of it.
QImage PainterDrawn(QSize size, const std::vector<Segment>& segments) {
    QImage image = Blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgba(kInk), 0));
    for (Segment s : segments) {
        const double cx = size.width() / 2.0;
        const double cy = size.height() / 2.0;
        s.x0 -= cx;
        s.y0 -= cy;
        s.x1 -= cx;
        s.y1 -= cy;
        if (!ToolPathClipSegment(&s.x0, &s.y0, &s.x1, &s.y1, 4096)) continue;
        painter.drawLine(QLineF(s.x0 + cx, s.y0 + cy, s.x1 + cx, s.y1 + cy));
    }
    return image;
}

QImage HairlinesDrawn(QSize size, const std::vector<Segment>& segments, int bands = 1) {
    QImage image = Blank(size);
    ToolPathHairlines lines(image.rect());
    for (const Segment& s : segments)
        lines.Add(s.x0, s.y0, s.x1, s.y1, kInk);
    lines.Draw(image, bands);
    return image;
}

bool Inked(const QImage& image, int x, int y) {
    return image.rect().contains(x, y) && image.pixel(x, y) != kPaper;
}

// The inked pixels of `a` that have no inked pixel of `b` within one pixel,
// listed for the failure message; empty when every one has.
std::string Strays(const QImage& a, const QImage& b) {
    std::string strays;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!Inked(a, x, y)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = Inked(b, x + dx, y + dy);
            if (!near && ++count <= 8)
                strays += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    return strays;
}

int CountOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

int InkCount(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += Inked(image, x, y);
    return count;
}

// The chords of a full circle as ToolPathArcChords cuts it for the view.
std::vector<Segment> CircleChords(const ToolPathCamera& camera, float cx, float cy, float r,
                                  const ToolPathChordFrame& frame, QSize view) {
    ToolPathMove circle;
    circle.gcode = 3;
    circle.start[0] = cx + r;
    circle.start[1] = cy;
    circle.end[0] = cx + r;
    circle.end[1] = cy;
    circle.centre[0] = -r;
    circle.radius = r;
    const auto curve = ToolPathArcCurveOf(camera, circle);
    std::vector<ToolPathChord> chords;
    ToolPathArcChords(*curve, frame, 0.4)
        .Append(QRectF(QPointF(-2, -2), QSizeF(view) + QSizeF(4, 4)), &chords);
    std::vector<Segment> segments;
    for (const ToolPathChord& c : chords)
        segments.push_back({c.x0, c.y0, c.x1, c.y1});
    return segments;
}

// Lines of every slope, partly and wholly outside, huge and tiny, drawn
// straight into the pixels: each pixel set lies within one pixel of one the
// painter's aliased line sets, and the other way round.
TEST(ToolPathHairlines, PixelsFollowThePaintersAliasedLines) {
    const QSize size(120, 90);
    const double huge = 1e9;
    struct Case {
        const char* name;
        std::vector<Segment> segments;
        bool inked;
    } cases[] = {
        {"horizontal", {{10, 20, 100, 20}, {100.5, 30.5, 3.2, 30.5}}, true},
        {"vertical", {{15, 5, 15, 80}, {40.7, 85, 40.7, 0.2}}, true},
        {"diagonal", {{0, 0, 89, 89}, {110, 5, 30, 85}}, true},
        {"shallow and steep", {{3.3, 7.1, 117.8, 40.6}, {60.2, 88.9, 71.4, 1.3}}, true},
        {"partly outside", {{-50, 45, 60, 45}, {60, -30, 60, 150}, {-40, -70, 200, 170}}, true},
        {"along the last row and column", {{0, 89, 119, 89}, {119, 0, 119, 89}}, true},
        {"wholly outside", {{-10, -5, 200, -5}, {121, 0, 300, 80}, {-40, 100, -1, 200}}, false},
        {"huge",
         {{-huge, -huge, huge, huge}, {-huge, 45.5, huge, 44.5}, {60.5, huge, 59.5, -huge}},
         true},
        {"a dot", {{50.5, 50.5, 50.5, 50.5}}, true},
    };
    for (const Case& c : cases) {
        const QImage mine = HairlinesDrawn(size, c.segments);
        const QImage painter = PainterDrawn(size, c.segments);
        EXPECT_EQ(InkCount(mine) > 0, c.inked) << c.name;
        EXPECT_EQ(InkCount(painter) > 0, c.inked) << c.name;
        EXPECT_EQ(Strays(mine, painter), "") << c.name << ": set, but not by the painter";
        EXPECT_EQ(Strays(painter, mine), "") << c.name << ": set by the painter only";
        // Every pixel set carries the colour as given.
        EXPECT_EQ(InkCount(mine), CountOf(mine, kInk)) << c.name;
    }
    // Ends that are not finite draw nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(InkCount(HairlinesDrawn(size, {{nan, 1, 50, 50}, {0, 0, inf, 10}})), 0);
}

// Arcs cut by the view, at a zoom of 1000 (radii far beyond the image) and
// of 0.001 (a tiny program), tilted or seen from above, at a device pixel
// ratio of 1 and 2: the hairline chords set the pixels that the painter's
// aliased chords set, within one pixel.
TEST(ToolPathHairlines, ArcChordsMatchThePainterAtEveryZoom) {
    const QSize size(160, 120);
    ToolPathCamera tilted;
    ToolPathCamera top;
    top.azimuth = 1.570795f;
    top.elevation = 0;
    struct Case {
        const char* name;
        ToolPathCamera camera;
        float zoom;
        float cx, cy, r;  // program units
        double scale;
    } cases[] = {
        {"small, tilted", tilted, 1, 0, 0, 30, 1},
        {"tiny program at 0.001", top, 0.001f, 0.01f, 0.005f, 0.04f, 1},
        {"crossing at 1000", top, 1000, 7.0e6f, 0, 7.0e6f, 1},
        {"huge tilted at 1000", tilted, 1000, 1.0e7f, 0, 1.0e7f, 1},
        {"edge only", top, 1, 0, 0, 75, 1},
        {"twice the pixels", tilted, 1, 5, -5, 25, 2},
    };
    for (const Case& c : cases) {
        ToolPathCamera camera = c.camera;
        camera.zoom = c.zoom;
        const ToolPathChordFrame frame{c.scale, size.width() / 2.0, size.height() / 2.0};
        const std::vector<Segment> chords = CircleChords(camera, c.cx, c.cy, c.r, frame, size);
        ASSERT_FALSE(chords.empty()) << c.name;
        const QImage mine = HairlinesDrawn(size, chords);
        const QImage painter = PainterDrawn(size, chords);
        EXPECT_GT(InkCount(mine), 20) << c.name;
        EXPECT_EQ(Strays(mine, painter), "") << c.name << ": set, but not by the painter";
        EXPECT_EQ(Strays(painter, mine), "") << c.name << ": set by the painter only";
    }
}

// Lines are drawn within the area given, never beside it, and never outside
// the image when the area reaches beyond it (the sanitiser watches the
// image's last row).
TEST(ToolPathHairlines, NothingIsWrittenOutsideTheArea) {
    QImage image = Blank({100, 80}, QImage::Format_RGB32);
    const QRect area(10, 5, 70, 60);
    ToolPathHairlines lines(area);
    for (int i = 0; i < 40; ++i) {
        const double a = i * 0.157;
        lines.Add(50 - 300 * std::cos(a), 35 - 300 * std::sin(a), 50 + 300 * std::cos(a),
                  35 + 300 * std::sin(a), kInk);
    }
    lines.Add(-5, 64.9, 200, 64.9, kInk);   // along the area's last row
    lines.Add(79.5, -30, 79.5, 300, kInk);  // down its last column
    lines.Draw(image, 3);
    int inside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!area.contains(x, y)) {
                ASSERT_EQ(image.pixel(x, y), kPaper) << x << "," << y;
            } else {
                inside += image.pixel(x, y) != kPaper;
            }
        }
    }
    EXPECT_GT(inside, 600);
    EXPECT_EQ(image.pixel(40, 64), kInk);
    EXPECT_EQ(image.pixel(79, 20), kInk);

    // An area larger than the image: clipped to the image.
    QImage small = Blank({31, 17});
    ToolPathHairlines wide(QRect(-50, -50, 200, 200));
    wide.Add(-100, 16.5, 100, 16.5, kInk);
    wide.Add(30.5, -100, 30.5, 100, kInk);
    wide.Add(-100, -100, 100, 100, kInk);
    wide.Draw(small, 4);
    EXPECT_EQ(small.pixel(0, 16), kInk);
    EXPECT_EQ(small.pixel(30, 0), kInk);
    EXPECT_TRUE(wide.IsEmpty());

    // An image the lines cannot go to is left as it was.
    QImage indexed(20, 20, QImage::Format_Grayscale8);
    indexed.fill(255);
    ToolPathHairlines gray(indexed.rect());
    gray.Add(0, 0, 19, 19, kInk);
    EXPECT_FALSE(ToolPathHairlines::CanDraw(indexed));
    gray.Draw(indexed);
    EXPECT_EQ(indexed.pixelColor(5, 5), QColor(255, 255, 255));
}

// Many crossing lines and arcs of two colours, drawn in one band and in
// parallel bands of several counts: the images are the same pixel for pixel,
// the later colour on top where lines cross.
TEST(ToolPathHairlines, ParallelBandsDrawTheSameImageAsOne) {
    const QSize size(301, 233);
    ToolPathHairlines lines(QRect(QPoint(0, 0), size));
    quint32 seed = 99;
    const auto uniform = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) & 0xFFFF) / 65535.0;
    };
    for (int i = 0; i < 3000; ++i) {
        const double x0 = uniform() * 500 - 100;
        const double y0 = uniform() * 400 - 80;
        const double length = std::pow(10.0, uniform() * 4);
        const double angle = uniform() * 6.28318;
        lines.Add(x0, y0, x0 + length * std::cos(angle), y0 + length * std::sin(angle),
                  i % 3 == 0 ? 0xFF32C032 : 0xFF000000);
    }
    ToolPathCamera tilted;
    for (const float r : {20.0f, 150.0f, 4000.0f, 90000.0f}) {
        for (const Segment& s :
             CircleChords(tilted, r * 0.7f, 0, r, {1, size.width() / 2.0, 100}, size))
            lines.Add(s.x0, s.y0, s.x1, s.y1, 0xFFDC0000);
    }
    QImage one = Blank(size);
    ToolPathHairlines copy = lines;
    copy.Draw(one, 1);
    EXPECT_GT(InkCount(one), 20000);
    for (const int bands : {2, 3, 7, 14, 0}) {
        QImage banded = Blank(size);
        copy = lines;
        copy.Draw(banded, bands);
        EXPECT_TRUE(banded == one) << bands << " bands";
    }
    // Row by row, by hand, in an order of its own.
    QImage rows = Blank(size);
    for (int top = (size.height() - 1) / 5 * 5; top >= 0; top -= 5)
        lines.DrawRows(rows, top, top + 5);
    EXPECT_TRUE(rows == one);
}

}  // namespace
