#include "cnc/ui/ToolPathHairlines.h"

#include "cnc/ToolPathProjection.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// Lines are kept this many pixels around the area, so that clipping moves
// no pixel that the area shows.
constexpr double kKeepMargin = 2.0;
// Fixed-point positions along a line's shorter axis carry this many bits of
// fraction; positions stay within a few thousand pixels of the area.
constexpr int kFractionBits = 32;
constexpr double kOne = double(1LL << kFractionBits);
// Fewest rows a band of a parallel drawing gets.
constexpr int kLeastBandRows = 16;

// Cuts a line to the area and a margin around it; false when nothing is
// left or an end is not finite.
inline bool KeepWithin(const QRect& area, double* x0, double* y0, double* x1, double* y1) {
    const double left = area.left() - kKeepMargin;
    const double top = area.top() - kKeepMargin;
    const double right = area.right() + 1 + kKeepMargin;
    const double bottom = area.bottom() + 1 + kKeepMargin;
    // Written so that a NaN fails every comparison and takes the slow road.
    if (*x0 >= left && *x0 <= right && *x1 >= left && *x1 <= right && *y0 >= top && *y0 <= bottom &&
        *y1 >= top && *y1 <= bottom) {
        return true;
    }
    if (!std::isfinite(*x0) || !std::isfinite(*y0) || !std::isfinite(*x1) || !std::isfinite(*y1)) {
        return false;
    }
    return ToolPathClipSegmentToRect(left, top, right, bottom, x0, y0, x1, y1);
}

// A pixel index from a position already known to lie near the area.
int Floor(double value) {
    return int(std::floor(value));
}

// A position in fixed point, the same for the same value in every band.
qint64 Fixed(double value) {
    return qint64(value * kOne);
}

// An index bound computed from a slope, held within [low, high] before it
// becomes an integer: a nearly flat line puts it far away.
int Bound(double value, int low, int high) {
    return int(std::clamp(value, double(low), double(high)));
}

// The rows of an image that a band draws: pixels rows start `stride`
// pixels apart; the area's columns left to right and rows areaTop to
// areaBottom (both included) are drawn into, of them the band's rows top to
// bottom - 1 only.
struct LineRows {
    quint32* bits;
    qsizetype stride;
    int left;
    int right;
    int areaTop;
    int areaBottom;
    int top;
    int bottom;
};

