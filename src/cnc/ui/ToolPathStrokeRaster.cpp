#include "cnc/ui/ToolPathStrokeRaster.h"

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <latch>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>

#include "cnc/ToolPathProjection.h"
#include "cnc/ui/ToolPathBlackGroups.h"
#include "cnc/ui/ToolPathPixelLaying.h"
#include "cnc/ui/ToolPathStrokeRing.h"

namespace {

// Fewest rows a band of a parallel drawing gets, and how many it gets at
// most unless there are few threads.
constexpr int kLeastBandRows = 16;
constexpr int kBandRows = 32;
constexpr float kNever = std::numeric_limits<float>::infinity();
constexpr float kLargestFloat = std::numeric_limits<float>::max();
// Joints that turn further than this (radians) lay every pixel near them
// through the sums.
constexpr double kSharpTurn = 1.2;
constexpr double kFullTurn = 2 * 3.14159265358979323846;
// Pixels at the joints of chords where the turn (radians) times the half
// width and a pixel exceeds this, and at the caps, are worked out exactly:
// there the estimates of a chord's end and of the next one's start no longer
// make up for each other.
constexpr double kExactTurn = 0.2;

// How a pixel's unit square spreads along a unit direction: Below(t) is the
// part of the square on the near side of a line across the direction at
// offset t from the pixel's centre. The density is a trapezoid: flat within
// +-b, falling to zero at +-a.
struct Spread {
    float a;
    float b;
    float invM;
    float invTwoMK;

    Spread(double dx, double dy) {
        const double m = std::max(std::abs(dx), std::abs(dy));
        const double k = std::min(std::abs(dx), std::abs(dy));
        a = float((m + k) / 2);
        b = float((m - k) / 2);
        invM = float(1 / m);
        // Kept within float's range for directions a hair from an axis,
        // where the ramp it scales is narrower than float can tell.
        invTwoMK = k > 0 ? float(std::min(1 / (2 * m * k), double(kLargestFloat))) : 0.0f;
    }
    float Below(float t) const {
        if (t <= -a) return 0;
        if (t >= a) return 1;
        if (t < -b) {
            const float u = t + a;
            return u * u * invTwoMK;
        }
        if (t > b) {
            const float u = a - t;
            return 1 - u * u * invTwoMK;
        }
        return 0.5f + t * invM;
    }
};

// The coverage of a pixel by an endless strip of a half width, by the
// strip's direction and the distance of the pixel's centre from the strip's
// middle, in the painter's 256 steps: Spread's exact value for directions
// whose slope to the nearer axis is a multiple of 1/64, at the middle of
// each 1/256 pixel of distance (a level is off by at most half a step from
// the exact one's). A pixel's level is one byte read, no arithmetic.
class StripTable {
public:
    static constexpr int kDirections = 64;
    static constexpr float kSteps = 256;

    explicit StripTable(float half) : half_(half) {
        count_ = int(std::ceil((double(half) + 0.71) * kSteps)) + 1;
        levels_.resize(size_t(kDirections + 1) * size_t(count_));
        for (int k = 0; k <= kDirections; ++k) {
            // Directions by the tangent of their angle to the nearer axis.
            const double tangent = double(k) / kDirections;
            const double length = std::sqrt(1 + tangent * tangent);
            const Spread spread(1 / length, tangent / length);
            for (int i = 0; i < count_; ++i) {
                const float d = (float(i) + 0.5f) / kSteps;
                const float cover =
                    std::max(0.0f, spread.Below(half - d) - spread.Below(-half - d));
                levels_[size_t(k) * size_t(count_) + size_t(i)] =
                    quint8(std::min(255, int(cover * 256)));
            }
        }
    }
    float Half() const { return half_; }
    int Count() const { return count_; }
    // The levels of a direction.
    const quint8* Row(float tx, float ty) const {
        const float m = std::max(std::abs(tx), std::abs(ty));
        const float k = std::min(std::abs(tx), std::abs(ty));
        const int index = int(k / m * kDirections + 0.5f);
        return levels_.data() + size_t(std::clamp(index, 0, kDirections)) * size_t(count_);
    }

private:
    float half_;
    int count_ = 0;
    std::vector<quint8> levels_;
};

// A strip's level at a distance d from its middle.
inline quint32 StripLevel(const quint8* row, int count, float d) {
    // The table's last value is 0: far distances read it.
    return row[std::min(int(std::abs(d) * StripTable::kSteps), count - 1)];
}

// The same as a coverage, which lays as that level.
inline float StripCover(const quint8* row, int count, float d) {
    return float(StripLevel(row, count, d)) * (1.0f / 256);
}

// The area of a pixel's unit square (corner at x, y) within up to four
// half-planes nx * px + ny * py <= c: the square clipped against each in
// turn. A half-plane that holds the whole polygon leaves it as it is, one
// that holds none of it leaves nothing: at a corner of a stroke most of
// them do one or the other.
struct HalfPlane {
    double nx;
    double ny;
    double c;
};
double AreaWithin(double x, double y, const HalfPlane* planes, int count) {
    double px[12] = {x, x + 1, x + 1, x};
    double py[12] = {y, y, y + 1, y + 1};
    int n = 4;
    for (int k = 0; k < count; ++k) {
        const HalfPlane& h = planes[k];
        double side[12];
        bool anyIn = false;
        bool anyOut = false;
        for (int i = 0; i < n; ++i) {
            side[i] = h.nx * px[i] + h.ny * py[i] - h.c;
            anyIn = anyIn || side[i] < 0;
            anyOut = anyOut || side[i] > 0;
        }
        if (!anyIn) return 0;
        if (!anyOut) continue;
        double qx[12];
        double qy[12];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const int j = i + 1 == n ? 0 : i + 1;
            const double di = side[i];
            const double dj = side[j];
            if (di <= 0) {
                qx[m] = px[i];
                qy[m] = py[i];
                ++m;
            }
            if ((di < 0 && dj > 0) || (di > 0 && dj < 0)) {
                const double t = di / (di - dj);
                qx[m] = px[i] + t * (px[j] - px[i]);
                qy[m] = py[i] + t * (py[j] - py[i]);
                ++m;
            }
        }
        n = m;
        std::copy(qx, qx + m, px);
        std::copy(qy, qy + m, py);
    }
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        twice += px[i] * py[j] - px[j] * py[i];
    }
    return std::abs(twice) / 2;
}

