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

// What one printing drew: the page headers' page-number texts, page by page.
struct PrintedPages {
    PrintPageGeometry geometry;
    int pages = 0;
    QStringList pageNumbers;
};

// Prints programs over pages: one program (its item code), or with code 0
// the whole program group in the global order, each program's drawing
// below the previous one. Programs whose kind has no printer print nothing.
class ProgramPrintJob {
public:
    ProgramPrintJob(const CData& data, const ElementPrinters& printers, ProjectItemCode subject);
    ~ProgramPrintJob();

    // Lays the pages out on the device (its whole page, margins from the
    // project's print layout) and prints them. None, with the message for
    // the user, when the margins leave less than one line.
    std::optional<PrintedPages> Print(QPagedPaintDevice& device, QString* error);

private:
    const CData& data_;
    std::vector<std::unique_ptr<ElementPrinter>> printers_;
};
