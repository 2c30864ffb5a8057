#pragma once

#include <QtGlobal>

// A pixel rectangle as the panes lay it out: right and bottom are the
// coordinates of the edges themselves, not the last pixel inside.
struct CamRect {
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;

    friend bool operator==(const CamRect&, const CamRect&) = default;
};
