#pragma once

#include <QSplitter>

#include "project/ui/ElementWindow.h"

// The window of a CANopen or motion network: two blank panes, 40 % and 60 %
// of the height. Paste stays enabled and does nothing; the other edit
// commands are not its own.
class NetworkShellWindow : public QSplitter, public ElementWindow {
public:
    NetworkShellWindow(ProjectItemCode itemCode, QWidget* lower, QWidget* parent = nullptr);

    ProjectItemCode ItemCode() const override { return itemCode_; }
    bool QueryCommand(int commandId, CommandState* state) const override;
    bool ExecuteCommand(int commandId) override;

private:
    ProjectItemCode itemCode_;
};
