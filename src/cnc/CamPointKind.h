#pragma once

#include <QtGlobal>

// The kind of a cam point; a line start is always followed by its line end.
enum class CamPointKind : quint8 {
    StartPoint = 0,
    EndPoint = 1,
    Point = 2,
    LineStart = 3,
    LineEnd = 4,
};
