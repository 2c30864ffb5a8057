#pragma once

#include <QString>

#include "common/ProjectItemCode.h"
#include "shell/CommandGating.h"

class UndoHistory;
struct MsgLocator;

// What the main window asks of the element window in front (the widget of
// the active MDI child): which element it shows, whether one of its in-place
// editors is open, its editor's undo history, and the state and action of
// the commands that go to the active editor (edit, bookmarks, zoom, ladder,
// variables, compile, the device commands of the Debug menu). A command the
// window does not handle stays disabled.
class ElementWindow {
public:
    virtual ~ElementWindow() = default;

    // The ProjectItemCode of the element shown.
    virtual ProjectItemCode ItemCode() const = 0;
    virtual bool IsInPlaceEditorOpen() const { return false; }
    // The history that Edit > Undo and Redo work on; none when the window's
    // editor keeps none (then the two commands go through QueryCommand and
    // ExecuteCommand like the others).
    virtual UndoHistory* History() { return nullptr; }
    // False when the window does not handle the command.
    virtual bool QueryCommand(int /*commandId*/, CommandState* /*state*/) const { return false; }
    virtual bool ExecuteCommand(int /*commandId*/) { return false; }
    // A communication operation ended: drop the values shown from the controller.
    virtual void RefreshAfterComm() {}
    // The window came to the front while the link runs its online operation
    // (online mode, or device-monitor mode when `onlineMode` is false), after
    // the monitor ranges were reset: it publishes what it shows for
    // monitoring, as far as that mode monitors it.
    virtual void StartMonitoring(bool /*onlineMode*/) {}
    // An instruction double-clicked in the project tree: a program editor
    // inserts it at its caret; false when the window takes no instructions.
    virtual bool InsertInstruction(const QString& /*mnemonic*/) { return false; }
    // Shows the place an output line leads to (a program's body line,
    // network and element, or variable row), selects it and takes the focus.
    virtual void ShowLocation(const MsgLocator& /*locator*/) {}
};
