#include "cnc/CamChart.h"

#include <cfloat>
#include <cmath>

#include "cnc/CamCurve.h"
#include "cnc/CamCurveStore.h"
#include "cnc/CamPlotLayout.h"

namespace CamChart {

Layout ComputeLayout(const CamRect& client, const CamCurveStore& store) {
    Layout layout;
    CamRect r;
    r.top = client.top + 5;
    r.bottom = client.bottom - 20;
    r.left = store.plotRect.left;
    r.right = store.plotRect.right;
    layout.columns = std::max(
        1, int(static_cast<long long>((store.masterMax - store.masterMin) / store.masterStep)));
    layout.columnWidth = (r.right - r.left) / layout.columns;
    r.right = r.left + layout.columns * layout.columnWidth;
    layout.rowHeight = (r.bottom - r.top) / kRows;
    r.top = r.bottom - kRows * layout.rowHeight;
    layout.chart = r;
    return layout;
}

void SampleCurve(const CamCurveStore& store, const CamCurve& curve, Quantity quantity,
                 std::vector<CamChart::Sample>& out) {
    out.clear();
    for (int k = 0; k < curve.SegmentCount(); ++k) {
        const CamCurvePoint& p0 = curve.points[size_t(k)];
        const CamCurvePoint& p1 = curve.points[size_t(k) + 1];
        const double dx = p1.x - p0.x;
        if (dx <= 0) continue;
        const double p =
            std::max(1.0, CamToScreen(store, p1.x, p1.y).x() - CamToScreen(store, p0.x, p0.y).x());
        const double step = dx / p;
        // Multiples of the step: adding it up would drift past Δx.
        for (long long i = 0;; ++i) {
            const double t = double(i) * step;
            if (!(t < dx)) break;
            const double u = t / dx;
            const double value = quantity == Quantity::Velocity ? curve.VelocityAt(k, u)
                                                                : curve.AccelerationAt(k, u);
            out.push_back({p0.x + t, value});
        }
    }
}

double LargestMagnitude(const std::vector<CamChart::Sample>& samples, Quantity quantity) {
    float largest = quantity == Quantity::Velocity ? 3.0f : 0.0f;
    for (const CamChart::Sample& sample : samples) {
        float magnitude = std::fabs(float(sample.value));
        if (std::isinf(magnitude)) magnitude = FLT_MAX;
        if (magnitude > largest) largest = magnitude;
    }
    if (largest == 0) largest = 3.0f;
    return largest;
}

Scale ComputeScale(double largestMagnitude) {
    Scale scale;
    scale.s = largestMagnitude + 0.15 * largestMagnitude;
    scale.unit = scale.s / 3;
    const double q = scale.unit;
    if (q < 0.1) {
        int k = 1;
        while (k < 400 && q * std::pow(10.0, k) < 0.1)
            ++k;
        scale.exponent = -k;
    } else if (q >= 1000) {
        int k = 1;
        while (k < 400 && q * std::pow(10.0, -k) >= 1000)
            ++k;
        scale.exponent = k;
    }
    scale.shownUnit = q * std::pow(10.0, -scale.exponent);
    return scale;
}

QString Scale::Label(int i) const {
    if (i == 0) return QStringLiteral("0.0");
    const double value = std::abs(i) * shownUnit;
    return QString::asprintf(i > 0 ? "%0.1f" : "-%0.1f", value);
}

QString Scale::ExponentText() const {
    return QString::asprintf("10e%d", exponent);
}

QPoint ChartToScreen(const CamCurveStore& store, const CamRect& chart, double x, double value,
                     double s) {
    const long long range = static_cast<long long>(store.masterMax - store.masterMin);
    const double px =
        chart.left + (x - store.masterMin) * (chart.right - chart.left) / double(range);
    const double py = (chart.top + chart.bottom) / 2 - ((chart.bottom - chart.top) / 2) * value / s;
    auto clampInt = [](double v) {
        if (!(v > -1e6)) return -1000000;
        if (v > 1e6) return 1000000;
        return int(v);
    };
    return {clampInt(px), clampInt(py)};
}

}  // namespace CamChart
