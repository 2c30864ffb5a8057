#include "cnc/CamCurveEdit.h"

#include <cmath>

#include "cnc/CamCurveStore.h"
#include "cnc/CamPlotLayout.h"

namespace CamCurveEdit {

namespace {

// The first segment that may take a new point at master position x.
std::optional<quint32> FindSegment(const CamCurveStore& store, double x) {
    for (quint32 i = 0; i + 1 < store.PointCount(); ++i) {
        const CamPointKind kind = store.kinds[i];
        if (kind == CamPointKind::LineStart || kind == CamPointKind::EndPoint) continue;
        if (x - store.points[i].x > kMinGap && store.points[i + 1].x - x > kMinGap) return i;
    }
    return std::nullopt;
}

void SetHandle(CamCurvePoint& p, double d) {
    p.handleX = p.x + 0.05 * d;
    p.handleY = p.y + 0.05 * d * p.velocity;
}

struct InsertPlace {
    quint32 segment;   // the segment that takes the new points
    double remaining;  // master distance from x to the segment's end
};

// Where `extra` new points at master position x go, when they fit.
std::optional<InsertPlace> FindInsertPlace(const CamCurveStore& store, double x,
                                           quint32 totalPoints, quint32 extra) {
    if (!HasRoom(totalPoints, extra)) return std::nullopt;
    const std::optional<quint32> segment = FindSegment(store, x);
    if (!segment) return std::nullopt;
    return InsertPlace{*segment, store.points[*segment + 1].x - x};
}

}  // namespace

void ApplyLineSlope(CamCurveStore& store, quint32 a) {
    CamCurvePoint& p0 = store.points[a];
    CamCurvePoint& p1 = store.points[a + 1];
    const double slope = (p1.y - p0.y) / (p1.x - p0.x);
    p0.velocity = p1.velocity = slope;
    p0.acceleration = p1.acceleration = 0;
}

void RecomputeHandle(CamCurveStore& store, quint32 j) {
    CamCurvePoint& p = store.points[j];
    SetHandle(p, j + 1 < store.PointCount() ? store.points[j + 1].x - p.x : 0.0);
}

std::optional<quint32> HitTest(const CamCurveStore& store, double pixelX, double pixelY) {
    for (quint32 i = 0; i < store.PointCount(); ++i) {
        const QPointF p = CamToScreen(store, store.points[i].x, store.points[i].y);
        if (std::abs(pixelX - p.x()) <= kHoverRadius && std::abs(pixelY - p.y()) <= kHoverRadius)
            return i;
    }
    return std::nullopt;
}

bool InPlot(const CamCurveStore& store, double pixelX, double pixelY) {
    const CamRect& r = store.plotRect;
    return pixelX >= r.left && pixelX < r.right && pixelY >= r.top && pixelY < r.bottom;
}

void DragPoint(CamCurveStore& store, quint32 k, double x, double y, bool inPlot) {
    const quint32 count = store.PointCount();
    if (k >= count || !inPlot) return;
    CamCurvePoint& p = store.points[k];
    const CamPointKind kind = store.kinds[k];
    p.y = y;
    const bool endPoint = k == 0 || k + 1 == count;
    if (!endPoint && x > store.points[k - 1].x + kMinGap && x < store.points[k + 1].x - kMinGap)
        p.x = x;
    if (k > 0) RecomputeHandle(store, k - 1);
    if (kind == CamPointKind::LineStart) {
        ApplyLineSlope(store, k);
    } else if (kind == CamPointKind::LineEnd) {
        ApplyLineSlope(store, k - 1);
        RecomputeHandle(store, k);
    } else {
        RecomputeHandle(store, k);
    }
}

bool HasRoom(quint32 totalPoints, quint32 extra) {
    return totalPoints + extra <= CamCurveStore::kMaxPoints;
}

std::optional<quint32> InsertPoint(CamCurveStore& store, double x, double y, quint32 totalPoints) {
    const std::optional<InsertPlace> place = FindInsertPlace(store, x, totalPoints, 1);
    if (!place) return std::nullopt;
    const quint32 i = place->segment;
    const double n = place->remaining;
    store.InsertPoints(i + 1, 1);
    CamCurvePoint& p = store.points[i + 1];
    p.x = x;
    p.y = y;
    p.handleX = x + 0.05 * n;
    p.handleY = y;
    store.kinds[i + 1] = CamPointKind::Point;
    RecomputeHandle(store, i);
    return i + 1;
}

std::optional<quint32> InsertLine(CamCurveStore& store, double x, double y, quint32 totalPoints) {
    const std::optional<InsertPlace> place = FindInsertPlace(store, x, totalPoints, 2);
    if (!place) return std::nullopt;
    const quint32 i = place->segment;
    const double n = place->remaining;
    store.InsertPoints(i + 1, 2);
    CamCurvePoint& start = store.points[i + 1];
    start.x = x;
    start.y = y;
    store.kinds[i + 1] = CamPointKind::LineStart;
    RecomputeHandle(store, i);
    CamCurvePoint& end = store.points[i + 2];
    end.x = x + 0.05 * n;
    end.y = y;
    end.handleX = end.x + 0.05 * 0.95 * n;
    end.handleY = y;
    store.kinds[i + 2] = CamPointKind::LineEnd;
    return i + 1;
}

bool CanDelete(const CamCurveStore& store, quint32 s) {
    return s > 0 && s + 1 < store.PointCount();
}

bool DeletePoint(CamCurveStore& store, quint32 s) {
    if (!CanDelete(store, s)) return false;
    const CamPointKind kind = store.kinds[s];
    store.RemovePoint(s);
    RecomputeHandle(store, s - 1);
    if (kind == CamPointKind::LineStart && store.kinds[s] == CamPointKind::LineEnd)
        store.kinds[s] = CamPointKind::Point;
    else if (kind == CamPointKind::LineEnd && store.kinds[s - 1] == CamPointKind::LineStart)
        store.kinds[s - 1] = CamPointKind::Point;
    return true;
}

}  // namespace CamCurveEdit
