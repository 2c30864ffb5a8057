/*
 * Shows a state through the background of a read-only line edit, rebuilding the palette from the
 * application's on each change so no earlier tint remains.
 */
#include "network/ui/EditEx.h"

#include <QApplication>

EditEx::EditEx(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
}

void EditEx::SetBackColor(const QColor& color) {
    back_ = color;
    QPalette palette = QApplication::palette(this);
    if (color != QColor(Qt::white)) palette.setColor(QPalette::Base, color);
    setPalette(palette);
    update();
}
