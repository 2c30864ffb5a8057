#include "project/ui/CChildFrame.h"

#include <QApplication>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

CChildFrame::CChildFrame(ProjectItemCode code, QWidget* upper, QWidget* lower, double upperShare,
                         QWidget* parent)
    : QWidget(parent),
      code_(code),
      splitter_(new QSplitter(Qt::Vertical, this)),
      upperShare_(upperShare) {
    splitter_->addWidget(upper);
    splitter_->addWidget(lower);
    splitter_->setCollapsible(0, true);
    splitter_->setCollapsible(1, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    setFocusProxy(lower);
}

QWidget* CChildFrame::Upper() const {
    return splitter_->widget(0);
}

QWidget* CChildFrame::Lower() const {
    return splitter_->widget(1);
}

QWidget* CChildFrame::MakePlaceholder(const QString& what, QWidget* parent) {
    auto* label = new QLabel(what, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

void CChildFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Each row gets its share of the height the frame first has.
    const int height = splitter_->height();
    if (split_ || height <= 0) return;
    const int upper = int(height * upperShare_);
    splitter_->setSizes({upper, height - upper});
    split_ = true;
}

QList<ElementWindow*> CChildFrame::Panes() const {
    auto* upper = dynamic_cast<ElementWindow*>(Upper());
    auto* lower = dynamic_cast<ElementWindow*>(Lower());
    const QWidget* focus = QApplication::focusWidget();
    const bool upperHasFocus =
        focus && Upper() && (focus == Upper() || Upper()->isAncestorOf(focus));
    QList<ElementWindow*> panes;
    for (ElementWindow* pane : upperHasFocus ? QList{upper, lower} : QList{lower, upper})
        if (pane) panes.append(pane);
    return panes;
}

bool CChildFrame::IsInPlaceEditorOpen() const {
    for (const ElementWindow* pane : Panes())
        if (pane->IsInPlaceEditorOpen()) return true;
    return false;
}

UndoHistory* CChildFrame::History() {
    const QList<ElementWindow*> panes = Panes();
    return panes.isEmpty() ? nullptr : panes.first()->History();
}

bool CChildFrame::QueryCommand(int commandId, CommandState* state) const {
    for (const ElementWindow* pane : Panes())
        if (pane->QueryCommand(commandId, state)) return true;
    return false;
}

bool CChildFrame::ExecuteCommand(int commandId) {
    for (ElementWindow* pane : Panes()) {
        CommandState state{false, false, false};
        if (pane->QueryCommand(commandId, &state))
            return state.enabled && pane->ExecuteCommand(commandId);
    }
    return false;
}

void CChildFrame::RefreshAfterComm() {
    for (ElementWindow* pane : Panes())
        pane->RefreshAfterComm();
}

void CChildFrame::StartMonitoring(bool onlineMode) {
    for (ElementWindow* pane : Panes())
        pane->StartMonitoring(onlineMode);
}
