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

// Paints the tool path of a line store into a client area of the given size:
// white background, grid, axis triad and the moves of the valid lines, the
// editor's caret line emphasised when nothing is selected. Anti-aliased.
void PaintToolPath(QPainter& painter, const CncLineStore& store, const QSize& clientSize);
