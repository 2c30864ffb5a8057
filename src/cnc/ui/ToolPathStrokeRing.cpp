#include "cnc/ui/ToolPathStrokeRing.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "cnc/ui/ToolPathBlackGroups.h"
#include "cnc/ui/ToolPathPixelLaying.h"

namespace {

constexpr double kFullTurn = 2 * 3.14159265358979323846;
// Largest semi-axis drawn as a ring: beyond it the double-precision point of
// the curve near the drawing no longer lies within a hair of the curve.
constexpr double kLargestRing = 1e11;
// How far beyond half the width a pixel's centre can lie and still get a
// level of the stroke. A pixel's square reaches half its diagonal (0.707)
// across an edge at 45 degrees, but the corner beyond 0.645 covers less
// than 1/256 of it, which is no level; at other angles less reaches
// further. With room for rounding.
constexpr double kPixelReach = 0.66;

// The ellipse of an arc in a frame's pixels: centre + cos * a + sin * b.
struct Ellipse {
    double cu, cv, au, av, bu, bv;
    double major, minor;  // the semi-axes
};

Ellipse EllipseOf(const ToolPathArcCurve& arc, const ToolPathChordFrame& frame) {
    const double radius = frame.scale * arc.rScaled;
    Ellipse e{frame.offsetU + frame.scale * arc.centre.u,
              frame.offsetV + frame.scale * arc.centre.v,
              radius * arc.p.u,
              radius * arc.p.v,
              radius * arc.q.u,
              radius * arc.q.v,
              0,
              0};
    const double aa = e.au * e.au + e.av * e.av;
    const double bb = e.bu * e.bu + e.bv * e.bv;
    const double ab = e.au * e.bu + e.av * e.bv;
    const double root = std::sqrt((aa - bb) * (aa - bb) / 4 + ab * ab);
    e.major = std::sqrt((aa + bb) / 2 + root);
    e.minor = std::sqrt(std::max(0.0, (aa + bb) / 2 - root));
    return e;
}

// The columns at or below and at or above a value, within low to high (the
// value may lie far outside the image).
int FloorColumn(double x, int low, int high) {
    x = std::clamp(x, double(low), double(high));
    const int t = int(x);
    return t - int(x < t);
}
int CeilColumn(double x, int low, int high) {
    x = std::clamp(x, double(low), double(high));
    const int t = int(x);
    return t + int(x > t);
}

// What the rows' spans are worked out from: F along row y is the quadratic
// a dx^2 + b dx + c in dx = column + 0.5 - px, with dy = y + 0.5 - py,
// b = gx + 2 mxy dy and c = (gy + myy dy) dy; its roots at the outer and
// inner bounds, in double precision, hold within a hair for the flattest
// ring without a division.
}  // namespace

struct ToolPathStrokeRing::RowSetup {
    double py, gx, gy, mxy, myy;
    double outer, inner;
    double base;  // px - 0.5
    double fourA;
    double inverseTwoA;
    int left, right;
};

// The columns of a row that may meet the ring: from to `to`, less skipFrom
// to skipTo (inside the inner bound). None when from > to, no gap when
// skipFrom > skipTo.
struct ToolPathStrokeRing::RowSpan {
    int from, to, skipFrom, skipTo;
};

namespace {

using RowSetup = ToolPathStrokeRing::RowSetup;
using RowSpan = ToolPathStrokeRing::RowSpan;

RowSpan RowSpanAt(const RowSetup& s, int row) {
    const double dy = row + 0.5 - s.py;
    const double b = s.gx + 2 * s.mxy * dy;
    const double c = (s.gy + s.myy * dy) * dy;
    const double bb = b * b;
    const double outer = bb - s.fourA * (c - s.outer);
    RowSpan span{s.right + 1, s.left - 1, s.right + 2, s.left - 2};
    if (!(outer >= 0)) return span;
    const double outerRoot = std::sqrt(outer);
    span.from = CeilColumn(s.base + (-b - outerRoot) * s.inverseTwoA, s.left, s.right + 1);
    span.to = FloorColumn(s.base + (-b + outerRoot) * s.inverseTwoA, s.left - 1, s.right);
    const double inner = bb - s.fourA * (c - s.inner);
    if (inner > 0) {
        const double innerRoot = std::sqrt(inner);
        span.skipFrom =
            FloorColumn(s.base + (-b - innerRoot) * s.inverseTwoA + 1, s.left - 1, s.right + 1);
        span.skipTo =
            CeilColumn(s.base + (-b + innerRoot) * s.inverseTwoA - 1, s.left - 1, s.right + 1);
    }
    return span;
}

// The spans of rows, each part in an array of its own.
struct RowSpanColumns {
    qint32* from;
    qint32* to;
    qint32* skipFrom;
    qint32* skipTo;

    RowSpan At(int index) const { return {from[index], to[index], skipFrom[index], skipTo[index]}; }
};

#if defined(__x86_64__)
// x within low to high.
__attribute__((target("avx2"))) inline __m256d Within(__m256d x, __m256d low, __m256d high) {
    return _mm256_min_pd(_mm256_max_pd(x, low), high);
}
// A root's column: base + numerator / (2 a).
__attribute__((target("avx2"))) inline __m256d Root(__m256d base, __m256d numerator,
                                                    __m256d inverseTwoA) {
    return _mm256_add_pd(base, _mm256_mul_pd(numerator, inverseTwoA));
}

// RowSpanAt for rows top to bottom - 1, four rows at a time, with room for
// three rows more.
__attribute__((target("avx2"))) void RowSpansWide(const RowSetup& s, int top, int bottom,
                                                  const RowSpanColumns& spans) {
    const __m256d halfOne = _mm256_set1_pd(0.5);
    const __m256d two = _mm256_set1_pd(2);
    const __m256d one = _mm256_set1_pd(1);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d py = _mm256_set1_pd(s.py);
    const __m256d gx = _mm256_set1_pd(s.gx);
    const __m256d gy = _mm256_set1_pd(s.gy);
    const __m256d mxy = _mm256_set1_pd(s.mxy);
    const __m256d myy = _mm256_set1_pd(s.myy);
    const __m256d outerLevel = _mm256_set1_pd(s.outer);
    const __m256d innerLevel = _mm256_set1_pd(s.inner);
    const __m256d base = _mm256_set1_pd(s.base);
    const __m256d fourA = _mm256_set1_pd(s.fourA);
    const __m256d inverseTwoA = _mm256_set1_pd(s.inverseTwoA);
    const __m256d left = _mm256_set1_pd(s.left);
    const __m256d leftBefore = _mm256_set1_pd(s.left - 1);
    const __m256d right = _mm256_set1_pd(s.right);
    const __m256d rightAfter = _mm256_set1_pd(s.right + 1);
    const __m256d none[4] = {_mm256_set1_pd(s.right + 1), _mm256_set1_pd(s.left - 1),
                             _mm256_set1_pd(s.right + 2), _mm256_set1_pd(s.left - 2)};
    const __m256d lanes = _mm256_setr_pd(0, 1, 2, 3);
    for (int row = top; row < bottom; row += 4) {
        const __m256d dy =
            _mm256_sub_pd(_mm256_add_pd(_mm256_add_pd(_mm256_set1_pd(row), lanes), halfOne), py);
        const __m256d b = _mm256_add_pd(gx, _mm256_mul_pd(_mm256_mul_pd(two, mxy), dy));
        const __m256d c = _mm256_mul_pd(_mm256_add_pd(gy, _mm256_mul_pd(myy, dy)), dy);
        const __m256d bb = _mm256_mul_pd(b, b);
        const __m256d minusB = _mm256_sub_pd(zero, b);
        const __m256d outer = _mm256_sub_pd(bb, _mm256_mul_pd(fourA, _mm256_sub_pd(c, outerLevel)));
        const __m256d outerRoot = _mm256_sqrt_pd(_mm256_max_pd(outer, zero));
        const __m256d hasOuter = _mm256_cmp_pd(outer, zero, _CMP_GE_OQ);
        const __m256d outerLow = Root(base, _mm256_sub_pd(minusB, outerRoot), inverseTwoA);
        const __m256d outerHigh = Root(base, _mm256_add_pd(minusB, outerRoot), inverseTwoA);
        const __m256d from = _mm256_ceil_pd(Within(outerLow, left, rightAfter));
        const __m256d to = _mm256_floor_pd(Within(outerHigh, leftBefore, right));
        const __m256d inner = _mm256_sub_pd(bb, _mm256_mul_pd(fourA, _mm256_sub_pd(c, innerLevel)));
        const __m256d innerRoot = _mm256_sqrt_pd(_mm256_max_pd(inner, zero));
        const __m256d hasInner = _mm256_and_pd(hasOuter, _mm256_cmp_pd(inner, zero, _CMP_GT_OQ));
        const __m256d innerLow = Root(base, _mm256_sub_pd(minusB, innerRoot), inverseTwoA);
        const __m256d innerHigh = Root(base, _mm256_add_pd(minusB, innerRoot), inverseTwoA);
        const __m256d skipFrom =
            _mm256_floor_pd(Within(_mm256_add_pd(innerLow, one), leftBefore, rightAfter));
        const __m256d skipTo =
            _mm256_ceil_pd(Within(_mm256_sub_pd(innerHigh, one), leftBefore, rightAfter));
        const __m256d parts[4] = {_mm256_blendv_pd(none[0], from, hasOuter),
                                  _mm256_blendv_pd(none[1], to, hasOuter),
                                  _mm256_blendv_pd(none[2], skipFrom, hasInner),
                                  _mm256_blendv_pd(none[3], skipTo, hasInner)};
        qint32* const columns[4] = {spans.from, spans.to, spans.skipFrom, spans.skipTo};
        for (int k = 0; k < 4; ++k) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(columns[k] + (row - top)),
                             _mm256_cvttpd_epi32(parts[k]));
        }
    }
}

