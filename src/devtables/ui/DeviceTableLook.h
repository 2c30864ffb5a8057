#pragma once

#include <QList>
#include <QStringList>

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
