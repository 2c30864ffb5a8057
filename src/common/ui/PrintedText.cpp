#include "common/ui/PrintedText.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

namespace PrintedText {

QPainterPath Outline(const QPainter& painter, const QRectF& rect, int flags, const QString& text) {
    QPainterPath outline;
    if (text.isEmpty()) return outline;
    const bool wrap = (flags & Qt::TextWordWrap) != 0;
    QString shown = text;
    if (!wrap) shown.replace(u'\n', u' ');
    QTextLayout layout(shown, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    QList<QTextLine> lines;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? rect.width() : 1e7);
        line.setPosition(QPointF(0, height));
        height += line.height();
        lines.append(line);
    }
    layout.endLayout();
    qreal top = rect.top();
    if (flags & Qt::AlignVCenter)
        top = rect.center().y() - height / 2;
    else if (flags & Qt::AlignBottom)
        top = rect.bottom() - height;
    for (const QTextLine& line : lines) {
        const qreal width = line.naturalTextWidth();
        qreal left = rect.left();
        if (flags & Qt::AlignHCenter)
            left = rect.center().x() - width / 2;
        else if (flags & Qt::AlignRight)
            left = rect.right() - width;
        const QPointF origin(left, top);
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                outline.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i] + origin));
        }
    }
    return outline;
}

void Draw(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
    const QPainterPath outline = Outline(painter, rect, flags, text);
    if (outline.isEmpty()) return;
    const QRectF bounds = outline.boundingRect();
    const QColor colour = painter.pen().color();
    painter.save();
    // Cut at the sides as the screen cuts a text wider than its rectangle;
    // never at the top or bottom.
    if (!(flags & Qt::TextDontClip))
        painter.setClipRect(
            QRectF(rect.left(), std::min(rect.top(), bounds.top()), rect.width(),
                   std::max(rect.bottom(), bounds.bottom()) - std::min(rect.top(), bounds.top())),
            Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(outline);
    painter.restore();
}

}  // namespace PrintedText
