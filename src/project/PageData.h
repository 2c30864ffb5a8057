#pragma once

#include <QtGlobal>

// The page set-up stored with the project: orientation, margins and paper
// size in millimetres.
struct PageData {
    quint8 landscape = 0;
    quint16 horizontalMargin = 15;
    quint16 verticalMargin = 15;
    quint16 paperWidth = 210;
    quint16 paperHeight = 297;

    bool operator==(const PageData&) const = default;
};
