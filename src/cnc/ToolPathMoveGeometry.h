#pragma once

#include <QPoint>
#include <QRect>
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
