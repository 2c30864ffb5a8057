#pragma once

#include <QtGlobal>

// A position in the G-code editor's text: the character index in the line,
// the pixel offset of that column in the text area and the 0-based line.
struct CncTextPos {
    qint32 column = 0;
    qint32 x = 0;
    qint32 line = 0;

    friend bool operator==(const CncTextPos&, const CncTextPos&) = default;
};
