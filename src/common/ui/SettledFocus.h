#pragma once

#include <functional>

class QObject;

// Runs `task` once the focus change under way is over and no popup (a menu
// opened by its accelerator, a combo list) is open: queued on the event loop
// and, while a popup is up, queued again after it has closed. A modal box
// opened from inside a focus change runs its own event loop while Qt is
// halfway through moving the focus or opening a menu, and Qt then resumes
// with a menu or popup that is no longer in the state it left it in. Editors
// that check a value when they lose the focus report through this. Nothing
// runs when `context` is gone by then, or sits in a sub-window that was closed
// (an element window of a project closed meanwhile).
void RunWhenFocusSettled(QObject* context, std::function<void()> task);

// Whether `context` is a widget inside a sub-window that was closed and
// waits to be deleted.
bool IsInClosedSubWindow(const QObject* context);
