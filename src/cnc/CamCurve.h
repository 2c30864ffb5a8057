#pragma once

#include <vector>

#include "cnc/CamCurvePoint.h"
#include "cnc/CamSegmentPolynomial.h"

struct CamCurveStore;

// The curve that the panes draw: a copy of a store's points with the
// flat-segment adjustment applied (a segment whose two slave positions are
// equal while one of its velocities or accelerations is not zero gets
// 0.000001 added to its end point's slave position, so that it can bend),
// and the polynomial of every segment computed from that copy. The store
// itself is never changed by drawing.
struct CamCurve {
    static constexpr double kFlatRaise = 0.000001;

    std::vector<CamCurvePoint> points;
    // One per point; entry i is the segment from point i to point i + 1.
    std::vector<CamSegmentPolynomial> polynomials;

    static CamCurve Build(const CamCurveStore& store);

    int SegmentCount() const { return points.empty() ? 0 : int(points.size()) - 1; }
    // Slave position, velocity (dy/dx) and acceleration (d²y/dx²) at the
    // normalised position u (0 to 1) of segment i. Velocity and acceleration
    // are the chart's: the velocity's constant term is the start point's
    // stored velocity.
    double PositionAt(int i, double u) const;
    double VelocityAt(int i, double u) const;
    double AccelerationAt(int i, double u) const;
};

// The quintic of a segment from p0 to p1 whose slave difference is dy: the
// velocities and accelerations that are not zero are normalised to the
// segment (v dx / dy, a dx² / dy) before the coefficients are formed. A
// segment of no slave difference keeps its normalised values zero.
CamSegmentPolynomial ComputeSegmentPolynomial(const CamCurvePoint& p0, const CamCurvePoint& p1);
