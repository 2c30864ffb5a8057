#pragma once

#include <QList>
#include <QtGlobal>

class QFont;
class QPainter;
struct PrintPageGeometry;

// What an element prints: the height of its whole drawing and the drawing
// itself. The printing lays the drawing out over pages, one band of at most
// the printable height per page; the element draws from (0, 0) down, in
// printer pixels, as wide as the printable rectangle, with the print font
// given.
class ElementPrinter {
public:
    virtual ~ElementPrinter() = default;
    virtual qint64 PrintHeight(const PrintPageGeometry& geometry, const QFont& font) = 0;
    virtual void Print(QPainter& painter, const PrintPageGeometry& geometry, const QFont& font) = 0;
    // The heights in the drawing where a page may end without cutting a text
    // (between networks, lines and table rows); none: anywhere.
    virtual QList<qint64> PageBreaks(const PrintPageGeometry&, const QFont&) { return {}; }
};