// The same eight rows at a time (AVX-512), with room for seven rows more.
// (The compiler's own AVX-512 functions start some results from an undefined
// vector, which its warning about values that may be used uninitialised
// mistakes for a fault.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline __m512d WithinWidest(
    __m512d x, __m512d low, __m512d high) {
    return _mm512_min_pd(_mm512_max_pd(x, low), high);
}

__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) void RowSpansWidest(
    const RowSetup& s, int top, int bottom, const RowSpanColumns& spans) {
    constexpr int kFloor = _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC;
    constexpr int kCeil = _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC;
    const __m512d halfOne = _mm512_set1_pd(0.5);
    const __m512d one = _mm512_set1_pd(1);
    const __m512d zero = _mm512_setzero_pd();
    const __m512d py = _mm512_set1_pd(s.py);
    const __m512d gx = _mm512_set1_pd(s.gx);
    const __m512d gy = _mm512_set1_pd(s.gy);
    const __m512d twoMxy = _mm512_set1_pd(2 * s.mxy);
    const __m512d myy = _mm512_set1_pd(s.myy);
    const __m512d outerLevel = _mm512_set1_pd(s.outer);
    const __m512d innerLevel = _mm512_set1_pd(s.inner);
    const __m512d base = _mm512_set1_pd(s.base);
    const __m512d fourA = _mm512_set1_pd(s.fourA);
    const __m512d inverseTwoA = _mm512_set1_pd(s.inverseTwoA);
    const __m512d left = _mm512_set1_pd(s.left);
    const __m512d leftBefore = _mm512_set1_pd(s.left - 1);
    const __m512d right = _mm512_set1_pd(s.right);
    const __m512d rightAfter = _mm512_set1_pd(s.right + 1);
    const __m512d none[4] = {_mm512_set1_pd(s.right + 1), _mm512_set1_pd(s.left - 1),
                             _mm512_set1_pd(s.right + 2), _mm512_set1_pd(s.left - 2)};
    const __m512d lanes = _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7);
    for (int row = top; row < bottom; row += 8) {
        const __m512d dy =
            _mm512_sub_pd(_mm512_add_pd(_mm512_add_pd(_mm512_set1_pd(row), lanes), halfOne), py);
        const __m512d b = _mm512_add_pd(gx, _mm512_mul_pd(twoMxy, dy));
        const __m512d c = _mm512_mul_pd(_mm512_add_pd(gy, _mm512_mul_pd(myy, dy)), dy);
        const __m512d bb = _mm512_mul_pd(b, b);
        const __m512d minusB = _mm512_sub_pd(zero, b);
        const __m512d outer = _mm512_sub_pd(bb, _mm512_mul_pd(fourA, _mm512_sub_pd(c, outerLevel)));
        const __m512d outerRoot = _mm512_sqrt_pd(_mm512_max_pd(outer, zero));
        const __mmask8 hasOuter = _mm512_cmp_pd_mask(outer, zero, _CMP_GE_OQ);
        const __m512d outerLow =
            _mm512_add_pd(base, _mm512_mul_pd(_mm512_sub_pd(minusB, outerRoot), inverseTwoA));
        const __m512d outerHigh =
            _mm512_add_pd(base, _mm512_mul_pd(_mm512_add_pd(minusB, outerRoot), inverseTwoA));
        const __m512d from = _mm512_roundscale_pd(WithinWidest(outerLow, left, rightAfter), kCeil);
        const __m512d to = _mm512_roundscale_pd(WithinWidest(outerHigh, leftBefore, right), kFloor);
        const __m512d inner = _mm512_sub_pd(bb, _mm512_mul_pd(fourA, _mm512_sub_pd(c, innerLevel)));
        const __m512d innerRoot = _mm512_sqrt_pd(_mm512_max_pd(inner, zero));
        const __mmask8 hasInner = hasOuter & _mm512_cmp_pd_mask(inner, zero, _CMP_GT_OQ);
        const __m512d innerLow =
            _mm512_add_pd(base, _mm512_mul_pd(_mm512_sub_pd(minusB, innerRoot), inverseTwoA));
        const __m512d innerHigh =
            _mm512_add_pd(base, _mm512_mul_pd(_mm512_add_pd(minusB, innerRoot), inverseTwoA));
        const __m512d skipFrom = _mm512_roundscale_pd(
            WithinWidest(_mm512_add_pd(innerLow, one), leftBefore, rightAfter), kFloor);
        const __m512d skipTo = _mm512_roundscale_pd(
            WithinWidest(_mm512_sub_pd(innerHigh, one), leftBefore, rightAfter), kCeil);
        const __m512d parts[4] = {_mm512_mask_blend_pd(hasOuter, none[0], from),
                                  _mm512_mask_blend_pd(hasOuter, none[1], to),
                                  _mm512_mask_blend_pd(hasInner, none[2], skipFrom),
                                  _mm512_mask_blend_pd(hasInner, none[3], skipTo)};
        qint32* const columns[4] = {spans.from, spans.to, spans.skipFrom, spans.skipTo};
        for (int k = 0; k < 4; ++k) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(columns[k] + (row - top)),
                                _mm512_cvttpd_epi32(parts[k]));
        }
    }
}
#pragma GCC diagnostic pop
#endif

using Run = ToolPathStrokeRing::Run;
using Shape = ToolPathStrokeRing::Shape;
using RunStart = ToolPathStrokeRing::RunStart;

}  // namespace

RunStart ToolPathStrokeRing::Shape::At(int row, int column) const {
    const double dx = column + 0.5 - px;
    const double dy = row + 0.5 - py;
    return {float((gx + mxxd * dx + 2 * mxyd * dy) * dx + (gy + myyd * dy) * dy),
            float(gx + 2 * (mxxd * dx + mxyd * dy)), float(gy + 2 * (mxyd * dx + myyd * dy))};
}

namespace {

// The pixels of a group, laid together.
constexpr int kGroup = 8;
constexpr quint32 kBlack = 0xff000000u;
// A black ring looks only at the groups not wholly known black where there are
// fewer than this many for each of its rows (a row's span costs about as
// much as looking at that many groups).
constexpr int kOpenPerRow = 3;
// How far from a group's middle F is bounded: its pixels and one more on
// either side, with room.
constexpr double kOpenReach = 6;

// Whether a group of a row can hold pixels of the ring: F over the group's
// columns and one beyond either side lies within reach of its value at the
// middle along the gradient, and above that less the bend (F is convex).
// Groups outside rows top to bottom - 1 are left out.
struct OpenTest {
    double px, py, gx, gy, mxx, mxy, myy, outer, inner;
    int top, bottom;

