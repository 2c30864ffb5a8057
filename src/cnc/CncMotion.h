#pragma once

#include <array>
#include <vector>

#include "cnc/CncExtents.h"
#include "cnc/CncLine.h"

// Motion geometry of CNC lines. Angles are in radians with a full turn of
// 6.28318 (pi taken as 3.14159); coordinates are program units.

namespace CncAngle {
inline constexpr float kPi = 3.14159f;
inline constexpr float kTwoPi = 6.28318f;
}  // namespace CncAngle

using CncPoint3 = std::array<float, 3>;  // X, Y, Z

// The axes of a working plane: u and v span it, w is the third axis;
// indices into X, Y, Z and the value slots of the two centre words.
struct CncPlaneAxes {
    int u = 0;
    int v = 1;
    int w = 2;
    int centreU = CncLine::kI;
    int centreV = CncLine::kJ;
};
CncPlaneAxes PlaneAxes(quint8 modalFlags);

// Angle of the vector (x, y) in [0, 6.28318); 0 for the zero vector.
float VectorAngle(float x, float y);
// Angle swept from radius vector (startU, startV) to (endU, endV) in the
// given direction, in [0, 6.28318); 0 when both point the same way.
float ArcGeometry(float startU, float startV, float endU, float endV, bool clockwise);
float ArcSweepAngle(float x0, float y0, float x1, float y1, bool clockwise);

// The end point of a line: X, Y, Z words, added to the start position in
// incremental mode.
CncPoint3 CncEndPoint(const CncLine& line);

// Computes a G2/G3 line's arc: without R the radius from the centre words
// (stored into R); with R the centre (stored into the plane's centre words).
void ComputeArc(CncLine& line, bool clockwise);

// Grows the extents by a line's move from its stored fields: G0/G1 the end
// point, G2/G3 the end point's third axis and the square of the full
// circle; other codes and lines without words add nothing.
void WidenExtentsForMove(const CncLine& line, CncExtents& extents);

// Applies the motion of the G code in force: computes an arc, then widens
// the extents. Lines without words make no move.
void ApplyMotion(CncLine& line, CncExtents& extents);

// The points the tool-path view draws for a G2/G3 line, every coordinate
// in program units: `centre` is the arc centre at the start's linear axis,
// each offset is a point minus the centre. Chords are about 1.414 screen
// pixels long at `zoom` (program units per pixel) and never more than
// kMaxChords; extra turns (T) are limited to kMaxExtraTurns.
struct CncArcPath {
    static constexpr int kMaxChords = 20000;
    static constexpr float kMaxExtraTurns = 1000.0f;

    CncPoint3 centre{};
    float radius = 0.0f;
    std::vector<CncPoint3> offsets;
};
CncArcPath ArcToolPath(const CncLine& line, float zoom);
