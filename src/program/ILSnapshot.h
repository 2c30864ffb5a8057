#pragma once

#include "program/ILLineArray.h"
#include "program/ILPosition.h"

// One state of an instruction-list program's text: its lines (shared with
// the other states where unchanged) and the two ends of the selection.
struct ILSnapshot {
    ILLineArray lines;
    ILPosition anchor;  // fixed end of the selection
    ILPosition caret;   // moving end and insertion point
};