    bool Hits(int row, int group) const {
        if (row < top || row >= bottom) return false;
        const double dx = group * 8 + 4 - px;
        const double dy = row + 0.5 - py;
        const double f = (gx + mxx * dx + 2 * mxy * dy) * dx + (gy + myy * dy) * dy;
        const double slope = std::abs(gx + 2 * (mxx * dx + mxy * dy)) * kOpenReach;
        const double bend = mxx * kOpenReach * kOpenReach;
        return !(f - slope > outer) && !(f + slope + bend < inner);
    }
};

#if defined(__x86_64__)
// OpenTest::Hits for eight groups at a time (AVX-512), as a mask (the
// compiler's warnings quietened as for RowSpansWidest).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) unsigned OpenHitsWidest(
    const OpenTest& t, const qint32* rows, const qint32* groups) {
    const __m256i row = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows));
    const __m256i group = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(groups));
    const __mmask8 within = _mm256_cmpgt_epi32_mask(row, _mm256_set1_epi32(t.top - 1)) &
                            _mm256_cmpgt_epi32_mask(_mm256_set1_epi32(t.bottom), row);
    const __m512d dx =
        _mm512_sub_pd(_mm512_add_pd(_mm512_mul_pd(_mm512_cvtepi32_pd(group), _mm512_set1_pd(8)),
                                    _mm512_set1_pd(4)),
                      _mm512_set1_pd(t.px));
    const __m512d dy = _mm512_sub_pd(_mm512_add_pd(_mm512_cvtepi32_pd(row), _mm512_set1_pd(0.5)),
                                     _mm512_set1_pd(t.py));
    const __m512d mxx = _mm512_set1_pd(t.mxx);
    const __m512d mxy = _mm512_set1_pd(t.mxy);
    const __m512d two = _mm512_set1_pd(2);
    const __m512d f = _mm512_add_pd(
        _mm512_mul_pd(_mm512_add_pd(_mm512_add_pd(_mm512_set1_pd(t.gx), _mm512_mul_pd(mxx, dx)),
                                    _mm512_mul_pd(_mm512_mul_pd(two, mxy), dy)),
                      dx),
        _mm512_mul_pd(_mm512_add_pd(_mm512_set1_pd(t.gy), _mm512_mul_pd(_mm512_set1_pd(t.myy), dy)),
                      dy));
    const __m512d slope = _mm512_mul_pd(
        _mm512_abs_pd(_mm512_add_pd(
            _mm512_set1_pd(t.gx),
            _mm512_mul_pd(two, _mm512_add_pd(_mm512_mul_pd(mxx, dx), _mm512_mul_pd(mxy, dy))))),
        _mm512_set1_pd(kOpenReach));
    const __m512d bend = _mm512_set1_pd(t.mxx * kOpenReach * kOpenReach);
    const __mmask8 near =
        _mm512_cmp_pd_mask(_mm512_sub_pd(f, slope), _mm512_set1_pd(t.outer), _CMP_LE_OQ) &
        _mm512_cmp_pd_mask(_mm512_add_pd(_mm512_add_pd(f, slope), bend), _mm512_set1_pd(t.inner),
                           _CMP_GE_OQ);
    return unsigned(within & near);
}
#pragma GCC diagnostic pop
#endif

std::atomic<int> laying{int(ToolPathStrokeRing::Laying::Sixteen)};

#if defined(__x86_64__)
bool Wide() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide && laying.load(std::memory_order_relaxed) >= int(ToolPathStrokeRing::Laying::Eight);
}
#endif

// The two ways of laying a run, one pixel at a time and eight at a time,
// take the same steps in the same order, with the processor's minimum and
// maximum: a pixel comes out the same either way.
inline float Min(float a, float b) {
    return a < b ? a : b;
}
inline float Max(float a, float b) {
    return a > b ? a : b;
}

// 1 / sqrt(x) and 1 / x as the processor estimates them, as the eight-wide
// way does: within 4 parts in ten thousand, which moves a distance of two
// pixels by a thousandth of a pixel (a fifth of a level) at a fraction of a
// division's cost.
inline float InverseRoot(float x) {
#if defined(__x86_64__)
    return _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(x)));
#else
    return 1.0f / std::sqrt(x);
#endif
}
inline float Inverse(float x) {
#if defined(__x86_64__)
    return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x)));
#else
    return 1.0f / x;
#endif
}

// The ring's level over pixel k of a run.
inline int LevelAt(const Shape& shape, const RunStart& s, float k) {
    const float value = s.f + k * (s.gx + k * shape.mxx);
    const float gx = s.gx + k * shape.twoMxx;
    const float gy = s.gy + k * shape.twoMxy;
    const float gxx = gx * gx;
    const float gyy = gy * gy;
    const float inverse = InverseRoot(gxx + gyy);
    // The distance along the gradient to where F is zero, to its third
    // order in F: the curve bends by F's second derivative.
    const float bend = (shape.mxx * gxx + shape.twoMxy * (gx * gy)) + shape.myy * gyy;
    const float first = value * inverse;
    const float e = (first * bend) * ((inverse * inverse) * inverse);
    const float distance = first * ((1.0f + e) + (2.0f * e) * e);
    // The pixel's square spread across the edges' direction: flat within
    // +-flat, falling to zero at +-foot.
    const float nx = std::abs(gx) * inverse;
    const float ny = std::abs(gy) * inverse;
    const float m = Max(nx, ny);
    const float n = Max(Min(nx, ny), 1e-7f);
    const float foot = 0.5f * (m + n);
    const float flat = 0.5f * (m - n);
    const float inverseMN = Inverse(m * n);
    const float invM = n * inverseMN;
    const float halfInvN = (0.5f * m) * inverseMN;
    // The part of the square within the strip: half the width reaches
    // beyond the square's spread (foot), so only the nearer edge can cross
    // the square.
    const float u = Min(Max(shape.half - std::abs(distance), -foot), foot);
    const float e0 = u - Min(Max(u, -flat), flat);
    const float cover = 0.5f + (u - (e0 * std::abs(e0)) * halfInvN) * invM;
    const int level = int(cover * 256.0f);
    return level < 0 ? 0 : level > 255 ? 255 : level;
}

// The lanes from to `to` - 1 of a group.
inline unsigned LaneMask(int from, int to) {
    return ((1u << to) - 1) & ~((1u << from) - 1);
}

// Keeps which pixels of a run's group are black once the run is laid
// (bit k for lane k, lanes outside the drawing set), and returns as
// ToolPathBlackGroups::Keep does.
inline int Found(const Run& run, unsigned black) {
    return ToolPathBlackGroups::Keep(run.known, quint8(black));
}

// Lays a run, and returns as Found() does.
int LayRun(const Shape& shape, const Run& run, quint32 pixel) {
    const bool black = (pixel & 0xffffff) == 0;
    const RunStart start = shape.At(run.row, run.column);
    unsigned found = ~LaneMask(run.areaFrom, run.areaTo);
    for (int k = run.areaFrom; k < run.areaTo; ++k) {
        quint32* const target = run.group + k;
        if (k >= run.from && k < run.to) {
            const int level = LevelAt(shape, start, float(k));
            if (level != 0) {
                if (black) {
                    ToolPathLayLevel<true>(target, pixel, quint32(level));
                } else {
                    ToolPathLayLevel<false>(target, pixel, quint32(level));
                }
            }
        }
        found |= unsigned(*target == kBlack) << k;
    }
    return Found(run, found);
}

