#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "ToolPathStrokeImages.h"
#include "cnc/ToolPathMoveGeometry.h"
#include "cnc/ToolPathProjection.h"
#include "cnc/ui/ToolPathStrokeRaster.h"
#include "cnc/ui/ToolPathStrokeRing.h"

namespace {

using namespace ToolPathStrokeImages;

// A line's ink across it adds up to the pen's width in device pixels: 1.5
// and the emphasised 4 at a device pixel ratio of 1, twice that at 2.
TEST(ToolPathStrokeRaster, InkAcrossALineIsThePensWidth) {
    for (const double width : {1.5, 3.0, 4.0, 8.0}) {
        for (const double y : {40.0, 40.3, 40.5}) {
            QImage image = Blank({80, 80});
            ToolPathStrokeRaster strokes(image.rect());
            strokes.AddLine(-10, y, 90, y + 0.7, 0xFF000000, width);
            strokes.Draw(image);
            double ink = 0;
            for (int row = 0; row < 80; ++row)
                ink += (255 - qRed(image.pixel(40, row))) / 255.0;
            EXPECT_NEAR(ink, width, 0.03) << width << " at " << y;
        }
    }
}

// Lines from far outside that cross the image nearly along a row (or a
// column): the chords' slopes are so slight that the rows a chord could meet
// lie, as columns, far beyond int's range. Each is drawn as any line is: the
// ink across it in each column (row) adds up to the part of the pen's width
// that lies in the image, in one band or several.
TEST(ToolPathStrokeRaster, FarLinesNearlyAlongARowAreDrawnAsAnyLine) {
    struct Case {
        const char* name;
        QSize size;
        double x0, y0, x1, y1;
        bool alongRows;
        double ink;  // across the line, in each column (row)
    } cases[] = {
        {"through the first row", {160, 48}, -1e12, -1e-3, 1e12, 1e-3, true, 0.75},
        {"across a wide view", {4000, 48}, -1e9, 20, 1e9, 22, true, 1.5},
        {"through the first column", {48, 160}, -1e-3, -1e12, 1e-3, 1e12, false, 0.75},
        {"down a tall view", {48, 4000}, 20, -1e9, 22, 1e9, false, 1.5},
    };
    for (const Case& c : cases) {
        for (const int bands : {1, 0}) {
            QImage image = Blank(c.size);
            ToolPathStrokeRaster strokes(image.rect());
            strokes.AddLine(c.x0, c.y0, c.x1, c.y1, 0xFF000000, 1.5);
            strokes.Draw(image, bands);
            const int across = c.alongRows ? c.size.width() : c.size.height();
            const int along = c.alongRows ? c.size.height() : c.size.width();
            int wrong = 0;
            for (int i = 0; i < across; ++i) {
                double ink = 0;
                for (int j = 0; j < along; ++j) {
                    const QRgb pixel = c.alongRows ? image.pixel(i, j) : image.pixel(j, i);
                    ink += (255 - qRed(pixel)) / 255.0;
                }
                wrong += std::abs(ink - c.ink) > 0.03;
            }
            EXPECT_EQ(wrong, 0) << c.name << ", " << bands << " bands";
        }
    }
}

// Strokes are drawn within the area given, never beside it, and never
// outside the image when the area reaches beyond it (the sanitiser watches
// the image's last row); images of other formats are left alone, and ends
// that are not finite draw nothing.
TEST(ToolPathStrokeRaster, NothingIsWrittenOutsideTheArea) {
    QImage image = Blank({100, 80}, QImage::Format_RGB32);
    const QRect area(10, 5, 70, 60);
    ToolPathStrokeRaster strokes(area);
    for (int i = 0; i < 40; ++i) {
        const double a = i * 0.157;
        strokes.AddLine(50 - 300 * std::cos(a), 35 - 300 * std::sin(a), 50 + 300 * std::cos(a),
                        35 + 300 * std::sin(a), kInk, 1.5);
    }
    strokes.AddLine(-5, 64.9, 200, 64.9, kInk, 4);   // along the area's last row
    strokes.AddLine(79.5, -30, 79.5, 300, kInk, 4);  // down its last column
    strokes.Draw(image, 3);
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
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(image.pixel(40, 64), kInk);
    EXPECT_EQ(image.pixel(79, 20), kInk);
    // Whole circles, black and wide red, across the area's edges, laid
    // each way the processor has.
    using Laying = ToolPathStrokeRing::Laying;
    for (const Laying laying : {Laying::OneByOne, Laying::Eight, Laying::Sixteen}) {
        ToolPathStrokeRing::LimitLaying(laying);
        QImage circles = image.copy();
        ToolPathStrokeRaster rings(area, {ToolPathCamera{}, {1, 50, 35}});
        for (const float r : {30.0f, 45.0f, 300.0f}) {
            rings.AddArc(WholeCircle(3, r, r), r == 45.0f ? 0xFFDC0000 : 0xFF000000,
                         r == 45.0f ? 4.0 : 1.5);
        }
        rings.Draw(circles, 3);
        int red = 0;
        for (int y = 0; y < circles.height(); ++y) {
            for (int x = 0; x < circles.width(); ++x) {
                const QRgb pixel = circles.pixel(x, y);
                if (!area.contains(x, y)) {
                    ASSERT_EQ(pixel, kPaper) << x << "," << y;
                } else {
                    red += pixel == 0xFFDC0000;
                }
            }
        }
        EXPECT_GT(red, 50) << int(laying);
    }
    ToolPathStrokeRing::LimitLaying(Laying::Sixteen);

    // An area larger than the image: cut to the image.
    QImage small = Blank({31, 17});
    ToolPathStrokeRaster wide(QRect(-50, -50, 200, 200));
    wide.AddLine(-100, 16.5, 100, 16.5, kInk, 2);
    wide.AddLine(30.5, -100, 30.5, 100, kInk, 2);
    wide.Draw(small, 4);
    EXPECT_EQ(small.pixel(0, 16), kInk);
    EXPECT_EQ(small.pixel(30, 0), kInk);
    EXPECT_TRUE(wide.IsEmpty());

    // An image the strokes cannot go to is left as it was.
    QImage gray(20, 20, QImage::Format_Grayscale8);
    gray.fill(255);
    ToolPathStrokeRaster toGray(gray.rect());
    toGray.AddLine(0, 0, 19, 19, kInk, 1.5);
    EXPECT_FALSE(ToolPathStrokeRaster::CanDraw(gray));
    toGray.Draw(gray);
    EXPECT_EQ(gray.pixelColor(5, 5), QColor(255, 255, 255));

    // Ends that are not finite.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QImage clean = Blank({40, 40});
    ToolPathStrokeRaster odd(clean.rect());
    odd.AddLine(nan, 1, 30, 30, kInk, 1.5);
    odd.AddLine(0, 0, inf, 10, kInk, 1.5);
    odd.Draw(clean);
    EXPECT_EQ(InkCount(clean), 0);
}

// Many crossing lines and arcs of three colours and two widths, drawn in one
// band and in parallel bands of several counts: the images are the same
// pixel for pixel, the later stroke on top where strokes cross.
TEST(ToolPathStrokeRaster, ParallelBandsDrawTheSameImageAsOne) {
    const QSize size(301, 233);
    ToolPathCamera tilted;
    ToolPathStrokeRaster strokes(QRect(QPoint(0, 0), size), {tilted, {1, 150, 100}});
    quint32 seed = 99;
    const auto uniform = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) & 0xFFFF) / 65535.0;
    };
    for (int i = 0; i < 1500; ++i) {
        const double x0 = uniform() * 500 - 100;
        const double y0 = uniform() * 400 - 80;
        const double length = std::pow(10.0, uniform() * 4);
        const double angle = uniform() * 6.28318;
        strokes.AddLine(x0, y0, x0 + length * std::cos(angle), y0 + length * std::sin(angle),
                        i % 3 == 0 ? 0xFF32C032 : 0xFF000000, 1.5);
    }
    for (const float r : {3.0f, 20.0f, 150.0f, 4000.0f, 90000.0f}) {
        strokes.AddArc(WholeCircle(3, r, r * 1.7f), 0xFFDC0000, 4.0);
    }
    QImage one = Blank(size);
    ToolPathStrokeRaster copy = strokes;
    copy.Draw(one, 1);
    EXPECT_GT(InkCount(one), 20000);
    for (const int bands : {2, 3, 7, 14, 0}) {
        QImage banded = Blank(size);
        copy = strokes;
        copy.Draw(banded, bands);
        EXPECT_TRUE(banded == one) << bands << " bands";
    }
    // Row by row, by hand, in an order of its own.
    QImage rows = Blank(size);
    for (int top = (size.height() - 1) / 5 * 5; top >= 0; top -= 5)
        strokes.DrawRows(rows, top, top + 5);
    EXPECT_TRUE(rows == one);
}

