#pragma once

class QWidget;

// True when the widget exists and is not hidden itself (its parents may still
// be). Pass a QPointer to learn safely about a widget that may be gone.
bool IsWindowVisibleSafe(const QWidget* widget);
