/*
 * Paints a store's tool path from back to front: white ground, grid, axes, then the moves. The
 * moves take one of three routes: pieces rasterised on a layer of their own, begun before the
 * background and finished after it; the painter working in device pixels; or the painter in its
 * own coordinates. ForEachMove feeds all three, so the choice of moves, their order, colour and
 * width agree, and Placed gives straight moves the same end points in each.
 */
#include "cnc/ui/ToolPathPainting.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <optional>
#include <vector>

#include "cnc/CncLineStore.h"
#include "cnc/ToolPathGrid.h"
#include "cnc/ToolPathTriad.h"
#include "cnc/ui/ToolPathStrokeRaster.h"

namespace {

constexpr QRgb kGridColour = 0xFFD2D2D2;
constexpr QRgb kXColour = 0xFFC00000;
constexpr QRgb kYColour = 0xFF00C000;
constexpr QRgb kZColour = 0xFF0000C0;
constexpr QRgb kMoveColour = 0xFF000000;
constexpr QRgb kRapidColour = 0xFF32C032;
constexpr QRgb kCaretLineColour = 0xFFDC0000;
constexpr double kMoveWidth = 1.5;
constexpr double kCaretLineWidth = 4.0;
// Grid and axis lines are clipped this far around the window before they
// reach the painter.
constexpr double kClipMargin = 64.0;

// The part of a segment that can meet the clip rectangle, if any.
std::optional<QLineF> ClippedLine(const QRectF& clip, double x0, double y0, double x1, double y1) {
    // ToolPathClipSegment gets a single half size and no centre, so the segment is shifted to put
    // the clip's centre at the origin, and shifted back afterwards. The longer side sets the size:
    // a clip of 928 by 728 is treated as a square with half 464.
    const double cx = clip.center().x();
    const double cy = clip.center().y();
    const double half = std::max(clip.width(), clip.height()) / 2;
    x0 -= cx;
    y0 -= cy;
    x1 -= cx;
    y1 -= cy;
    if (!ToolPathClipSegment(&x0, &y0, &x1, &y1, half)) return std::nullopt;
    return QLineF(x0 + cx, y0 + cy, x1 + cx, y1 + cy);
}

void DrawClippedLine(QPainter& painter, const QRectF& clip, double x0, double y0, double x1,
                     double y1) {
    if (const auto line = ClippedLine(clip, x0, y0, x1, y1)) painter.drawLine(*line);
}

// Truncates toward zero, so 3.7 becomes 3 and -3.7 becomes -3, but stays in floating point, as the
// lines are clipped only later and may end far outside the window.
QPointF Pixel(const ToolPathCamera& camera, const double p[3]) {
    const ToolPathScreenPoint s = ProjectScaled(camera, p[0], p[1], p[2]);
    return {std::trunc(s.u), std::trunc(s.v)};
}

// The other two coordinates stay zero, which keeps the point on the axis. The value goes to the
// projection as it is, without the division by zoom that Placed makes for program points.
QPoint AxisPoint(const ToolPathCamera& camera, int axis, double value) {
    double p[3] = {0, 0, 0};
    p[axis] = value;
    const ToolPathScreenPoint s = ProjectScaled(camera, p[0], p[1], p[2]);
    return {ToolPathToPixel(s.u), ToolPathToPixel(s.v)};
}

void DrawAxis(QPainter& painter, const QRectF& clip, const ToolPathWindow& window, QPoint start,
              QPoint tip, const QString& letter) {
    // The arrow head and the letter belong to the cut end, not to the tip, so a long axis still
    // shows them in the window. Without a cut or a head the whole axis is left out, letter
    // included.
    const auto cut = ToolPathClipAxis(window, start, tip);
    if (!cut) return;
    const auto wings = ToolPathArrowHead(start, cut->end);
    if (!wings) return;
    // The shaft begins at the uncut start, which may lie far outside, so it goes through the clip.
    DrawClippedLine(painter, clip, start.x(), start.y(), cut->end.x(), cut->end.y());
    painter.drawLine(wings->first, cut->end);
    painter.drawLine(cut->end, wings->second);
    QFont font("courier new");
    font.setPixelSize(17);
    painter.setFont(font);
    painter.drawText(QRect(cut->label, QSize(100, 100)), Qt::AlignLeft | Qt::AlignTop, letter);
}

// An anchor that coincides with the selection's end means nothing is selected. ToolPathPicture
// makes the same test for its list of inputs; the two must agree, or a kept picture could show the
// wrong move emphasised.
bool NoSelection(const CncLineStore& store) {
    return store.anchor.column == store.selEnd.column && store.anchor.line == store.selEnd.line;
}

// Calls draw(line, colour, width) for each line that draws a move, in order,
// with the pen of its move: the caret line's emphasised when nothing is
// selected.
template <class Draw>
void ForEachMove(const CncLineStore& store, Draw draw) {
    // This is an index into all the store's lines, not a count of moves. -1 matches no line, and a
    // caret on a line that draws no move emphasises nothing.
    const int emphasised = NoSelection(store) ? store.caret.line : -1;
    for (size_t i = 0; i < store.lines.size(); ++i) {
        const CncLine& line = store.lines[i];
        if (!ToolPathDrawsMove(store, line)) continue;
        if (int(i) == emphasised) {
            draw(line, kCaretLineColour, kCaretLineWidth);
        } else {
            draw(line, line.g == 0 ? kRapidColour : kMoveColour, kMoveWidth);
        }
    }
}

// A program point's pixel, truncated toward zero however far it lies,
// placed in a frame.
QPointF Placed(const ToolPathCamera& camera, const ToolPathProjector& projector,
               const ToolPathChordFrame& frame, const float p[3]) {
    // Truncation comes before the frame is applied, so ends snap to whole unscaled pixels: with
    // scale 2 and offset 10, a coordinate of 3.7 becomes 3 and lands on 16.
    const ToolPathScreenPoint s =
        projector.Scaled(p[0] / camera.zoom, p[1] / camera.zoom, p[2] / camera.zoom);
    return {frame.offsetU + frame.scale * std::trunc(s.u),
            frame.offsetV + frame.scale * std::trunc(s.v)};
}

// The moves through the painter, whose coordinates are the frame's: each
// move one path of the runs that can reach `area`, stroked with its pen.
void PaintMovesWithPainter(QPainter& painter, const CncLineStore& store,
                           const ToolPathCamera& camera, const ToolPathChordFrame& frame,
                           const QRectF& area) {
    const ToolPathArcView view{camera, frame, kToolPathStrokeChordError};
    const ToolPathProjector projector(camera);
    // Declared outside the loop so its memory serves every move; it must be cleared for each one.
    std::vector<ToolPathStrokeRun> runs;
    ForEachMove(store, [&](const CncLine& line, QRgb colour, double width) {
        const double w = width * frame.scale;
        // The area grows by a margin that depends on the stroke's width, so that a line running
        // just outside it can still show its edge inside.
        const double margin = ToolPathStrokeRaster::KeepMargin(w);
        const QRectF keep = area.adjusted(-margin, -margin, margin, margin);
        const ToolPathMove move = MoveOf(line);
        runs.clear();
        if (line.g <= 1) {
            const QPointF a = Placed(camera, projector, frame, move.start);
            const QPointF b = Placed(camera, projector, frame, move.end);
            runs.emplace_back();
            if (!ToolPathStrokeRaster::LineRun(a.x(), a.y(), b.x(), b.y(), keep, &runs.back())) {
                // The rejected run is removed again, because the path code below takes the first
                // point of each run.
                runs.clear();
            }
        } else if (ToolPathStrokeRaster::RingOutline(view, move, w, keep, &runs)) {
            // These runs are the edges of the stroke, not its centre line, so they are filled.
            // With the odd-even rule a point in the hole lies inside both loops of a ring and
            // stays empty.
            QPainterPath outline;
            outline.setFillRule(Qt::OddEvenFill);
            for (const ToolPathStrokeRun& loop : runs)
                outline.addPolygon(
                    QPolygonF(QList<QPointF>(loop.points.begin(), loop.points.end())));
            painter.fillPath(outline, QColor::fromRgba(colour));
            // Leaves the lambda only, so the next move follows.
            return;
        } else {
            ToolPathStrokeRaster::ArcRuns(view, move, w, keep, &runs);
        }
        QPainterPath path;
        for (const ToolPathStrokeRun& run : runs) {
            path.moveTo(run.points.front());
            for (size_t i = 1; i < run.points.size(); ++i)
                path.lineTo(run.points[i]);
            // Closing gives the seam a join like the other corners; otherwise the two ends would
            // each get a square cap.
            if (run.closed) path.closeSubpath();
        }
        if (path.isEmpty()) return;
        painter.setPen(
            QPen(QColor::fromRgba(colour), w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawPath(path);
    });
}

// Adds the moves' strokes to those written straight into an image's pixels.
void AddMoves(ToolPathStrokeRaster& strokes, const CncLineStore& store,
              const ToolPathCamera& camera, const ToolPathChordFrame& frame) {
    // Straight moves are placed here as in the painter's route. Arcs are handed over whole,
    // because the raster projects and cuts them with the view it was constructed with.
    const ToolPathProjector projector(camera);
    ForEachMove(store, [&](const CncLine& line, QRgb colour, double width) {
        const ToolPathMove move = MoveOf(line);
        if (line.g <= 1) {
            const QPointF a = Placed(camera, projector, frame, move.start);
            const QPointF b = Placed(camera, projector, frame, move.end);
            strokes.AddLine(a.x(), a.y(), b.x(), b.y(), colour, width * frame.scale);
        } else {
            strokes.AddArc(move, colour, width * frame.scale);
        }
    });
}
}  // namespace

// Both the drawing and the list of inputs in ToolPathPicture select lines through this test, so a
// change here reaches both.
bool ToolPathDrawsMove(const CncLineStore& store, const CncLine& line) {
    if (!line.valid || line.normalisedText.isEmpty() || line.g > 3) return false;
    return line.g != 0 || store.showRapid != 0;
}

ToolPathCamera CameraOf(const CncLineStore& store) {
    // The values are matched by position, so their order must follow the fields of ToolPathCamera.
    return {store.azimuth, store.elevation, store.depthOffset, store.zoom};
}

ToolPathMove MoveOf(const CncLine& line) {
    ToolPathMove move;
    move.gcode = line.g;
    move.planeBits = line.modalFlags & CncLine::kPlaneMask;
    const float ends[3] = {line.values[CncLine::kX], line.values[CncLine::kY],
                           line.values[CncLine::kZ]};
    const bool incremental = (line.modalFlags & CncLine::kIncremental) != 0;
    for (int i = 0; i < 3; ++i) {
        move.start[i] = line.start[size_t(i)];
        // With a start of 10 and a word of 5, the end is 15 in incremental mode and 5 otherwise.
        // The centre words below are copied unchanged in either mode.
        move.end[i] = incremental ? move.start[i] + ends[i] : ends[i];
    }
    move.centre[0] = line.values[CncLine::kI];
    move.centre[1] = line.values[CncLine::kJ];
    move.centre[2] = line.values[CncLine::kK];
    move.radius = line.values[CncLine::kR];
    move.turns = line.values[CncLine::kT];
    return move;
}

void PaintToolPath(QPainter& painter, const CncLineStore& store, const QSize& clientSize,
                   ToolPathStrokes strokes) {
    painter.save();
    // Taken before the pan is applied, because the client area's corner is (0, 0) only in the
    // caller's coordinates.
    const QTransform entryTransform = painter.deviceTransform();
    painter.translate(store.panOriginX, store.panOriginY);
    // The client area relative to the world origin.
    const QRect window(-store.panOriginX, -store.panOriginY, clientSize.width(),
                       clientSize.height());
    const ToolPathCamera camera = CameraOf(store);

    QImage* image = painter.device() && painter.device()->devType() == QInternal::Image
                        ? static_cast<QImage*>(painter.device())
                        : nullptr;
    const QTransform device = painter.deviceTransform();
    // Where the moves' pixels go: the device's pixels when it only scales,
    // else the painter's coordinates.
    const bool scaled =
        device.type() <= QTransform::TxScale && device.m11() == device.m22() && device.m11() > 0;
    // In device pixels when scaled: a client of 800 by 600 at a scale of 2 covers 1600 by 1200.
    // The test above rules out rotation, mirroring and unequal factors, which a frame with one
    // scale cannot express.
    const QRectF client =
        scaled ? entryTransform.mapRect(QRectF(QPointF(0, 0), QSizeF(clientSize))) : QRectF(window);
    // The device transform already contains the pan, so the offsets carry it: a pan of 100 at a
    // scale of 2 adds 200.
    const ToolPathChordFrame frame{device.m11(), device.dx(), device.dy()};
    // Moves written straight into the pixels are cut into pieces and drawn
    // on a layer of their own on the pool's threads while the background is
    // painted here.
    const bool direct = strokes == ToolPathStrokes::Direct && image &&
                        ToolPathStrokeRaster::CanDraw(*image) && !painter.hasClipping() && scaled;
    // Declared before the drawing it begins, so that it is destroyed after it.
    std::optional<ToolPathStrokeRaster> moves;
    std::optional<ToolPathStrokeRaster::Drawing> drawing;
    if (direct) {
        // Rounding outward keeps pixels the client covers only in part; the intersection keeps the
        // strokes within the image.
        moves.emplace(client.toAlignedRect().intersected(image->rect()),
                      ToolPathArcView{camera, frame, kToolPathStrokeChordError});
        AddMoves(*moves, store, camera, frame);
        drawing.emplace(moves->Begin(*image, 0, ToolPathStrokeRaster::Below::Painting));
    }

    painter.fillRect(window, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The far edges are computed because QRect::right() is one less: left -100 and width 800 give
    // 700 here, where right() gives 699.
    const ToolPathWindow triadWindow{window.left(), window.top(), window.left() + window.width(),
                                     window.top() + window.height()};
    const QRectF clip =
        QRectF(window).adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin);
    const int gridStep = store.gridStep;
    // Grid and axes share these ranges, so each axis runs from the low to the high end of its grid
    // range.
    const ToolPathGridRange ranges[3] = {
        ToolPathGridRangeOf(store.extents.minX, store.extents.maxX, camera.zoom, gridStep),
        ToolPathGridRangeOf(store.extents.minY, store.extents.maxY, camera.zoom, gridStep),
        ToolPathGridRangeOf(store.extents.minZ, store.extents.maxZ, camera.zoom, gridStep)};

    QPen pen(QColor::fromRgba(kGridColour), 1.0);
    painter.setPen(pen);
    for (const ToolPathGridLine& line :
         ToolPathGridLines(camera, ranges, gridStep, window, store.gridSwitches[0] != 0,
                           store.gridSwitches[1] != 0, store.gridSwitches[2] != 0)) {
        const QPointF a = Pixel(camera, line.from);
        const QPointF b = Pixel(camera, line.to);
        DrawClippedLine(painter, clip, a.x(), a.y(), b.x(), b.y());
    }

    const QRgb axisColours[3] = {kXColour, kYColour, kZColour};
    const QString letters[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        pen.setColor(QColor::fromRgba(axisColours[axis]));
        pen.setWidthF(1.0);
        painter.setPen(pen);
        DrawAxis(painter, clip, triadWindow, AxisPoint(camera, axis, ranges[axis].lo),
                 AxisPoint(camera, axis, ranges[axis].hi), letters[axis]);
    }

    if (direct) {
        // This must follow the last axis, so that the moves end up above the background as in the
        // other two branches.
        drawing->Finish();
    } else if (scaled) {
        // After the reset, the device transform holds only what the device itself adds, such as a
        // pixel ratio of 2. Its inverse, 0.5, cancels that, so painter coordinates become device
        // pixels and the frame's scale is not applied twice.
        painter.resetTransform();
        painter.setTransform(painter.deviceTransform().inverted());
        PaintMovesWithPainter(painter, store, camera, frame, client);
    } else {
        // The painter's transform still applies the pan and scale here, so the frame is left at
        // its defaults.
        PaintMovesWithPainter(painter, store, camera, {}, client);
    }
    painter.restore();
}