// A drawing begun ahead cuts the strokes while the caller paints into the
// same image: what it paints lies below the strokes, as when painted first;
// drawn meanwhile on a layer of their own, the strokes differ from that only
// by the rounding of what shows through them. A drawing let go
// unfinished leaves the image as it was and the strokes kept.
TEST(ToolPathStrokeRaster, ADrawingBegunAheadLiesOverWhatIsPaintedMeanwhile) {
    const QSize size(200, 150);
    ToolPathStrokeRaster strokes(QRect(QPoint(0, 0), size), {ToolPathCamera{}, {1, 100, 75}});
    for (int i = 0; i < 40; ++i)
        strokes.AddLine(-20 + 7 * i, -10, 220 - 5 * i, 160, i % 2 ? kInk : 0xFF32C032, 1.5);
    for (const float r : {12.0f, 40.0f, 3000.0f})
        strokes.AddArc(WholeCircle(3, r, r), 0xFF000000, 1.5);
    // Painted over and over, long enough for the pool's threads to have cut
    // the strokes and to have begun drawing them if they did not wait.
    const auto paintBelow = [](QImage& image) {
        QPainter painter(&image);
        for (int i = 0; i < 1000; ++i)
            painter.fillRect(40, 30, 120, 90, QColor(0x80, 0xA0, 0xC0));
    };
    QImage first = Blank(size);
    paintBelow(first);
    ToolPathStrokeRaster copy = strokes;
    copy.Draw(first);
    EXPECT_GT(InkCount(first), 5000);

    QImage meanwhile = Blank(size);
    copy = strokes;
    ToolPathStrokeRaster::Drawing drawing = copy.Begin(meanwhile);
    paintBelow(meanwhile);
    drawing.Finish();
    EXPECT_TRUE(meanwhile == first);
    EXPECT_TRUE(copy.IsEmpty());

    // All the lines cross near (120, 89): the rounding of what shows
    // through forty strokes there drifts by a few levels.
    QImage layered = Blank(size);
    copy = strokes;
    ToolPathStrokeRaster::Drawing onLayer =
        copy.Begin(layered, 0, ToolPathStrokeRaster::Below::Painting);
    paintBelow(layered);
    onLayer.Finish();
    const Difference difference = Compare(layered, first);
    EXPECT_LE(difference.largest, kTolerance)
        << "at " << difference.at.x() << ", " << difference.at.y();
    // Where no stroke lies the two are the same.
    QImage below = Blank(size);
    paintBelow(below);
    int apart = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            apart +=
                first.pixel(x, y) == below.pixel(x, y) && layered.pixel(x, y) != first.pixel(x, y);
    }
    EXPECT_EQ(apart, 0);
    EXPECT_TRUE(copy.IsEmpty());

    for (const auto below :
         {ToolPathStrokeRaster::Below::Ready, ToolPathStrokeRaster::Below::Painting}) {
        QImage untouched = Blank(size);
        copy = strokes;
        { const ToolPathStrokeRaster::Drawing calledOff = copy.Begin(untouched, 0, below); }
        EXPECT_EQ(InkCount(untouched), 0);
        ASSERT_FALSE(copy.IsEmpty());
        copy.Draw(untouched);
        QImage plain = Blank(size);
        ToolPathStrokeRaster again = strokes;
        again.Draw(plain);
        EXPECT_TRUE(untouched == plain);
    }
}

