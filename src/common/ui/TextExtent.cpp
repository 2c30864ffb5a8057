#include "common/ui/TextExtent.h"

#include <QFontMetrics>

QSize GetTextExtent(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

QSize GetTextExtentOnDisplay(const QString& text, const QFont& font) {
    return GetTextExtent(text, font);
}
