/*
 * Lays the drawings of one or more programs end to end as a single tall strip and cuts it into
 * pages. The constructor collects the printers, LayOut measures them and stores heights, page
 * starts and geometry, and PaintPage shows through a clip the part of the strip that belongs to
 * one page. PaintPage relies on the state of the last successful LayOut; Print runs the whole
 * sequence on a device.
 */
#include "app/ProgramPrintJob.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include "common/ProductIdentity.h"
#include "common/ui/PrintedText.h"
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
        // GetProgramAt ends the loop by returning null past the last program.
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

PrintDeviceMetrics ProgramPrintJob::DeviceMetrics(const QPaintDevice& device,
                                                  const QSize& pageSize) {
    // The font is measured against the target device, so the line height comes out in that
    // device's pixels and not the screen's.
    const QFontMetrics metrics(PrintFont(), &device);
    PrintDeviceMetrics deviceMetrics;
    deviceMetrics.pageWidth = pageSize.width();
    deviceMetrics.pageHeight = pageSize.height();
    deviceMetrics.dpiX = device.logicalDpiX();
    deviceMetrics.dpiY = device.logicalDpiY();
    deviceMetrics.screenDpiY = 96;
    deviceMetrics.lineHeight = metrics.height() + metrics.leading();
    return deviceMetrics;
}

std::optional<PrintedPages> ProgramPrintJob::LayOut(const PrintDeviceMetrics& device,
                                                    QString* error) {
    // Dropped first, so that after a failed layout PaintPage draws nothing instead of using old
    // page starts.
    layout_.reset();
    const PrintLayout& layout = data_.printLayout;
    const std::optional<PrintPageGeometry> geometry = LayOutPrintPages(
        device,
        PrintMargins{layout.marginTop, layout.marginBottom, layout.marginLeft, layout.marginRight});
    if (!geometry) {
        if (error) *error = ShellTexts::kNoPrintableLine.toString();
        return std::nullopt;
    }
    const QFont font = PrintFont();
    heights_.clear();
    total_ = 0;
    QList<qint64> breaks;
    bool cutAnywhere = true;
    for (const auto& printer : printers_) {
        // heights_ runs parallel to printers_, and PaintPage uses one index for both. A negative
        // height counts as 0, so no program can pull the next one upwards.
        heights_.push_back(qMax<qint64>(0, printer->PrintHeight(*geometry, font)));
        const QList<qint64> own = printer->PageBreaks(*geometry, font);
        cutAnywhere = cutAnywhere && own.isEmpty();
        // A printer gives its breaks relative to its own top, so they are shifted by the height
        // above it. Heights 500 and 300 with own breaks at 200 and 100 give 200, 500, 600 and 800.
        // Breaks at or beyond either edge are dropped, as the program's end is added below anyway.
        for (qint64 at : own)
            if (at > 0 && at < heights_.back()) breaks.append(total_ + at);
        total_ += heights_.back();
        breaks.append(total_);
    }
    // Programs that name no breaks are cut anywhere.
    if (cutAnywhere) breaks.clear();
    starts_ = PrintPageStarts(total_, geometry->PrintableHeight(), breaks);

    PrintedPages printed;
    printed.geometry = *geometry;
    printed.pages = int(starts_.size());
    for (int p = 1; p <= printed.pages; ++p)
        printed.pageNumbers.append(PrintPageNumberText(p, printed.pages));
    layout_ = printed;
    return printed;
}

void ProgramPrintJob::PaintPage(QPainter& painter, int page) {
    if (!layout_ || page < 1 || page > layout_->pages) return;
    const PrintPageGeometry& geometry = layout_->geometry;
    const QFont font = PrintFont();
    const QRect printable = geometry.printableRect;
    const qint64 start = starts_[page - 1];
    // The last page has no following start, so it reaches one full printable height down.
    const qint64 end = page < layout_->pages ? starts_[page] : start + geometry.PrintableHeight();
    // The band of the drawing that this page shows; what lies below it is
    // shown by the next page.
    const QRect band(printable.left(), printable.top(), printable.width(),
                     int(qMin<qint64>(end - start, geometry.PrintableHeight())));
    painter.save();
    painter.setFont(font);
    // The clip must be set before the translation, because the band is in page coordinates.
    painter.setClipRect(band);
    // Brings strip position start to the top of the printable area: with start 1000 and top 100
    // the shift is -900, so y 1000 lands on 100.
    painter.translate(band.left(), double(printable.top() - start));
    qint64 offset = 0;
    for (size_t i = 0; i < printers_.size(); ++i) {
        // Skips programs that do not touch this page; one that ends exactly at start belongs to
        // the page before. A program spanning several pages is printed in full on each of them,
        // and the clip picks the part.
        if (offset < end && offset + heights_[i] > start) {
            painter.save();
            painter.translate(0, double(offset));
            printers_[i]->Print(painter, geometry, font);
            painter.restore();
        }
        offset += heights_[i];
    }
    painter.restore();

    // The header band and the footer band hide what lies outside the band.
    painter.save();
    painter.setFont(font);
    const QRect whole = geometry.pageRect;
    painter.fillRect(QRect(whole.left(), whole.top(), whole.width(), printable.top()), Qt::white);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With bottoms at 899 and
    // 999 the fill covers the 100 rows from 900 to 999.
    painter.fillRect(QRect(whole.left(), printable.bottom() + 1, whole.width(),
                           whole.bottom() - printable.bottom()),
                     Qt::white);
    const int lineHeight = geometry.lineHeight;
    const QString title = ProductIdentity::kProductName + ShellTexts::kPrintHeaderGap.toString() +
                          data_.projectInfo.name;
    // Placed in line heights above the printable area: at 20 pixels a line the text runs from 30
    // to 10 above it, and the rule below lies 8 above.
    const QRect headerRect(printable.left(), printable.top() - int(1.5 * lineHeight),
                           printable.width(), lineHeight);
    painter.setPen(Qt::black);
    PrintedText::Draw(painter, headerRect, Qt::AlignLeft | Qt::AlignTop, title);
    PrintedText::Draw(painter, headerRect, Qt::AlignRight | Qt::AlignTop,
                      layout_->pageNumbers[page - 1]);
    const int lineY = printable.top() - int(0.4 * lineHeight);
    painter.drawLine(printable.left(), lineY, printable.right(), lineY);
    painter.restore();
}

std::optional<PrintedPages> ProgramPrintJob::Print(QPagedPaintDevice& device, QString* error) {
    const QRect page = device.pageLayout().fullRectPixels(device.logicalDpiY());
    std::optional<PrintedPages> printed = LayOut(DeviceMetrics(device, page.size()), error);
    if (!printed) return std::nullopt;
    // The painter is opened after the layout has succeeded, so a refused layout starts no print
    // output. Opening it also begins the first page, which is why newPage() is called from page 2
    // on.
    QPainter painter(&device);
    for (int p = 1; p <= printed->pages; ++p) {
        if (p > 1) device.newPage();
        PaintPage(painter, p);
    }
    return printed;
}