// The strokes of ADrawingBegunAheadLiesOverWhatIsPaintedMeanwhile.
ToolPathStrokeRaster CrossingStrokes(QSize size) {
    ToolPathStrokeRaster strokes(QRect(QPoint(0, 0), size), {ToolPathCamera{}, {1, 100, 75}});
    for (int i = 0; i < 40; ++i)
        strokes.AddLine(-20 + 7 * i, -10, 220 - 5 * i, 160, i % 2 ? kInk : 0xFF32C032, 1.5);
    for (const float r : {12.0f, 40.0f, 3000.0f})
        strokes.AddArc(WholeCircle(3, r, r), 0xFF000000, 1.5);
    return strokes;
}

// Drawings begun on several threads at once, laid straight into their
// images or on a layer, finished or let go: one of them at a time draws
// with the lists kept from the last drawing, the others with lists of their
// own, and each draws what one drawing alone draws the same way, or leaves
// its image as it was.
TEST(ToolPathStrokeRaster, DrawingsOnSeveralThreadsAtOnceDrawWhatOneDraws) {
    using Below = ToolPathStrokeRaster::Below;
    const QSize size(200, 150);
    const ToolPathStrokeRaster strokes = CrossingStrokes(size);
    const auto drawn = [&](Below below) {
        QImage image = Blank(size);
        ToolPathStrokeRaster copy = strokes;
        copy.Begin(image, 0, below).Finish();
        return image;
    };
    const QImage ready = drawn(Below::Ready);
    const QImage layered = drawn(Below::Painting);
    EXPECT_GT(InkCount(ready), 5000);
    constexpr int kThreads = 4;
    constexpr int kRounds = 12;
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                QImage image = Blank(size);
                ToolPathStrokeRaster copy = strokes;
                const Below below = round % 2 ? Below::Painting : Below::Ready;
                if ((round + t) % 3 == 0) {
                    { const ToolPathStrokeRaster::Drawing calledOff = copy.Begin(image, 0, below); }
                    wrong[size_t(t)] += InkCount(image) != 0 || copy.IsEmpty();
                } else {
                    copy.Begin(image, 0, below).Finish();
                    wrong[size_t(t)] += image != (below == Below::Ready ? ready : layered);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(wrong[size_t(t)], 0) << "thread " << t;
}

// A drawing may be finished, or let go, on another thread than the one that
// began it.
TEST(ToolPathStrokeRaster, ADrawingEndsOnAnyThread) {
    const QSize size(200, 150);
    const ToolPathStrokeRaster strokes = CrossingStrokes(size);
    QImage alone = Blank(size);
    ToolPathStrokeRaster copy = strokes;
    copy.Draw(alone);

    QImage finished = Blank(size);
    copy = strokes;
    ToolPathStrokeRaster::Drawing drawing = copy.Begin(finished);
    std::thread([moved = std::move(drawing)]() mutable { moved.Finish(); }).join();
    EXPECT_TRUE(finished == alone);
    EXPECT_TRUE(copy.IsEmpty());

    QImage untouched = Blank(size);
    copy = strokes;
    std::optional<ToolPathStrokeRaster::Drawing> begun;
    std::thread([&] {
        begun.emplace(copy.Begin(untouched, 0, ToolPathStrokeRaster::Below::Painting));
    }).join();
    begun.reset();
    EXPECT_EQ(InkCount(untouched), 0);
    EXPECT_FALSE(copy.IsEmpty());

    // The lists the drawings had are kept for the next.
    QImage again = Blank(size);
    copy.Draw(again);
    EXPECT_TRUE(again == alone);
}

// Whole circles through points near the middle of a 240 x 160 view, of
// radii from 10 to 1e5 pixels: first `first` in black, then strokes in other
// colours each drawn again in black (lines across the view, a short line
// where the next black circle passes, circles, the caret's wide red circle),
// then 100 more in black.
class CrowdedView {
public:
    static constexpr QSize kSize{240, 160};

    explicit CrowdedView(int first) {
        for (int i = 0; i < first; ++i)
            Circle(0xFF000000, 1.5);
        for (int i = 0; i < 20; ++i) {
            Line(0xFF32C032, 400);
            Again();
            Circle(0xFF000000, 1.5);
            const ToolPathScreenPoint at = ProjectScaled(view_.camera, strokes_.back().arc.start[0],
                                                         strokes_.back().arc.start[1], 0);
            strokes_.insert(strokes_.end() - 1,
                            {true, 120 + at.u - 1, 80 + at.v - 1, 120 + at.u + 1, 80 + at.v + 1,
                             ToolPathMove(), 0xFF32C032, 1.5});
            Circle(0xFF32C032, 1.5);
            Again();
            Circle(0xFF000000, 1.5);
        }
        Circle(0xFFDC0000, 4.0);
        Again();
        for (int i = 0; i < 100; ++i)
            Circle(0xFF000000, 1.5);
    }

    // All the strokes drawn at once in a number of bands.
    QImage Together(int bands) const {
        QImage image = Blank(kSize);
        ToolPathStrokeRaster raster(image.rect(), view_);
        for (const Stroke& s : strokes_)
            Add(raster, s);
        raster.Draw(image, bands);
        return image;
    }
    // Each stroke drawn on its own, one after the other.
    QImage Alone() const {
        QImage image = Blank(kSize);
        for (const Stroke& s : strokes_) {
            ToolPathStrokeRaster raster(image.rect(), view_);
            Add(raster, s);
            raster.Draw(image, 1);
        }
        return image;
    }

private:
    struct Stroke {
        bool line;
        double x0, y0, x1, y1;
        ToolPathMove arc;
        QRgb colour;
        double width;
    };
    static void Add(ToolPathStrokeRaster& raster, const Stroke& s) {
        if (s.line) {
            raster.AddLine(s.x0, s.y0, s.x1, s.y1, s.colour, s.width);
        } else {
            raster.AddArc(s.arc, s.colour, s.width);
        }
    }
    double Uniform() {
        seed_ = seed_ * 1103515245u + 12345u;
        return double((seed_ >> 8) & 0xFFFF) / 65535.0;
    }
    void Circle(QRgb colour, double width) {
        const double x = Uniform() * 160 - 80;
        const double y = Uniform() * 160 - 80;
        const double r = 10 * std::pow(1e4, Uniform());
        const double a = Uniform() * 6.28318;
        ToolPathMove move;
        move.gcode = strokes_.size() % 2 == 0 ? 2 : 3;
        move.start[0] = float(x);
        move.start[1] = float(y);
        move.end[0] = float(x);
        move.end[1] = float(y);
        move.centre[0] = float(r * std::cos(a));
        move.centre[1] = float(r * std::sin(a));
        move.radius = float(r);
        strokes_.push_back({false, 0, 0, 0, 0, move, colour, width});
    }
    void Line(QRgb colour, double reach) {
        const double a = Uniform() * 6.28318;
        const double x = Uniform() * 240;
        const double y = Uniform() * 160;
        strokes_.push_back({true, x - reach * std::cos(a), y - reach * std::sin(a),
                            x + reach * std::cos(a), y + reach * std::sin(a), ToolPathMove(),
                            colour, 1.5});
    }
    // The last stroke again, in black.
    void Again() {
        strokes_.push_back(strokes_.back());
        strokes_.back().colour = 0xFF000000;
        strokes_.back().width = 1.5;
    }

    const ToolPathArcView view_{ToolPathCamera{}, {1, 120, 80}};
    std::vector<Stroke> strokes_;
    quint32 seed_ = 2024;
};

// A crowded view turns black long before its last stroke is drawn. Black
// strokes over black pixels change nothing, so they pass them by; strokes in
// other colours laid over black (lines and rings) must be seen by the black
// strokes that follow. The picture is the same, pixel for pixel, as each
// stroke drawn on its own one after the other, in one band or several.
TEST(ToolPathStrokeRaster, ACrowdedViewIsTheSameAsEachStrokeDrawnAlone) {
    const CrowdedView crowded(1500);
    const QImage alone = crowded.Alone();
    int black = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            black += alone.pixel(x, y) == 0xFF000000;
    EXPECT_GT(black, alone.width() * alone.height() / 2);
    for (const int bands : {1, 4, 0}) {
        const Difference d = Compare(crowded.Together(bands), alone);
        EXPECT_EQ(d.largest, 0) << bands << " bands, at " << d.at.x() << "," << d.at.y();
    }
}

// Rings are laid one pixel at a time, or eight or sixteen at a time where
// the processor can: the ways this processor has draw the same picture, the
// same pixel for pixel one by one and eight at a time, and sixteen at a time
// within a level in these pictures (its estimates of 1/sqrt and 1/x are
// closer). Each ring lays a pixel within kToolPathRingLevelsApart; a pixel
// that several rings cross in part may in other pictures end up that far
// apart for each of them.
// A flat ellipse, seen nearly edge on, whose rows cross it in long
// stretches on either side, drawn in one band.
QImage FlatRings() {
    QImage image = Blank({700, 160});
    ToolPathCamera edgeOn;
    edgeOn.azimuth = 0.3f;
    edgeOn.elevation = 1.369f;
    ToolPathStrokeRaster raster(image.rect(), {edgeOn, {1, 350, 80}});
    for (const float r : {300.0f, 290.0f, 150.0f}) {
        raster.AddArc(WholeCircle(2, r, r), r == 290.0f ? 0xFFDC0000 : 0xFF000000,
                      r == 290.0f ? 4.0 : 1.5);
    }
    raster.Draw(image, 1);
    return image;
}

TEST(ToolPathStrokeRaster, EveryWayOfLayingARingDrawsTheSamePicture) {
    using Laying = ToolPathStrokeRing::Laying;
    const CrowdedView sparse(60);
    const CrowdedView crowded(1500);
    std::vector<QImage> pictures;
    for (const Laying laying : {Laying::OneByOne, Laying::Eight, Laying::Sixteen}) {
        ToolPathStrokeRing::LimitLaying(laying);
        pictures.push_back(sparse.Together(0));
        pictures.push_back(crowded.Together(0));
        pictures.push_back(FlatRings());
    }
    ToolPathStrokeRing::LimitLaying(Laying::Sixteen);
    EXPECT_GT(InkCount(pictures[0]), 10000);
    EXPECT_GT(InkCount(pictures[2]), 4000);
    for (size_t i = 3; i < pictures.size(); ++i) {
        const Difference d = Compare(pictures[i], pictures[i % 3]);
        EXPECT_LE(d.largest, i < 6 ? 0 : 1) << i << " at " << d.at.x() << "," << d.at.y();
    }
}

// A ring's level of coverage over each pixel, laid one pixel at a time,
// eight at a time and sixteen at a time where the processor can, for rings
// of radii from 10 to 1e5 pixels, widths from 1.5 to 12 and any tilt (flat
// ellipses seen nearly edge on too), each drawn alone in black over white,
// where a pixel's level shows as it is: the same one by one and eight at a
// time, within kToolPathRingLevelsApart sixteen at a time. (Where the
// processor has not the wider ways, the widest it has stands in for them.)
TEST(ToolPathStrokeRaster, EachWayOfLayingARingLaysEachPixelWithinTheBoundStated) {
    using Laying = ToolPathStrokeRing::Laying;
    const QSize size(240, 160);
    quint32 seed = 7;
    const auto uniform = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) & 0xFFFF) / 65535.0;
    };
    int largest[3] = {0, 0, 0};
    int inked = 0;
    for (int i = 0; i < 80; ++i) {
        ToolPathCamera camera;
        camera.azimuth = float(uniform() * 6.28318);
        camera.elevation = float(uniform() * 1.45);
        const double r = 10 * std::pow(1e4, uniform());
        const double a = uniform() * 6.28318;
        const double x = uniform() * 200 - 100;
        const double y = uniform() * 140 - 70;
        ToolPathMove move;
        move.gcode = i % 2 ? 2 : 3;
        move.start[0] = move.end[0] = float(x);
        move.start[1] = move.end[1] = float(y);
        move.centre[0] = float(r * std::cos(a));
        move.centre[1] = float(r * std::sin(a));
        move.radius = float(r);
        const double width = std::vector<double>{1.5, 2.25, 4, 8, 12}[size_t(i % 5)];
        std::vector<QImage> pictures;
        for (const Laying laying : {Laying::OneByOne, Laying::Eight, Laying::Sixteen}) {
            ToolPathStrokeRing::LimitLaying(laying);
            QImage image = Blank(size);
            ToolPathStrokeRaster raster(image.rect(), {camera, {1, 120, 80}});
            raster.AddArc(move, 0xFF000000, width);
            raster.Draw(image, i % 3);
            pictures.push_back(image);
        }
        ToolPathStrokeRing::LimitLaying(Laying::Sixteen);
        inked += InkCount(pictures[0]) > 0;
        for (size_t way = 1; way < 3; ++way) {
            const Difference d = Compare(pictures[way], pictures[0]);
            largest[way] = std::max(largest[way], d.largest);
        }
    }
    EXPECT_GT(inked, 40);
    EXPECT_EQ(largest[1], 0);
    EXPECT_LE(largest[2], kToolPathRingLevelsApart);
}

}  // namespace
