#include <gtest/gtest.h>

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <optional>

#include "CatalogueLibrary.h"
#include "DeviceTable.h"
#include "SampleModel.h"
#include "Screenshots.h"
#include "ShellFixture.h"
#include "app/ProgramPrintJob.h"
#include "app/ProgramPrinters.h"
#include "ladder/CLadder.h"
#include "ladder/LdNetworkTops.h"
#include "ladder/ui/LdPainter.h"
#include "model/CMem.h"
#include "model/ModelLibraries.h"
#include "program/CProgram.h"
#include "program/ProgramCompileContext.h"
#include "program/ui/ProgramPrinting.h"
#include "project/ui/ElementPrinters.h"

// Printed pages of a ladder and an instruction-list program, drawn on a
// device that records what reaches it (texts as outlines, lines, ellipses and
// the clip in force) and on an image: no text is cut by its band or by the
// page, the symbols keep the screen's proportions, operands start in one
// column.
namespace {

// What a page drew, in device pixels.
struct Drawn {
    struct Shape {
        QRectF bounds;
        std::optional<QRectF> clip;
        double penWidth = 0;
        bool asText = false;  // reached the device as text, not as outlines
        QColor colour;        // of a text
        // The part that shows: the bounds cut by the clip.
        QRectF Shown() const { return clip ? bounds.intersected(*clip) : bounds; }
    };
    std::vector<Shape> texts;   // filled outlines: the texts
    std::vector<QLineF> lines;  // with their pen widths below
    std::vector<double> lineWidths;
    std::vector<Shape> ellipses;
};

class RecordingEngine final : public QPaintEngine {
public:
    explicit RecordingEngine(Drawn& drawn) : QPaintEngine(AllFeatures), drawn_(drawn) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags flags = state.state();
        if (flags & DirtyTransform) transform_ = state.transform();
        if (flags & DirtyPen) pen_ = state.pen();
        if (flags & DirtyBrush) brush_ = state.brush();
        if (flags & (DirtyClipPath | DirtyClipRegion)) {
            const QRectF area = (flags & DirtyClipPath)
                                    ? state.transform().map(state.clipPath()).boundingRect()
                                    : state.transform().map(state.clipRegion()).boundingRect();
            switch (state.clipOperation()) {
                case Qt::NoClip:
                    clip_.reset();
                    break;
                case Qt::ReplaceClip:
                    clip_ = area;
                    break;
                case Qt::IntersectClip:
                    clip_ = clip_ ? clip_->intersected(area) : area;
                    break;
            }
        }
        if (flags & DirtyClipEnabled) clipEnabled_ = state.isClipEnabled();
    }

    void drawPath(const QPainterPath& path) override {
        drawn_.texts.push_back(
            {transform_.map(path).boundingRect(), Clip(), 0, false, brush_.color()});
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            drawn_.lines.push_back(transform_.map(lines[i]));
            drawn_.lineWidths.push_back(PenWidth());
        }
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            drawn_.lines.push_back(transform_.map(QLineF(lines[i])));
            drawn_.lineWidths.push_back(PenWidth());
        }
    }
    void drawEllipse(const QRectF& rect) override {
        drawn_.ellipses.push_back(
            {transform_.mapRect(rect), Clip(), PenWidth(), false, pen_.color()});
    }
    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // Text that reaches the device as text: the preview misplaces it.
        drawn_.texts.push_back(
            {transform_.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(),
                                       item.ascent() + item.descent())),
             Clip(), 0, true, pen_.color()});
    }

private:
    std::optional<QRectF> Clip() const {
        if (!clipEnabled_) return std::nullopt;
        return clip_;
    }
    double PenWidth() const {
        return pen_.widthF() * std::sqrt(std::abs(transform_.determinant()));
    }

    Drawn& drawn_;
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    std::optional<QRectF> clip_;
    bool clipEnabled_ = true;
};

// A page of `size` pixels at `dpi`.
class RecordingDevice final : public QPaintDevice {
public:
    RecordingDevice(QSize size, int dpi) : engine_(drawn), size_(size), dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    Drawn drawn;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                return int(size_.width() * 25.4 / dpi_);
            case PdmHeightMM:
                return int(size_.height() * 25.4 / dpi_);
            case PdmNumColors:
                return INT_MAX;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dpi_;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    mutable RecordingEngine engine_;
    QSize size_;
    int dpi_;
};