// One line, its ends within a few pixels of the area.
void DrawLine(const LineRows& rows, double x0, double y0, double x1, double y1, quint32 pixel) {
    const int top = rows.top;
    const int bottom = rows.bottom;
    if (std::max(y0, y1) < top - 1 || std::min(y0, y1) > bottom + 1) return;
    quint32* const bits = rows.bits;
    const qsizetype stride = rows.stride;
    if (std::abs(x1 - x0) >= std::abs(y1 - y0)) {
        // Along the columns; the row at each column's middle.
        if (x0 > x1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const double slope = x1 > x0 ? (y1 - y0) / (x1 - x0) : 0.0;
        const int c0 = std::max(Floor(x0), rows.left);
        const int c1 = std::min(Floor(x1), rows.right);
        if (c0 > c1) return;
        // The start is the same in every band; a band only skips ahead.
        const double base = y0 + (c0 + 0.5 - x0) * slope;
        int from = c0;
        int to = c1;
        // A line that leaves the band's rows skips the columns where it is
        // outside them, give or take a column; the row test below does the rest.
        const bool within = std::min(y0, y1) >= top && std::max(y0, y1) + 1 < bottom;
        if (!within && slope > 0) {
            from = std::max(from, Bound(x0 - 0.5 + (top - y0) / slope - 1, c0, c1));
            to = std::min(to, Bound(std::ceil(x0 - 0.5 + (bottom - y0) / slope) + 1, c0, c1));
        } else if (!within && slope < 0) {
            from = std::max(from, Bound(x0 - 0.5 + (bottom - y0) / slope - 1, c0, c1));
            to = std::min(to, Bound(std::ceil(x0 - 0.5 + (top - y0) / slope) + 1, c0, c1));
        }
        const qint64 step = Fixed(slope);
        qint64 y = Fixed(base) + qint64(from - c0) * step;
        if (std::min(y0, y1) >= top + 1 && std::max(y0, y1) + 1 < bottom) {
            // Every row it passes lies well within the band.
            for (int c = from; c <= to; ++c, y += step)
                bits[qsizetype(y >> kFractionBits) * stride + c] = pixel;
            return;
        }
        const unsigned height = unsigned(bottom - top);
        for (int c = from; c <= to; ++c, y += step) {
            const int row = int(y >> kFractionBits);
            if (unsigned(row - top) < height) bits[qsizetype(row) * stride + c] = pixel;
        }
    } else {
        // Along the rows; the column at each row's middle.
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const double slope = (x1 - x0) / (y1 - y0);
        const int r0 = std::max(Floor(y0), rows.areaTop);
        const int r1 = std::min(Floor(y1), rows.areaBottom);
        if (r0 > r1) return;
        const double base = x0 + (r0 + 0.5 - y0) * slope;
        const int from = std::max(r0, top);
        const int to = std::min(r1, bottom - 1);
        if (from > to) return;
        const qint64 step = Fixed(slope);
        qint64 x = Fixed(base) + qint64(from - r0) * step;
        const unsigned width = unsigned(rows.right - rows.left + 1);
        quint32* row = bits + qsizetype(from) * stride;
        if (std::min(x0, x1) >= rows.left + 1 && std::max(x0, x1) + 1 < rows.right + 1) {
            // Every column it passes lies well within the area.
            for (int r = from; r <= to; ++r, x += step, row += stride)
                row[x >> kFractionBits] = pixel;
            return;
        }
        for (int r = from; r <= to; ++r, x += step, row += stride) {
            const int column = int(x >> kFractionBits);
            if (unsigned(column - rows.left) < width) row[column] = pixel;
        }
    }
}

// Runs job(0) to job(count - 1), each once, on this thread and up to
// `threads` - 1 of the pool's, and returns when all have run. Jobs are taken
// in turn by whoever comes first; a pool thread that starts after every job
// is taken finds nothing left and touches nothing but the shared counter.
void RunInParallel(int count, int threads, const std::function<void(int)>& job) {
    if (count <= 0) return;
    struct Shared {
        std::atomic<int> next{0};
        std::latch done;
        explicit Shared(int jobs) : done(jobs) {}
    };
    const auto shared = std::make_shared<Shared>(count);
    const auto work = [shared, count, &job] {
        for (int i = shared->next++; i < count; i = shared->next++) {
            job(i);
            shared->done.count_down();
        }
    };
    QThreadPool* pool = QThreadPool::globalInstance();
    for (int helper = 1; helper < std::min(count, threads); ++helper)
        pool->start(work);
    work();
    shared->done.wait();
}

}  // namespace

ToolPathHairlines::ToolPathHairlines(QRect area, const ToolPathArcView& view)
    : area_(area), view_(view), projector_(view.camera) {}

bool ToolPathHairlines::Keep(double x0, double y0, double x1, double y1, quint32 pixel,
                             Stroke* stroke) const {
    if (!KeepWithin(area_, &x0, &y0, &x1, &y1)) return false;
    *stroke = {float(x0), float(y0), float(x1), float(y1), pixel, -1};
    return true;
}

void ToolPathHairlines::Add(double x0, double y0, double x1, double y1, QRgb colour) {
    Stroke stroke;
    if (!area_.isEmpty() && Keep(x0, y0, x1, y1, 0xFF000000u | colour, &stroke)) {
        strokes_.push_back(stroke);
    }
}

void ToolPathHairlines::AddArc(const ToolPathMove& move, QRgb colour) {
    if (area_.isEmpty() || (move.gcode != 2 && move.gcode != 3)) return;
    strokes_.push_back({0, 0, 0, 0, 0xFF000000u | colour, qint32(arcs_.size())});
    arcs_.push_back(move);
}

bool ToolPathHairlines::CanDraw(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return true;
        default:
            return false;
    }
}

