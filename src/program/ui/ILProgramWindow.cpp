/*
 * Stacks a variable table over an instruction-list editor in one splitter and passes commands,
 * focus and monitor callbacks to the right one of them. The editor exists from construction on,
 * while the table is built on demand. Code that can do without the table asks the pane for
 * BuiltContent and handles null; code that needs it goes through VarView, which builds it. The
 * last pane to take the focus is remembered in varActive_, which decides where the Edit commands
 * go.
 */
#include "program/ui/ILProgramWindow.h"

#include <QEvent>
#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>

#include "common/ui/DeferredPane.h"
#include "program/CProgram.h"
#include "program/ui/CViewIL.h"
#include "program/ui/CViewVar.h"
#include "shell/CommandId.h"

ILProgramWindow::ILProgramWindow(ProjectItemCode itemCode, ProgramViewAccess access,
                                 QWidget* parent)
    : QWidget(parent), itemCode_(itemCode) {
    splitter_ = new QSplitter(Qt::Vertical, this);
    // The builder captures its own copy of access, so moving access into the editor below does not
    // empty it. It reads il_ through this when it runs, so it must not run before the editor has
    // been created.
    varPane_ = new DeferredPane(
        [this, itemCode, access](QWidget* parent) {
            auto* var = new CViewVar(itemCode, access, parent);
            var->installEventFilter(this);
            QWidget::setTabOrder(var, il_);  // the upper pane's table first, as it shows
            return var;
        },
        CViewVar::PaneShape(), splitter_);
    il_ = new CViewIL(itemCode, std::move(access), splitter_);
    splitter_->addWidget(varPane_);
    splitter_->addWidget(il_);
    splitter_->setCollapsible(0, true);
    splitter_->setCollapsible(1, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    il_->installEventFilter(this);
    setFocusProxy(il_);
    SetMonitorHooks();
}

ILProgramWindow::~ILProgramWindow() {
    // The child widgets are deleted by the QWidget destructor, after this body, so il_ can still
    // be used here.
    if (CProgram* program = il_->GetProgram()) program->GetMonitor().ReleaseWindow(this);
}

CViewVar* ILProgramWindow::VarView() const {
    return static_cast<CViewVar*>(varPane_->Content());
}

void ILProgramWindow::SetMonitorHooks() {
    CProgram* program = il_->GetProgram();
    if (!program) return;
    ProgramMonitor::WindowHooks hooks;
    // A table not built yet shows no rows and no values.
    const QPointer<DeferredPane> pane = varPane_;
    // The monitor keeps these hooks, so they hold QPointers, which turn null when the pane or the
    // editor is deleted, and each hook then does nothing or returns -1.
    const auto var = [pane] {
        return pane ? static_cast<CViewVar*>(pane->BuiltContent()) : nullptr;
    };
    const QPointer<CViewIL> il = il_;
    hooks.publishVisibleRows = [var] {
        if (CViewVar* table = var()) table->PublishVisibleRange(false);
    };
    hooks.rebuildItems = [il] { return il ? il->BuildMonitorList() : -1; };
    hooks.varValuesStored = [var](const QList<int>& rows) {
        CViewVar* table = var();
        if (!table) return;
        for (int row : rows)
            table->ShowValue(row);
    };
    hooks.itemValueStored = [il](int item) {
        if (il) il->ItemValueStored(item);
    };
    hooks.endMonitor = [var, il] {
        if (CViewVar* table = var()) table->ClearValues();
        if (il) il->RestoreLineTexts();
    };
    // This is the same pointer that the destructor hands to ReleaseWindow.
    hooks.owner = this;
    program->GetMonitor().SetWindowHooks(std::move(hooks));
}

void ILProgramWindow::StartMonitoring(bool onlineMode) {
    if (onlineMode) il_->OnlineRefresh();
}

bool ILProgramWindow::eventFilter(QObject* watched, QEvent* event) {
    // Focus moving to some other widget, such as a menu, does not pass through this filter, so
    // varActive_ keeps its value until the table or the editor gets the focus again.
    if (event->type() == QEvent::FocusIn) varActive_ = watched == varPane_->BuiltContent();
    return QWidget::eventFilter(watched, event);
}

void ILProgramWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the first resize with a positive height sets the split; later ones leave the user's own
    // division alone. With a share of 0.15, a height of 410 gives 61 and 349.
    if (split_ || height() <= 0) return;
    const int top = int(height() * CViewVar::StartShare(itemCode_));
    splitter_->setSizes({top, height() - top});
    split_ = true;
}

void ILProgramWindow::GotoLocator(const MsgLocator& locator) {
    if (locator.part == 1) {
        il_->GotoLine(locator.index);
        il_->setFocus();
        return;
    }
    const QList<int> sizes = splitter_->sizes();
    // A closed pane is opened first, or the row would be selected out of sight. A height of 500
    // gives 100 and 400; a height of 200 gives the minimum of 60, and 140.
    if (sizes.value(0) == 0) {
        const int top = qMax(60, height() / 5);
        splitter_->setSizes({top, qMax(0, height() - top)});
    }
    VarView()->ShowRow(locator.index);
    VarView()->setFocus();
}

bool ILProgramWindow::InsertInstruction(const QString& mnemonic) {
    il_->OnInsertInstruction(mnemonic);
    return true;
}

bool ILProgramWindow::IsInPlaceEditorOpen() const {
    const auto* var = static_cast<const CViewVar*>(varPane_->BuiltContent());
    return var && var->IsInPlaceEditorOpen();
}

bool ILProgramWindow::RoutesToVars(int commandId) const {
    switch (commandId) {
        case kIdVarAddInternal:
        case kIdVarAddInput:
        case kIdVarAddOutput:
        case kIdVarAddInOut:
            return true;
        case kIdEditCopy:
        case kIdEditCut:
        case kIdEditPaste:
        case kIdEditDelete:
        case kIdEditUndo:
        case kIdEditRedo:
        case kIdEditSelectAll:
            return varActive_;
        default:
            return false;
    }
}

bool ILProgramWindow::QueryCommand(int commandId, CommandState* state) const {
    // Even a query for a variable command goes through VarView and so builds the table if it is
    // not there yet.
    return RoutesToVars(commandId) ? VarView()->QueryCommand(commandId, state)
                                   : il_->QueryCommand(commandId, state);
}

bool ILProgramWindow::ExecuteCommand(int commandId) {
    return RoutesToVars(commandId) ? VarView()->ExecuteCommand(commandId)
                                   : il_->ExecuteCommand(commandId);
}