// The whole number at or below (or above) a value, kept within low to high:
// the value may lie far beyond int's range, where converting it is not
// defined, or be no number at all (taken as low).
inline int FloorWithin(double value, int low, int high) {
    if (!(value > low)) return low;
    if (!(value < high)) return high;
    return int(std::floor(value));
}
inline int CeilWithin(double value, int low, int high) {
    if (!(value > low)) return low;
    if (!(value < high)) return high;
    return int(std::ceil(value));
}

// The whole number at or below a value that lies well within int's range.
inline int FloorOf(float value) {
    const int truncated = int(value);
    return truncated - int(value < float(truncated));
}

// The same with a coverage, in the painter's 256 steps.
inline void Lay(quint32* target, quint32 pixel, float cover) {
    ToolPathLayLevel(target, pixel, quint32(std::clamp(int(cover * 256), 0, 255)));
}

// Lays a strip's levels over the pixels `from` to `to` (both included) of a
// column (`step` the image's stride) or a row (`step` 1), pixel k's centre
// lying across + n * (k + 0.5 - origin) from the strip's middle: the work of
// most of a stroke's pixels, kept to a few operations each.
template <bool kBlack>
void LayAcross(quint32* target, qsizetype step, int from, int to, float across, float n,
               float origin, const quint8* strip, int count, quint32 pixel) {
    for (int k = from; k <= to; ++k, target += step) {
        const quint32 level = StripLevel(strip, count, across + n * (float(k) + 0.5f - origin));
        ToolPathLayLevel<kBlack>(target, pixel, level);
    }
}

// The rows a band draws, and its sums of coverage: pixel rows start
// `stride` pixels apart; the area's columns left to right (both included)
// and the band's rows top to bottom - 1. A pixel that several pieces of one
// stroke cover gathers their coverage in `cover` (laid out like the band's
// pixels), listed in `touched`, until the stroke ends.
struct BandRows {
    quint32* bits;
    qsizetype stride;
    int left;
    int right;
    int top;
    int bottom;
    float* cover;
    std::vector<qsizetype>* touched;
    const std::vector<StripTable>* tables;
    ToolPathBlackGroups* black;

    const StripTable& TableOf(float half) const {
        for (const StripTable& table : *tables) {
            if (table.Half() == half) return table;
        }
        return tables->front();
    }

    void Gather(int column, int row, float value) const {
        const qsizetype at = qsizetype(row - top) * stride + column;
        if (cover[at] == 0) touched->push_back(at);
        cover[at] += value;
    }
    // Lays the gathered coverage of a stroke that ended, up to a full pixel
    // each, and empties the sums.
    void Flush(quint32 pixel) const {
        quint32* const first = bits + qsizetype(top) * stride;
        for (const qsizetype at : *touched) {
            Lay(first + at, pixel, cover[at]);
            cover[at] = 0;
        }
        touched->clear();
    }
};

using Piece = ToolPathStrokeRaster::Piece;