#if defined(__x86_64__)
// LayRun eight pixels at a time, for each of `count` runs; returns how many
// more groups are known black.
__attribute__((target("avx2"))) int LayRunsWide(const Shape& shape, const Run* runs, size_t count,
                                                quint32 pixel) {
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 two = _mm256_set1_ps(2.0f);
    const __m256 halfOne = _mm256_set1_ps(0.5f);
    const __m256 least = _mm256_set1_ps(1e-7f);
    const __m256 signless = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    const __m256 sign = _mm256_castsi256_ps(_mm256_set1_epi32(int(0x80000000u)));
    const __m256 mxx = _mm256_set1_ps(shape.mxx);
    const __m256 twoMxx = _mm256_set1_ps(shape.twoMxx);
    const __m256 twoMxy = _mm256_set1_ps(shape.twoMxy);
    const __m256 myy = _mm256_set1_ps(shape.myy);
    const __m256 half = _mm256_set1_ps(shape.half);
    const __m256 steps = _mm256_set1_ps(256.0f);
    const __m256i index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256 k = _mm256_cvtepi32_ps(index);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    const bool blackPixel = (pixel & 0xffffff) == 0;
    const __m256i colour = _mm256_set1_epi32(int(pixel));
    const __m256i blackPixels = _mm256_set1_epi32(int(kBlack));
    int settled = 0;
    for (size_t i = 0; i < count; ++i) {
        const Run& run = runs[i];
        const RunStart start = shape.At(run.row, run.column);
        const __m256 f = _mm256_set1_ps(start.f);
        const __m256 gx0 = _mm256_set1_ps(start.gx);
        const __m256 gy0 = _mm256_set1_ps(start.gy);
        const __m256 value =
            _mm256_add_ps(f, _mm256_mul_ps(k, _mm256_add_ps(gx0, _mm256_mul_ps(k, mxx))));
        const __m256 gx = _mm256_add_ps(gx0, _mm256_mul_ps(k, twoMxx));
        const __m256 gy = _mm256_add_ps(gy0, _mm256_mul_ps(k, twoMxy));
        const __m256 gxx = _mm256_mul_ps(gx, gx);
        const __m256 gyy = _mm256_mul_ps(gy, gy);
        const __m256 g2 = _mm256_add_ps(gxx, gyy);
        const __m256 inverse = _mm256_rsqrt_ps(g2);
        const __m256 bend = _mm256_add_ps(
            _mm256_add_ps(_mm256_mul_ps(mxx, gxx), _mm256_mul_ps(twoMxy, _mm256_mul_ps(gx, gy))),
            _mm256_mul_ps(myy, gyy));
        const __m256 firstOrder = _mm256_mul_ps(value, inverse);
        const __m256 e = _mm256_mul_ps(_mm256_mul_ps(firstOrder, bend),
                                       _mm256_mul_ps(_mm256_mul_ps(inverse, inverse), inverse));
        const __m256 distance = _mm256_mul_ps(
            firstOrder,
            _mm256_add_ps(_mm256_add_ps(one, e), _mm256_mul_ps(_mm256_mul_ps(two, e), e)));
        const __m256 nx = _mm256_mul_ps(_mm256_and_ps(gx, signless), inverse);
        const __m256 ny = _mm256_mul_ps(_mm256_and_ps(gy, signless), inverse);
        const __m256 m = _mm256_max_ps(nx, ny);
        const __m256 n = _mm256_max_ps(_mm256_min_ps(nx, ny), least);
        const __m256 foot = _mm256_mul_ps(halfOne, _mm256_add_ps(m, n));
        const __m256 flat = _mm256_mul_ps(halfOne, _mm256_sub_ps(m, n));
        const __m256 minusFoot = _mm256_xor_ps(foot, sign);
        const __m256 minusFlat = _mm256_xor_ps(flat, sign);
        const __m256 mn = _mm256_mul_ps(m, n);
        const __m256 inverseMN = _mm256_rcp_ps(mn);
        const __m256 invM = _mm256_mul_ps(n, inverseMN);
        const __m256 halfInvN = _mm256_mul_ps(_mm256_mul_ps(halfOne, m), inverseMN);
        const __m256 u = _mm256_min_ps(
            _mm256_max_ps(_mm256_sub_ps(half, _mm256_and_ps(distance, signless)), minusFoot), foot);
        const __m256 e0 = _mm256_sub_ps(u, _mm256_min_ps(_mm256_max_ps(u, minusFlat), flat));
        const __m256 corner = _mm256_mul_ps(e0, _mm256_and_ps(e0, signless));
        const __m256 cover = _mm256_add_ps(
            halfOne, _mm256_mul_ps(_mm256_sub_ps(u, _mm256_mul_ps(corner, halfInvN)), invM));
        // The run's lanes, and the group's within the drawing.
        const __m256i own =
            _mm256_andnot_si256(_mm256_cmpgt_epi32(_mm256_set1_epi32(run.from), index),
                                _mm256_cmpgt_epi32(_mm256_set1_epi32(run.to), index));
        const __m256i area =
            _mm256_andnot_si256(_mm256_cmpgt_epi32(_mm256_set1_epi32(run.areaFrom), index),
                                _mm256_cmpgt_epi32(_mm256_set1_epi32(run.areaTo), index));
        // Level 0 leaves a pixel as it was.
        const __m256i level = _mm256_and_si256(
            own,
            _mm256_min_epi32(
                _mm256_max_epi32(_mm256_cvttps_epi32(_mm256_mul_ps(cover, steps)), zero), full));
        int* at = reinterpret_cast<int*>(run.group);
        const __m256i below = _mm256_maskload_epi32(at, area);
        const __m256i level2 = _mm256_or_si256(level, _mm256_slli_epi32(level, 16));
        const __m256i rest = _mm256_sub_epi32(_mm256_set1_epi32(0x00ff00ff), level2);
        __m256i laid = ToolPathByteMulEight(below, rest);
        laid = _mm256_add_epi32(
            laid, blackPixel ? _mm256_slli_epi32(level, 24) : ToolPathByteMulEight(colour, level2));
        _mm256_maskstore_epi32(at, _mm256_andnot_si256(_mm256_cmpeq_epi32(level, zero), own), laid);
        const __m256i allBlack = _mm256_or_si256(_mm256_cmpeq_epi32(laid, blackPixels),
                                                 _mm256_xor_si256(area, _mm256_set1_epi32(-1)));
        settled += Found(run, unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(allBlack))));
    }
    return settled;
}

// Sixteen lanes at a time where the processor has them (AVX-512): two runs
// to each vector, each lane worked out as LayRunsWide works it out but for
// the processor's closer estimates of 1/sqrt and 1/x (the compiler's
// warnings quietened as for RowSpansWidest).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline __m512 Halves(float low,
                                                                                   float high) {
    return _mm512_insertf32x8(_mm512_castps256_ps512(_mm256_set1_ps(low)), _mm256_set1_ps(high), 1);
}

// x * alpha / 255 in each byte of sixteen pixels, as ToolPathByteMulEight.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline __m512i ByteMulWidest(
    __m512i x, __m512i alpha) {
    const __m512i low = _mm512_set1_epi32(0xff00ff);
    const __m512i round = _mm512_set1_epi32(0x800080);
    __m512i t = _mm512_mullo_epi16(_mm512_and_si512(x, low), alpha);
    t = _mm512_srli_epi32(
        _mm512_add_epi32(_mm512_add_epi32(t, _mm512_and_si512(_mm512_srli_epi32(t, 8), low)),
                         round),
        8);
    t = _mm512_and_si512(t, low);
    __m512i u = _mm512_mullo_epi16(_mm512_and_si512(_mm512_srli_epi32(x, 8), low), alpha);
    u = _mm512_add_epi32(_mm512_add_epi32(u, _mm512_and_si512(_mm512_srli_epi32(u, 8), low)),
                         round);
    u = _mm512_and_si512(u, _mm512_set1_epi32(int(0xff00ff00u)));
    return _mm512_or_si512(u, t);
}

// Runs as the sixteen-wide way takes them, an array for each part: a run's
// row, the column of its group's first pixel, and its lanes (LanesOf).
// The arrays have room for three runs after the last, which lay nothing.
struct Pieces {
    static constexpr size_t kAfterLast = 3;

    qint32* rows;
    qint32* columns;
    quint32* lanes;

    // Puts after the last of `count` runs three that lay nothing, in the
    // last run's group and with its lanes within the drawing.
    void EndAt(size_t count) const {
        if (count == 0) return;
        for (size_t i = count; i < count + kAfterLast; ++i) {
            rows[i] = rows[count - 1];
            columns[i] = columns[count - 1];
            lanes[i] = lanes[count - 1] & 0xff00;
        }
    }
};

