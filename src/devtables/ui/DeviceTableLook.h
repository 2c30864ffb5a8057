#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

class ElementWindow;
class QEvent;
class QMenu;
class QObject;
class QTabBar;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// The common look of the device-table windows: "宋体" 9.5 points, fixed-width
// tabs 45 × 20 pixels in a bar 35 pixels high, and report lists with grid
// lines, full-row selection and 20-pixel rows, a selected row white on
// RGB(49, 106, 197) whether or not the list has the focus.

void SetUpTableTabs(QTabBar* tabs);
// Sets the columns (headers and widths); column 0 can be neither widened
// nor narrowed.
void SetUpTableList(QTableWidget* list, const QStringList& headers, const QList<int>& widths);
// The list's open in-place editor (a child of its viewport other than
// `besides`), or none.
QWidget* OpenCellEditor(const QTableWidget* list, const QWidget* besides = nullptr);
// A cell that the user cannot edit.
QTableWidgetItem* ReadOnlyItem(const QString& text);

// The selected rows, in list order.
QList<int> SelectedRowsOf(const QTableWidget* list);
// A left double-click on the list's empty space (below the last row or right
// of the last column), seen by an event filter on the list's viewport: Qt
// reports double-clicks over cells only.
bool IsDoubleClickOnEmptySpace(const QTableWidget* list, const QObject* watched,
                               const QEvent* event);
// Lays a window out as its tab bar over its list.
void StackTabsOverList(QWidget* view, QTabBar* tabs, QTableWidget* list);
// A context-menu item that runs one of the window's commands, enabled as the
// window decides it.
void AddCommandItem(QMenu& menu, QStringView text, ElementWindow& window, int commandId);

// How a window decides a command it is asked to run.
enum class CommandGate { NotHandled, Disabled, Enabled };
CommandGate GateOf(const ElementWindow& window, int commandId);
