#pragma once

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "common/ProjectItemCode.h"
#include "project/ui/ElementPrinter.h"
#include "shell/PrintPagination.h"

class CData;
class ElementPrinters;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// What one printing drew: the page headers' page-number texts, page by page.
struct PrintedPages {
    PrintPageGeometry geometry;
    int pages = 0;
    QStringList pageNumbers;
};

// Prints programs over pages: one program (its item code), or with code 0
// the whole program group in the global order, each program's drawing
// below the previous one. Programs whose kind has no printer print nothing.
// A page ends where it cuts no text when the programs say where that is.
class ProgramPrintJob {
public:
    ProgramPrintJob(const CData& data, const ElementPrinters& printers, ProjectItemCode subject);
    ~ProgramPrintJob();

    // What the layout needs of a device whose whole page is `pageSize` pixels.
    static PrintDeviceMetrics DeviceMetrics(const QPaintDevice& device, const QSize& pageSize);

    // Lays the pages out (margins from the project's print layout). None,
    // with the message for the user, when the margins leave less than one
    // line.
    std::optional<PrintedPages> LayOut(const PrintDeviceMetrics& device, QString* error);
    // Draws page `page` (from 1) of the last layout: the band of the drawing
    // that falls on it, then the header.
    void PaintPage(QPainter& painter, int page);

    // Lays the pages out on the device (its whole page) and prints them.
    std::optional<PrintedPages> Print(QPagedPaintDevice& device, QString* error);

private:
    const CData& data_;
    std::vector<std::unique_ptr<ElementPrinter>> printers_;
    std::vector<qint64> heights_;
    QList<qint64> starts_;
    qint64 total_ = 0;
    std::optional<PrintedPages> layout_;
};
