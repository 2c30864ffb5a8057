#include "ladder/ui/LadderWindow.h"

#include <QEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "ladder/ui/CViewLD.h"

LadderWindow::LadderWindow(ProjectItemCode itemCode, const LadderViewContext& context,
                           QWidget* parent)
    : QWidget(parent), itemCode_(itemCode) {
    splitter_ = new QSplitter(Qt::Vertical, this);
    if (context.variableView) variables_ = context.variableView(itemCode, splitter_);
    if (variables_ != nullptr) {
        splitter_->addWidget(variables_);
        variables_->installEventFilter(this);
    }
    view_ = new CViewLD(itemCode, context, splitter_);
    splitter_->addWidget(view_);
    splitter_->setChildrenCollapsible(false);
    if (variables_ != nullptr) {
        splitter_->setStretchFactor(0, 1);
        splitter_->setStretchFactor(1, 3);
    }
    view_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    setFocusProxy(view_);
}

bool LadderWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) variablesActive_ = watched == variables_;
    return QWidget::eventFilter(watched, event);
}

ElementWindow* LadderWindow::ActiveVariablePane() const {
    if (!variablesActive_) return nullptr;
    return dynamic_cast<ElementWindow*>(variables_);
}

bool LadderWindow::IsInPlaceEditorOpen() const {
    if (ElementWindow* pane = ActiveVariablePane()) return pane->IsInPlaceEditorOpen();
    return view_->IsBoxOpen();
}

bool LadderWindow::QueryCommand(int commandId, CommandState* state) const {
    if (ElementWindow* pane = ActiveVariablePane()) return pane->QueryCommand(commandId, state);
    return view_->QueryCommand(commandId, state);
}

bool LadderWindow::ExecuteCommand(int commandId) {
    if (ElementWindow* pane = ActiveVariablePane()) return pane->ExecuteCommand(commandId);
    return view_->ExecuteCommand(commandId);
}