constexpr int kDpi = 300;
// A4 at kDpi.
const QSize kPage(2480, 3508);

class PrintedPage : public ShellTest {
protected:
    PrintedPage() {
        *insLib = CatalogueLibrary();
        LoadDeviceTable(*memLib);
        OpenProject();
        data->projectInfo.name = QStringLiteral("打印示例");
        // Instruction list as the editor writes it: a TAB after the mnemonic.
        il = AddMainProgram(0, {QStringLiteral("LD\tX0.0"), QStringLiteral("ANDP\tX0.1"),
                                QStringLiteral("OR\tM0.0"), QStringLiteral("OUT\tY0.0"),
                                QStringLiteral("LDI\tX0.2"), QStringLiteral("MOV\t5\tD7")})
                 .GetItemCode();
        QStringList lines;
        for (int n = 0; n < 14; ++n)
            lines << QStringLiteral("LD\tX0.%1").arg(n % 8) << QStringLiteral("ANI\tM%1").arg(n)
                  << QStringLiteral("OUT\tY0.%1").arg(n % 8)
                  << QStringLiteral("MOV\tD%1\tD%2").arg(n).arg(n + 20);
        CProgram& program = AddMainProgram(1, lines);
        ladder = program.GetItemCode();
        QString error;
        const ModelLibraries libs = ModelLibraries::FromGlobals();
        OutputList scratch;
        EXPECT_TRUE(program.ConvertILToLD({libs, nullptr, scratch}, &error)) << error.toStdString();
        program.language = PL_LADDER;
        int n = 0;
        for (auto& network : program.GetLadder().Networks())
            network->title = QStringLiteral("输送带%1启动条件").arg(++n);
        RegisterProgramPrinters(printers);
    }

    // Lays out the subject's pages on `device`, an A4 page.
    std::optional<PrintedPages> LayOut(ProgramPrintJob& job, const QPaintDevice& device) {
        QString error;
        const QSize page = kPage * device.logicalDpiY() / kDpi;
        auto printed = job.LayOut(ProgramPrintJob::DeviceMetrics(device, page), &error);
        EXPECT_TRUE(printed) << error.toStdString();
        return printed;
    }

    // Every page of the subject, recorded at `dpi`.
    std::vector<Drawn> Record(ProjectItemCode subject, int dpi = kDpi) {
        std::vector<Drawn> pages;
        ProgramPrintJob job(*data, printers, subject);
        const QSize page = kPage * dpi / kDpi;
        RecordingDevice probe(page, dpi);
        const auto printed = LayOut(job, probe);
        if (!printed) return pages;
        for (int p = 1; p <= printed->pages; ++p) {
            RecordingDevice device(page, dpi);
            {
                QPainter painter(&device);
                job.PaintPage(painter, p);
            }
            pages.push_back(device.drawn);
        }
        return pages;
    }

