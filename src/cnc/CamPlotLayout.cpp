/*
 * Turns a client rectangle into the curve pane's plot area and grid, formats the axis labels and
 * maps between cam units and pixels. Compute only returns its layout; the mappings read
 * store.plotRect, so the plot has to be stored there before they are used. SampleCurveSegment uses
 * the same mapping both to choose its sample spacing and to place the samples.
 */
#include "cnc/CamPlotLayout.h"

#include <algorithm>

#include "cnc/CamCurve.h"
#include "cnc/CamCurveStore.h"

namespace {

QString WholeText(double value) {
    return QString::number(static_cast<long long>(value));
}

}  // namespace

QString CamWidestSlaveLabel(const CamCurveStore& store) {
    const QString max = WholeText(store.slaveMax);
    const QString min = WholeText(store.slaveMin);
    return (min.size() > max.size() ? min : max) + store.slaveUnit;
}

QString CamMasterLabel(const CamCurveStore& store, int i) {
    return WholeText(store.masterMin + i * store.masterStep) + store.masterUnit;
}

QString CamSlaveLabel(const CamCurveStore& store, int j) {
    return WholeText(store.slaveMin + j * store.slaveStep) + store.slaveUnit;
}

CamPlotLayout CamPlotLayout::Compute(const CamRect& client, const CamCurveStore& store,
                                     const CamTextMeasure& measure) {
    CamPlotLayout layout;
    CamRect r = client;
    const QString s = CamWidestSlaveLabel(store);
    const QSize sSize = measure(s);
    // A velocity label with more characters than the slave label sets the left margin by its width
    // alone; otherwise the slave label's height is added to its width.
    if (store.widestVelocityLabel.size() > s.size())
        r.left += measure(store.widestVelocityLabel).width() + 10;
    else
        r.left += sSize.width() + sSize.height() + 10;
    r.top += 5;
    r.bottom -= 20;
    const QString& rightLabel =
        store.widestAccelerationLabel.size() > s.size() ? store.widestAccelerationLabel : s;
    r.right -= measure(rightLabel).width() + 10;
    // The cast drops a partial division, and the lower bound of 1 keeps the pixel computation
    // below from dividing by zero.
    layout.masterDivisions = std::max(
        1, int(static_cast<long long>((store.masterMax - store.masterMin) / store.masterStep)));
    layout.masterPixels = (r.right - r.left) / layout.masterDivisions;
    // Gives up the remainder of the integer division: 400 pixels over 12 divisions are 33 each, so
    // the plot shrinks to 396.
    r.right = r.left + layout.masterPixels * layout.masterDivisions;
    layout.slaveDivisions = std::max(
        1, int(static_cast<long long>((store.slaveMax - store.slaveMin) / store.slaveStep)));
    layout.slavePixels = (r.bottom - r.top) / layout.slaveDivisions;
    // Here the bottom edge stays and the top moves down by the remainder, 6 pixels for a height of
    // 300 and 7 divisions.
    r.top = r.bottom - layout.slavePixels * layout.slaveDivisions;
    layout.plot = r;
    return layout;
}

// Slave values grow upwards while pixel rows grow downwards, so y is measured from the bottom
// edge.
QPointF CamToScreen(const CamCurveStore& store, double x, double y) {
    const CamRect& r = store.plotRect;
    return {
        (x - store.masterMin) * (r.right - r.left) / (store.masterMax - store.masterMin) + r.left,
        r.bottom - (y - store.slaveMin) * (r.bottom - r.top) / (store.slaveMax - store.slaveMin)};
}

CamCurvePoint CamToScreen(const CamCurveStore& store, const CamCurvePoint& point) {
    CamCurvePoint out = point;
    const QPointF p = CamToScreen(store, point.x, point.y);
    const QPointF h = CamToScreen(store, point.handleX, point.handleY);
    out.x = p.x();
    out.y = p.y();
    out.handleX = h.x();
    out.handleY = h.y();
    return out;
}

QPointF ScreenToCam(const CamCurveStore& store, double pixelX, double pixelY) {
    const CamRect& r = store.plotRect;
    return {(pixelX - r.left) * (store.masterMax - store.masterMin) / (r.right - r.left) +
                store.masterMin,
            (r.bottom - pixelY) * (store.slaveMax - store.slaveMin) / (r.bottom - r.top) +
                store.slaveMin};
}

void SampleCurveSegment(const CamCurveStore& store, const CamCurve& curve, int segment,
                        std::vector<QPointF>& out) {
    const CamCurvePoint& p0 = curve.points[size_t(segment)];
    const CamCurvePoint& p1 = curve.points[size_t(segment) + 1];
    const double dx = p1.x - p0.x;
    out.push_back(CamToScreen(store, p0.x, p0.y));
    // Without a master length there is nothing to divide by, so the start point is the only
    // output.
    if (dx <= 0) return;
    const double w =
        std::max(1.0, CamToScreen(store, p1.x, p1.y).x() - CamToScreen(store, p0.x, p0.y).x());
    // A segment 3.5 pixels wide gets its start, samples 1 and 2 pixels further on, and then its
    // exact end.
    const double step = dx / w;
    const int samples = int(w);
    for (int k = 1; k < samples; ++k) {
        const double t = k * step;
        out.push_back(CamToScreen(store, p0.x + t, curve.PositionAt(segment, t / dx)));
    }
    out.push_back(CamToScreen(store, p1.x, curve.PositionAt(segment, 1.0)));
}
