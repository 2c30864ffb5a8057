#pragma once

#include <QPointF>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "cnc/CamRect.h"

struct CamCurveStore;
struct CamCurve;
struct CamCurvePoint;

// Measures a text in the pane's font: width and height in pixels.
using CamTextMeasure = std::function<QSize(const QString&)>;

// The curve pane's plot area and grid. The plot's width and height are whole
// multiples of the divisions in pixels, so the master maximum falls exactly
// on the right edge.
struct CamPlotLayout {
    CamRect plot;
    int masterDivisions = 0;  // n
    int masterPixels = 0;     // p, pixels per master division
    int slaveDivisions = 0;   // m
    int slavePixels = 0;      // q, pixels per slave division

    // Lays the plot out in the client rectangle: margins for the slave
    // labels and the chart's widest labels on the left and the right, 5
    // pixels above and 20 below.
    static CamPlotLayout Compute(const CamRect& client, const CamCurveStore& store,
                                 const CamTextMeasure& measure);
};

// The label of the slave axis that sets the side margins: the longer of the
// maximum's and the minimum's "%d" (the maximum's at equal length) and the
// unit text.
QString CamWidestSlaveLabel(const CamCurveStore& store);
QString CamMasterLabel(const CamCurveStore& store, int i);
QString CamSlaveLabel(const CamCurveStore& store, int j);

// Cam units to pane pixels and back over the store's plot rectangle,
// unrounded. The mapping keeps velocity and acceleration.
CamCurvePoint CamToScreen(const CamCurveStore& store, const CamCurvePoint& point);
QPointF CamToScreen(const CamCurveStore& store, double x, double y);
QPointF ScreenToCam(const CamCurveStore& store, double pixelX, double pixelY);

// The polyline of one segment in pane pixels: one sample per pixel column
// that the segment spans (at least one), ending at the segment's end point.
void SampleCurveSegment(const CamCurveStore& store, const CamCurve& curve, int segment,
                        std::vector<QPointF>& out);
