/*
 * Moves the keyboard focus round the panes of a window's splitter. The panes are gathered afresh
 * from the splitter at each call, in its order, so a pane hidden or shown meanwhile needs no
 * bookkeeping.
 */
#include "app/PaneNavigation.h"

#include <QSplitter>
#include <QWidget>

namespace {

QList<QWidget*> VisiblePanes(const QWidget* window) {
    QList<QWidget*> panes;
    if (!window) return panes;
    const QSplitter* splitter = window->findChild<QSplitter*>();
    if (!splitter) return panes;
    for (int i = 0; i < splitter->count(); ++i) {
        QWidget* pane = splitter->widget(i);
        // Visibility is judged relative to the splitter, so a pane counts even while the window
        // itself is not on screen.
        if (pane->isVisibleTo(splitter)) panes.append(pane);
    }
    return panes;
}

}  // namespace

bool HasPanesToCycle(const QWidget* window) {
    return VisiblePanes(window).size() >= 2;
}

void CyclePaneFocus(QWidget* window, bool forward) {
    const QList<QWidget*> panes = VisiblePanes(window);
    if (panes.size() < 2) return;
    const QWidget* focus = window->focusWidget();
    qsizetype current = -1;
    for (qsizetype i = 0; i < panes.size(); ++i)
        if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus))) current = i;
    const qsizetype count = panes.size();
    // With the focus in none of the panes, forward starts at the first and backward at the last.
    // Going back adds count - 1 to keep the remainder from turning negative: from pane 0 of 3, (0
    // + 2) % 3 = 2.
    const qsizetype next =
        current < 0 ? (forward ? 0 : count - 1) : (current + (forward ? 1 : count - 1)) % count;
    QWidget* pane = panes[next];
    // The pane itself when it takes the focus, else its first child that does.
    QWidget* target = pane->focusPolicy() != Qt::NoFocus ? pane : pane->nextInFocusChain();
    if (target && (target == pane || pane->isAncestorOf(target)))
        target->setFocus(Qt::OtherFocusReason);
    else
        pane->setFocus(Qt::OtherFocusReason);
}
