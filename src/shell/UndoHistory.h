#pragma once

// What the Edit menu's Undo and Redo read: the history of the editor in the
// element window in front. Every editor with a history of its own implements
// it; the commands are enabled and carried out through it.
class UndoHistory {
public:
    virtual ~UndoHistory() = default;

    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    // Each does nothing when its Can... is false.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
};
