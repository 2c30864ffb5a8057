#pragma once

#include <QString>

// One notification of the program editors' find-or-replace dialog: what to
// look for, what to put in its place and how to search.
struct FindReplaceRequest {
    enum class Action { FindNext, Replace, ReplaceAll };

    Action action = Action::FindNext;
    QString findText;
    QString replaceText;
    bool matchCase = false;
    bool wholeWord = false;
    bool down = true;
};