// The pixels of a chord's rectangle, caps included.
void DrawChord(const BandRows& rows, const Piece& p) {
    const float x0 = p.x0;
    const float y0 = p.y0;
    const double dx = double(p.x1) - x0;
    const double dy = double(p.y1) - y0;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) return;
    const float tx = float(dx / length);
    const float ty = float(dy / length);
    const float nx = -ty;
    const float ny = tx;
    const Spread spread(tx, ty);
    const float a = spread.a;
    const float h = p.half;
    const float reach = h + a;
    const float s0 = p.s0;
    const float s1 = p.s1;
    const float u0 = p.u0;
    const float u1 = p.u1;
    // The box of the rectangle and the pixels whose squares can meet it.
    const float ex = std::abs(nx) * h;
    const float ey = std::abs(ny) * h;
    const float xa = x0 + tx * s0;
    const float xb = x0 + tx * s1;
    const float ya = y0 + ty * s0;
    const float yb = y0 + ty * s1;
    const int c0 = FloorWithin(std::min(xa, xb) - ex - a - 0.5f, rows.left, rows.right + 1);
    const int c1 = CeilWithin(std::max(xa, xb) + ex + a - 0.5f, rows.left - 1, rows.right);
    const int r0 = FloorWithin(std::min(ya, yb) - ey - a - 0.5f, rows.top, rows.bottom);
    const int r1 = CeilWithin(std::max(ya, yb) + ey + a - 0.5f, rows.top - 1, rows.bottom - 1);
    if (c0 > c1 || r0 > r1) return;
    const quint32 pixel = p.pixel;
    const StripTable& table = rows.TableOf(h);
    const quint8* strip = table.Row(tx, ty);
    const bool black = (pixel & 0xffffff) == 0;
    const int count = table.Count();
    // Written into its callers: it runs for the pixels around every joint,
    // where a call costs as much as the work.
    const auto at = [&](int column, int row) __attribute__((always_inline)) {
        const float cx = float(column) + 0.5f - x0;
        const float cy = float(row) + 0.5f - y0;
        const float s = tx * cx + ty * cy;
        if (s <= s0 - a || s >= s1 + a) return;
        const float d = nx * cx + ny * cy;
        float cover;
        if ((p.exactStart && s < s0 + a) || (p.exactEnd && s > s1 - a)) {
            // The rectangle's corner: its area in the pixel, worked out.
            const HalfPlane sides[4] = {{nx, ny, h + nx * x0 + ny * y0},
                                        {-nx, -ny, h - nx * x0 - ny * y0},
                                        {tx, ty, s1 + tx * x0 + ty * y0},
                                        {-tx, -ty, -s0 - tx * x0 - ty * y0}};
            cover = float(AreaWithin(column, row, sides, 4));
        } else {
            cover = StripCover(strip, count, d);
            if (s < s0 + a || s > s1 - a) cover *= spread.Below(s1 - s) - spread.Below(s0 - s);
        }
        if (cover <= 0) return;
        if (s >= u0 && s <= u1) {
            Lay(rows.bits + qsizetype(row) * rows.stride + column, pixel, cover);
        } else {
            rows.Gather(column, row, cover);
        }
    };
    // Along the chord, away from its ends, the pixels are laid directly
    // where no other piece of the run reaches.
    const float inLow = std::max(s0 + a, u0);
    const float inHigh = std::min(s1 - a, u1);
    const qsizetype stride = rows.stride;
    if (std::abs(tx) >= std::abs(ty)) {
        // Column by column; in each, the rows within reach of the middle.
        const float span = reach / std::abs(ny);
        // Only the columns where the middle comes within reach of the rows.
        int first = c0;
        int last = c1;
        if (ty != 0) {
            // Far beyond the columns where the chord is nearly level.
            const float ends[2] = {x0 + (float(r0) - span - 1 - y0) * tx / ty,
                                   x0 + (float(r1 + 1) + span + 1 - y0) * tx / ty};
            first = FloorWithin(std::min(ends[0], ends[1]), c0 + 1, c1 + 2) - 1;
            last = CeilWithin(std::max(ends[0], ends[1]), c0 - 2, c1 - 1) + 1;
        }
        const float slope = -nx / ny;
        for (int column = first; column <= last; ++column) {
            const float cx = float(column) + 0.5f - x0;
            const float middle = y0 + slope * cx;
            const int from = std::max(r0, FloorOf(middle - span - 0.5f) + 1);
            const int to = std::min(r1, FloorOf(middle + span - 0.5f));
            if (from > to) continue;
            const float cyFrom = float(from) + 0.5f - y0;
            const float sa = tx * cx + ty * cyFrom;
            const float sb = sa + ty * float(to - from);
            if (std::min(sa, sb) > inLow && std::max(sa, sb) < inHigh) {
                // Each distance as the pixel-by-pixel way works it out, so
                // that a pixel's value never depends on the bands.
                quint32* target = rows.bits + qsizetype(from) * stride + column;
                if (black) {
                    LayAcross<true>(target, stride, from, to, nx * cx, ny, y0, strip, count, pixel);
                } else {
                    LayAcross<false>(target, stride, from, to, nx * cx, ny, y0, strip, count,
                                     pixel);
                }
                continue;
            }
            // Near an end: pixel by pixel, directly where the pixel lies
            // between the ends' stretches.
            const float across = nx * cx;
            const float along = tx * cx;
            quint32* target = rows.bits + qsizetype(from) * stride + column;
            for (int row = from; row <= to; ++row, target += stride) {
                const float cy = float(row) + 0.5f - y0;
                const float s = along + ty * cy;
                if (s > inLow && s < inHigh) {
                    ToolPathLayLevel(target, pixel, StripLevel(strip, count, across + ny * cy));
                } else {
                    at(column, row);
                }
            }
        }
    } else {
        const float span = reach / std::abs(nx);
        const float slope = -ny / nx;
        for (int row = r0; row <= r1; ++row) {
            const float cy = float(row) + 0.5f - y0;
            const float middle = x0 + slope * cy;
            const int from = std::max(c0, FloorOf(middle - span - 0.5f) + 1);
            const int to = std::min(c1, FloorOf(middle + span - 0.5f));
            if (from > to) continue;
            const float cxFrom = float(from) + 0.5f - x0;
            const float sa = tx * cxFrom + ty * cy;
            const float sb = sa + tx * float(to - from);
            if (std::min(sa, sb) > inLow && std::max(sa, sb) < inHigh) {
                quint32* target = rows.bits + qsizetype(row) * stride + from;
                if (black) {
                    LayAcross<true>(target, 1, from, to, ny * cy, nx, x0, strip, count, pixel);
                } else {
                    LayAcross<false>(target, 1, from, to, ny * cy, nx, x0, strip, count, pixel);
                }
                continue;
            }
            const float down = ny * cy;
            const float along = ty * cy;
            quint32* target = rows.bits + qsizetype(row) * stride + from;
            for (int column = from; column <= to; ++column, ++target) {
                const float cx = float(column) + 0.5f - x0;
                const float s = tx * cx + along;
                if (s > inLow && s < inHigh) {
                    ToolPathLayLevel(target, pixel, StripLevel(strip, count, nx * cx + down));
                } else {
                    at(column, row);
                }
            }
        }
    }
}

// Wedges smaller than this (in pixels) are laid around their centroid.
constexpr double kSmallWedge = 0.02;

// The wedge that a bevel joint adds on the outer side of a turn: the
// triangle of the joint's corner on the chords (u0, u1) and the two outer
// corners.
void DrawWedge(const BandRows& rows, const Piece& p) {
    const double x[3] = {p.u0, p.x0, p.x1};
    const double y[3] = {p.u1, p.y0, p.y1};
    const double twice = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    const double area = std::abs(twice) / 2;
    if (!(area > 1e-6)) return;
    if (area < kSmallWedge) {
        // Spread over the four pixels around its centroid.
        const double cx = (x[0] + x[1] + x[2]) / 3 - 0.5;
        const double cy = (y[0] + y[1] + y[2]) / 3 - 0.5;
        const double fx = std::floor(cx);
        const double fy = std::floor(cy);
        const double wx = cx - fx;
        const double wy = cy - fy;
        const double weights[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
        for (int k = 0; k < 4; ++k) {
            const int c = int(fx) + (k & 1);
            const int r = int(fy) + (k >> 1);
            if (c < rows.left || c > rows.right || r < rows.top || r >= rows.bottom) continue;
            const float value = float(area * weights[k]);
            if (value > 0) rows.Gather(c, r, value);
        }
        return;
    }
    // Its sides as half-planes, inside where the third corner lies.
    HalfPlane sides[3];
    for (int k = 0; k < 3; ++k) {
        const int j = (k + 1) % 3;
        double nx = y[j] - y[k];
        double ny = x[k] - x[j];
        if (twice < 0) {
            nx = -nx;
            ny = -ny;
        }
        sides[k] = {nx, ny, nx * x[k] + ny * y[k]};
    }
    const int c0 = std::max(rows.left, int(std::floor(std::min({x[0], x[1], x[2]}))));
    const int c1 = std::min(rows.right, int(std::floor(std::max({x[0], x[1], x[2]}))));
    const int r0 = std::max(rows.top, int(std::floor(std::min({y[0], y[1], y[2]}))));
    const int r1 = std::min(rows.bottom - 1, int(std::floor(std::max({y[0], y[1], y[2]}))));
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const float value = float(AreaWithin(c, r, sides, 3));
            if (value > 0) rows.Gather(c, r, value);
        }
    }
}

