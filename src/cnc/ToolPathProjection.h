#pragma once

#include <QPoint>
#include <optional>

// The tool-path view's orthographic projection, its angle functions and its
// mouse steps (zoom, rotation). Angles derive from pi taken as 3.14159.

inline constexpr float kToolPathFullTurn = 6.28318f;
inline constexpr float kToolPathRightAngle = 1.570795f;
inline constexpr float kToolPathThirtyDegrees = 0.5235984f;
inline constexpr float kToolPathInitialAngle = 0.7853975f;

// The view state that the projection reads, as the line store keeps it.
struct ToolPathCamera {
    float azimuth = kToolPathInitialAngle;
    float elevation = kToolPathInitialAngle;
    float depthOffset = 0.1f;
    float zoom = 1.0f;  // program units per screen unit
};

// Screen offsets from the pan origin of a scaled point (program coordinates
// already divided by the zoom), truncated toward zero. The results are
// clamped to +-kToolPathPixelLimit so that far points still convert safely.
inline constexpr double kToolPathPixelLimit = 1.0e7;
int ProjectToScreenX(const ToolPathCamera& camera, float x, float y, float z);
int ProjectToScreenY(const ToolPathCamera& camera, float x, float y, float z);
int ProjectDepth(const ToolPathCamera& camera, float x, float y, float z);
float UnprojectX(const ToolPathCamera& camera, int u, int v, int w);
float UnprojectY(const ToolPathCamera& camera, int u, int v, int w);
float UnprojectZ(const ToolPathCamera& camera, int u, int v, int w);

// The same projection without truncation: screen offsets of a scaled point.
struct ToolPathScreenPoint {
    double u = 0;
    double v = 0;
};
ToolPathScreenPoint ProjectScaled(const ToolPathCamera& camera, double x, double y, double z);

// ProjectScaled for many points of one camera: the angles' sines and cosines
// are worked out once; the results are the same to the bit.
class ToolPathProjector {
public:
    explicit ToolPathProjector(const ToolPathCamera& camera);
    ToolPathScreenPoint Scaled(double x, double y, double z) const {
        return {sa_ * x - ca_ * y, (ca_ * x + sa_ * y) * cb_ - sb_ * z};
    }

private:
    double sa_, ca_, sb_, cb_;
};

// Truncates toward zero and clamps to +-kToolPathPixelLimit.
int ToolPathToPixel(double value);

// One Ctrl+wheel step about the cursor. Forward (delta > 0) magnifies down to
// a zoom of 0.001, back shrinks up to 10000; a refused step changes nothing.
struct ToolPathZoomResult {
    float zoom = 1.0f;
    QPoint pan;
    bool changed = false;
};
ToolPathZoomResult ToolPathZoomStep(float zoom, QPoint pan, QPoint cursor, bool forward);

// One rotation step of a right-button drag from `last` to `now`: 0.05 radian
// on the axis of the larger distance, nothing on a diagonal.
void ToolPathRotateStep(QPoint last, QPoint now, float* azimuth, float* elevation);

// Clips the segment to the rectangle; false when nothing of it is left.
bool ToolPathClipSegmentToRect(double left, double top, double right, double bottom, double* x0,
                               double* y0, double* x1, double* y1);
// Clips the segment to the square +-limit; false when nothing of it is left.
bool ToolPathClipSegment(double* x0, double* y0, double* x1, double* y1, double limit);