    // Page `page` of the subject as an image at `dpi`.
    QImage Render(ProjectItemCode subject, int page, int dpi = kDpi) {
        QImage image(kPage * dpi / kDpi, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
        image.fill(Qt::white);
        ProgramPrintJob job(*data, printers, subject);
        QString error;
        if (!job.LayOut(ProgramPrintJob::DeviceMetrics(image, image.size()), &error)) return {};
        QPainter painter(&image);
        job.PaintPage(painter, page);
        return image;
    }

    // Every text a page shows lies whole inside the clip it was drawn under
    // (texts of other pages lie wholly outside it); each page shows at least
    // `least` texts.
    static void ExpectWholeTexts(const std::vector<Drawn>& pages, size_t least) {
        ASSERT_FALSE(pages.empty());
        for (size_t p = 0; p < pages.size(); ++p) {
            size_t shown = 0;
            for (const Drawn::Shape& text : pages[p].texts) {
                ASSERT_TRUE(text.clip)
                    << "page " << p + 1 << ": a text drawn without the page's band";
                if (!text.clip->intersects(text.bounds)) continue;
                ++shown;
                EXPECT_FALSE(text.asText)
                    << "page " << p + 1 << ": a text reached the printer as text";
                EXPECT_TRUE(text.clip->adjusted(-0.5, -0.5, 0.5, 0.5).contains(text.bounds))
                    << "page " << p + 1 << ": text at (" << text.bounds.x() << ", "
                    << text.bounds.y() << ") " << text.bounds.width() << " x "
                    << text.bounds.height() << " cut by (" << text.clip->x() << ", "
                    << text.clip->y() << ") " << text.clip->width() << " x " << text.clip->height();
            }
            EXPECT_GE(shown, least) << "page " << p + 1;
        }
    }

    ElementPrinters printers;
    ProjectItemCode il = 0;
    ProjectItemCode ladder = 0;
};

// A contact plate's length and stroke and a coil's width and stroke, each
// over the cell, as a drawing shows them.
struct SymbolProportions {
    double plateLength = 0;
    double plateStroke = 0;
    double coilWidth = 0;
    double coilStroke = 0;
};

SymbolProportions Measure(const Drawn& drawn, const LdMetrics& m) {
    SymbolProportions p;
    // Plates: the vertical strokes one unit long.
    std::vector<double> lengths;
    std::vector<double> strokes;
    for (size_t i = 0; i < drawn.lines.size(); ++i) {
        const QLineF& line = drawn.lines[i];
        const double length = std::abs(line.dy());
        if (std::abs(line.dx()) > 0.01 || length < 0.5 * m.unit || length > 1.5 * m.unit) continue;
        lengths.push_back(length);
        strokes.push_back(drawn.lineWidths[i]);
    }
    if (lengths.empty() || drawn.ellipses.empty()) return p;
    p.plateLength = *std::max_element(lengths.begin(), lengths.end()) / m.cellHeight;
    p.plateStroke = *std::max_element(strokes.begin(), strokes.end()) / m.cellHeight;
    p.coilWidth = drawn.ellipses.front().bounds.width() / m.cellWidth;
    p.coilStroke = drawn.ellipses.front().penWidth / m.cellWidth;
    return p;
}

TEST_F(PrintedPage, LadderPagesShowWholeTextsAndTheScreensSymbols) {
    const std::vector<Drawn> pages = Record(ladder);
    ASSERT_GE(pages.size(), 2u) << "fourteen networks fill more than a page";
    // Each page: its header, and network labels, titles, operands and
    // device-comment tables.
    ExpectWholeTexts(pages, 20);

    // The same program on the screen, recorded through the view's painter.
    CLadder& body = data->ProGro().GetProgramByCode(ladder)->GetLadder();
    LdNetworkTops tops;
    tops.Rebuild(body);
    LdPaintOptions options;
    RecordingDevice screen(QSize(1200, 2000), 96);
    {
        QPainter painter(&screen);
        LdPainter(body, tops, options).Paint(painter, QRect(0, 0, 1200, 2000), 0);
    }
    const SymbolProportions onScreen = Measure(screen.drawn, body.Metrics());
    ASSERT_GT(onScreen.plateLength, 0);

    ProgramPrintJob job(*data, printers, ladder);
    RecordingDevice probe(kPage, kDpi);
    const auto printed = LayOut(job, probe);
    ASSERT_TRUE(printed);
    body.SetMetrics(true, printed->geometry.printerToScreenScale);
    const LdMetrics printMetrics = body.Metrics();
    body.SetMetrics(false, printed->geometry.printerToScreenScale);
    const SymbolProportions onPaper = Measure(pages[0], printMetrics);
    EXPECT_NEAR(onPaper.plateLength, onScreen.plateLength, 0.05 * onScreen.plateLength);
    EXPECT_NEAR(onPaper.plateStroke, onScreen.plateStroke, 0.15 * onScreen.plateStroke);
    EXPECT_NEAR(onPaper.coilWidth, onScreen.coilWidth, 0.05 * onScreen.coilWidth);
    EXPECT_NEAR(onPaper.coilStroke, onScreen.coilStroke, 0.15 * onScreen.coilStroke);
    // Texts keep their size to the unit: a printed operand is as tall, in
    // units, as on the screen.
    EXPECT_NEAR(double(printMetrics.textHeight) / printMetrics.unit,
                double(body.Metrics().textHeight) / body.Metrics().unit, 0.05);

    const QImage first = Render(ladder, 1, 150);
    ASSERT_FALSE(first.isNull());
    ASSERT_TRUE(first.save(TestSupport::ScreenshotDir() + "/print_ladder_page1.png"));
}

// Contacts and coils with device comments: each comment prints in its band
// above its operand, as on the screen, and never runs into an operand's name,
// however fine the printer.
TEST_F(PrintedPage, DeviceCommentsStayClearOfTheOperandsBelowThem) {
    static_cast<void>(data->memCom.Reset(*memLib, SampleController()));
    QStringList devices;
    for (int n = 0; n < 8; ++n)
        devices << QStringLiteral("X0.%1").arg(n) << QStringLiteral("Y0.%1").arg(n);
    for (const QString& text : devices) {
        CMem device;
        ASSERT_TRUE(device.Parse(text, nullptr, *memLib)) << text.toStdString();
        data->memCom.SetComment({device, QStringLiteral("启动按钮")});
    }
    for (const int dpi : {150, 300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        const std::vector<Drawn> pages = Record(ladder, dpi);
        ExpectWholeTexts(pages, 20);
        const QColor commentColour(0, 128, 0);
        for (size_t p = 0; p < pages.size(); ++p) {
            std::vector<QRectF> comments;
            std::vector<QRectF> names;
            for (const Drawn::Shape& text : pages[p].texts) {
                if (!text.clip || !text.clip->intersects(text.bounds)) continue;
                (text.colour == commentColour ? comments : names).push_back(text.Shown());
            }
            ASSERT_GT(comments.size(), 8u) << "page " << p + 1;
            for (const QRectF& comment : comments) {
                for (const QRectF& name : names) {
                    EXPECT_FALSE(comment.intersects(name))
                        << "page " << p + 1 << ": comment at (" << comment.x() << ", "
                        << comment.y() << ") " << comment.width() << " x " << comment.height()
                        << " over a name at (" << name.x() << ", " << name.y() << ") "
                        << name.width() << " x " << name.height();
                }
            }
        }
    }
}

// The whole program group: a page ends between programs or inside one, and
// shows nothing of what the next page begins with.
TEST_F(PrintedPage, PagesOfTheWholeGroupShowNothingOfTheNextPage) {
    for (const int dpi : {150, 300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        ExpectWholeTexts(Record(0, dpi), 8);
    }
}

// The ink columns of each text line of an image, top to bottom.
std::vector<std::vector<int>> InkRows(const QImage& image, int left, int right) {
    std::vector<std::vector<int>> rows;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        std::vector<int> ink;
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 128) ink.push_back(x);
        if (ink.empty()) {
            inLine = false;
            continue;
        }
        if (!inLine) rows.emplace_back();
        inLine = true;
        rows.back().insert(rows.back().end(), ink.begin(), ink.end());
    }
    for (auto& row : rows) {
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
    }
    return rows;
}

TEST_F(PrintedPage, InstructionListOperandsStartInOneColumn) {
    // The header's two texts and the six lines.
    ExpectWholeTexts(Record(il), 8);

    const QImage page = Render(il, 1);
    ASSERT_FALSE(page.isNull());
    ASSERT_TRUE(page.save(TestSupport::ScreenshotDir() + "/print_il_page1.png"));
    ProgramPrintJob job(*data, printers, il);
    const auto printed = LayOut(job, page);
    ASSERT_TRUE(printed);
    const QRect band = printed->geometry.printableRect;
    const QFontMetrics metrics(ProgramPrinting::PrintFont(printed->geometry.printerToScreenScale),
                               &page);
    const int charWidth = metrics.horizontalAdvance(u'M');
    // Below the header line: the six lines of the program.
    std::vector<std::vector<int>> rows = InkRows(page, band.left(), band.right());
    ASSERT_GE(rows.size(), 7u);
    rows.erase(rows.begin(), rows.end() - 6);
    std::vector<int> operandStarts;
    for (const auto& ink : rows) {
        // The operand starts after the first gap wider than one character.
        for (size_t i = 1; i < ink.size(); ++i) {
            if (ink[i] - ink[i - 1] > charWidth * 3 / 2) {
                operandStarts.push_back(ink[i]);
                break;
            }
        }
    }
    ASSERT_EQ(operandStarts.size(), 6u);
    const auto [low, high] = std::minmax_element(operandStarts.begin(), operandStarts.end());
    // One column: the starts differ by less than half a character (glyphs
    // differ in their left bearing).
    EXPECT_LT(*high - *low, charWidth / 2) << "operands from " << *low << " to " << *high;
    EXPECT_NEAR(*low - band.left(), 8 * charWidth, charWidth / 2) << "the first tab stop";
}

}  // namespace