// A run's lanes (from to `to` - 1) in its lowest byte, and the group's lanes
// within the drawing (areaFrom to areaTo - 1) in the next.
inline quint32 LanesOf(int from, int to, int areaFrom, int areaTo) {
    return LaneMask(from, to) | LaneMask(areaFrom, areaTo) << 8;
}

// The pixels known black of rows from `top`, as the sixteen-wide way reads
// them: kept apart from the band's groups so that the compiler need not read
// their place again after every pixel it writes.
struct KnownBytes {
    quint8* bytes;  // row top's first group's
    int groupsPerRow;
    int firstGroup;
    int top;

    explicit KnownBytes(ToolPathBlackGroups& black, int fromRow)
        : bytes(black.At(fromRow, black.FirstGroup())),
          groupsPerRow(black.GroupsPerRow()),
          firstGroup(black.FirstGroup()),
          top(fromRow) {}

    quint8* At(int row, int column) const {
        return bytes + (row - top) * groupsPerRow + ((column >> 3) - firstGroup);
    }
};

// Lays runs two vectors at a time, each step taken for both before the
// next: a lane's arithmetic is a long chain, and the processor overlaps two
// better than it finds the next run's steps itself.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) int LayPiecesWidest(
    const Shape& shape, quint32* bits, qsizetype stride, KnownBytes known, const Pieces& pieces,
    size_t count, quint32 pixel) {
    constexpr int kVectors = 2;
    const __m512 one = _mm512_set1_ps(1.0f);
    const __m512 two = _mm512_set1_ps(2.0f);
    const __m512 halfOne = _mm512_set1_ps(0.5f);
    const __m512 least = _mm512_set1_ps(1e-7f);
    const __m512 mxx = _mm512_set1_ps(shape.mxx);
    const __m512 twoMxy = _mm512_set1_ps(shape.twoMxy);
    const __m512 myy = _mm512_set1_ps(shape.myy);
    const __m512 half = _mm512_set1_ps(shape.half);
    const __m512 steps = _mm512_set1_ps(256.0f);
    // Offsets from the point of the curve: whole pixels, and what is left.
    const qint64 wholeX = qint64(std::floor(std::clamp(shape.px, -1e15, 1e15)));
    const qint64 wholeY = qint64(std::floor(std::clamp(shape.py, -1e15, 1e15)));
    const float partX = float(0.5 - (shape.px - double(wholeX)));
    const __m512 laneX = _mm512_add_ps(
        _mm512_setr_ps(0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7), _mm512_set1_ps(partX));
    const __m512 partY = _mm512_set1_ps(float(0.5 - (shape.py - double(wholeY))));
    const __m512 gx1 = _mm512_set1_ps(float(shape.gx));
    const __m512 gy1 = _mm512_set1_ps(float(shape.gy));
    const __m512 mxy = _mm512_set1_ps(float(shape.mxyd));
    const __m512i zero = _mm512_setzero_si512();
    const __m512i full = _mm512_set1_epi32(255);
    const bool blackPixel = (pixel & 0xffffff) == 0;
    const __m512i colour = _mm512_set1_epi32(int(pixel));
    const __m512i blackPixels = _mm512_set1_epi32(int(kBlack));
    const __m512i rests = _mm512_set1_epi32(0x00ff00ff);
    int settled = 0;
    for (size_t i = 0; i < count; i += 2 * kVectors) {
        // Runs beyond the last lay nothing.
        __m512 dx[kVectors], dy[kVectors];
        for (int v = 0; v < kVectors; ++v) {
            // F and its gradient at each pixel, from the pixel's offset from
            // the point of the curve, whose whole part is exact.
            const size_t a = i + 2 * size_t(v);
            dx[v] = _mm512_add_ps(
                Halves(float(pieces.columns[a] - wholeX), float(pieces.columns[a + 1] - wholeX)),
                laneX);
            dy[v] = _mm512_add_ps(
                Halves(float(pieces.rows[a] - wholeY), float(pieces.rows[a + 1] - wholeY)), partY);
        }
        __m512 cover[kVectors];
        for (int v = 0; v < kVectors; ++v) {
            const __m512 mxyDy = _mm512_mul_ps(mxy, dy[v]);
            const __m512 value = _mm512_add_ps(
                _mm512_mul_ps(dx[v], _mm512_add_ps(_mm512_add_ps(gx1, _mm512_mul_ps(mxx, dx[v])),
                                                   _mm512_add_ps(mxyDy, mxyDy))),
                _mm512_mul_ps(dy[v], _mm512_add_ps(gy1, _mm512_mul_ps(myy, dy[v]))));
            const __m512 gx = _mm512_add_ps(
                gx1, _mm512_mul_ps(two, _mm512_add_ps(_mm512_mul_ps(mxx, dx[v]), mxyDy)));
            const __m512 gy = _mm512_add_ps(
                gy1, _mm512_mul_ps(
                         two, _mm512_add_ps(_mm512_mul_ps(mxy, dx[v]), _mm512_mul_ps(myy, dy[v]))));
            const __m512 gxx = _mm512_mul_ps(gx, gx);
            const __m512 gyy = _mm512_mul_ps(gy, gy);
            const __m512 inverse = _mm512_rsqrt14_ps(_mm512_add_ps(gxx, gyy));
            const __m512 bend =
                _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(mxx, gxx),
                                            _mm512_mul_ps(twoMxy, _mm512_mul_ps(gx, gy))),
                              _mm512_mul_ps(myy, gyy));
            const __m512 firstOrder = _mm512_mul_ps(value, inverse);
            const __m512 e = _mm512_mul_ps(_mm512_mul_ps(firstOrder, bend),
                                           _mm512_mul_ps(_mm512_mul_ps(inverse, inverse), inverse));
            const __m512 distance = _mm512_mul_ps(
                firstOrder,
                _mm512_add_ps(_mm512_add_ps(one, e), _mm512_mul_ps(_mm512_mul_ps(two, e), e)));
            const __m512 nx = _mm512_mul_ps(_mm512_abs_ps(gx), inverse);
            const __m512 ny = _mm512_mul_ps(_mm512_abs_ps(gy), inverse);
            const __m512 m = _mm512_max_ps(nx, ny);
            const __m512 n = _mm512_max_ps(_mm512_min_ps(nx, ny), least);
            const __m512 foot = _mm512_mul_ps(halfOne, _mm512_add_ps(m, n));
            const __m512 flat = _mm512_mul_ps(halfOne, _mm512_sub_ps(m, n));
            const __m512 inverseMN = _mm512_rcp14_ps(_mm512_mul_ps(m, n));
            const __m512 invM = _mm512_mul_ps(n, inverseMN);
            const __m512 halfInvN = _mm512_mul_ps(_mm512_mul_ps(halfOne, m), inverseMN);
            const __m512 u =
                _mm512_min_ps(_mm512_max_ps(_mm512_sub_ps(half, _mm512_abs_ps(distance)),
                                            _mm512_sub_ps(_mm512_setzero_ps(), foot)),
                              foot);
            const __m512 e0 = _mm512_sub_ps(
                u, _mm512_min_ps(_mm512_max_ps(u, _mm512_sub_ps(_mm512_setzero_ps(), flat)), flat));
            const __m512 corner = _mm512_mul_ps(e0, _mm512_abs_ps(e0));
            cover[v] = _mm512_add_ps(
                halfOne, _mm512_mul_ps(_mm512_sub_ps(u, _mm512_mul_ps(corner, halfInvN)), invM));
        }
        // Each vector's pixels laid before the next reads its own: two runs
        // may share a group.
        for (int v = 0; v < kVectors; ++v) {
            const size_t a = i + 2 * size_t(v);
            const int rowA = pieces.rows[a];
            const int rowB = pieces.rows[a + 1];
            const int columnA = pieces.columns[a];
            const int columnB = pieces.columns[a + 1];
            const quint32 lanesA = pieces.lanes[a];
            const quint32 lanesB = pieces.lanes[a + 1];
            quint32* const groupA = bits + qsizetype(rowA) * stride + columnA;
            quint32* const groupB = bits + qsizetype(rowB) * stride + columnB;
            const __mmask16 own = __mmask16((lanesA & 0xff) | (lanesB & 0xff) << 8);
            const __mmask16 area = __mmask16((lanesA >> 8) | (lanesB >> 8) << 8);
            const __m512i level = _mm512_maskz_mov_epi32(
                own,
                _mm512_min_epi32(
                    _mm512_max_epi32(_mm512_cvttps_epi32(_mm512_mul_ps(cover[v], steps)), zero),
                    full));
            const __m512i below = _mm512_inserti64x4(
                _mm512_castsi256_si512(_mm256_maskz_loadu_epi32(__mmask8(area), groupA)),
                _mm256_maskz_loadu_epi32(__mmask8(area >> 8), groupB), 1);
            const __m512i level2 = _mm512_or_si512(level, _mm512_slli_epi32(level, 16));
            __m512i laid = ByteMulWidest(below, _mm512_sub_epi32(rests, level2));
            laid = _mm512_add_epi32(
                laid, blackPixel ? _mm512_slli_epi32(level, 24) : ByteMulWidest(colour, level2));
            const __mmask16 store = _mm512_mask_cmpneq_epi32_mask(own, level, zero);
            _mm256_mask_storeu_epi32(groupA, __mmask8(store), _mm512_castsi512_si256(laid));
            _mm256_mask_storeu_epi32(groupB, __mmask8(store >> 8),
                                     _mm512_extracti64x4_epi64(laid, 1));
            const unsigned found =
                unsigned(_mm512_cmpeq_epi32_mask(laid, blackPixels)) | unsigned(~area & 0xffff);
            // Two runs of one group (the two sides of a row's gap, or a run
            // after the last with the last) each see the other's pixels as
            // they were: each run's own pixels are as it laid them.
            const unsigned foundA = found & 0xff;
            const unsigned foundB = found >> 8;
            const unsigned storeB = unsigned(store) >> 8;
            const unsigned both = (foundA & ~storeB) | (foundB & storeB);
            const bool same = groupA == groupB;
            settled +=
                ToolPathBlackGroups::Keep(known.At(rowA, columnA), quint8(same ? both : foundA));
            settled +=
                ToolPathBlackGroups::Keep(known.At(rowB, columnB), quint8(same ? both : foundB));
        }
    }
    return settled;
}

