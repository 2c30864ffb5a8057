/*
 * Supplies the editor's fixed-width font and measures texts with it, so that layout and drawing
 * agree on sizes.
 */
#include "ladder/ui/LdFontMeasurer.h"

#include <QFontMetrics>
#include <QRect>
#include <algorithm>

QFont LdFontMeasurer::EditorFont(qint32 textHeight, bool bold) {
    return EditorFontOfSize(textHeight - 2, bold);
}

QFont LdFontMeasurer::EditorFontOfSize(qint32 pixelSize, bool bold) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    // Qt refuses pixel sizes below 1, which a text height of 2 would otherwise give.
    font.setPixelSize(std::max(pixelSize, 1));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

qint32 LdFontMeasurer::TextWidth(const QString& text, qint32 textHeight) const {
    return QFontMetrics(EditorFont(textHeight)).horizontalAdvance(text);
}

qint32 LdFontMeasurer::WrappedHeight(const QString& text, qint32 width, qint32 lineHeight,
                                     qint32 textHeight) const {
    const QFontMetrics metrics(EditorFont(textHeight));
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::TextWordWrap, text);
    // Rounds up to whole lines: bounds of 45 with a font height of 20 give 3 lines.
    const qint32 lines =
        std::max(1, (bounds.height() + metrics.height() - 1) / std::max(metrics.height(), 1));
    return lines * std::max(lineHeight, 1);
}
