/*
 * Stacks two panes for one cam and links them by signals: cam changes and plot moves in the curve
 * pane refresh the lower one, and each pane's activated signal sets curvePaneActive_. QueryCommand
 * and ExecuteCommand both go by that flag, so Delete is enabled and carried out under the same
 * focus rule.
 */
#include "cnc/ui/CamWindow.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "cnc/ui/CPane1View.h"
#include "cnc/ui/CPane2View.h"
#include "common/ProjectItemCode.h"
#include "shell/CommandId.h"

CamWindow::CamWindow(CamCurveStores& stores, quint32 number, QWidget* parent)
    : QWidget(parent), number_(number), splitter_(new QSplitter(Qt::Vertical, this)) {
    // Must be built before the lower pane, which takes a pointer to it.
    curvePane_ = new CPane1View(stores, number, splitter_);
    lowerPane_ = new CPane2View(stores, number, curvePane_, splitter_);
    splitter_->addWidget(curvePane_);
    splitter_->addWidget(lowerPane_);
    splitter_->setChildrenCollapsible(false);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    connect(curvePane_, &CPane1View::camChanged, lowerPane_, &CPane2View::OnCamChanged);
    connect(curvePane_, &CPane1View::plotMoved, lowerPane_, qOverload<>(&QWidget::update));
    connect(curvePane_, &CPane1View::activated, this, [this] { curvePaneActive_ = true; });
    connect(lowerPane_, &CPane2View::activated, this, [this] { curvePaneActive_ = false; });
    setMinimumSize(200, 200);
    resize(800, 600);
}

quint32 CamWindow::ItemCode() const {
    // Before :: only namespaces and types are looked up, so this names the ItemCode scope and not
    // this method.
    return ItemCode::Cam(int(number_));
}

bool CamWindow::QueryCommand(int commandId, CommandState* state) const {
    if (commandId != kIdEditDelete) return false;
    if (state) state->enabled = curvePaneActive_ && curvePane_->CanDelete();
    return true;
}

bool CamWindow::ExecuteCommand(int commandId) {
    if (commandId != kIdEditDelete) return false;
    if (curvePaneActive_) curvePane_->OnEditDelete();
    // Delete counts as handled even when the lower pane is active and nothing was deleted.
    return true;
}
