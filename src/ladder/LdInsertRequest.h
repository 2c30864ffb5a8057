#pragma once

#include <QString>
#include <QtGlobal>

#include "ladder/LdBlock.h"

struct LdNetwork;

// Where and how an instruction is to be placed: the block at the selection,
// what kind of selection it came from, the mode (0 series left, 1 parallel
// below, 2 replace or, for a wire, insertion on the wire) and the text that
// pre-fills the entry dialog.
struct LdInsertRequest {
    LdNetwork* network = nullptr;
    LdBlock block;
    bool nodeSelected = false;
    bool wireSelected = false;
    qint32 mode = 0;
    QString text;
};

// The outcome of the placement check of a text at a request: which modes
// are allowed, which one is proposed (5: none), and the block the
// instruction goes to in the proposed mode.
struct LdPlacement {
    bool series = false;
    bool parallel = false;
    bool replace = false;
    qint32 proposed = 5;
    LdBlock block;
    bool accepted = false;  // the text names an instruction and can be placed

    bool Allowed(qint32 mode) const {
        return mode == 0 ? series : mode == 1 ? parallel : mode == 2 ? replace : false;
    }
};
