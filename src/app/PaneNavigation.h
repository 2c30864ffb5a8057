#pragma once

class QWidget;

// Next pane and previous pane (F6, Shift+F6): the keyboard focus moves
// between the panes of the splitter of an element window, round the end.

// True when the window has a splitter of at least two visible panes.
bool HasPanesToCycle(const QWidget* window);
// Gives the focus to the pane after (or before) the one that holds it.
void CyclePaneFocus(QWidget* window, bool forward);
