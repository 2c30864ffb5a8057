#pragma once

#include <QString>

#include "model/CMem.h"

// One device comment: the device and its text (which may be empty).
struct CommentEntry {
    CMem device;
    QString comment;

    bool operator==(const CommentEntry&) const = default;
};
