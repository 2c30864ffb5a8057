/*
 * Puts a code editor above a tool-path view and sends each command to the pane that last took the
 * focus. An event filter on both panes keeps graphActive_ current, and QueryCommand and
 * ExecuteCommand both branch on it, so a command added to one needs its counterpart in the other.
 * The rows are sized once, at the first resize with a real height.
 */
#include "cnc/ui/CncWindow.h"

#include <QEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "cnc/ui/CCncCodeView.h"
#include "cnc/ui/CCncGraphView.h"
#include "shell/CommandId.h"

CncWindow::CncWindow(quint32 programNumber, QWidget* parent)
    : QWidget(parent), programNumber_(programNumber) {
    splitter_ = new QSplitter(Qt::Vertical, this);
    code_ = new CCncCodeView(programNumber, splitter_);
    graph_ = new CCncGraphView(programNumber, splitter_);
    splitter_->addWidget(code_);
    splitter_->addWidget(graph_);
    splitter_->setChildrenCollapsible(false);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    connect(code_, &CCncCodeView::ToolPathRedraw, graph_, &CCncGraphView::OnToolPathRedraw);
    code_->installEventFilter(this);
    graph_->installEventFilter(this);
    // Focus given to the window itself lands in the editor.
    setFocusProxy(code_);
}

bool CncWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only gaining focus changes the flag, so when the focus leaves both panes, commands still go
    // to the last one used.
    if (event->type() == QEvent::FocusIn) graphActive_ = watched == graph_;
    return QWidget::eventFilter(watched, event);
}

void CncWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize without height leaves split_ false, so the split waits for a usable size; after
    // that, the user's splitter position is left alone.
    if (split_ || height() <= 0) return;
    // The first size splits the window into two rows of half its height.
    const int half = int(height() * 0.5);
    // The lower row takes the remainder, so no pixel is lost: a height of 601 gives 300 and 301.
    splitter_->setSizes({half, height() - half});
    split_ = true;
}

quint32 CncWindow::ItemCode() const {
    return ItemCodeOf(programNumber_);
}

bool CncWindow::QueryCommand(int commandId, CommandState* state) const {
    if (commandId == kIdCompile) {
        // Only the tool-path pane takes Compile, and does nothing with it.
        if (!graphActive_) return false;
        *state = CommandState{};
        return true;
    }
    if (graphActive_) return false;
    CommandState result;
    switch (commandId) {
        case kIdEditCopy:
        case kIdEditCut:
            result.enabled = code_->CanCopy();
            break;
        case kIdEditPaste:
            result.enabled = code_->CanPaste();
            break;
        // Delete and Select All are accepted with the default CommandState, without asking the
        // editor.
        case kIdEditDelete:
        case kIdEditSelectAll:
            break;
        default:
            // Returns before the write below, leaving the caller's state untouched for a command
            // not handled here.
            return false;
    }
    *state = result;
    return true;
}

bool CncWindow::ExecuteCommand(int commandId) {
    if (commandId == kIdCompile) return graphActive_;
    if (graphActive_) return false;
    switch (commandId) {
        case kIdEditCopy:
            code_->EditCopy();
            return true;
        case kIdEditCut:
            code_->EditCut();
            return true;
        case kIdEditPaste:
            code_->EditPaste();
            return true;
        case kIdEditDelete:
            code_->EditDelete();
            return true;
        case kIdEditSelectAll:
            code_->EditSelectAll();
            return true;
        default:
            return false;
    }
}
