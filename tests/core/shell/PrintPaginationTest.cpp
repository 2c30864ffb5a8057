#include <gtest/gtest.h>

#include "shell/PrintPagination.h"

namespace {

// A4 at 600 dpi, a 100-pixel line.
PrintDeviceMetrics A4() {
    return PrintDeviceMetrics{4960, 7016, 600, 600, 96, 100};
}

TEST(PrintLayoutTest, MarginsCutToWholePixelsAndLeaveRoomForTheHeader) {
    const auto geometry = LayOutPrintPages(A4(), PrintMargins{10, 20, 12.7, 25.4});
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->pageRect, QRect(0, 0, 4960, 7016));
    // 12.7 mm = 300 px; 25.4 mm = 600 px; 10 mm = 236.2 → 236; 20 mm = 472.4 → 472.
    EXPECT_EQ(geometry->printableRect.left(), 300);
    EXPECT_EQ(geometry->printableRect.right() + 1, 4960 - 600);
    EXPECT_EQ(geometry->printableRect.top(), 236 + 150);
    EXPECT_EQ(geometry->printableRect.bottom() + 1, 7016 - 472);
    EXPECT_EQ(geometry->PrintableHeight(), 7016 - 472 - 386);
    EXPECT_DOUBLE_EQ(geometry->printerToScreenScale, 6.25);
}

TEST(PrintLayoutTest, ZeroMarginsReachThePageEdges) {
    const auto geometry = LayOutPrintPages(A4(), PrintMargins{0, 0, 0, 0});
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->printableRect.left(), 0);
    EXPECT_EQ(geometry->printableRect.right(), 4959);
    EXPECT_EQ(geometry->printableRect.top(), 150);
    EXPECT_EQ(geometry->printableRect.bottom(), 7015);
}

TEST(PrintLayoutTest, MarginsLeavingLessThanOneLineAreRefused) {
    // A page 2 inches high: 1200 px; the header takes 150.
    PrintDeviceMetrics small = A4();
    small.pageHeight = 1200;
    // 20 + 20 mm = 944 px: 1200 - 944 - 150 = 106 px, one line fits.
    EXPECT_TRUE(LayOutPrintPages(small, PrintMargins{20, 20, 0, 0}));
    // 22 + 20 mm: 1200 - 519 - 472 - 150 = 59 px, less than one line.
    EXPECT_FALSE(LayOutPrintPages(small, PrintMargins{22, 20, 0, 0}));
    PrintDeviceMetrics narrow = A4();
    narrow.pageWidth = 2000;  // 60 + 60 mm take 2834 px
    EXPECT_FALSE(LayOutPrintPages(narrow, PrintMargins{0, 0, 60, 60}));
    PrintDeviceMetrics none = A4();
    none.lineHeight = 0;
    EXPECT_FALSE(LayOutPrintPages(none, PrintMargins{}));
    none = A4();
    none.dpiY = 0;
    EXPECT_FALSE(LayOutPrintPages(none, PrintMargins{}));
}

TEST(PrintPageCountTest, RoundsUpAndNeverDividesByZero) {
    EXPECT_EQ(PrintPageCount(3000, 1000), 3);
    EXPECT_EQ(PrintPageCount(3001, 1000), 4);
    EXPECT_EQ(PrintPageCount(1000, 1000), 1);
    EXPECT_EQ(PrintPageCount(1001, 1000), 2);
    EXPECT_EQ(PrintPageCount(0, 1000), 1);
    EXPECT_EQ(PrintPageCount(500, 0), 1);
    EXPECT_EQ(PrintPageCount(500, -3), 1);
}

TEST(PrintPageCountTest, EachPageShowsTheNextBand) {
    const auto geometry = LayOutPrintPages(A4(), PrintMargins{});
    ASSERT_TRUE(geometry);
    const int h = geometry->PrintableHeight();
    EXPECT_EQ(PrintBandOrigin(*geometry, 1), geometry->printableRect.top());
    EXPECT_EQ(PrintBandOrigin(*geometry, 3), geometry->printableRect.top() - 2 * h);
}

TEST(PrintPageStartsTest, PagesEndAtTheLastBreakThatFits) {
    struct Case {
        qint64 total;
        int height;
        QList<qint64> breaks;
        QList<qint64> starts;
    };
    const Case cases[] = {
        // No breaks: the bands of the page count.
        {250, 100, {}, {0, 100, 200}},
        {200, 100, {}, {0, 100}},
        {0, 100, {}, {0}},
        // Networks ending at 60, 130, 190 and 250: each page ends at the
        // last one it holds whole.
        {250, 100, {60, 130, 190, 250}, {0, 60, 130, 190}},
        {250, 100, {190, 60, 250, 130}, {0, 60, 130, 190}},
        // A part taller than a page is cut at the page's full height.
        {250, 100, {30, 250}, {0, 30, 130, 230}},
        // Exactly one page holds it all.
        {100, 100, {40, 100}, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintPageStarts(c.total, c.height, c.breaks), c.starts)
            << c.total << " over " << c.height;
}

TEST(PrintHeaderTest, PageNumberText) {
    EXPECT_EQ(PrintPageNumberText(2, 5), u"第 2 页 / 共 5 页"_qs);
}

TEST(PrintMarginTest, AcceptsZeroToSixtyMillimetres) {
    EXPECT_EQ(ParsePrintMargin(QStringLiteral("0")), 0.0);
    EXPECT_EQ(ParsePrintMargin(QStringLiteral(" 12.7 ")), 12.7);
    EXPECT_EQ(ParsePrintMargin(QStringLiteral("60")), 60.0);
    for (const char* text : {"60.01", "-1", "", "abc", "nan", "inf"})
        EXPECT_EQ(ParsePrintMargin(QString::fromLatin1(text)), std::nullopt) << text;
}

}  // namespace
