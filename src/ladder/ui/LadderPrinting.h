#pragma once

#include <QList>
#include <QtGlobal>

#include "ladder/ui/LdPainter.h"

class CLadder;
class QPainter;

// Printing of a ladder program body, page by page, for the program printing
// of the project. The print metrics follow `scale` (printer pixels per
// screen pixel).
class LadderPrinting {
public:
    LadderPrinting(CLadder& ladder, double scale, LdPaintOptions options = {});
    ~LadderPrinting();
    LadderPrinting(const LadderPrinting&) = delete;
    LadderPrinting& operator=(const LadderPrinting&) = delete;

    // The body's height in print metrics.
    qint32 GetPrintHeight() const;
    // Where a page may end without cutting a network: after the header and
    // after each network, in print metrics.
    QList<qint64> PageBreaks() const;
    // Draws from `y` (printer pixels): the header first on the first page,
    // then whole networks while they fit above `pageBottom` (at least one per
    // page); returns the y where drawing stopped. HasMore is false once every
    // network is drawn.
    qint32 PrintPage(QPainter& painter, qint32 y, qint32 pageBottom);
    bool HasMore() const;

private:
    CLadder& ladder_;
    double scale_;
    LdPaintOptions options_;
    CLadder::ScrollState savedScroll_;
    std::size_t next_ = 0;
    bool headerDone_ = false;
};
