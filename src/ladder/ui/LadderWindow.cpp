/*
 * Stacks an optional variable pane over the ladder view in a splitter and routes commands to one
 * of them. An event filter on both notes which one last took the focus, and ActiveVariablePane
 * turns that into the target of queries and commands. The variable pane is built late, so code
 * here asks for BuiltContent when it must not cause the building and for VariablePane when it
 * needs the widget.
 */
#include "ladder/ui/LadderWindow.h"

#include <QEvent>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "ladder/ui/CViewLD.h"
#include "output/MsgLocator.h"
#include "program/ui/CViewVar.h"

LadderWindow::LadderWindow(ProjectItemCode itemCode, const LadderViewContext& context,
                           QWidget* parent)
    : QWidget(parent), itemCode_(itemCode) {
    splitter_ = new QSplitter(Qt::Vertical, this);
    if (context.variableView) {
        variables_ = new DeferredPane(
            [this, itemCode, make = context.variableView](QWidget* parent) {
                // view_ is read through `this` when the pane is built, so the building must not
                // happen before the constructor has set view_ further down.
                QWidget* pane = make(itemCode, parent);
                if (pane) {
                    pane->installEventFilter(this);
                    QWidget::setTabOrder(pane, view_);  // the upper pane first, as it shows
                }
                return pane;
            },
            CViewVar::PaneShape(), splitter_);
        splitter_->addWidget(variables_);
    }
    view_ = new CViewLD(itemCode, context, splitter_);
    splitter_->addWidget(view_);
    // The variable pane may close; the body may not.
    splitter_->setChildrenCollapsible(false);
    if (variables_ != nullptr) splitter_->setCollapsible(0, true);
    view_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    setFocusProxy(view_);
}

void LadderWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The first size splits as the program kind starts: a function block's
    // variables take a share, the others' pane starts closed.
    if (split_ || variables_ == nullptr || height() <= 0) return;
    // Done once, guarded by split_, so that later resizes keep the user's division. A height of
    // 500 with a share of 0.2 gives 100 and 400.
    const int top = int(height() * CViewVar::StartShare(itemCode_));
    splitter_->setSizes({top, height() - top});
    split_ = true;
}

QWidget* LadderWindow::VariablePane() const {
    return variables_ ? variables_->Content() : nullptr;
}

bool LadderWindow::eventFilter(QObject* watched, QEvent* event) {
    // Other events leave the choice as it was. No event is swallowed here.
    if (event->type() == QEvent::FocusIn)
        variablesActive_ = variables_ && watched == variables_->BuiltContent();
    return QWidget::eventFilter(watched, event);
}

ElementWindow* LadderWindow::ActiveVariablePane() const {
    // The flag is set only while variables_ exists, so variables_ needs no null test after it.
    if (!variablesActive_) return nullptr;
    return dynamic_cast<ElementWindow*>(variables_->BuiltContent());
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

bool LadderWindow::InsertInstruction(const QString& mnemonic) {
    view_->OnTreeInstruction(mnemonic);
    return true;
}

void LadderWindow::ShowLocation(const MsgLocator& locator) {
    if (locator.part == 1) {
        view_->ShowNetworkPlace(locator.index, locator.position1, locator.position2);
        view_->setFocus();
        return;
    }
    // The variable row: the variable pane is opened far enough to show it.
    if (!variables_) return;
    const QList<int> sizes = splitter_->sizes();
    if (sizes.value(0) == 0) {
        // A fifth of the height but at least 60: a height of 600 gives 120, a height of 200 gives
        // 60.
        const int top = qMax(60, height() / 5);
        splitter_->setSizes({top, qMax(0, height() - top)});
    }
    QWidget* pane = VariablePane();
    if (auto* table = qobject_cast<CViewVar*>(pane)) table->ShowRow(locator.index);
    if (pane) pane->setFocus();
}

void LadderWindow::StartMonitoring(bool onlineMode) {
    if (auto* pane =
            dynamic_cast<ElementWindow*>(variables_ ? variables_->BuiltContent() : nullptr))
        pane->StartMonitoring(onlineMode);
    // Device-monitor mode polls nothing of a program.
    if (onlineMode) view_->RequestMonitor(false);
}
