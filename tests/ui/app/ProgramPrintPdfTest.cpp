#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "ShellFixture.h"
#include "app/ProgramPrintJob.h"
#include "program/CProGro.h"
#include "project/ui/ElementPrinters.h"
#include "shell/PrintPagination.h"

namespace {

// A program drawing of a fixed height, in printable heights and pixels.
class FixedHeightPrinter final : public ElementPrinter {
public:
    explicit FixedHeightPrinter(std::function<qint64(const PrintPageGeometry&)> height)
        : height_(std::move(height)) {}
    qint64 PrintHeight(const PrintPageGeometry& geometry, const QFont&) override {
        return height_(geometry);
    }
    void Print(QPainter& painter, const PrintPageGeometry& geometry, const QFont&) override {
        // A one-pixel outline covers one pixel more than the size given to drawRect, so both sides
        // are reduced by one: a height of 100 fills rows 0 to 99.
        painter.drawRect(0, 0, geometry.printableRect.width() - 1, int(height_(geometry)) - 1);
        ++prints;
    }
    int prints = 0;

private:
    std::function<qint64(const PrintPageGeometry&)> height_;
};

class ProgramPrintPdf : public ShellTest {
protected:
    ProgramPrintPdf() {
        data->projectInfo.name = QStringLiteral("打印");
        data->ProGro().CreateDefaultMainProgram(*insLib);
        NewProgramSettings settings;
        settings.number = 1;
        settings.language = PL_IL;
        QString refusal;
        data->ProGro().CreateProgram(PK_MAIN, settings, *insLib, &refusal);
    }

    // Prints both programs (ladder and instruction list), each `height`
    // pixels tall, into a PDF; the count of pages in the file too.
    std::optional<PrintedPages> Print(std::function<qint64(const PrintPageGeometry&)> height,
                                      int* pdfPages = nullptr, ProjectItemCode subject = 0) {
        ElementPrinters printers;
        for (ElementViewKind kind : {ElementViewKind::Ladder, ElementViewKind::InstructionList})
            printers.Register(kind, [height](ProjectItemCode) {
                return std::make_unique<FixedHeightPrinter>(height);
            });
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        std::optional<PrintedPages> printed;
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(300);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            ProgramPrintJob job(*data, printers, subject);
            printed = job.Print(writer, &error);
        }
        // The newline in the pattern keeps the page tree's "/Type /Pages" entry out of the count.
        if (pdfPages) *pdfPages = int(buffer.data().count("/Type /Page\n"));
        return printed;
    }

    QString error;
};

// The subject limits the job to one program; two would double the count. For n = 2, a drawing of
// exactly two printable heights fills 2 pages, and one more pixel opens page 3.
TEST_F(ProgramPrintPdf, FullPagesGiveTheirCountAndOnePixelMoreOneMorePage) {
    for (int n : {1, 2, 3}) {
        int pdfPages = 0;
        const auto full =
            Print([n](const PrintPageGeometry& g) { return qint64(g.PrintableHeight()) * n; },
                  &pdfPages, 0x16101000);
        ASSERT_TRUE(full) << error.toStdString();
        EXPECT_EQ(full->pages, n);
        EXPECT_EQ(pdfPages, n);

        const auto more =
            Print([n](const PrintPageGeometry& g) { return qint64(g.PrintableHeight()) * n + 1; },
                  &pdfPages, 0x16101000);
        ASSERT_TRUE(more);
        EXPECT_EQ(more->pages, n + 1);
        EXPECT_EQ(pdfPages, n + 1);
    }
}

TEST_F(ProgramPrintPdf, HeaderNumbersEveryPageOfTheWholeGroup) {
    const auto printed =
        Print([](const PrintPageGeometry& g) { return qint64(g.PrintableHeight()) * 5 / 2; });
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->pages, 5);
    // The list counts from 0, so entry 1 is the second page, and its text already carries the
    // total of the whole group.
    EXPECT_EQ(printed->pageNumbers[1], u"第 2 页 / 共 5 页"_qs);
    EXPECT_EQ(printed->pageNumbers.size(), 5);
}

TEST_F(ProgramPrintPdf, MarginsLeavingNoLineAreRefusedAndEmptyGroupPrintsOnePage) {
    // Drawings of height 0 still produce one page, not an empty document.
    EXPECT_EQ(Print([](const PrintPageGeometry&) { return 0; })->pages, 1);
    data->printLayout.marginTop = 60;
    data->printLayout.marginBottom = 60;
    // A4 is 297 mm: 120 mm of margins still leave lines; 60 + 60 on a
    // page this small leaves none.
    EXPECT_TRUE(Print([](const PrintPageGeometry&) { return 10; }));
    ElementPrinters printers;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    // At 125 mm tall, this page keeps 5 mm between the two 60 mm margins, about 59 pixels at 300
    // dpi, and the job refuses that with an empty result and a message in error.
    writer.setPageSize(QPageSize(QSizeF(100, 125), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    ProgramPrintJob job(*data, printers, 0);
    EXPECT_FALSE(job.Print(writer, &error));
    EXPECT_EQ(error, u"页边距太大, 页面上没有可打印的行."_qs);
}

}  // namespace
