#pragma once

#include <QtGlobal>

// A place in an instruction-list program: line and column (in characters).
struct ILPosition {
    qint32 line = 0;
    qint32 column = 0;

    friend bool operator==(const ILPosition&, const ILPosition&) = default;
    friend bool operator<(const ILPosition& a, const ILPosition& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    }
};
