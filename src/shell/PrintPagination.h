#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <optional>

// What printing knows of the printer: its page in pixels, its resolution,
// the screen's vertical resolution and the print font's line height (height
// plus external leading) in printer pixels.
struct PrintDeviceMetrics {
    int pageWidth = 0;
    int pageHeight = 0;
    int dpiX = 0;
    int dpiY = 0;
    int screenDpiY = 96;
    int lineHeight = 0;
};

// Page margins in millimetres.
struct PrintMargins {
    double top = 12.7;
    double bottom = 12.7;
    double left = 12.7;
    double right = 12.7;
};

inline constexpr double kMaxPrintMargin = 60.0;

// The page layout of one printing.
struct PrintPageGeometry {
    QRect pageRect;
    // The band the content is drawn in; its top leaves 1.5 lines for the header.
    QRect printableRect;
    int lineHeight = 0;
    double printerToScreenScale = 0;

    int PrintableHeight() const { return printableRect.bottom() + 1 - printableRect.top(); }
};

// Lays out the pages: margins in printer pixels cut toward zero, 1.5 lines
// for the header. None when what the margins leave holds less than one line
// (a page count would then be meaningless).
std::optional<PrintPageGeometry> LayOutPrintPages(const PrintDeviceMetrics& device,
                                                  const PrintMargins& margins);

// Pages for a drawing of `totalHeight` pixels: the height divided by the
// printable height, rounded up; at least one page, so that an empty
// drawing still shows its header.
int PrintPageCount(qint64 totalHeight, int printableHeight);

// Where the drawing's origin lies on page `page` (from 1): the page shows the
// band that starts at (page - 1) x the printable height.
qint64 PrintBandOrigin(const PrintPageGeometry& geometry, int page);

// Where each page's band starts in a drawing of `totalHeight` pixels. A page
// ends at the last of `breaks` (heights where the drawing may be cut without
// cutting a text: between networks, lines and table rows) that its printable
// height holds, or at its full height when it holds none. Without breaks the
// bands are those of PrintPageCount and PrintBandOrigin. At least one page.
QList<qint64> PrintPageStarts(qint64 totalHeight, int printableHeight, QList<qint64> breaks);

// "第 2 页 / 共 5 页".
QString PrintPageNumberText(int page, int pages);

// A margin typed in the page-setup dialog: a number in 0-60 millimetres.
std::optional<double> ParsePrintMargin(const QString& text);
