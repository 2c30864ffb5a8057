#include "cnc/ui/ToolPathPainting.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <cmath>
#include <optional>
#include <vector>

#include "cnc/CncLineStore.h"
#include "cnc/ToolPathGrid.h"
#include "cnc/ToolPathTriad.h"
#include "cnc/ui/ToolPathHairlines.h"

namespace {

constexpr QRgb kGridColour = 0xFFD2D2D2;
constexpr QRgb kXColour = 0xFFC00000;
constexpr QRgb kYColour = 0xFF00C000;
constexpr QRgb kZColour = 0xFF0000C0;
constexpr QRgb kMoveColour = 0xFF000000;
constexpr QRgb kRapidColour = 0xFF32C032;
constexpr QRgb kCaretLineColour = 0xFFDC0000;
// Strokes are clipped this far around the window before they reach the painter.
constexpr double kClipMargin = 64.0;
// Arc chords are kept only this far around the window: the widest pen with
// its square caps reaches no further.
constexpr int kChordMargin = 4;
// Farthest in pixels that a hairline chord strays from its arc.
constexpr double kHairlineChordError = 0.4;

// The part of a segment that can meet the clip rectangle, if any.
std::optional<QLineF> ClippedLine(const QRectF& clip, double x0, double y0, double x1, double y1) {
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

QPointF Pixel(const ToolPathCamera& camera, const double p[3]) {
    const ToolPathScreenPoint s = ProjectScaled(camera, p[0], p[1], p[2]);
    return {std::trunc(s.u), std::trunc(s.v)};
}

QPoint AxisPoint(const ToolPathCamera& camera, int axis, double value) {
    double p[3] = {0, 0, 0};
    p[axis] = value;
    const ToolPathScreenPoint s = ProjectScaled(camera, p[0], p[1], p[2]);
    return {ToolPathToPixel(s.u), ToolPathToPixel(s.v)};
}

void DrawAxis(QPainter& painter, const QRectF& clip, const ToolPathWindow& window, QPoint start,
              QPoint tip, const QString& letter) {
    const auto cut = ToolPathClipAxis(window, start, tip);
    if (!cut) return;
    const auto wings = ToolPathArrowHead(start, cut->end);
    if (!wings) return;
    DrawClippedLine(painter, clip, start.x(), start.y(), cut->end.x(), cut->end.y());
    painter.drawLine(wings->first, cut->end);
    painter.drawLine(cut->end, wings->second);
    QFont font("courier new");
    font.setPixelSize(17);
    painter.setFont(font);
    painter.drawText(QRect(cut->label, QSize(100, 100)), Qt::AlignLeft | Qt::AlignTop, letter);
}

// The chords of a polyline that can meet the clip rectangle; a break point
// joins nothing. Chords of no length draw nothing and are left out.
void AppendVisibleChords(const QRect& clip, const std::vector<QPoint>& points,
                         std::vector<QLineF>& chords) {
    for (size_t i = 1; i < points.size(); ++i) {
        const QPoint& a = points[i - 1];
        const QPoint& b = points[i];
        if (a == kToolPathBreak || b == kToolPathBreak || a == b) continue;
        const bool visible =
            !(std::max(a.x(), b.x()) < clip.left() || std::min(a.x(), b.x()) > clip.right() ||
              std::max(a.y(), b.y()) < clip.top() || std::min(a.y(), b.y()) > clip.bottom());
        if (visible) chords.emplace_back(a, b);
    }
}

// Chords waiting to be drawn with one pen.
class ChordBatch {
public:
    explicit ChordBatch(QPainter& painter) : painter_(painter) {}

    // The chords that follow are drawn with this colour and width; the ones
    // before go out with their own pen first.
    void Use(QRgb colour, double width) {
        if (colour == colour_ && width == width_) return;
        Flush();
        colour_ = colour;
        width_ = width;
    }
    std::vector<QLineF>& Chords() { return chords_; }
    void Flush() {
        if (chords_.empty()) return;
        painter_.setPen(QPen(QColor::fromRgba(colour_), width_));
        painter_.drawLines(chords_.data(), int(chords_.size()));
        chords_.clear();
    }

private:
    QPainter& painter_;
    std::vector<QLineF> chords_;
    QRgb colour_ = 0;
    double width_ = 0;
};

bool NoSelection(const CncLineStore& store) {
    return store.anchor.column == store.selEnd.column && store.anchor.line == store.selEnd.line;
}

// The chords of a move's points that can meet the window.
void AppendMoveChords(const CncLine& line, const std::vector<QPoint>& points,
                      const QRect& pointClip, const QRectF& clip, std::vector<QLineF>& chords) {
    if (line.g <= 1) {
        if (points.size() != 2) return;
        if (const auto chord =
                ClippedLine(clip, points[0].x(), points[0].y(), points[1].x(), points[1].y()))
            chords.push_back(*chord);
    } else {
        AppendVisibleChords(pointClip, points, chords);
    }
}

// The moves through the painter: consecutive moves with the same pen go to
// it as one batch of chords, in line order.
void PaintMovesWithPainter(QPainter& painter, const CncLineStore& store,
                           const ToolPathCamera& camera, const QRect& pointClip,
                           const QRectF& clip) {
    const bool noSelection = NoSelection(store);
    std::vector<QPoint> points;
    ChordBatch batch(painter);
    for (size_t i = 0; i < store.lines.size(); ++i) {
        const CncLine& line = store.lines[i];
        if (!ToolPathDrawsMove(store, line)) continue;
        QRgb colour = line.g == 0 ? kRapidColour : kMoveColour;
        double width = 1.5;
        if (noSelection && int(i) == store.caret.line) {
            colour = kCaretLineColour;
            width = 4.0;
        }
        batch.Use(colour, width);
        points.clear();
        ToolPathMovePoints(camera, MoveOf(line), &points, &pointClip);
        AppendMoveChords(line, points, pointClip, clip, batch.Chords());
    }
    batch.Flush();
}

// The moves as one-pixel hairlines written into the image's pixels, but for
// the emphasised move, which the painter draws wide in its place among them.
void PaintMovesAsHairlines(QPainter& painter, QImage& image, const CncLineStore& store,
                           const ToolPathCamera& camera, const QRect& pointClip, const QRectF& clip,
                           const ToolPathChordFrame& frame, const QRect& area) {
    const int emphasised = NoSelection(store) ? store.caret.line : -1;
    ToolPathHairlines hairlines(area, {camera, frame, kHairlineChordError});
    // A program point's pixel, truncated as ToolPathMovePoints truncates it,
    // placed on the image.
    const ToolPathProjector projector(camera);
    const auto placed = [&](const float p[3]) {
        const ToolPathScreenPoint s =
            projector.Scaled(p[0] / camera.zoom, p[1] / camera.zoom, p[2] / camera.zoom);
        return QPointF(frame.offsetU + frame.scale * ToolPathToPixel(s.u),
                       frame.offsetV + frame.scale * ToolPathToPixel(s.v));
    };
    std::vector<QPoint> points;
    for (size_t i = 0; i < store.lines.size(); ++i) {
        const CncLine& line = store.lines[i];
        if (!ToolPathDrawsMove(store, line)) continue;
        if (int(i) == emphasised) {
            // What lies below is drawn first, what comes later covers it.
            hairlines.Draw(image);
            ChordBatch batch(painter);
            batch.Use(kCaretLineColour, 4.0);
            points.clear();
            ToolPathMovePoints(camera, MoveOf(line), &points, &pointClip);
            AppendMoveChords(line, points, pointClip, clip, batch.Chords());
            batch.Flush();
            continue;
        }
        const QRgb colour = line.g == 0 ? kRapidColour : kMoveColour;
        const ToolPathMove move = MoveOf(line);
        if (line.g <= 1) {
            const QPointF a = placed(move.start);
            const QPointF b = placed(move.end);
            hairlines.Add(a.x(), a.y(), b.x(), b.y(), colour);
        } else {
            hairlines.AddArc(move, colour);
        }
    }
    hairlines.Draw(image);
}
}  // namespace

bool ToolPathDrawsMove(const CncLineStore& store, const CncLine& line) {
    if (!line.valid || line.normalisedText.isEmpty() || line.g > 3) return false;
    return line.g != 0 || store.showRapid != 0;
}

ToolPathCamera CameraOf(const CncLineStore& store) {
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
    const QTransform entryTransform = painter.deviceTransform();
    painter.fillRect(QRect(QPoint(0, 0), clientSize), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(store.panOriginX, store.panOriginY);
    // The client area relative to the world origin.
    const QRect window(-store.panOriginX, -store.panOriginY, clientSize.width(),
                       clientSize.height());
    const ToolPathWindow triadWindow{window.left(), window.top(), window.left() + window.width(),
                                     window.top() + window.height()};
    const QRectF clip =
        QRectF(window).adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin);
    const ToolPathCamera camera = CameraOf(store);
    const int gridStep = store.gridStep;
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

    const QRect pointClip =
        window.adjusted(-kChordMargin, -kChordMargin, kChordMargin, kChordMargin);
    QImage* image = painter.device() && painter.device()->devType() == QInternal::Image
                        ? static_cast<QImage*>(painter.device())
                        : nullptr;
    const QTransform device = painter.deviceTransform();
    const bool direct = strokes == ToolPathStrokes::Hairlines && image &&
                        ToolPathHairlines::CanDraw(*image) && !painter.hasClipping() &&
                        device.type() <= QTransform::TxScale && device.m11() == device.m22() &&
                        device.m11() > 0;
    if (direct) {
        const QRect area = entryTransform.mapRect(QRectF(QPointF(0, 0), QSizeF(clientSize)))
                               .toAlignedRect()
                               .intersected(image->rect());
        PaintMovesAsHairlines(painter, *image, store, camera, pointClip, clip,
                              {device.m11(), device.dx(), device.dy()}, area);
    } else {
        PaintMovesWithPainter(painter, store, camera, pointClip, clip);
    }
    painter.restore();
}
