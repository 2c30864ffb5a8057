#pragma once

// One point of a cam curve. The handle is the point of the tangent 5 % of the
// way into the following segment; the end point's and a line start's handle
// carry no meaning.
struct CamCurvePoint {
    double x = 0;             // master position
    double y = 0;             // slave position
    double velocity = 0;      // dy/dx
    double acceleration = 0;  // d²y/dx²
    double handleX = 0;
    double handleY = 0;
};
