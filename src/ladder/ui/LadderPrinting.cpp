/*
 * Prints a ladder body page by page, holding the shared CLadder in print metrics for the length of
 * a call and switching it back before returning. The constructor saves the scroll position and
 * prepares the device comments; the destructor puts the position back. Between calls of PrintPage,
 * next_ and headerDone_ carry the progress, so one object serves one print run from first to last
 * page.
 */
#include "ladder/ui/LadderPrinting.h"

#include <QPainter>

#include "ladder/LdNetworkTops.h"

LadderPrinting::LadderPrinting(CLadder& ladder, double scale, LdPaintOptions options)
    : ladder_(ladder), scale_(scale), options_(std::move(options)) {
    savedScroll_ = ladder_.Scroll();
    // The device-comment tables as the drawing will fill them, so that the
    // heights measured before drawing are the heights drawn.
    for (const auto& network : ladder_.Networks()) {
        if (options_.parse && options_.deviceComment)
            CLadder::CollectDeviceComments(*network, options_.parse, options_.deviceComment);
        else
            network->deviceComments.clear();
    }
}

LadderPrinting::~LadderPrinting() {
    ladder_.Scroll() = savedScroll_;
}

qint32 LadderPrinting::GetPrintHeight() const {
    return ladder_.GetPrintHeight(scale_);
}

QList<qint64> LadderPrinting::PageBreaks() const {
    const CLadder::ScrollState saved = ladder_.Scroll();
    ladder_.Scroll().horizontalPosition = 0;
    ladder_.Scroll().verticalPosition = 0;
    ladder_.SetMetrics(true, scale_);
    QList<qint64> breaks;
    // Running sum of heights: a header of 40 with networks of 100 and 60 gives the breaks 40, 140
    // and 200.
    qint64 y = ladder_.HeaderHeight();
    breaks.append(y);
    for (const auto& network : ladder_.Networks()) {
        y += ladder_.NetworkHeight(*network);
        breaks.append(y);
    }
    ladder_.SetMetrics(false, scale_);
    ladder_.Scroll() = saved;
    return breaks;
}

bool LadderPrinting::HasMore() const {
    return next_ < ladder_.Networks().size();
}

qint32 LadderPrinting::PrintPage(QPainter& painter, qint32 y, qint32 pageBottom) {
    ladder_.Scroll().horizontalPosition = 0;
    ladder_.Scroll().verticalPosition = 0;
    // The screen unit must be read before SetMetrics replaces it: a unit of 16 that becomes 64 in
    // print gives a pixelScale of 4.
    const qint32 screenUnit = std::max(ladder_.Metrics().unit, 1);
    ladder_.SetMetrics(true, scale_);
    LdPaintOptions options = options_;
    options.printing = true;
    options.pixelScale = double(ladder_.Metrics().unit) / screenUnit;
    LdNetworkTops tops;
    tops.Rebuild(ladder_);
    const LdMetrics& m = ladder_.Metrics();
    const QRect clip(0, y, m.networkWidth + m.leftMargin, std::max(pageBottom - y, 0));
    LdPainter painter2(ladder_, tops, options);
    painter.save();
    const qint32 start = y;
    if (!headerDone_) {
        painter2.PaintHeader(painter, y);
        y += ladder_.HeaderHeight();
        headerDone_ = true;
    }
    const std::size_t first = next_;
    // Whole networks only: one that does not fit goes to the next page,
    // unless it is the first of its page (then it is cut at the bottom).
    qint64 end = y;
    while (next_ < ladder_.Networks().size()) {
        const qint64 height = ladder_.NetworkHeight(*ladder_.Networks()[next_]);
        if (end + height > pageBottom && next_ != first) break;
        std::size_t one = next_;
        // With a bottom of end + 1, PaintFrom stops after one network, so the fit test above runs
        // again before the next one is drawn.
        end = painter2.PaintFrom(painter, one, end, end + 1, clip);
        next_ = one;
    }
    QPen rail(Qt::black, 2 * options.pixelScale);
    rail.setCapStyle(Qt::FlatCap);
    painter.setPen(rail);
    painter.drawLine(m.leftMargin, std::max(start, 0), m.leftMargin, qint32(end));
    // The empty range from first to first paints the margin band without bookmark marks.
    painter2.PaintMargin(painter, QRect(0, start, m.leftMargin, qint32(end) - start), 0, first,
                         first);
    painter.restore();
    ladder_.SetMetrics(false, scale_);
    return qint32(end);
}
