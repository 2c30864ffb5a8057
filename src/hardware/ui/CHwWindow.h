#pragma once

#include <QSplitter>

#include "hardware/ui/HwEditContext.h"
#include "project/ui/ElementWindow.h"

class CViewDev;
class CViewHw;

// The hardware window: the module list over the property pages, 40 % and
// 60 % of the height. It opens with row 0 selected.
class CHwWindow : public QSplitter, public ElementWindow {
public:
    CHwWindow(const HwEditContext& context, QWidget* parent = nullptr);

    ProjectItemCode ItemCode() const override { return ::ItemCode::kHardware; }
    bool QueryCommand(int commandId, CommandState* state) const override;
    bool ExecuteCommand(int commandId) override;
    void RefreshAfterComm() override;

    // Rebuilds the module list and selects `row` (which shows its page).
    void RefreshHwModuleRow(qsizetype row);
    // Shows the page of `tab` for `row`, as an output-list locator of the
    // hardware check asks.
    void GotoHwPage(qsizetype row, int tab);

    CViewDev* ModuleList() const { return moduleList_; }
    CViewHw* Pages() const { return pages_; }

private:
    HwEditContext context_;
    CViewHw* pages_;
    CViewDev* moduleList_;
};
