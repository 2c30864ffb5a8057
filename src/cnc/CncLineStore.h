#pragma once

#include <array>
#include <vector>

#include "cnc/CncExtents.h"
#include "cnc/CncLine.h"
#include "cnc/CncTextPos.h"

// The text and view state of one CNC program, bound to its program by
// `number`. A new store holds one empty, valid line.
struct CncLineStore {
    CncLineStore() : CncLineStore(0) {}
    explicit CncLineStore(quint8 programNumber) : number(programNumber) {
        CncLine first;
        first.valid = 1;
        lines.push_back(first);
    }

    std::vector<CncLine> lines;
    quint8 number = 0;
    CncTextPos anchor;
    CncTextPos selEnd;
    CncTextPos caret;
    // Grid of the XY, YZ and XZ planes.
    std::array<quint8, 3> gridSwitches{1, 1, 1};
    // Client pixel at which the world origin is drawn.
    qint32 panOriginX = 200;
    qint32 panOriginY = 200;
    CncExtents extents;
    float azimuth = 3.14159f / 4.0f;
    float elevation = 3.14159f / 4.0f;
    float depthOffset = 0.1f;
    // World units per screen unit.
    float zoom = 1.0f;
    qint32 gridStep = 50;
    // Draw rapid (G0) moves.
    quint8 showRapid = 1;
};
