#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <algorithm>
#include <cstdlib>

#include "cnc/ToolPathMoveGeometry.h"

// What the tests of the tool path's strokes draw on, and how they compare
// the pictures.
namespace ToolPathStrokeImages {

inline constexpr QRgb kInk = 0xFF102030;
inline constexpr QRgb kPaper = 0xFFFFFFFF;
// Largest difference in any colour channel between a pixel written straight
// into the image and the painter's pixel of the same stroke. The painter
// places the outline's corners on a 1/64-pixel grid and cuts coverage down
// to 1/256 steps; the direct drawing works in floating point, reads the
// strip's coverage from a table (within 1/255) and estimates the ends of
// chords that turn a little. A ring (a whole circle drawn as it lies) goes
// to the painter as its outline on chords within 0.002 pixels, which the
// painter fills within 4 to 7 of the exact area; the ring itself stays
// within 2 of it. Together that stays within 6; 8 leaves room for rounding
// without letting a misplaced or missing edge (a difference of 30 and more)
// pass.
inline constexpr int kTolerance = 8;

inline QImage Blank(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image(size, format);
    image.fill(kPaper);
    return image;
}

inline int ChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The largest difference of two images of one size, and where.
struct Difference {
    int largest = 0;
    QPoint at;
};
inline Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int difference = ChannelDifference(a.pixel(x, y), b.pixel(x, y));
            if (difference > d.largest) d = {difference, QPoint(x, y)};
        }
    }
    return d;
}

// A whole circle (G2 or G3) of radius r from and back to (x, 0), its centre
// r to the left of that point.
inline ToolPathMove WholeCircle(int gcode, float r, float x) {
    ToolPathMove circle;
    circle.gcode = gcode;
    circle.start[0] = x;
    circle.end[0] = x;
    circle.centre[0] = -r;
    circle.radius = r;
    return circle;
}

inline int InkCount(const QImage& image, QRgb paper = kPaper) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != paper;
    return count;
}

}  // namespace ToolPathStrokeImages