// The rows of a ring within a band.
void DrawRing(const BandRows& rows, const ToolPathStrokeRing& ring, quint32 pixel) {
    ring.DrawRows(rows.bits, rows.stride, rows.top, rows.bottom, rows.left, rows.right, pixel,
                  *rows.black);
}

// Draws a band's pieces in order, laying each stroke's sums when it ends.
class BandDrawing {
public:
    explicit BandDrawing(const BandRows& rows) : rows_(rows) {}
    ~BandDrawing() { rows_.Flush(pixel_); }
    BandDrawing(const BandDrawing&) = delete;
    BandDrawing& operator=(const BandDrawing&) = delete;

    // A piece, and whether it begins a run in this band.
    void Draw(const ToolPathStrokeRaster::Piece& piece, bool begins) {
        if (begins) {
            rows_.Flush(pixel_);
            pixel_ = piece.pixel;
        }
        if ((piece.pixel & 0xffffff) != 0) ForgetAround(piece);
        if (piece.wedge) {
            DrawWedge(rows_, piece);
        } else {
            DrawChord(rows_, piece);
        }
    }

    // A ring, a run of its own.
    void Draw(const ToolPathStrokeRing& ring, quint32 pixel) {
        rows_.Flush(pixel_);
        pixel_ = pixel;
        DrawRing(rows_, ring, pixel);
    }

private:
    // Forgets the black groups that a chord or wedge in another colour can
    // reach (a ring finds out itself what it lays).
    void ForgetAround(const ToolPathStrokeRaster::Piece& piece) {
        float xs[3] = {piece.x0, piece.x1, piece.x1};
        float ys[3] = {piece.y0, piece.y1, piece.y1};
        if (piece.wedge) {
            xs[2] = piece.u0;
            ys[2] = piece.u1;
        }
        const float reach = piece.half + 2;
        const auto within = [](float value, int low, int high) {
            return int(std::clamp(value, float(low), float(high)));
        };
        const BandRows& r = rows_;
        rows_.black->Forget(
            within(std::floor(*std::min_element(ys, ys + 3) - reach), r.top - 1, r.bottom),
            within(std::ceil(*std::max_element(ys, ys + 3) + reach), r.top - 1, r.bottom),
            within(std::floor(*std::min_element(xs, xs + 3) - reach), r.left, r.right),
            within(std::ceil(*std::max_element(xs, xs + 3) + reach), r.left, r.right));
    }

    const BandRows& rows_;
    quint32 pixel_ = 0;
};

// The smaller semi-axis of an arc's ellipse in a frame's pixels.
double SemiMinor(const ToolPathArcCurve& arc, double scale) {
    const double r = scale * arc.rScaled;
    const double au = r * arc.p.u, av = r * arc.p.v, bu = r * arc.q.u, bv = r * arc.q.v;
    const double aa = au * au + av * av;
    const double bb = bu * bu + bv * bv;
    const double ab = au * bu + av * bv;
    const double root = std::sqrt((aa - bb) * (aa - bb) / 4 + ab * ab);
    return std::sqrt(std::max(0.0, (aa + bb) / 2 - root));
}

// Appends a chord to the runs: it goes on the last run when it starts where
// that run ends, else it starts a run of its own. `joined` says whether the
// last run may go on.
void AppendChord(double x0, double y0, double x1, double y1, bool* joined,
                 std::vector<ToolPathStrokeRun>* runs) {
    if (x0 == x1 && y0 == y1) return;
    if (!*joined || runs->empty() || runs->back().points.back() != QPointF(x0, y0)) {
        runs->push_back({{QPointF(x0, y0)}, false});
    }
    runs->back().points.emplace_back(x1, y1);
    *joined = true;
}

// Adds a chord of a run cut to `keep` to the runs; a cut end breaks the run.
void AppendCutChord(const QRectF& keep, double x0, double y0, double x1, double y1, bool* joined,
                    std::vector<ToolPathStrokeRun>* runs) {
    const double ox0 = x0;
    const double oy0 = y0;
    const double ox1 = x1;
    const double oy1 = y1;
    if (!ToolPathClipSegmentToRect(keep.left(), keep.top(), keep.right(), keep.bottom(), &x0, &y0,
                                   &x1, &y1)) {
        *joined = false;
        return;
    }
    if (x0 != ox0 || y0 != oy0) *joined = false;
    AppendChord(x0, y0, x1, y1, joined, runs);
    if (x1 != ox1 || y1 != oy1) *joined = false;
}

// The strip tables of the strokes' widths, each once.
template <class Strokes>
std::vector<StripTable> TablesOf(const Strokes& strokes) {
    std::vector<StripTable> tables;
    for (const auto& stroke : strokes) {
        const float half = float(stroke.width / 2);
        const bool known = std::any_of(tables.begin(), tables.end(),
                                       [&](const StripTable& t) { return t.Half() == half; });
        if (!known) tables.emplace_back(half);
    }
    return tables;
}

}  // namespace

ToolPathStrokeRaster::ToolPathStrokeRaster(QRect area, const ToolPathArcView& view)
    : area_(area), view_(view) {}

void ToolPathStrokeRaster::AddLine(double x0, double y0, double x1, double y1, QRgb colour,
                                   double width) {
    if (area_.isEmpty() || !(width > 0)) return;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    strokes_.push_back({x0, y0, x1, y1, width, 0xFF000000u | colour, -1});
}

void ToolPathStrokeRaster::AddArc(const ToolPathMove& move, QRgb colour, double width) {
    if (area_.isEmpty() || !(width > 0) || (move.gcode != 2 && move.gcode != 3)) return;
    strokes_.push_back({0, 0, 0, 0, width, 0xFF000000u | colour, qint32(arcs_.size())});
    arcs_.push_back(move);
}

bool ToolPathStrokeRaster::CanDraw(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

bool ToolPathStrokeRaster::LineRun(double x0, double y0, double x1, double y1, const QRectF& keep,
                                   ToolPathStrokeRun* run) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
        return false;
    }
    if (!ToolPathClipSegmentToRect(keep.left(), keep.top(), keep.right(), keep.bottom(), &x0, &y0,
                                   &x1, &y1) ||
        (x0 == x1 && y0 == y1)) {
        return false;
    }
    run->points = {QPointF(x0, y0), QPointF(x1, y1)};
    run->closed = false;
    return true;
}

