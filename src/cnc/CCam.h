#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "cnc/CCamPt.h"
#include "common/ProtectionRecord.h"

// The header of one cam in the project's cam group: number, name, comment and
// password. The curve itself lives in the cam's CamCurveStore; the header's
// ranges and points keep their initial values.
class CCam {
public:
    // Numbers 0 to 7.
    static constexpr quint32 kMaxCams = 8;

    CCam() = default;
    CCam(const CCam&) = default;
    CCam& operator=(const CCam&) = default;
    virtual ~CCam() = default;

    ProtectionRecord protection;
    quint32 number = 0;
    QString name = QStringLiteral("CAM");
    QString comment;
    double masterMin = 0;
    double masterMax = 360;
    double masterStep = 20;
    double slaveMin = 0;
    double slaveMax = 360;
    double slaveStep = 40;
    QList<CCamPt> points;

    void SetPassword(const QString& password) { protection.SetPassword(password); }
    bool HasPassword() const { return protection.HasPassword(); }
    bool IsLocked() const { return protection.IsLocked(); }
    void ClearPoints() { points.clear(); }

    // The flat-segment adjustment and the segment coefficients of the
    // header's own points, as the curve pane computes them for a store.
    void ComputeSegmentPolynomials();
    // A point other than the first and the last carries the marker.
    bool HasMarkedInnerPoint() const;
    // The grid rule on the header's ranges; returns the slave divisions.
    int AdjustGridSteps();
};
