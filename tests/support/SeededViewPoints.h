#pragma once

#include <QPointF>
#include <QtGlobal>

#include "cnc/ToolPathProjection.h"

// Numbers from a seeded sequence, and points of the drawing plane (scaled by
// the zoom) whose projection falls in a window of the screen: the same on
// every run, for drawings of many moves through a view.
class SeededViewPoints {
public:
    SeededViewPoints(const ToolPathCamera& camera, double zoom, quint32 seed)
        : camera_(camera), zoom_(zoom), seed_(seed) {}

    // A number from 0 to 1.
    double Uniform() {
        seed_ = seed_ * 1103515245u + 12345u;
        return double((seed_ >> 8) & 0xFFFF) / 65535.0;
    }

    // A point within 700 units of the origin whose projection lies strictly
    // between left and right, top and bottom (screen pixels from the
    // origin's).
    QPointF Within(int left, int right, int top, int bottom) {
        for (;;) {
            const double x = (Uniform() * 1400 - 700) * zoom_;
            const double y = (Uniform() * 1400 - 700) * zoom_;
            const int u = ProjectToScreenX(camera_, float(x / zoom_), float(y / zoom_), 0);
            const int v = ProjectToScreenY(camera_, float(x / zoom_), float(y / zoom_), 0);
            if (u > left && u < right && v > top && v < bottom) return {x, y};
        }
    }

private:
    ToolPathCamera camera_;
    double zoom_;
    quint32 seed_;
};