void ToolPathStrokeRaster::ArcRuns(const ToolPathArcView& view, const ToolPathMove& move,
                                   double width, const QRectF& keep,
                                   std::vector<ToolPathStrokeRun>* runs) {
    const std::optional<ToolPathArcCurve> curve = ToolPathArcCurveOf(view.camera, move);
    if (!curve) return;
    // A ring is drawn as it lies: its chords stay closer to it.
    const double maxError = ToolPathStrokeRing::Draws(*curve, view.frame, width)
                                ? kToolPathRingChordError
                                : view.maxError;
    const ToolPathArcChords cut(*curve, view.frame, maxError);
    // Kept for the next arc of this thread, with its memory.
    thread_local std::vector<ToolPathChord> chords;
    chords.clear();
    cut.Append(keep, &chords);
    if (chords.empty()) return;
    const size_t firstRun = runs->size();
    bool joined = false;
    for (const ToolPathChord& c : chords)
        AppendCutChord(keep, c.x0, c.y0, c.x1, c.y1, &joined, runs);
    const double turns = std::abs(curve->total) / kFullTurn;
    const bool wholeTurns = curve->lSpan == 0 && turns >= 1 && turns == std::round(turns);
    const auto meets = [](QPointF a, QPointF b) {
        return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
    };
    // Whole turns seen in part go on through their start: the run that
    // ends there and the one that starts there are one.
    if (wholeTurns && runs->size() >= firstRun + 2 &&
        meets(runs->back().points.back(), (*runs)[firstRun].points.front())) {
        std::vector<QPointF>& head = (*runs)[firstRun].points;
        std::vector<QPointF> through = std::move(runs->back().points);
        through.insert(through.end(), head.begin() + 1, head.end());
        head = std::move(through);
        runs->pop_back();
    }
    // A whole circle (or whole turns of one) seen whole closes on itself.
    if (runs->size() == firstRun + 1 && (long long)(chords.size()) == cut.Count() && wholeTurns) {
        ToolPathStrokeRun& run = runs->back();
        const QPointF first = run.points.front();
        const QPointF last = run.points.back();
        if (run.points.size() > 3 && meets(first, last)) {
            run.points.back() = first;
            run.closed = true;
        }
    }
}

bool ToolPathStrokeRaster::RingOutline(const ToolPathArcView& view, const ToolPathMove& move,
                                       double width, const QRectF& keep,
                                       std::vector<ToolPathStrokeRun>* loops) {
    const std::optional<ToolPathArcCurve> curve = ToolPathArcCurveOf(view.camera, move);
    if (!curve || !ToolPathStrokeRing::Draws(*curve, view.frame, width)) return false;
    const ToolPathStrokeRing ring(*curve, view.frame, width, keep.center());
    std::vector<ToolPathStrokeRun> runs;
    ArcRuns(view, move, width, keep, &runs);
    const double h = width / 2;
    for (const ToolPathStrokeRun& run : runs) {
        std::vector<QPointF> outer;
        std::vector<QPointF> inner;
        for (const QPointF& point : run.points) {
            const QPointF across = ring.Across(point) * h;
            outer.push_back(point + across);
            inner.push_back(point - across);
        }
        if (run.closed) {
            loops->push_back({std::move(outer), true});
            loops->push_back({std::move(inner), true});
        } else {
            // Out along one side and back along the other: the run's ends lie
            // outside the area.
            outer.insert(outer.end(), inner.rbegin(), inner.rend());
            loops->push_back({std::move(outer), true});
        }
    }
    return true;
}

void ToolPathStrokeRaster::CutPieces::Clear(int bands) {
    pieces.clear();
    rings.clear();
    ringPlaces.clear();
    if (byBand.size() < size_t(bands)) byBand.resize(size_t(bands));
    for (std::vector<quint32>& list : byBand)
        list.clear();
}

void ToolPathStrokeRaster::CutPieces::Count(std::vector<size_t>* counts) const {
    // The rings as steps up at their first band and down after their last.
    std::vector<qint64> steps(counts->size() + 1, 0);
    for (const RingPlace& ring : ringPlaces) {
        ++steps[size_t(ring.from)];
        --steps[size_t(ring.to) + 1];
    }
    qint64 crossing = 0;
    for (size_t band = 0; band < counts->size(); ++band) {
        crossing += steps[band];
        (*counts)[band] += byBand[band].size() + size_t(crossing);
    }
}

template <class BandDrawing>
void ToolPathStrokeRaster::CutPieces::DrawBand(BandDrawing& drawing, int band) const {
    auto ring = ringPlaces.begin();
    const auto ringsBefore = [&](quint32 place) {
        for (; ring != ringPlaces.end() && ring->before <= place; ++ring) {
            if (ring->from <= band && band <= ring->to)
                drawing.Draw(rings[size_t(ring - ringPlaces.begin())], ring->pixel);
        }
    };
    for (const quint32 place : byBand[size_t(band)]) {
        ringsBefore(place & ~kBegins);
        drawing.Draw(pieces[place & ~kBegins], (place & kBegins) != 0);
    }
    ringsBefore(std::numeric_limits<quint32>::max());
}

