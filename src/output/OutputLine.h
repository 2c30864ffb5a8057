#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "output/MsgLocator.h"

// The icon of an output-list line.
enum OutputImage : quint32 {
    kImagePlain = 0,        // reports and summaries
    kImageError = 1,        // errors
    kImageWarning = 2,      // warnings
    kImageCommentFile = 3,  // device-comment file lines
    kImageFindHit = 4,      // find hits
};

// One line for the output list: its text, where it leads (the list keeps the
// locator), its icon, and whether it may be shown (0 when it speaks of a
// locked program or element).
struct OutputLine {
    QString text;
    std::optional<MsgLocator> locator;
    quint32 image = kImagePlain;
    quint32 contentVisible = 1;
};
