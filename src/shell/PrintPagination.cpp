/*
 * Turns device metrics and margins into a page layout, then cuts a tall drawing into bands that
 * fit it. LayOutPrintPages comes first, since the band functions need its rectangle or height.
 * Heights of the drawing are 64-bit, as a long one may exceed the range of int.
 */
#include "shell/PrintPagination.h"

#include <algorithm>
#include <cmath>

#include "shell/ShellTexts.h"

std::optional<PrintPageGeometry> LayOutPrintPages(const PrintDeviceMetrics& device,
                                                  const PrintMargins& margins) {
    if (device.pageWidth <= 0 || device.pageHeight <= 0 || device.dpiX <= 0 || device.dpiY <= 0 ||
        device.lineHeight <= 0)
        return std::nullopt;
    const double perMmX = device.dpiX / 25.4;
    const double perMmY = device.dpiY / 25.4;
    PrintPageGeometry geometry;
    geometry.pageRect = QRect(0, 0, device.pageWidth, device.pageHeight);
    // Edges as the half-open coordinates left, top, right and bottom.
    const int left = int(margins.left * perMmX);
    const int right = device.pageWidth - int(margins.right * perMmX);
    const int top = int(margins.top * perMmY) + int(1.5 * device.lineHeight);
    const int bottom = device.pageHeight - int(margins.bottom * perMmY);
    if (right <= left || bottom - top < device.lineHeight) return std::nullopt;
    // The corner given to QRect is inclusive, hence the - 1; PrintableHeight adds it back.
    geometry.printableRect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    geometry.lineHeight = device.lineHeight;
    geometry.printerToScreenScale =
        device.screenDpiY > 0 ? double(device.dpiY) / device.screenDpiY : 1.0;
    return geometry;
}

int PrintPageCount(qint64 totalHeight, int printableHeight) {
    if (printableHeight <= 0 || totalHeight <= 0) return 1;
    // Adding one less than the divisor rounds up: 1000 over 400 gives 1399 / 400 = 3, while 800
    // gives exactly 2.
    return int((totalHeight + printableHeight - 1) / printableHeight);
}

qint64 PrintBandOrigin(const PrintPageGeometry& geometry, int page) {
    // With top 100 and height 400, page 3 gives -700, so the drawing's row 800 lands on row 100.
    return qint64(geometry.printableRect.top()) - qint64(page - 1) * geometry.PrintableHeight();
}

QList<qint64> PrintPageStarts(qint64 totalHeight, int printableHeight, QList<qint64> breaks) {
    QList<qint64> starts{0};
    if (printableHeight <= 0) return starts;
    std::sort(breaks.begin(), breaks.end());
    qint64 start = 0;
    while (totalHeight - start > printableHeight) {
        const qint64 limit = start + printableHeight;
        // upper_bound lets a break exactly at the limit count. For total 1000, height 400 and
        // breaks 350 and 700 the starts are 0, 350 and 700.
        const auto after = std::upper_bound(breaks.cbegin(), breaks.cend(), limit);
        qint64 end = limit;
        // A break at or before start is refused, else the loop would stop advancing and never end.
        if (after != breaks.cbegin() && *(after - 1) > start) end = *(after - 1);
        start = end;
        starts.append(start);
    }
    return starts;
}

QString PrintPageNumberText(int page, int pages) {
    return ShellTexts::kPageNumberFormat.toString().arg(page).arg(pages);
}

std::optional<double> ParsePrintMargin(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > kMaxPrintMargin) return std::nullopt;
    return value;
}