void ToolPathStrokeRaster::Cut(size_t first, size_t last, int top, int bottom, int bands,
                               CutPieces* cut) const {
    std::vector<ToolPathStrokeRing>* const rings = &cut->rings;
    const qint64 height = bottom - top;
    // The band of each row, looked up rather than divided out for each
    // piece.
    std::vector<int> bandOfRow(size_t(height), 0);
    for (qint64 row = 0; row < height; ++row)
        bandOfRow[size_t(row)] = int((bands * (row + 1) - 1) / height);
    const auto bandOf = [&](double y) {
        return bandOfRow[size_t(FloorWithin(y - top, 0, int(height - 1)))];
    };
    // The run whose pieces each band's list ends with.
    std::vector<qint64> lastRun(size_t(bands), -1);
    qint64 runKey = 0;
    const auto put = [&](const Piece& piece, double yLow, double yHigh) {
        const int from = bandOf(yLow - 2);
        const int to = bandOf(yHigh + 2);
        const quint32 place = quint32(cut->pieces.size());
        cut->pieces.push_back(piece);
        for (int band = from; band <= to; ++band) {
            const bool begins = lastRun[size_t(band)] != runKey;
            lastRun[size_t(band)] = runKey;
            cut->byBand[size_t(band)].push_back(place | (begins ? CutPieces::kBegins : 0));
        }
    };
    std::vector<ToolPathStrokeRun> runs;
    std::vector<QPointF> directions;
    std::vector<double> lengths;
    std::vector<double> turns;
    std::vector<double> tangents;
    for (size_t i = first; i < last; ++i) {
        const Stroke& stroke = strokes_[i];
        const double margin = KeepMargin(stroke.width);
        const QRectF keep = QRectF(area_).adjusted(-margin, -margin, margin, margin);
        const double h = stroke.width / 2;
        runs.clear();
        // Whether no pixel meets two pieces of the stroke but the ones
        // around a joint or its ends.
        bool plain = true;
        if (stroke.arc < 0) {
            ToolPathStrokeRun run;
            if (LineRun(stroke.x0, stroke.y0, stroke.x1, stroke.y1, keep, &run))
                runs.push_back(run);
        } else {
            const ToolPathMove& move = arcs_[size_t(stroke.arc)];
            const std::optional<ToolPathArcCurve> curve = ToolPathArcCurveOf(view_.camera, move);
            if (curve && ToolPathStrokeRing::Draws(*curve, view_.frame, stroke.width)) {
                ++runKey;
                rings->emplace_back(*curve, view_.frame, stroke.width, QRectF(area_).center());
                if (!rings->back().Meets(QRectF(area_))) {
                    rings->pop_back();
                    continue;
                }
                cut->ringPlaces.push_back({quint32(cut->pieces.size()), stroke.pixel,
                                           bandOf(rings->back().Top() - 2),
                                           bandOf(rings->back().Bottom() + 2)});
                continue;
            }
            ArcRuns(view_, move, stroke.width, keep, &runs);
            plain = curve && curve->lSpan == 0 &&
                    std::abs(curve->total) <= kFullTurn * (1 + 1e-12) &&
                    SemiMinor(*curve, view_.frame.scale) >= 2 * h + 2;
        }
        for (const ToolPathStrokeRun& run : runs) {
            ++runKey;
            const std::vector<QPointF>& points = run.points;
            const size_t chords = points.size() - 1;
            if (chords < 1) continue;
            // Each chord's length and direction, and the turn at each joint,
            // worked out once: a chord meets them at both its ends.
            directions.resize(chords);
            lengths.resize(chords);
            for (size_t j = 0; j < chords; ++j) {
                const QPointF d = points[j + 1] - points[j];
                const double length = std::hypot(d.x(), d.y());
                lengths[j] = length;
                directions[j] = QPointF(d.x() / length, d.y() / length);
            }
            // turns[j]: the turn at the joint before chord j, in radians,
            // or -1 for none; tangents[j] its tangent (below a quarter turn).
            turns.resize(chords + 1);
            tangents.resize(chords + 1);
            for (size_t j = 0; j < chords; ++j) {
                if (j == 0 && !run.closed) {
                    turns[j] = -1;
                    tangents[j] = 0;
                    continue;
                }
                const QPointF a = directions[j == 0 ? chords - 1 : j - 1];
                const QPointF b = directions[j];
                const double cross = std::abs(a.x() * b.y() - a.y() * b.x());
                const double dot = a.x() * b.x() + a.y() * b.y();
                turns[j] = std::atan2(cross, dot);
                tangents[j] = dot > 0 ? cross / dot : kNever;
            }
            // The joint after the last chord: the first one again when the
            // run is closed.
            turns[chords] = run.closed ? turns[0] : -1;
            tangents[chords] = run.closed ? tangents[0] : 0;
            // How far from a joint the pixels reach that the next chord or
            // the joint's wedge may cover too.
            const auto margin = [&](size_t joint) -> float {
                if (turns[joint] < 0) return float(2 * h + 3);
                if (turns[joint] > kSharpTurn) return kNever;
                return float(1.5 + (h + 1) * tangents[joint]);
            };
            for (size_t j = 0; j < chords; ++j) {
                const QPointF p = points[j];
                const QPointF q = points[j + 1];
                const double length = lengths[j];
                const bool capStart = j == 0 && !run.closed;
                const bool capEnd = j + 1 == chords && !run.closed;
                const double endTurn = turns[j + 1];
                Piece piece{float(p.x()),
                            float(p.y()),
                            float(q.x()),
                            float(q.y()),
                            kNever,
                            -kNever,
                            float(capStart ? -h : 0),
                            float(capEnd ? length + h : length),
                            float(h),
                            stroke.pixel,
                            false,
                            capStart || turns[j] * (h + 1) > kExactTurn,
                            capEnd || endTurn * (h + 1) > kExactTurn};
                if (plain) {
                    piece.u0 = margin(j);
                    piece.u1 = float(length) - margin(j + 1);
                }
                put(piece, std::min(p.y(), q.y()) - h, std::max(p.y(), q.y()) + h);
                if (endTurn > 0) {
                    // The bevel on the outer side of the turn.
                    const QPointF a = directions[j];
                    const QPointF b = directions[(j + 1) % chords];
                    const double side = a.x() * b.y() - a.y() * b.x() > 0 ? 1 : -1;
                    const QPointF outerA(side * a.y() * h, -side * a.x() * h);
                    const QPointF outerB(side * b.y() * h, -side * b.x() * h);
                    const Piece wedge{float(q.x() + outerA.x()),
                                      float(q.y() + outerA.y()),
                                      float(q.x() + outerB.x()),
                                      float(q.y() + outerB.y()),
                                      float(q.x()),
                                      float(q.y()),
                                      0,
                                      0,
                                      float(h),
                                      stroke.pixel,
                                      true,
                                      false,
                                      false};
                    put(wedge, q.y() - h, q.y() + h);
                }
            }
        }
    }
}

struct ToolPathStrokeRaster::KeptLists {
    std::vector<quint32> layer;
    std::vector<CutPieces> pieces;
    std::vector<std::vector<float>> cover;
    std::vector<std::vector<qsizetype>> touched;
    std::vector<ToolPathBlackGroups> black;
};

// The lists kept from one drawing to the next, with their memory, lent to
// one drawing at a time: a drawing begun while another has them makes lists
// of its own. Lent and given back through a flag rather than a lock, which
// must be unlocked on the thread that locked it: a drawing's last job may be
// done on any of its threads, and a drawing may be finished on another
// thread than the one that began it.
struct ToolPathStrokeRaster::KeptShelf {
    std::atomic<bool> lent{false};
    KeptLists lists;