// LaneMask in each lane.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline __m512i LaneMasksWidest(
    __m512i from, __m512i to) {
    const __m512i one = _mm512_set1_epi32(1);
    return _mm512_andnot_si512(_mm512_sub_epi32(_mm512_sllv_epi32(one, from), one),
                               _mm512_sub_epi32(_mm512_sllv_epi32(one, to), one));
}

// Writes the lanes of `taken` packed together at `to`, with room for
// sixteen: packing within a register and storing the whole of it costs far
// less than the processor's packing store.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline void Pack(void* to,
                                                                               __mmask16 taken,
                                                                               __m512i lanes) {
    _mm512_storeu_si512(to, _mm512_maskz_compress_epi32(taken, lanes));
}

// The runs of a group of sixteen rows' stretches from lo to hi (where
// `valid`): a run for a stretch's first group and one for its second, less
// those a black ring passes by. Stretches of more than two groups are
// listed at `longer` for the rest to be added one by one.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) inline void StretchesWidest(
    __m512i row, __m512i lo, __m512i hi, __mmask16 valid, int top, int left, int right,
    const KnownBytes& known, bool passBlack, const Pieces& out, size_t* count, const Pieces& longer,
    size_t* longCount) {
    // Most rings cross a band's rows once, on one side of their gap, in
    // a stretch of one group or two.
    if (valid == 0) return;
    const __m512i first = _mm512_srai_epi32(lo, 3);
    const __m512i last = _mm512_srai_epi32(hi, 3);
    const __m512i seven = _mm512_set1_epi32(7);
    const __m512i one = _mm512_set1_epi32(1);
    for (int k = 0; k < 2; ++k) {
        const __m512i group = _mm512_add_epi32(first, _mm512_set1_epi32(k));
        __mmask16 taken = k == 0 ? valid : valid & _mm512_cmpgt_epi32_mask(last, first);
        if (taken == 0) break;
        const __m512i column = _mm512_slli_epi32(group, 3);
        const __m512i end = _mm512_add_epi32(column, seven);
        const __m512i runFrom = _mm512_sub_epi32(_mm512_max_epi32(lo, column), column);
        const __m512i runTo =
            _mm512_add_epi32(_mm512_sub_epi32(_mm512_min_epi32(hi, end), column), one);
        const __m512i areaFrom =
            _mm512_sub_epi32(_mm512_max_epi32(_mm512_set1_epi32(left), column), column);
        const __m512i areaTo = _mm512_add_epi32(
            _mm512_sub_epi32(_mm512_min_epi32(_mm512_set1_epi32(right), end), column), one);
        const __m512i own = LaneMasksWidest(runFrom, runTo);
        const __m512i lanes =
            _mm512_or_si512(own, _mm512_slli_epi32(LaneMasksWidest(areaFrom, areaTo), 8));
        if (passBlack) {
            // Each group's byte (and the three after it), sixteen to a
            // gather: runs whose pixels are all known black are passed by.
            const __m512i index =
                _mm512_add_epi32(_mm512_mullo_epi32(_mm512_sub_epi32(row, _mm512_set1_epi32(top)),
                                                    _mm512_set1_epi32(known.groupsPerRow)),
                                 _mm512_sub_epi32(group, _mm512_set1_epi32(known.firstGroup)));
            const __m512i bytes =
                _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), taken, index, known.bytes, 1);
            taken = _mm512_mask_cmpneq_epi32_mask(taken, _mm512_and_si512(bytes, own), own);
        }
        Pack(out.rows + *count, taken, row);
        Pack(out.columns + *count, taken, column);
        Pack(out.lanes + *count, taken, lanes);
        *count += size_t(std::popcount(unsigned(taken)));
    }
    const __mmask16 more = valid & _mm512_cmpgt_epi32_mask(last, _mm512_add_epi32(first, one));
    if (more == 0) return;
    Pack(longer.rows + *longCount, more, row);
    Pack(longer.columns + *longCount, more, lo);
    Pack(longer.lanes + *longCount, more, hi);
    *longCount += size_t(std::popcount(unsigned(more)));
}

// The runs of rows top to bottom - 1 from their spans (with room for
// fifteen rows more), sixteen rows at a time: the stretches of each row on
// either side of its gap. Stretches of more than two groups are listed at
// `longer` (row, from, to in its three arrays). Returns the count of runs
// and sets that of the longer stretches.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) size_t RunsWidest(
    const RowSpanColumns& spans, int top, int bottom, int left, int right, const KnownBytes& known,
    bool passBlack, const Pieces& out, const Pieces& longer, size_t* longCount) {
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i one = _mm512_set1_epi32(1);
    size_t count = 0;
    *longCount = 0;
    for (int i = 0; top + i < bottom; i += 16) {
        const __mmask16 rows = _mm512_cmpgt_epi32_mask(_mm512_set1_epi32(bottom - top - i), lane);
        const __m512i row = _mm512_add_epi32(_mm512_set1_epi32(top + i), lane);
        const __m512i from = _mm512_loadu_si512(spans.from + i);
        const __m512i to = _mm512_loadu_si512(spans.to + i);
        const __m512i skipFrom = _mm512_loadu_si512(spans.skipFrom + i);
        const __m512i skipTo = _mm512_loadu_si512(spans.skipTo + i);
        // Pixels whose centres lie within the inner bound are left out.
        const __mmask16 gap = _mm512_cmple_epi32_mask(skipFrom, skipTo);
        const __m512i leftTo =
            _mm512_mask_blend_epi32(gap, to, _mm512_min_epi32(to, _mm512_sub_epi32(skipFrom, one)));
        const __m512i rightFrom = _mm512_max_epi32(from, _mm512_add_epi32(skipTo, one));
        StretchesWidest(row, from, leftTo, rows & _mm512_cmple_epi32_mask(from, leftTo), top, left,
                        right, known, passBlack, out, &count, longer, longCount);
        StretchesWidest(row, rightFrom, to, rows & gap & _mm512_cmple_epi32_mask(rightFrom, to),
                        top, left, right, known, passBlack, out, &count, longer, longCount);
    }
    return count;
}
#pragma GCC diagnostic pop

