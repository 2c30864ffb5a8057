#pragma once

#include <QtGlobal>

#include "shell/CommandGating.h"

// What the main window asks of the element window in front (the widget of
// the active MDI child): which element it shows, whether one of its in-place
// editors is open, and the state and action of the commands that go to the
// active editor (edit, bookmarks, zoom, ladder, variables, compile, the
// device commands of the Debug menu). A command the window does not handle stays disabled.
class ElementWindow {
public:
    virtual ~ElementWindow() = default;

    // The ProjectItemCode of the element shown.
    virtual quint32 ItemCode() const = 0;
    virtual bool IsInPlaceEditorOpen() const { return false; }
    // False when the window does not handle the command.
    virtual bool QueryCommand(int /*commandId*/, CommandState* /*state*/) const { return false; }
    virtual bool ExecuteCommand(int /*commandId*/) { return false; }
};