    // The lists, unless another drawing has them. What the last drawing to
    // have them wrote is seen here.
    KeptLists* Borrow() {
        return lent.exchange(true, std::memory_order_acquire) ? nullptr : &lists;
    }
    // What the drawing wrote into them is seen by the next to borrow them.
    void GiveBack() { lent.store(false, std::memory_order_release); }
};

// What the threads of a drawing share. Its jobs are first the parts to cut,
// then the bands to draw and, with a layer, the bands to lay over the image,
// taken in turn by whoever comes first. A band waits until every part is
// cut; drawn into the image it also waits until the drawing is told to go
// on (or is called off), drawn on the layer only its laying over does. A
// pool thread that starts after every job is taken finds nothing left and
// touches nothing but the counter.
struct ToolPathStrokeRaster::Drawing::State {
    enum Stage { kWaiting, kGoing, kCalledOff };

    ToolPathStrokeRaster* raster = nullptr;
    QImage* image = nullptr;
    QRect area;
    int bands = 0;
    int parts = 0;
    int threads = 1;
    // The kept lists when no other drawing has them, else lists of its own.
    KeptLists own;
    KeptLists* lists = nullptr;
    // Whom to give the kept lists back to while this drawing has them.
    KeptShelf* borrowed = nullptr;
    std::vector<StripTable> tables;
    quint32* bits = nullptr;  // the image's, once the drawing goes on
    qsizetype stride = 0;
    // Where the strokes are drawn while the caller paints below them (laid
    // out as the image's pixels), or none.
    quint32* layer = nullptr;
    std::unique_ptr<std::atomic<bool>[]> drawn;  // each band's strokes on the layer

    // The bands in the order they are drawn: those with the most pieces
    // first, so that the last to be taken are short and no thread waits
    // long for another's last band.
    std::vector<int> order;

    std::atomic<int> next{0};
    std::atomic<int> partsLeft{0};
    std::atomic<bool> ordered{false};  // every part is cut and the bands ordered
    std::atomic<int> stage{kWaiting};
    std::optional<std::latch> done;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // Gives the kept lists back should Begin() have failed before the
    // drawing could be finished: the state goes only once no thread holds
    // it.
    ~State() { GiveBack(); }

    // The jobs: the parts to cut, the bands to draw and, with a layer, the
    // bands to lay over the image.
    int Jobs() const { return parts + (layer ? 2 : 1) * bands; }

    // Waits until every job is done, and gives the kept lists back: no
    // thread touches them after its last job.
    void WaitForJobs() {
        done->wait();
        GiveBack();
    }
    void GiveBack() {
        if (borrowed) borrowed->GiveBack();
        borrowed = nullptr;
    }

    void Work() {
        const int jobs = Jobs();
        for (int job = next++; job < jobs; job = next++) {
            if (job < parts) {
                if (stage.load() != kCalledOff) Cut(job);
                if (--partsLeft == 0) {
                    Order();
                    ordered.store(true);
                    ordered.notify_all();
                }
            } else if (job < parts + bands) {
                ordered.wait(false);
                const int band = order[size_t(job - parts)];
                if (layer) {
                    if (stage.load() != kCalledOff) DrawBand(band, layer);
                    drawn[size_t(band)].store(true);
                    drawn[size_t(band)].notify_all();
                } else {
                    WaitToGoOn();
                    if (stage.load() == kGoing) DrawBand(band, bits);
                }
            } else {
                ordered.wait(false);
                const int band = order[size_t(job - parts - bands)];
                WaitToGoOn();
                drawn[size_t(band)].wait(false);
                if (stage.load() == kGoing) LayOver(band);
            }
            done->count_down();
        }
    }

    // Asks the global thread pool for threads to help with the drawing's
    // jobs. The drawing goes to them through a list of its own, under a
    // lock of its own, rather than through what the pool hands its threads:
    // a helper sees all of the drawing that was made before it was asked
    // for, by the lock's rules alone.
    static void AskForHelp(const std::shared_ptr<State>& state, int helpers) {
        if (helpers <= 0) return;
        HelpWanted& wanted = Wanted();
        {
            const std::lock_guard<std::mutex> lock(wanted.mutex);
            for (int helper = 0; helper < helpers; ++helper)
                wanted.drawings.push_back(state);
        }
        QThreadPool* pool = QThreadPool::globalInstance();
        for (int helper = 0; helper < helpers; ++helper)
            pool->start(&State::Help);
    }

    // A pool thread's help: the jobs of the drawing that asked first, one
    // entry for each thread asked for, whichever drawing this thread was
    // asked for by.
    static void Help() {
        HelpWanted& wanted = Wanted();
        std::shared_ptr<State> state;
        {
            const std::lock_guard<std::mutex> lock(wanted.mutex);
            if (wanted.drawings.empty()) return;
            state = std::move(wanted.drawings.front());
            wanted.drawings.pop_front();
        }
        state->Work();
    }

    struct HelpWanted {
        std::mutex mutex;
        std::deque<std::shared_ptr<State>> drawings;
    };
    // Never destroyed: the pool's threads may outlive the program's static
    // objects.
    static HelpWanted& Wanted() {
        static HelpWanted* const wanted = new HelpWanted;
        return *wanted;
    }

    void WaitToGoOn() {
        for (int now = stage.load(); now == kWaiting; now = stage.load())
            stage.wait(now);
    }

    int BandTop(int band) const { return area.top() + int(qint64(area.height()) * band / bands); }

