#pragma once

// The box around a CNC program's tool path, in program units. It always
// contains the origin, since the interpreter starts it at zero.
struct CncExtents {
    float maxX = 0.0f;
    float minX = 0.0f;
    float maxY = 0.0f;
    float minY = 0.0f;
    float maxZ = 0.0f;
    float minZ = 0.0f;

    // Grows the box so that it contains the point.
    void Include(float x, float y, float z) {
        if (x > maxX) maxX = x;
        if (x < minX) minX = x;
        if (y > maxY) maxY = y;
        if (y < minY) minY = y;
        if (z > maxZ) maxZ = z;
        if (z < minZ) minZ = z;
    }

    friend bool operator==(const CncExtents&, const CncExtents&) = default;
};
