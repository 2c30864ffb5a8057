#include "app/ProgramPrintJob.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include "common/ProductIdentity.h"
#include "program/CProGro.h"
#include "project/CData.h"
#include "project/ProjectElements.h"
#include "project/ui/ElementPrinters.h"
#include "shell/PrintPagination.h"
#include "shell/ShellTexts.h"

namespace {

QFont PrintFont() {
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9.5);
    return font;
}

}  // namespace

ProgramPrintJob::ProgramPrintJob(const CData& data, const ElementPrinters& printers,
                                 ProjectItemCode subject)
    : data_(data) {
    QList<ProjectItemCode> codes;
    if (subject != 0) {
        codes.append(subject);
    } else {
        for (int i = 0; const CProgram* program = data.ProGro().GetProgramAt(i); ++i)
            codes.append(program->GetItemCode());
    }
    for (ProjectItemCode code : codes) {
        const std::optional<ElementViewKind> kind = ElementViewKindOf(data, code);
        if (!kind) continue;
        const ElementPrinters::Factory& factory = printers.Get(*kind);
        if (!factory) continue;
        if (std::unique_ptr<ElementPrinter> printer = factory(code))
            printers_.push_back(std::move(printer));
    }
}

ProgramPrintJob::~ProgramPrintJob() = default;

std::optional<PrintedPages> ProgramPrintJob::Print(QPagedPaintDevice& device, QString* error) {
    const QFont font = PrintFont();
    const QFontMetrics metrics(font, &device);
    const QRect page = device.pageLayout().fullRectPixels(device.logicalDpiY());
    PrintDeviceMetrics deviceMetrics;
    deviceMetrics.pageWidth = page.width();
    deviceMetrics.pageHeight = page.height();
    deviceMetrics.dpiX = device.logicalDpiX();
    deviceMetrics.dpiY = device.logicalDpiY();
    deviceMetrics.screenDpiY = 96;
    deviceMetrics.lineHeight = metrics.height() + metrics.leading();
    const PrintLayout& layout = data_.printLayout;
    const std::optional<PrintPageGeometry> geometry = LayOutPrintPages(
        deviceMetrics,
        PrintMargins{layout.marginTop, layout.marginBottom, layout.marginLeft, layout.marginRight});
    if (!geometry) {
        if (error) *error = ShellTexts::kNoPrintableLine.toString();
        return std::nullopt;
    }

    std::vector<qint64> heights;
    qint64 total = 0;
    for (const auto& printer : printers_) {
        heights.push_back(qMax<qint64>(0, printer->PrintHeight(*geometry, font)));
        total += heights.back();
    }
    const int pages = PrintPageCount(total, geometry->PrintableHeight());

    PrintedPages printed;
    printed.geometry = *geometry;
    printed.pages = pages;
    QPainter painter(&device);
    painter.setFont(font);
    const QRect band = geometry->printableRect;
    const int lineHeight = geometry->lineHeight;
    const QString title = ProductIdentity::kProductName + ShellTexts::kPrintHeaderGap.toString() +
                          data_.projectInfo.name;
    for (int p = 1; p <= pages; ++p) {
        if (p > 1) device.newPage();
        painter.save();
        painter.setClipRect(band);
        painter.translate(band.left(), double(PrintBandOrigin(*geometry, p)));
        qint64 offset = 0;
        for (size_t i = 0; i < printers_.size(); ++i) {
            painter.save();
            painter.translate(0, double(offset));
            printers_[i]->Print(painter, *geometry, font);
            painter.restore();
            offset += heights[i];
        }
        painter.restore();

        // The header band and the footer band hide what lies outside the band.
        const QRect whole = geometry->pageRect;
        painter.fillRect(QRect(whole.left(), whole.top(), whole.width(), band.top()), Qt::white);
        painter.fillRect(
            QRect(whole.left(), band.bottom() + 1, whole.width(), whole.bottom() - band.bottom()),
            Qt::white);
        const int headerTop = band.top() - int(1.5 * lineHeight);
        const QRect headerRect(band.left(), headerTop, band.width(), lineHeight);
        const QString number = PrintPageNumberText(p, pages);
        painter.drawText(headerRect, Qt::AlignLeft | Qt::AlignTop, title);
        painter.drawText(headerRect, Qt::AlignRight | Qt::AlignTop, number);
        const int lineY = band.top() - int(0.4 * lineHeight);
        painter.drawLine(band.left(), lineY, band.right(), lineY);
        printed.pageNumbers.append(number);
    }
    return printed;
}