    void Order() {
        std::vector<size_t> pieces(size_t(bands), 0);
        if (stage.load() != kCalledOff) {
            for (int part = 0; part < parts; ++part)
                lists->pieces[size_t(part)].Count(&pieces);
        }
        order.resize(size_t(bands));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return pieces[size_t(a)] > pieces[size_t(b)]; });
    }

    void Cut(int part) {
        const std::vector<Stroke>& strokes = raster->strokes_;
        CutPieces& mine = lists->pieces[size_t(part)];
        mine.Clear(bands);
        raster->Cut(strokes.size() * size_t(part) / size_t(parts),
                    strokes.size() * size_t(part + 1) / size_t(parts), area.top(),
                    area.bottom() + 1, bands, &mine);
    }

    // Draws a band's strokes into `target` (the image's pixels or the
    // layer's); a layer's rows are cleared first.
    void DrawBand(int band, quint32* target) {
        const int top = BandTop(band);
        const int bottom = BandTop(band + 1);
        if (target == layer) {
            for (int row = top; row < bottom; ++row) {
                quint32* const line = layer + qsizetype(row) * stride;
                std::fill(line + area.left(), line + area.right() + 1, 0u);
            }
        }
        std::vector<float>& cover = lists->cover[size_t(band)];
        const size_t size = size_t(bottom - top) * size_t(stride);
        if (cover.size() < size) cover.assign(size, 0.0f);
        std::vector<qsizetype>& touched = lists->touched[size_t(band)];
        touched.clear();
        ToolPathBlackGroups& black = lists->black[size_t(band)];
        black.Reset(top, bottom, area.left(), area.right());
        const BandRows rows{target, stride,       area.left(), area.right(), top,
                            bottom, cover.data(), &touched,    &tables,      &black};
        BandDrawing drawing(rows);
        for (int part = 0; part < parts; ++part)
            lists->pieces[size_t(part)].DrawBand(drawing, band);
    }

    // Lays a band's rows of the layer over the image's.
    void LayOver(int band) const {
        for (int row = BandTop(band); row < BandTop(band + 1); ++row) {
            const qsizetype at = qsizetype(row) * stride + area.left();
            ToolPathLayOver(bits + at, layer + at, area.width());
        }
    }
};

ToolPathStrokeRaster::Drawing::Drawing(std::shared_ptr<State> state) : state_(std::move(state)) {}

ToolPathStrokeRaster::Drawing::Drawing(Drawing&& other) noexcept = default;

ToolPathStrokeRaster::Drawing::~Drawing() {
    if (!state_) return;
    state_->stage.store(State::kCalledOff);
    state_->stage.notify_all();
    state_->Work();
    state_->WaitForJobs();
}

void ToolPathStrokeRaster::Drawing::Finish() {
    if (!state_) return;
    const std::shared_ptr<State> state = std::move(state_);
    State& s = *state;
    // The pixels are reached once, here: bits() may copy a shared image.
    s.bits = reinterpret_cast<quint32*>(s.image->bits());
    s.stage.store(State::kGoing);
    s.stage.notify_all();
    s.Work();
    s.WaitForJobs();
    s.raster->Clear();
}

ToolPathStrokeRaster::Drawing ToolPathStrokeRaster::Begin(QImage& image, int bands, Below below) {
    const QRect area = area_.intersected(image.rect());
    if (!CanDraw(image) || strokes_.empty() || area.isEmpty()) {
        Clear();
        return Drawing(nullptr);
    }
    auto state = std::make_shared<Drawing::State>();
    Drawing::State& s = *state;
    s.raster = this;
    s.image = &image;
    s.area = area;
    s.threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    // Bands whose pixels stay in a core's cache while it draws them (the
    // strokes of a crowded view cross each band many times), and at least
    // twice as many as threads: a thread that the system holds back leaves
    // its share to the others.
    if (bands <= 0) {
        const qsizetype bandBytes = qsizetype(kBandRows) * image.bytesPerLine();
        bands = std::max<qsizetype>(2 * s.threads,
                                    qsizetype(area.height()) * image.bytesPerLine() / bandBytes);
    }
    s.bands = std::clamp(bands, 1, std::max(1, area.height() / kLeastBandRows));
    // First the strokes are cut into pieces, in parts of consecutive
    // strokes, each part keeping a list for each band; then each band draws
    // its lists of every part, in order.
    s.parts = s.bands == 1 ? 1 : int(std::min<size_t>(strokes_.size(), size_t(4 * s.threads)));
    static KeptShelf kept;
    s.lists = kept.Borrow();
    if (s.lists) {
        s.borrowed = &kept;
    } else {
        s.lists = &s.own;
    }
    KeptLists& lists = *s.lists;
    if (lists.pieces.size() < size_t(s.parts)) lists.pieces.resize(size_t(s.parts));
    if (lists.cover.size() < size_t(s.bands)) lists.cover.resize(size_t(s.bands));
    if (lists.touched.size() < size_t(s.bands)) lists.touched.resize(size_t(s.bands));
    if (lists.black.size() < size_t(s.bands)) lists.black.resize(size_t(s.bands));
    s.stride = image.bytesPerLine() / qsizetype(sizeof(quint32));
    s.tables = TablesOf(strokes_);
    if (below == Below::Painting) {
        const size_t size = size_t(s.stride) * size_t(image.height());
        if (lists.layer.size() < size) lists.layer.resize(size);
        s.layer = lists.layer.data();
        s.drawn = std::make_unique<std::atomic<bool>[]>(size_t(s.bands));
    }
    s.partsLeft.store(s.parts);
    s.done.emplace(s.Jobs());
    Drawing::State::AskForHelp(state, std::min(s.Jobs(), s.threads) - 1);
    return Drawing(std::move(state));
}

void ToolPathStrokeRaster::Draw(QImage& image, int bands) {
    Begin(image, bands).Finish();
}

void ToolPathStrokeRaster::DrawRows(QImage& image, int top, int bottom) const {
    if (!CanDraw(image)) return;
    const QRect area = area_.intersected(image.rect());
    top = std::max(top, area.top());
    bottom = std::min(bottom, area.bottom() + 1);
    if (area.isEmpty() || top >= bottom) return;
    CutPieces cut;
    cut.Clear(1);
    Cut(0, strokes_.size(), area.top(), area.bottom() + 1, 1, &cut);
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(quint32));
    std::vector<float> cover(size_t(bottom - top) * size_t(stride), 0.0f);
    std::vector<qsizetype> touched;
    const std::vector<StripTable> tables = TablesOf(strokes_);
    ToolPathBlackGroups black;
    black.Reset(top, bottom, area.left(), area.right());
    const BandRows rows{reinterpret_cast<quint32*>(image.bits()),
                        stride,
                        area.left(),
                        area.right(),
                        top,
                        bottom,
                        cover.data(),
                        &touched,
                        &tables,
                        &black};
    BandDrawing drawing(rows);
    cut.DrawBand(drawing, 0);
}
