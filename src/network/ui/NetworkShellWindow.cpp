/*
 * Stacks a blank bus drawing over the lower pane it is given and claims paste as its one command.
 */
#include "network/ui/NetworkShellWindow.h"

#include "network/ui/CViewTopo.h"
#include "shell/CommandId.h"

NetworkShellWindow::NetworkShellWindow(ProjectItemCode itemCode, QWidget* lower, QWidget* parent)
    : QSplitter(Qt::Vertical, parent), itemCode_(itemCode) {
    addWidget(new CViewTopo(this));
    addWidget(lower);
    setStretchFactor(0, 2);
    setStretchFactor(1, 3);
    setSizes({400, 600});
    setChildrenCollapsible(false);
}

bool NetworkShellWindow::QueryCommand(int commandId, CommandState* state) const {
    if (commandId != kIdEditPaste) return false;
    state->enabled = true;
    return true;
}

// Paste counts as handled although nothing happens; any other id returns false, in step with
// QueryCommand.
bool NetworkShellWindow::ExecuteCommand(int commandId) {
    return commandId == kIdEditPaste;
}