bool Widest() {
    static const bool widest =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq");
    return widest &&
           laying.load(std::memory_order_relaxed) >= int(ToolPathStrokeRing::Laying::Sixteen);
}
#endif

}  // namespace

ToolPathStrokeRing::Shape ToolPathStrokeRing::ShapeOf() const {
    return {px_,
            py_,
            gx_,
            gy_,
            mxx_,
            mxy_,
            myy_,
            float(mxx_),
            float(2 * mxx_),
            float(2 * mxy_),
            float(myy_),
            half_};
}

void ToolPathStrokeRing::LimitLaying(Laying widest) {
    laying.store(int(widest), std::memory_order_relaxed);
}

bool ToolPathStrokeRing::Draws(const ToolPathArcCurve& arc, const ToolPathChordFrame& frame,
                               double width) {
    const double turns = std::abs(arc.total) / kFullTurn;
    if (arc.lSpan != 0 || !(turns >= 1) || turns != std::round(turns)) return false;
    const Ellipse e = EllipseOf(arc, frame);
    for (const double value : {e.cu, e.cv, e.au, e.av, e.bu, e.bv, e.major, e.minor}) {
        if (!std::isfinite(value)) return false;
    }
    // Half the width reaches beyond a pixel's spread across any edge.
    if (!(width >= 1.5) || !(e.major <= kLargestRing) || !(e.minor > 0)) return false;
    // The tightest bend of the ellipse, at the ends of its major axis.
    const double bend = e.minor * e.minor / e.major;
    return bend >= std::max(8.0, 4 * width);
}

ToolPathStrokeRing::ToolPathStrokeRing(const ToolPathArcCurve& arc, const ToolPathChordFrame& frame,
                                       double width, QPointF near) {
    const Ellipse e = EllipseOf(arc, frame);
    half_ = float(width / 2);
    // A point q of the screen relative to the centre is A w for the ellipse's
    // matrix A = [a b]; F = lambda (|A^-1 q|^2 - 1), scaled so that its
    // gradient on the curve is about one.
    const double det = e.au * e.bv - e.bu * e.av;
    const double i00 = e.bv / det, i01 = -e.bu / det;
    const double i10 = -e.av / det, i11 = e.au / det;
    const double lambda = std::sqrt(e.major * e.minor) / 2;
    // The point of the curve in the direction of `near` as the ellipse sees
    // it: close to the drawing, so that single precision suffices within it.
    double wx = i00 * (near.x() - e.cu) + i01 * (near.y() - e.cv);
    double wy = i10 * (near.x() - e.cu) + i11 * (near.y() - e.cv);
    const double length = std::hypot(wx, wy);
    if (length > 0) {
        wx /= length;
        wy /= length;
    } else {
        wx = 1;
        wy = 0;
    }
    px_ = e.cu + e.au * wx + e.bu * wy;
    py_ = e.cv + e.av * wx + e.bv * wy;
    gx_ = 2 * lambda * (i00 * wx + i10 * wy);
    gy_ = 2 * lambda * (i01 * wx + i11 * wy);
    mxx_ = lambda * (i00 * i00 + i10 * i10);
    mxy_ = lambda * (i00 * i01 + i10 * i11);
    myy_ = lambda * (i01 * i01 + i11 * i11);
    // A point within `reach` of the curve has F between -reach * gmax and
    // reach * gmax + reach^2 * mumax, the largest gradient on the curve and
    // the largest second derivative along a direction.
    const double reach = width / 2 + kPixelReach;
    const double gmax = 2 * lambda / e.minor;
    const double mumax = lambda / (e.minor * e.minor);
    outer_ = reach * gmax + reach * reach * mumax;
    inner_ = -reach * gmax;
    // Those points lie within the ellipse grown by reach / minor.
    const double grow = 1 + reach / e.minor;
    const double grownV = grow * std::hypot(e.av, e.bv) + 1;
    const double grownU = grow * std::hypot(e.au, e.bu) + 1;
    top_ = e.cv - grownV;
    bottom_ = e.cv + grownV;
    left_ = e.cu - grownU;
    right_ = e.cu + grownU;
    constexpr double kFarRow = 1 << 30;
    topRow_ = int(std::clamp(std::floor(top_), -kFarRow, kFarRow));
    bottomRow_ = int(std::clamp(std::ceil(bottom_) + 1, -kFarRow, kFarRow));
    // F is least at the ellipse's centre.
    cx_ = e.cu;
    cy_ = e.cv;
    halfInvMxx_ = 0.5 / mxx_;
    halfInvMyy_ = 0.5 / myy_;
}

bool ToolPathStrokeRing::Meets(const QRectF& area) const {
    return Reaches(area.left(), area.top(), area.right(), area.bottom());
}

bool ToolPathStrokeRing::Reaches(double x0, double y0, double x1, double y1) const {
    if (right_ < x0 || left_ > x1 || bottom_ < y0 || top_ > y1) return false;
    const auto f = [&](double x, double y) {
        const double dx = x - px_;
        const double dy = y - py_;
        return gx_ * dx + gy_ * dy + (mxx_ * dx + 2 * mxy_ * dy) * dx + myy_ * dy * dy;
    };
    // F is convex: over the rectangle it is largest at a corner, so the
    // rectangle lies wholly within the inner bound when its corners do.
    if (f(x0, y0) < inner_ && f(x1, y0) < inner_ && f(x0, y1) < inner_ && f(x1, y1) < inner_)
        return false;
    // It is least at the ellipse's centre when that lies in the rectangle,
    // else on an edge, along which it is a quadratic of one variable.
    if (cx_ >= x0 && cx_ <= x1 && cy_ >= y0 && cy_ <= y1) return true;
    const auto leastAlongRow = [&](double y) {
        return f(std::clamp(px_ - (gx_ + 2 * mxy_ * (y - py_)) * halfInvMxx_, x0, x1), y);
    };
    const auto leastAlongColumn = [&](double x) {
        return f(x, std::clamp(py_ - (gy_ + 2 * mxy_ * (x - px_)) * halfInvMyy_, y0, y1));
    };
    return !(leastAlongRow(y0) > outer_ && leastAlongRow(y1) > outer_ &&
             leastAlongColumn(x0) > outer_ && leastAlongColumn(x1) > outer_);
}

QPointF ToolPathStrokeRing::Across(QPointF point) const {
    const double dx = point.x() - px_;
    const double dy = point.y() - py_;
    const double gx = gx_ + 2 * (mxx_ * dx + mxy_ * dy);
    const double gy = gy_ + 2 * (mxy_ * dx + myy_ * dy);
    const double length = std::hypot(gx, gy);
    return length > 0 ? QPointF(gx / length, gy / length) : QPointF(0, 0);
}

[[gnu::always_inline]] inline Run* ToolPathStrokeRing::AddRuns(Run* out, quint32* line, int row,
                                                               quint8* known, int firstGroup,
                                                               int from, int to,
                                                               const RowSetup& setup,
                                                               bool passBlack) const {
    // Group by group. A run passed by is written and then written over:
    // whether its pixels are known black is too much a matter of chance for
    // the processor to guess it ahead.
    for (int group = from >> 3; group <= to >> 3; ++group) {
        quint8* const byte = known + (group - firstGroup);
        const int first = group * kGroup;
        const int runFrom = std::max(from, first) - first;
        const int runTo = std::min(to, first + kGroup - 1) - first + 1;
        const unsigned own = LaneMask(runFrom, runTo);
        const bool pass = passBlack && (*byte & own) == own;
        *out++ = {line + first,
                  byte,
                  qint8(runFrom),
                  qint8(runTo),
                  qint8(std::max(setup.left, first) - first),
                  qint8(std::min(setup.right, first + kGroup - 1) - first + 1),
                  row,
                  first};
        out -= int(pass);
    }
    return out;
}

