#pragma once

#include <QRectF>
#include <QString>

class QPainter;
class QPainterPath;

// Texts on a printed page, drawn as the outlines of their glyphs. The print
// preview records a page and plays it back at the screen's resolution; on the
// way it misplaces the glyphs that a text takes from a fallback font (the
// Chinese characters of a Latin face), so printed texts never reach the
// printer as text. A line is never cut at its rectangle's top or bottom,
// only at its sides, so a line taller than its band stays whole.
namespace PrintedText {

// The outline of `text` laid out in `rect` with the alignment and word-wrap
// flags of QPainter::drawText, in `painter`'s font on its device.
QPainterPath Outline(const QPainter& painter, const QRectF& rect, int flags, const QString& text);

// Fills the outline in the painter's pen colour.
void Draw(QPainter& painter, const QRectF& rect, int flags, const QString& text);

}  // namespace PrintedText
