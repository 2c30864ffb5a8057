#pragma once

#include <QRect>

#include "cnc/ToolPathMoveGeometry.h"

class QPainter;
struct CncLine;
struct CncLineStore;

// The camera of a line store: its angles, depth offset and zoom.
ToolPathCamera CameraOf(const CncLineStore& store);

// The move a line record stands for: its G code, plane, start point,
// absolute end point, centre words, radius and turns.
ToolPathMove MoveOf(const CncLine& line);

// Whether a line draws a move: valid, with a normalised text, G code 0 to 3,
// and for G0 only while the store shows rapid moves.
bool ToolPathDrawsMove(const CncLineStore& store, const CncLine& line);

// How the moves' strokes are drawn: anti-aliased, 1.5 pixels wide (the
// emphasised move 4), each move one stroke with square caps and bevel joins.
enum class ToolPathStrokes {
    // Written straight into the pixels (ToolPathStrokeRaster) when the
    // painter draws on a 32-bit image at a plain scale; through the painter
    // as with Painter otherwise.
    Direct,
    // Each move as one path through the painter; a whole circle that
    // ToolPathStrokeRaster draws as a ring, as its outline filled.
    Painter,
};

// Paints the tool path of a line store into a client area of the given size:
// white background, grid, axis triad and the moves of the valid lines, the
// editor's caret line emphasised (wide and red) when nothing is selected.
// Grid and triad are anti-aliased.
void PaintToolPath(QPainter& painter, const CncLineStore& store, const QSize& clientSize,
                   ToolPathStrokes strokes = ToolPathStrokes::Direct);
