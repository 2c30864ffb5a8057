/*
 * Puts the module list above the property pages and links them in one direction: selecting a row
 * in the list calls back into the pages with the row and tab to show. Refreshes go through the
 * list, whose rebuild selects a row and so reloads the page as well. The window also answers edit
 * and compile commands, passing deletion to the list and compilation to the context.
 */
#include "hardware/ui/CHwWindow.h"

#include <QApplication>

#include "hardware/ui/CViewDev.h"
#include "hardware/ui/CViewHw.h"
#include "shell/CommandId.h"

CHwWindow::CHwWindow(const HwEditContext& context, QWidget* parent)
    : QSplitter(Qt::Vertical, parent), context_(context) {
    pages_ = new CViewHw(context_, nullptr);
    moduleList_ = new CViewDev(
        context_, [this](qsizetype row, int tab) { pages_->ShowPage(row, tab); }, nullptr);
    addWidget(moduleList_);
    addWidget(pages_);
    setStretchFactor(0, 2);
    setStretchFactor(1, 3);
    setSizes({400, 600});
    setChildrenCollapsible(false);
    // Selecting row 0 fires the callback into pages_, so both panes must exist by now.
    RefreshHwModuleRow(0);
}

void CHwWindow::RefreshHwModuleRow(qsizetype row) {
    moduleList_->FillModuleRow(row);
}

void CHwWindow::GotoHwPage(qsizetype row, int tab) {
    pages_->ShowPage(row, tab);
}

void CHwWindow::RefreshAfterComm() {
    // An upload may have replaced the configuration: show it afresh.
    RefreshHwModuleRow(moduleList_->SelectedRow() < 0 ? 0 : moduleList_->SelectedRow());
}

bool CHwWindow::QueryCommand(int commandId, CommandState* state) const {
    const bool online = context_.isOnline && context_.isOnline();
    switch (commandId) {
        case kIdEditDelete:
            state->enabled = moduleList_->CanDelete();
            return true;
        case kIdEditCut:
            state->enabled = !online && moduleList_->SelectedRow() != 0;
            return true;
        case kIdEditCopy:
        case kIdEditPaste:
        case kIdCompile:
            state->enabled = true;
            return true;
        // Unknown ids return false and leave the state untouched.
        default:
            return false;
    }
}

bool CHwWindow::ExecuteCommand(int commandId) {
    switch (commandId) {
        case kIdEditDelete:
            moduleList_->DeleteModule();
            return true;
        case kIdEditCut:
        case kIdEditCopy:
        case kIdEditPaste:
            return true;  // the module list has nothing to exchange
        case kIdCompile:
            // An edit that has the focus commits its value first.
            if (QWidget* focus = QApplication::focusWidget();
                focus != nullptr && isAncestorOf(focus))
                focus->clearFocus();
            // The focus change above commits the edit synchronously, so the configuration already
            // holds that value here.
            context_.compile();
            return true;
        default:
            return false;
    }
}
