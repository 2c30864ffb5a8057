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

// Paints the tool path of a line store into a client area of the given size:
// white background, grid, axis triad and the moves of the valid lines, the
// editor's caret line emphasised when nothing is selected. Anti-aliased.
// Consecutive moves with the same pen go to the painter as one batch of
// chords, in line order.
void PaintToolPath(QPainter& painter, const CncLineStore& store, const QSize& clientSize);
