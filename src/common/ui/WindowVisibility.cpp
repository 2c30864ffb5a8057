#include "common/ui/WindowVisibility.h"

#include <QWidget>

bool IsWindowVisibleSafe(const QWidget* widget) {
    return widget != nullptr && !widget->isHidden();
}
