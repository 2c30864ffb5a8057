#pragma once

#include <QPointF>
#include <QRectF>
#include <QtGlobal>
#include <vector>

#include "cnc/ToolPathMoveGeometry.h"

class ToolPathBlackGroups;

// Most levels of coverage (of the painter's 256 steps) that the ways of
// laying a ring (ToolPathStrokeRing::Laying) lay one ring's pixel apart.
inline constexpr int kToolPathRingLevelsApart = 1;

// The stroke of a whole circle (or whole turns of one) as it truly lies: the
// pixels within half the width of the ellipse that the circle shows on
// screen, however large, without chords. Each pixel's coverage is that of
// the strip along the ellipse's tangent at the pixel's distance from it, the
// painter's exact area of a pixel on each side of a straight edge: where the
// ellipse bends gently (ToolPathStrokeRing::Draws) the bend within a pixel
// costs less than a level, and a closed curve has no ends and no joints to
// work out. Every pixel's value depends on the ring and the pixel alone.
//
// The ellipse is kept as a quadratic F, negative inside, zero on the curve,
// with its value, gradient and second derivative taken at a point of the
// curve near the drawing. Each row's span of pixels that may meet the ring
// comes from F's roots at an outer and an inner bound; the distance of a
// pixel's centre is worked out from F along F's gradient. The pixels go in
// groups of eight (columns 8 g to 8 g + 7): one by one or eight at a time
// (AVX2), F is taken in double precision at the first column of each group
// a span meets and carried on in single precision over the group, the same
// either way; sixteen at a time (AVX-512), two groups to a vector, F is
// taken in single precision at each pixel from its offset to the point of
// the curve, with closer estimates of 1/sqrt and 1/x: the ring's level over
// each pixel lies within kToolPathRingLevelsApart of the others' way. That
// bounds each ring, not a picture: where several rings cross a pixel in part,
// each may lay it that far apart, and the pixel may end up a level apart for
// each of them. A black ring passes by the groups whose pixels it would lay
// are black already (ToolPathBlackGroups).
class ToolPathStrokeRing {
public:
    // Whether an arc's stroke of `width` pixels in a frame is drawn as a
    // ring: a flat curve of whole turns, at least 1.5 pixels wide, whose
    // ellipse bends no tighter than a radius of 8 pixels and of four times
    // the width.
    static bool Draws(const ToolPathArcCurve& arc, const ToolPathChordFrame& frame, double width);

    // The ring of an arc that Draws(), worked out around `near` (a point in
    // the middle of the drawing).
    ToolPathStrokeRing(const ToolPathArcCurve& arc, const ToolPathChordFrame& frame, double width,
                       QPointF near);

    // The ways of laying the pixels: one at a time, eight at a time (AVX2)
    // and sixteen (AVX-512). Drawing takes the widest the processor has, up
    // to a limit that tests lower to compare the ways.
    enum class Laying { OneByOne, Eight, Sixteen };
    static void LimitLaying(Laying widest);

    // Whether any pixel of the ring can lie within `area`.
    bool Meets(const QRectF& area) const;
    // Whether a pixel whose centre lies in the rectangle x0 to x1, y0 to y1
    // can meet the ring.
    bool Reaches(double x0, double y0, double x1, double y1) const;

    // The direction across the curve (outward) at a point near it.
    QPointF Across(QPointF point) const;

    // The rows (as pixel coordinates) between which the ring's pixels lie.
    double Top() const { return top_; }
    double Bottom() const { return bottom_; }

    // Lays the ring in the colour `pixel` (opaque) over the pixels of an
    // image (`bits` its first pixel, rows `stride` pixels apart) in rows top
    // to bottom - 1 and columns left to right (both included). What `black`
    // knows of those rows a black ring passes by, and of every group of
    // eight pixels it lays it finds which pixels are black.
    void DrawRows(quint32* bits, qsizetype stride, int top, int bottom, int left, int right,
                  quint32 pixel, ToolPathBlackGroups& black) const;

    // F and its gradient at a run's first pixel, in single precision (for
    // the drawing's helpers).
    struct RunStart {
        float f;
        float gx;
        float gy;
    };
    // Pixels of a row next to each other that may meet the ring, within
    // one group of eight (columns 8 g to 8 g + 7): lanes from to `to` - 1 of
    // the group, whose lanes areaFrom to areaTo - 1 lie within the drawing.
    struct Run {
        quint32* group;  // the pixel in the group's first column
        quint8* known;   // the group's pixels known black
        qint8 from, to, areaFrom, areaTo;
        qint32 row, column;  // of the group's first pixel
    };
    // F (in double precision) and, in single precision, half its second
    // derivative (which is the same everywhere), twice it, and half the
    // width.
    struct Shape {
        double px, py, gx, gy, mxxd, mxyd, myyd;
        float mxx;
        float twoMxx;
        float twoMxy;
        float myy;
        float half;

        // F and its gradient at the centre of a pixel.
        RunStart At(int row, int column) const;
    };

    // What the rows' spans are worked out from, and a row's span.
    struct RowSetup;
    struct RowSpan;

private:
    // The ring's F as its pixels are laid.
    Shape ShapeOf() const;
    // DrawRows sixteen pixels at a time (AVX-512), given whether the ring
    // looks only at the groups not known black.
    void DrawRowsWidest(quint32* bits, qsizetype stride, int top, int bottom, const RowSetup& setup,
                        quint32 pixel, bool open, ToolPathBlackGroups& black) const;
    // Each adds runs at `out` and returns the end of those it added.
    Run* AddOpenRuns(Run* out, quint32* bits, qsizetype stride, int top, int bottom,
                     const RowSetup& setup, ToolPathBlackGroups& black) const;
    Run* AddRowRuns(Run* out, quint32* line, int row, const RowSpan& span, int from, int to,
                    const RowSetup& setup, ToolPathBlackGroups& black, bool passBlack) const;
    Run* AddRuns(Run* out, quint32* line, int row, quint8* known, int firstGroup, int from, int to,
                 const RowSetup& setup, bool passBlack) const;

    double px_ = 0, py_ = 0;              // the point of the curve the quadratic is taken at
    double gx_ = 0, gy_ = 0;              // F's gradient there
    double mxx_ = 0, mxy_ = 0, myy_ = 0;  // half F's second derivative
    double outer_ = 0;                    // F bounds the pixels that can meet the ring
    double inner_ = 0;
    double top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;  // a box around the ring
    int topRow_ = 0, bottomRow_ = 0;                      // the rows of the box, and the row after
    double cx_ = 0, cy_ = 0;                              // the ellipse's centre
    double halfInvMxx_ = 0, halfInvMyy_ = 0;
    float half_ = 0;
};
