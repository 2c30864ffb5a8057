#pragma once

#include <QString>
#include <QtGlobal>

#include "comm/PlcState.h"

// What the status bar shows about the link and the project, computed from a
// copy of the PLC status record. Colours other than the button face are
// given as RGB.
enum class PaneColour { ButtonFace, Green, Yellow, Red };

struct StatusPane {
    QString text;
    PaneColour colour = PaneColour::ButtonFace;

    friend bool operator==(const StatusPane&, const StatusPane&) = default;
};

struct StatusPaneFacts {
    PlcState state;
    quint32 operation = 0;
    bool monitorOnly = false;
    bool projectOpen = false;
    QString modelName;     // of the project's model record
    QString settingsText;  // the link settings line
};

// The panes that follow the link and the project (the others stay blank or
// belong to the framework).
struct StatusPanes {
    StatusPane scanTime;     // pane 2
    StatusPane mode;         // pane 3
    StatusPane runState;     // pane 4
    StatusPane systemState;  // pane 5
    StatusPane model;        // pane 10
    StatusPane link;         // pane 11
};

StatusPanes ComputeStatusPanes(const StatusPaneFacts& facts);

// 0xRRGGBB of a pane colour; the button face has none of its own (0).
quint32 PaneColourRgb(PaneColour colour);
