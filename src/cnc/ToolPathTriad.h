#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

// Where an axis of the tool-path triad ends and where its letter goes. The
// axis runs from start to tip through the world origin; when its positive
// end leaves the window it is cut at the window's edge.
struct ToolPathAxisClip {
    QPoint end;    // end of the stroke: the tip, or where the axis leaves the window
    QPoint label;  // top-left corner of the letter
    friend bool operator==(const ToolPathAxisClip&, const ToolPathAxisClip&) = default;
};

// Nothing when the axis does not reach into the window toward its tip.
// `window` holds left, top, right and bottom as the view's logical rectangle.
struct ToolPathWindow {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
std::optional<ToolPathAxisClip> ToolPathClipAxis(const ToolPathWindow& window, QPoint start,
                                                 QPoint tip);

// The two wing points of an arrow head at `to`; nothing when the ends coincide.
struct ToolPathArrowWings {
    QPoint first;
    QPoint second;
    friend bool operator==(const ToolPathArrowWings&, const ToolPathArrowWings&) = default;
};
std::optional<ToolPathArrowWings> ToolPathArrowHead(QPoint from, QPoint to);
