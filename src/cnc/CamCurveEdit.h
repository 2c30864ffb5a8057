#pragma once

#include <QtGlobal>
#include <optional>

struct CamCurveStore;

// The curve pane's edits of a store, in cam units. Each keeps the store's
// invariants: strictly rising master positions, a line start directly
// followed by its line end, the end points at the ends of the master range.
namespace CamCurveEdit {

// Keeps dragged and inserted points this far from their neighbours.
inline constexpr double kMinGap = 0.0001;
// The hover radius in pixels.
inline constexpr double kHoverRadius = 3;
// "No point selected".
inline constexpr quint32 kNoPoint = 2048;

// Sets point j's handle 5 % of the way into its segment along its tangent;
// the end point (no segment after it) takes its own position.
void RecomputeHandle(CamCurveStore& store, quint32 j);

// A line from point a to point a + 1: both take its slope as velocity and
// lose their acceleration.
void ApplyLineSlope(CamCurveStore& store, quint32 a);

// The first point, in index order, within the hover radius of the pixel
// position (unrounded pixel positions over the store's plot rectangle).
std::optional<quint32> HitTest(const CamCurveStore& store, double pixelX, double pixelY);

// True when the pixel lies in the plot rectangle (left and top inclusive,
// right and bottom exclusive).
bool InPlot(const CamCurveStore& store, double pixelX, double pixelY);

// One drag step of point k to (x, y) in cam units; `inPlot` whether the
// mouse is inside the plot. The end points move only vertically, a point
// keeps its master position when it would come within kMinGap of a
// neighbour, and line points give their line its slope as velocity.
void DragPoint(CamCurveStore& store, quint32 k, double x, double y, bool inPlot);

// Whether `extra` more points fit under the common limit of all stores.
bool HasRoom(quint32 totalPoints, quint32 extra);

// Inserts a plain point at (x, y); returns its index, or nothing when no
// segment may take it or `totalPoints` (the points of all stores) leaves
// no room.
std::optional<quint32> InsertPoint(CamCurveStore& store, double x, double y, quint32 totalPoints);
// Inserts a flat line from (x, y) covering 5 % of the way to the next point;
// returns the line start's index.
std::optional<quint32> InsertLine(CamCurveStore& store, double x, double y, quint32 totalPoints);

// Deletes point s when it is neither the first nor the last; a line's other
// point becomes a plain point. False when nothing was deleted.
bool DeletePoint(CamCurveStore& store, quint32 s);
bool CanDelete(const CamCurveStore& store, quint32 s);

}  // namespace CamCurveEdit
