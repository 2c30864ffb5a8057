#pragma once

#include <QString>

#include "common/GlobalObject.h"

// The last find text and the last replace text of the program editors, shared
// by the ladder and instruction-list editors and pre-filling their find and
// replace dialog.
struct LastFindTexts {
    QString findText;
    QString replaceText;
};

inline LastFindTexts& TheLastFindTexts() {
    return GlobalObject<LastFindTexts>::Get();
}
