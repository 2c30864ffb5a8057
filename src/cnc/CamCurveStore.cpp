/*
 * Grows and shrinks the three parallel vectors in step, so that one index names the same point in
 * each, and refills the polynomials from a built curve.
 */
#include "cnc/CamCurveStore.h"

#include "cnc/CamCurve.h"

void CamCurveStore::InsertPoints(quint32 at, quint32 count) {
    points.insert(points.begin() + at, count, CamCurvePoint{});
    kinds.insert(kinds.begin() + at, count, CamPointKind::Point);
    polynomials.insert(polynomials.begin() + at, count, CamSegmentPolynomial{});
}

void CamCurveStore::RemovePoint(quint32 at) {
    points.erase(points.begin() + at);
    kinds.erase(kinds.begin() + at);
    polynomials.erase(polynomials.begin() + at);
}

void CamCurveStore::RefreshPolynomials() {
    const CamCurve curve = CamCurve::Build(*this);
    // Overwrites without resizing, so the curve must not bring more entries than the store holds.
    std::copy(curve.polynomials.begin(), curve.polynomials.end(), polynomials.begin());
}
