/*
 * Turns tool-path points into screen pixels and depths and back, and holds the view's zoom,
 * rotation and line-clipping arithmetic. A projector takes the camera's sines and cosines once at
 * construction, while the single-point functions work them out on every call. Screen coordinates
 * and depth pass through one conversion to int, so they share its truncation and limits.
 */
#include "cnc/ToolPathProjection.h"

#include <algorithm>
#include <cmath>

namespace {

struct Trig {
    double sa, ca, sb, cb;
};

Trig TrigOf(const ToolPathCamera& camera) {
    return {std::sin(double(camera.azimuth)), std::cos(double(camera.azimuth)),
            std::sin(double(camera.elevation)), std::cos(double(camera.elevation))};
}

}  // namespace

ToolPathProjector::ToolPathProjector(const ToolPathCamera& camera) {
    const Trig t = TrigOf(camera);
    sa_ = t.sa;
    ca_ = t.ca;
    sb_ = t.sb;
    cb_ = t.cb;
}

ToolPathScreenPoint ProjectScaled(const ToolPathCamera& camera, double x, double y, double z) {
    return ToolPathProjector(camera).Scaled(x, y, z);
}

// Truncates toward zero, so 2.7 gives 2 and -2.7 gives -2. NaN needs its own test because the
// clamp would let it through to the int cast; infinities end at the limit.
int ToolPathToPixel(double value) {
    if (std::isnan(value)) return 0;
    return int(std::trunc(std::clamp(value, -kToolPathPixelLimit, kToolPathPixelLimit)));
}

int ProjectToScreenX(const ToolPathCamera& camera, float x, float y, float z) {
    return ToolPathToPixel(ProjectScaled(camera, x, y, z).u);
}

int ProjectToScreenY(const ToolPathCamera& camera, float x, float y, float z) {
    return ToolPathToPixel(ProjectScaled(camera, x, y, z).v);
}

int ProjectDepth(const ToolPathCamera& camera, float x, float y, float z) {
    const Trig t = TrigOf(camera);
    return ToolPathToPixel((t.ca * x + t.sa * y) * t.sb + t.cb * z - camera.depthOffset);
}

float UnprojectX(const ToolPathCamera& camera, int u, int v, int w) {
    const Trig t = TrigOf(camera);
    // Undoes the elevation: p is the distance along the horizontal direction (ca, sa).
    // ProjectDepth subtracted depthOffset, so it is added back to w first.
    const double p = v * t.cb + (w + double(camera.depthOffset)) * t.sb;
    return float(p * t.ca + u * t.sa);
}

float UnprojectY(const ToolPathCamera& camera, int u, int v, int w) {
    const Trig t = TrigOf(camera);
    const double p = v * t.cb + (w + double(camera.depthOffset)) * t.sb;
    return float(p * t.sa - u * t.ca);
}

float UnprojectZ(const ToolPathCamera& camera, int /*u*/, int v, int w) {
    const Trig t = TrigOf(camera);
    return float((w + double(camera.depthOffset)) * t.cb - v * t.sb);
}

ToolPathZoomResult ToolPathZoomStep(float zoom, QPoint pan, QPoint cursor, bool forward) {
    ToolPathZoomResult result{zoom, pan, false};
    float f = 1.0f;
    if (forward) {
        // The bound is tested before the step, so a zoom just above 0.001 still shrinks to about
        // 0.0008.
        if (zoom > 0.001f) {
            result.zoom = zoom * 0.8f;
            f = 1.25f;
            result.changed = true;
        }
    } else if (zoom < 10000.0f) {
        result.zoom = zoom * 1.25f;
        f = 0.8f;
        result.changed = true;
    }
    if (result.changed) {
        const auto moved = [f](int m, int p) {
            // Keeps the point under the cursor in place, to the pixel: with the cursor at 100 and
            // the pan at 40, a forward step gives 100 - 1.25 * 60 = 25.
            return m - ToolPathToPixel(double(f) * (double(m) - double(p)));
        };
        result.pan = QPoint(moved(cursor.x(), pan.x()), moved(cursor.y(), pan.y()));
    }
    return result;
}

// Only the sign of the larger movement counts, not its length; a tie, or no movement, turns
// nothing.
void ToolPathRotateStep(QPoint last, QPoint now, float* azimuth, float* elevation) {
    const int dx = now.x() - last.x();
    const int dy = now.y() - last.y();
    if (std::abs(dx) > std::abs(dy)) {
        *azimuth += dx > 0 ? 0.05f : -0.05f;
    } else if (std::abs(dy) > std::abs(dx)) {
        *elevation += dy > 0 ? -0.05f : 0.05f;
    }
}

// Narrows the kept part t0..t1 edge by edge. For x from -5 to 15 in 0..10, the left edge gives t0
// = 0.25 and the right t1 = 0.75. When it returns false the end points are unchanged.
bool ToolPathClipSegmentToRect(double left, double top, double right, double bottom, double* x0,
                               double* y0, double* x1, double* y1) {
    // Liang-Barsky.
    const double dx = *x1 - *x0;
    const double dy = *y1 - *y0;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {*x0 - left, right - *x0, *y0 - top, bottom - *y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            // Parallel to this edge: outside it, no part of the segment can be inside.
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    // Both new ends are measured from the old start, which the first assignments overwrite.
    const double sx = *x0;
    const double sy = *y0;
    *x0 = sx + t0 * dx;
    *y0 = sy + t0 * dy;
    *x1 = sx + t1 * dx;
    *y1 = sy + t1 * dy;
    return true;
}

bool ToolPathClipSegment(double* x0, double* y0, double* x1, double* y1, double limit) {
    return ToolPathClipSegmentToRect(-limit, -limit, limit, limit, x0, y0, x1, y1);
}
