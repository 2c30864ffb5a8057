#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <optional>
#include <vector>

#include "cnc/ToolPathProjection.h"

// One move of the tool path as the drawing reads it from a line record.
struct ToolPathMove {
    int gcode = 1;      // 0 rapid, 1 linear, 2 clockwise arc, 3 counter-clockwise arc
    int planeBits = 0;  // 0 XY, 2 YZ, 4 ZX
    float start[3] = {0, 0, 0};
    float end[3] = {0, 0, 0};     // absolute end point
    float centre[3] = {0, 0, 0};  // I, J, K: the centre relative to the start
    float radius = 0;             // R
    float turns = 0;              // T: further full turns
};

// Most chords one arc is drawn with, whatever its radius on screen and its
// number of turns: keeps the drawing finite and quick at any zoom.
inline constexpr int kToolPathMaxArcChords = 2048;
// With a window given, an arc is looked at in this many stretches first, and
// only the stretches that can meet the window are stepped finely.
inline constexpr int kToolPathArcBlocks = 64;
// Stands between two points that are not joined by a chord.
inline constexpr QPoint kToolPathBreak{-2147483647 - 1, -2147483647 - 1};
// Largest distance in pixels between a chord and its arc: a chord may be
// longer than 1.414 pixels as long as it stays this close to the circle.
inline constexpr double kToolPathChordSagitta = 0.25;

// The pixel points (relative to the pan origin) of a move: two for a straight
// move, the chord ends of an arc (stepped about 1.414 pixels or within
// kToolPathChordSagitta of the circle, in double precision, at most
// kToolPathMaxArcChords chords). Appends to `points`.
// With `visible` given, an arc whose whole turning cannot meet that
// rectangle gives no points, and stretches of an arc that cannot meet it are
// replaced by kToolPathBreak.
void ToolPathMovePoints(const ToolPathCamera& camera, const ToolPathMove& move,
                        std::vector<QPoint>* points, const QRect* visible = nullptr);

// An arc move as a curve on the screen, in pixels relative to the pan origin,
// worked out in double precision however far it reaches: the point at angle
// theta is
//   centre + rScaled * (cos(theta) * p + sin(theta) * q)
//          + lSpan * (theta - theta0) / total * l,
// theta running from theta0 over `total` (negative clockwise) to `limit`.
// theta0 is the start's direction from the centre and a full turn is 2 pi,
// so that the curve starts at the start point and a full circle closes on
// itself at any radius.
struct ToolPathArcCurve {
    bool clockwise = false;
    double theta0 = 0;
    double total = 0;
    double limit = 0;
    ToolPathScreenPoint centre;  // the centre at the start's linear coordinate, truncated
    double rScaled = 0;          // the radius in screen units
    double lSpan = 0;            // the travel along the linear axis in screen units
    ToolPathScreenPoint p;       // the plane's first axis on screen
    ToolPathScreenPoint q;       // the plane's second axis on screen
    ToolPathScreenPoint l;       // the linear axis on screen
};

// The curve of an arc move (G2, G3); none for any other move. The projector,
// when given, is the camera's.
std::optional<ToolPathArcCurve> ToolPathArcCurveOf(const ToolPathCamera& camera,
                                                   const ToolPathMove& move);
std::optional<ToolPathArcCurve> ToolPathArcCurveOf(const ToolPathCamera& camera,
                                                   const ToolPathProjector& projector,
                                                   const ToolPathMove& move);

// Where the chords of an arc go: a pixel point (u, v) of the curve lands at
// (offsetU + scale * u, offsetV + scale * v), as the pan origin and the
// device pixel ratio place it on an image.
struct ToolPathChordFrame {
    double scale = 1;
    double offsetU = 0;
    double offsetV = 0;
};

// One chord in a frame's pixels.
struct ToolPathChord {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
};

// Most chords one arc is cut into by ToolPathArcChords, visible or not,
// unless its first two turns need more to stay within the error asked for:
// those arcs (huge on screen) get as many as those turns need, of which only
// the few near a view are ever computed.
inline constexpr long long kToolPathMaxFlatChords = 65536;
// Most chords of an arc that ToolPathArcChords computes together, by
// rotation, once their stretch can meet the view.
inline constexpr long long kToolPathChordRun = 16;

// The chords of an arc in a frame's pixels. The arc is cut into equal angles
// so that no chord strays more than `maxError` pixels from the curve (see
// kToolPathMaxFlatChords for the most); no chords for an arc whose numbers
// are not finite. Prepared once, the chords of any view come quickly.
class ToolPathArcChords {
public:
    ToolPathArcChords(const ToolPathArcCurve& arc, const ToolPathChordFrame& frame,
                      double maxError);

    // A box that holds the whole curve; empty when there are no chords.
    const QRectF& Bounds() const { return bounds_; }
    // How many chords the whole arc has.
    long long Count() const { return count_; }

    // Appends the chords whose box meets `visible`, in order along the arc:
    // the chords that remain are the same, to the bit, whatever `visible` is.
    void Append(const QRectF& visible, std::vector<ToolPathChord>* chords) const;

private:
    struct Angle {
        double cos;
        double sin;
    };
    Angle AngleAt(long long i) const;
    double Fraction(long long i) const { return double(i) / double(count_); }
    bool Meets(const QRectF& visible, long long i0, Angle a0, long long i1, Angle a1) const;

    double cu_ = 0, cv_ = 0;  // the centre
    double au_ = 0, av_ = 0;  // the first axis, times the radius
    double bu_ = 0, bv_ = 0;  // the second axis, times the radius
    double hu_ = 0, hv_ = 0;  // the linear travel over the whole arc
    double semiMajor_ = 0;
    double theta0_ = 0;
    double total_ = 0;
    double delta_ = 0;  // the angle of one chord
    double cosDelta_ = 1;
    double sinDelta_ = 0;
    long long count_ = 0;
    long long runs_ = 1;  // count_ / runs_ chords are computed together
    QRectF bounds_;
};