void ToolPathHairlines::Cut(size_t first, size_t last, int top, int bottom, int bands,
                            std::vector<std::vector<Stroke>>* byBand) const {
    const QRectF keep =
        QRectF(area_).adjusted(-kKeepMargin, -kKeepMargin, kKeepMargin + 1, kKeepMargin + 1);
    const qint64 height = bottom - top;
    // The band of a row, held within the rows; a line sets pixels only in
    // the rows of its ends' and one more on either side.
    const auto bandOf = [&](double y) {
        const qint64 row = std::clamp<qint64>(qint64(std::floor(y)) - top, 0, height - 1);
        return int((bands * (row + 1) - 1) / height);
    };
    const auto put = [&](const Stroke& segment) {
        const int from = bandOf(std::min(segment.y0, segment.y1) - 1);
        const int to = bandOf(std::max(segment.y0, segment.y1) + 1);
        for (int band = from; band <= to; ++band)
            (*byBand)[size_t(band)].push_back(segment);
    };
    std::vector<ToolPathChord> chords;
    for (size_t i = first; i < last; ++i) {
        const Stroke& stroke = strokes_[i];
        if (stroke.arc < 0) {
            put(stroke);
            continue;
        }
        const std::optional<ToolPathArcCurve> curve =
            ToolPathArcCurveOf(view_.camera, projector_, arcs_[size_t(stroke.arc)]);
        if (!curve) continue;
        chords.clear();
        ToolPathArcChords(*curve, view_.frame, view_.maxError).Append(keep, &chords);
        for (const ToolPathChord& chord : chords) {
            Stroke segment;
            if (Keep(chord.x0, chord.y0, chord.x1, chord.y1, stroke.pixel, &segment)) put(segment);
        }
    }
}

void ToolPathHairlines::Draw(QImage& image, int bands) {
    if (!CanDraw(image) || strokes_.empty()) {
        Clear();
        return;
    }
    const QRect area = area_.intersected(image.rect());
    if (area.isEmpty()) {
        Clear();
        return;
    }
    const int threads = std::max(1, QThread::idealThreadCount());
    // Twice as many bands as threads: a thread that the system holds back
    // leaves its share to the others.
    if (bands <= 0) bands = 2 * threads;
    bands = std::clamp(bands, 1, std::max(1, area.height() / kLeastBandRows));
    // The pixels are reached once, here: bits() may copy a shared image.
    quint32* bits = reinterpret_cast<quint32*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(quint32));

    // First the strokes are cut into segments, in parts of consecutive
    // strokes, each part keeping a list for each band; then each band draws
    // its lists of every part, in order.
    const int parts = bands == 1 ? 1 : int(std::min<size_t>(strokes_.size(), size_t(4 * threads)));
    // The lists are kept from one drawing to the next, emptied but with
    // their memory: asking for it afresh each time cost a third of a
    // drawing. A drawing that finds them in use by another makes its own.
    using Lists = std::vector<std::vector<std::vector<Stroke>>>;
    static std::mutex keptMutex;
    static Lists kept;
    std::unique_lock<std::mutex> keptLock(keptMutex, std::try_to_lock);
    Lists own;
    Lists& segments = keptLock.owns_lock() ? kept : own;
    if (segments.size() < size_t(parts)) segments.resize(size_t(parts));
    RunInParallel(parts, threads, [&](int part) {
        std::vector<std::vector<Stroke>>& lists = segments[size_t(part)];
        if (lists.size() < size_t(bands)) lists.resize(size_t(bands));
        for (std::vector<Stroke>& list : lists)
            list.clear();
        Cut(strokes_.size() * size_t(part) / size_t(parts),
            strokes_.size() * size_t(part + 1) / size_t(parts), area.top(), area.bottom() + 1,
            bands, &segments[size_t(part)]);
    });
    RunInParallel(bands, threads, [&](int band) {
        const int top = area.top() + int(qint64(area.height()) * band / bands);
        const int bottom = area.top() + int(qint64(area.height()) * (band + 1) / bands);
        const LineRows rows{bits,       stride,        area.left(), area.right(),
                            area.top(), area.bottom(), top,         bottom};
        for (int part = 0; part < parts; ++part) {
            for (const Stroke& s : segments[size_t(part)][size_t(band)])
                DrawLine(rows, s.x0, s.y0, s.x1, s.y1, s.pixel);
        }
    });
    Clear();
}

void ToolPathHairlines::DrawRows(QImage& image, int top, int bottom) const {
    if (!CanDraw(image)) return;
    const QRect area = area_.intersected(image.rect());
    top = std::max(top, area.top());
    bottom = std::min(bottom, area.bottom() + 1);
    if (area.isEmpty() || top >= bottom) return;
    std::vector<std::vector<Stroke>> segments(1);
    Cut(0, strokes_.size(), area.top(), area.bottom() + 1, 1, &segments);
    const LineRows rows{reinterpret_cast<quint32*>(image.bits()),
                        image.bytesPerLine() / qsizetype(sizeof(quint32)),
                        area.left(),
                        area.right(),
                        area.top(),
                        area.bottom(),
                        top,
                        bottom};
    for (const Stroke& s : segments[0])
        DrawLine(rows, s.x0, s.y0, s.x1, s.y1, s.pixel);
}
