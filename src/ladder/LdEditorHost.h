#pragma once

#include <QString>
#include <QtGlobal>

#include "ladder/LdHit.h"

// What the ladder editor asks of the window that shows it: the in-place edit
// boxes, the size of the visible area, repainting and messages. The view
// implements it with widgets; tests with a script.
class LdEditorHost {
public:
    virtual ~LdEditorHost() = default;
    // Opens the box for `target` (the operand box for kinds 4 and 10-13, the
    // comment box for 3 and 5) with `text`, the characters start..end
    // selected. The editor has already closed any other box.
    virtual void ShowEditBox(const LdHit& target, const QString& text, qint32 selectionStart,
                             qint32 selectionEnd) = 0;
    // Hides the open box without committing (the editor commits itself).
    virtual void HideEditBox() = 0;
    // The text of the open box.
    virtual QString EditBoxText() const = 0;
    virtual bool EditBoxHasSelectedText() const = 0;
    // The end of the open box's selection, in characters.
    virtual qint32 EditBoxSelectionEnd() const = 0;
    virtual QString EditBoxSelectedText() const = 0;
    // Size of the visible area in pixels.
    virtual qint32 ClientWidth() const = 0;
    virtual qint32 ClientHeight() const = 0;
    // The model or the selection changed: repaint (and lay out scroll bars).
    virtual void Repaint() = 0;
    // Shows a message to the user.
    virtual void ShowMessage(const QString& text) = 0;
};
