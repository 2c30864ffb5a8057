#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "cnc/CamCurvePoint.h"
#include "cnc/CamPointKind.h"
#include "cnc/CamRect.h"
#include "cnc/CamSegmentPolynomial.h"

// The curve data of one cam, which the two panes of its window edit: the
// axis ranges and grid steps, the points in ascending master position with
// their kinds, and the segment polynomials. points, kinds and polynomials
// always have the same length (polynomial i belongs to the segment from
// point i to point i + 1; the last entry is unused).
struct CamCurveStore {
    // No store, and no two stores together, hold more points than this.
    static constexpr quint32 kMaxPoints = 2048;

    double masterMin = 0;
    double masterMax = 0;
    double masterStep = 1;
    double slaveMin = 0;
    double slaveMax = 0;
    double slaveStep = 1;
    QString masterUnit;
    QString slaveUnit;
    QString name;
    std::vector<CamCurvePoint> points;
    std::vector<CamPointKind> kinds;
    std::vector<CamSegmentPolynomial> polynomials;
    quint8 extremeMarkers = 0;
    quint8 number = 0;
    // Written by the curve pane's layout, read by the chart.
    CamRect plotRect;
    // Written by the chart's layout.
    CamRect chartRect;
    qint8 velocityExponent = 0;
    qint8 accelerationExponent = 0;
    // Written by the chart; their widths set the curve pane's side margins.
    QString widestVelocityLabel;
    QString widestAccelerationLabel;

    quint32 PointCount() const { return quint32(points.size()); }

    // Inserts `count` points (zero, of kind Point) before index `at`.
    void InsertPoints(quint32 at, quint32 count);
    // Removes the point at `at`.
    void RemovePoint(quint32 at);
    // Recomputes every segment polynomial from the points (on a copy with the
    // flat-segment adjustment, see CamCurve).
    void RefreshPolynomials();
};
