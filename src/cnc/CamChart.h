#pragma once

#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "cnc/CamRect.h"

struct CamCurveStore;
struct CamCurve;

// The lower pane's velocity and acceleration chart: its rectangle under the
// curve pane's plot, the curves sampled once per pixel column of the curve
// pane, and the scales with their power-of-ten exponents.
namespace CamChart {

inline constexpr int kRows = 6;

struct Layout {
    CamRect chart;
    int columns = 0;      // N, master divisions
    int columnWidth = 0;  // w
    int rowHeight = 0;    // h
};

// The chart rectangle in the client rectangle: 5 pixels from the top, 20
// from the bottom, left and right those of the curve pane's plot, narrowed
// and lowered to whole columns and six whole rows.
Layout ComputeLayout(const CamRect& client, const CamCurveStore& store);

struct Sample {
    double x = 0;
    double value = 0;
};

enum class Quantity { Velocity, Acceleration };

// The samples of a quantity over all segments, each segment sampled once per
// pixel column it spans in the curve pane's plot (at least once, at its
// start); a segment of no master length gives none.
void SampleCurve(const CamCurveStore& store, const CamCurve& curve, Quantity quantity,
                 std::vector<Sample>& out);

// The largest magnitude of the samples in single precision: at least 3.0 for
// the velocity; 3.0 for an acceleration that stays 0. A magnitude beyond the
// single-precision range counts as the largest finite one.
double LargestMagnitude(const std::vector<CamChart::Sample>& samples, Quantity quantity);

struct Scale {
    double s = 0;          // ±s meets the chart's top and bottom
    double unit = 0;       // q = s / 3
    int exponent = 0;      // e, 0.1 <= q·10^-e < 1000
    double shownUnit = 0;  // q·10^-e
    // "0.0", then the three positive labels and the three negative ones.
    QString Label(int i) const;
    QString WidestLabel() const { return Label(-3); }
    QString ExponentText() const;
};

Scale ComputeScale(double largestMagnitude);

// A sample's pixel in the chart.
QPoint ChartToScreen(const CamCurveStore& store, const CamRect& chart, double x, double value,
                     double s);

}  // namespace CamChart
