#pragma once

#include <QList>
#include <QtGlobal>

#include "devtables/CommentEntry.h"

// The comments of one device kind, sorted by device (the fixed comments of a
// system kind keep the order of their file).
struct CommentGroup {
    quint8 kind = 0;
    // The row the comment view scrolls into view when it shows this kind.
    quint32 savedRow = 0;
    QList<CommentEntry> entries;

    bool operator==(const CommentGroup&) const = default;
};
