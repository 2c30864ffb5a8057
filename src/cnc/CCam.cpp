#include "cnc/CCam.h"

#include "cnc/CamCurve.h"
#include "cnc/CamCurveStore.h"
#include "cnc/CamGridRule.h"

void CCam::ComputeSegmentPolynomials() {
    CamCurveStore store;
    for (const CCamPt& p : points) {
        CamCurvePoint point;
        point.x = p.x;
        point.y = p.y;
        point.velocity = p.velocity;
        point.acceleration = p.acceleration;
        store.points.push_back(point);
    }
    const CamCurve curve = CamCurve::Build(store);
    for (qsizetype i = 0; i < points.size(); ++i) {
        points[i].y = curve.points[size_t(i)].y;
        if (i + 1 < points.size()) points[i].c = curve.polynomials[size_t(i)].c;
    }
}

bool CCam::HasMarkedInnerPoint() const {
    for (qsizetype i = 1; i + 1 < points.size(); ++i)
        if (points[i].marker) return true;
    return false;
}

int CCam::AdjustGridSteps() {
    masterStep = AdjustGridStep(masterMax - masterMin, masterStep, kCamMasterDivisions);
    slaveStep = AdjustGridStep(slaveMax - slaveMin, slaveStep, kCamSlaveDivisions);
    return static_cast<int>(static_cast<long long>(slaveMax - slaveMin) /
                            static_cast<long long>(slaveStep));
}