[[gnu::always_inline]] inline Run* ToolPathStrokeRing::AddRowRuns(Run* out, quint32* line, int row,
                                                                  const RowSpan& span, int from,
                                                                  int to, const RowSetup& setup,
                                                                  ToolPathBlackGroups& black,
                                                                  bool passBlack) const {
    from = std::max(span.from, from);
    to = std::min(span.to, to);
    if (from > to) return out;
    quint8* const known = black.At(row, black.FirstGroup());
    const int firstGroup = black.FirstGroup();
    if (span.skipFrom <= span.skipTo) {
        // Pixels whose centres lie within the inner bound are left out.
        if (from < span.skipFrom) {
            out = AddRuns(out, line, row, known, firstGroup, from, std::min(to, span.skipFrom - 1),
                          setup, passBlack);
        }
        if (to > span.skipTo) {
            out = AddRuns(out, line, row, known, firstGroup, std::max(from, span.skipTo + 1), to,
                          setup, passBlack);
        }
        return out;
    }
    return AddRuns(out, line, row, known, firstGroup, from, to, setup, passBlack);
}

Run* ToolPathStrokeRing::AddOpenRuns(Run* out, quint32* bits, qsizetype stride, int top, int bottom,
                                     const RowSetup& setup, ToolPathBlackGroups& black) const {
    const ToolPathBlackGroups::Open open = black.OpenGroups();
    const OpenTest test{px_, py_, gx_, gy_, mxx_, mxy_, myy_, outer_, inner_, top, bottom};
    const auto add = [&](int i) {
        const int row = open.rows[i];
        const int first = open.groups[i] * kGroup;
        out = AddRowRuns(out, bits + qsizetype(row) * stride, row, RowSpanAt(setup, row), first,
                         first + kGroup - 1, setup, black, true);
    };
#if defined(__x86_64__)
    if (Widest()) {
        for (int i = 0; i < open.count; i += 8) {
            for (unsigned hits = OpenHitsWidest(test, open.rows + i, open.groups + i); hits != 0;
                 hits &= hits - 1) {
                add(i + std::countr_zero(hits));
            }
        }
        return out;
    }
#endif
    for (int i = 0; i < open.count; ++i) {
        if (test.Hits(open.rows[i], open.groups[i])) add(i);
    }
    return out;
}

#if defined(__x86_64__)
void ToolPathStrokeRing::DrawRowsWidest(quint32* bits, qsizetype stride, int top, int bottom,
                                        const RowSetup& setup, quint32 pixel, bool open,
                                        ToolPathBlackGroups& black) const {
    const int rows = bottom - top;
    const size_t most =
        size_t(rows) * size_t(2 * ((setup.right >> 3) - (setup.left >> 3) + 2)) + 16;
    thread_local std::vector<qint32> pieceParts;
    if (pieceParts.size() < 3 * most) pieceParts.resize(3 * most);
    const Pieces pieces{pieceParts.data(), pieceParts.data() + most,
                        reinterpret_cast<quint32*>(pieceParts.data() + 2 * most)};
    size_t count = 0;
    const bool passBlack = (pixel & 0xffffff) == 0;
    if (open) {
        thread_local std::vector<Run> runs;
        if (runs.size() < most) runs.resize(most);
        const Run* const end = AddOpenRuns(runs.data(), bits, stride, top, bottom, setup, black);
        for (const Run* run = runs.data(); run != end; ++run, ++count) {
            pieces.rows[count] = run->row;
            pieces.columns[count] = run->column;
            pieces.lanes[count] = LanesOf(run->from, run->to, run->areaFrom, run->areaTo);
        }
    } else {
        // Room for the rows worked out in vectors beyond the last, and for
        // two longer stretches of each row.
        const int room = 2 * rows + 16;
        thread_local std::vector<qint32> columns;
        if (columns.size() < size_t(7 * room)) columns.resize(size_t(7 * room));
        const RowSpanColumns spans{columns.data(), columns.data() + room, columns.data() + 2 * room,
                                   columns.data() + 3 * room};
        RowSpansWidest(setup, top, bottom, spans);
        const Pieces longer{columns.data() + 4 * room, columns.data() + 5 * room,
                            reinterpret_cast<quint32*>(columns.data() + 6 * room)};
        const KnownBytes known(black, top);
        size_t longCount = 0;
        count = RunsWidest(spans, top, bottom, setup.left, setup.right, known, passBlack, pieces,
                           longer, &longCount);
        // The third group of a longer stretch and on.
        for (size_t i = 0; i < longCount; ++i) {
            const int row = longer.rows[i];
            const int from = longer.columns[i];
            const int to = int(longer.lanes[i]);
            for (int group = (from >> 3) + 2; group <= to >> 3; ++group) {
                const int first = group * kGroup;
                const int runTo = std::min(to, first + kGroup - 1) - first + 1;
                const unsigned own = LaneMask(0, runTo);
                if (passBlack && (black.Known(row, group) & own) == own) continue;
                pieces.rows[count] = row;
                pieces.columns[count] = first;
                pieces.lanes[count] =
                    LanesOf(0, runTo, std::max(setup.left, first) - first,
                            std::min(setup.right, first + kGroup - 1) - first + 1);
                ++count;
            }
        }
    }
    const Shape shape = ShapeOf();
    pieces.EndAt(count);
    black.Settled(
        LayPiecesWidest(shape, bits, stride, KnownBytes(black, top), pieces, count, pixel));
}
#endif

void ToolPathStrokeRing::DrawRows(quint32* bits, qsizetype stride, int top, int bottom, int left,
                                  int right, quint32 pixel, ToolPathBlackGroups& black) const {
    top = std::max(top, topRow_);
    bottom = std::min(bottom, bottomRow_);
    // Rings that pass the rows by (or hold them within) lay nothing there.
    if (top >= bottom || !Reaches(left + 0.5, top + 0.5, right + 0.5, bottom - 0.5)) return;
    const RowSetup setup{py_,    gx_,       gy_,      mxy_,        myy_, outer_,
                         inner_, px_ - 0.5, 4 * mxx_, halfInvMxx_, left, right};
    // Black over black changes nothing: a black ring passes by the runs
    // whose pixels are known black, and where the groups wholly known black
    // are nearly all of the rows, it looks only at the others.
    const bool passBlack = (pixel & 0xffffff) == 0;
    if (!passBlack) black.Unsettle();
    // Room for the most runs the rows can have: two stretches of each row,
    // each of its groups and one more.
    thread_local std::vector<Run> runs;
    const size_t most = size_t(bottom - top) * size_t(2 * ((right >> 3) - (left >> 3) + 2));
    if (runs.size() < most) runs.resize(most);
    Run* end = runs.data();
    const bool open = passBlack && black.OpenCount() < kOpenPerRow * (bottom - top);
#if defined(__x86_64__)
    if (Widest()) {
        DrawRowsWidest(bits, stride, top, bottom, setup, pixel, open, black);
        return;
    }
#endif
    if (open) {
        end = AddOpenRuns(end, bits, stride, top, bottom, setup, black);
    } else {
        // First the spans of every row, then the runs of pixels in them,
        // then the pixels: each step goes on without waiting for its last
        // result.
        const int rows = bottom - top;
        // Room for the rows worked out in vectors beyond the last.
        const int room = rows + 8;
        thread_local std::vector<qint32> columns;
        if (columns.size() < size_t(4 * room)) columns.resize(size_t(4 * room));
        const RowSpanColumns spans{columns.data(), columns.data() + room, columns.data() + 2 * room,
                                   columns.data() + 3 * room};
#if defined(__x86_64__)
        if (Widest()) {
            RowSpansWidest(setup, top, bottom, spans);
        } else if (Wide()) {
            RowSpansWide(setup, top, bottom, spans);
        } else
#endif
        {
            for (int row = top; row < bottom; ++row) {
                const RowSpan span = RowSpanAt(setup, row);
                spans.from[row - top] = span.from;
                spans.to[row - top] = span.to;
                spans.skipFrom[row - top] = span.skipFrom;
                spans.skipTo[row - top] = span.skipTo;
            }
        }
        for (int row = top; row < bottom; ++row) {
            end = AddRowRuns(end, bits + qsizetype(row) * stride, row, spans.At(row - top), left,
                             right, setup, black, passBlack);
        }
    }
    const size_t count = size_t(end - runs.data());
    const Shape shape = ShapeOf();
    int settled = 0;
#if defined(__x86_64__)
    if (Wide()) {
        settled = LayRunsWide(shape, runs.data(), count, pixel);
    } else
#endif
    {
        for (size_t i = 0; i < count; ++i)
            settled += LayRun(shape, runs[i], pixel);
    }
    black.Settled(settled);
}
