/*
 * Checks the chart drawn under the cam curve: its vertical scale, its grid, the samples taken
 * along the curve, and the layout of the curve plot itself. The sampling tests set a plot
 * rectangle, insert points, build the curve from the store and then sample it; the order matters
 * because the sample count depends on both the plot's width and the segments. Plot sizes are
 * chosen so that the expected pixels and counts can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "CamFixture.h"
#include "cnc/CamChart.h"
#include "cnc/CamCurve.h"
#include "cnc/CamCurveEdit.h"
#include "cnc/CamPlotLayout.h"

namespace {

using namespace CamChart;

// One magnitude with the exponent and the labels expected one, two and three units above zero.
struct ScaleCase {
    double largest;
    int exponent;
    const char* labels[3];
};

class CamChartScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CamChartScale, ExponentAndLabels) {
    const ScaleCase c = GetParam();
    const Scale scale = ComputeScale(c.largest);
    EXPECT_EQ(scale.exponent, c.exponent);
    EXPECT_EQ(scale.ExponentText(), QString::asprintf("10e%d", c.exponent));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(scale.Label(i + 1), QLatin1String(c.labels[i]));
        // The scale is symmetric about zero, so a negative label is the positive one with a minus
        // sign. That makes the lowest label the widest, which WidestLabel must return.
        EXPECT_EQ(scale.Label(-(i + 1)), QLatin1String("-") + QLatin1String(c.labels[i]));
    }
    EXPECT_EQ(scale.Label(0), QStringLiteral("0.0"));
    EXPECT_EQ(scale.WidestLabel(), QLatin1String("-") + QLatin1String(c.labels[2]));
}

// The expected labels fit a top of 1.15 times the largest value, split into three units. For 5000
// the top is 5750, shown with exponent 1 as 575.0, and one unit is 191.7; for 0.002 it is 0.0023,
// shown with exponent -3 as 2.3.
INSTANTIATE_TEST_SUITE_P(Magnitudes, CamChartScale,
                         ::testing::Values(ScaleCase{3.0, 0, {"1.2", "2.3", "3.5"}},
                                           ScaleCase{0.002, -3, {"0.8", "1.5", "2.3"}},
                                           ScaleCase{5000, 1, {"191.7", "383.3", "575.0"}}));

// Near the top of the float range the search for an exponent must still end and leave a unit of
// readable size. A sample beyond that range, here 1e300, is capped at FLT_MAX.
TEST(CamChartScaleLimits, HugeMagnitudesStillEnd) {
    const Scale scale = ComputeScale(3.4e38);
    EXPECT_GT(scale.exponent, 30);
    EXPECT_GE(scale.shownUnit, 0.1);
    EXPECT_LT(scale.shownUnit, 1000);
    std::vector<Sample> samples{{0, 1e300}, {1, -2}};
    EXPECT_EQ(LargestMagnitude(samples, Quantity::Velocity), double(FLT_MAX));
}

TEST(CamChartLayout, SixWholeRowsUnderTheCurvePlot) {
    CamGroupFixture f;
    CamDialogValues values;
    values.number = 0;
    values.masterStep = 20;
    ASSERT_NE(f.group.NewCam(values, f.stores), nullptr);
    CamCurveStore& s = *f.stores.Find(0);
    SetPlot(s, 40, 10, 40 + 540, 300);
    const Layout layout = ComputeLayout(CamRect{0, 0, 700, 200}, s);
    // Six rows of 29 pixels take 174, which puts the top at 180 - 174 = 6. Across, 360 master
    // units in steps of 20 give 18 columns, and 540 / 18 makes each 30 pixels wide. Left and right
    // match the curve plot, so both share one horizontal axis.
    EXPECT_EQ(layout.chart.bottom, 180);
    EXPECT_EQ(layout.rowHeight, 29);
    EXPECT_EQ(layout.chart.top, 6);
    EXPECT_EQ(layout.columns, 18);
    EXPECT_EQ(layout.columnWidth, 30);
    EXPECT_EQ(layout.chart.left, 40);
    EXPECT_EQ(layout.chart.right, 580);
    // Zero lies three rows above the bottom, at 180 - 3 * 29 = 93. A value equal to the last
    // argument reaches the top edge.
    EXPECT_EQ(ChartToScreen(s, layout.chart, 360, 0, 3), QPoint(580, 93));
    EXPECT_EQ(ChartToScreen(s, layout.chart, 0, 3, 3), QPoint(40, 6));
}

TEST(CamChartSamples, OnePerPixelColumnAndAtLeastOnePerSegment) {
    CamGroupFixture f;
    CamCurveStore& store = f.Make(0);
    SetPlot(store, 0, 0, 360, 360);
    ASSERT_TRUE(CamCurveEdit::InsertPoint(store, 100, 300, 2));
    ASSERT_TRUE(CamCurveEdit::InsertPoint(store, 100.5, 300, 3));
    std::vector<Sample> samples;
    const CamCurve curve = CamCurve::Build(store);
    SampleCurve(store, curve, Quantity::Velocity, samples);
    // The plot has one pixel per master unit. The segments span 100, 0.5 and 259.5 pixels, and
    // rounding each up gives 100, 1 and 260 samples.
    EXPECT_EQ(samples.size(), 100u + 1u + 260u);
    EXPECT_EQ(samples[100].x, 100) << "the narrow segment yields its start";
    SampleCurve(store, curve, Quantity::Acceleration, samples);
    // The vector still held the velocity samples; the same count again shows that SampleCurve
    // replaces its contents instead of appending.
    EXPECT_EQ(samples.size(), 361u);
    double largest = 0;
    for (const Sample& s : samples)
        largest = std::max(largest, std::abs(s.value));
    EXPECT_NEAR(LargestMagnitude(samples, Quantity::Acceleration), largest, largest * 1e-6);
}

// Segments of 72, 72, 72 and 144 master units under a plot 540 pixels wide
// span 108, 108, 108 and 216 pixels: 540 samples. Adding the step up instead
// of multiplying it falls short of each 72-unit segment's end once and takes
// a 109th sample there.
TEST(CamChartSamples, AreTakenAtMultiplesOfTheStep) {
    CamGroupFixture f;
    CamCurveStore& store = f.Make(0);
    SetPlot(store, 0, 0, 540, 360);
    for (double x : {72.0, 144.0, 216.0})
        ASSERT_TRUE(CamCurveEdit::InsertPoint(store, x, x, 2));
    std::vector<Sample> samples;
    SampleCurve(store, CamCurve::Build(store), Quantity::Velocity, samples);
    // The count is asserted, not just expected, because the fixed indices below rely on it.
    ASSERT_EQ(samples.size(), 540u);
    for (size_t i = 0; i < 108; ++i)
        EXPECT_DOUBLE_EQ(samples[i].x, double(i) * (72.0 / 108.0)) << i;
    // Each segment starts exactly on its own point, so these compare without a tolerance; 108, 216
    // and 324 are the running sums of the segments' sample counts.
    EXPECT_EQ(samples[108].x, 72.0);
    EXPECT_EQ(samples[216].x, 144.0);
    EXPECT_EQ(samples[324].x, 216.0);
    EXPECT_LT(samples.back().x, 360.0);
}

TEST(CamChartSamples, StraightLinesGetTheSmallestAccelerationScale) {
    CamGroupFixture f;
    CamCurveStore& store = f.Make(0);
    SetPlot(store, 0, 0, 360, 360);
    std::vector<Sample> samples;
    SampleCurve(store, CamCurve::Build(store), Quantity::Acceleration, samples);
    // A straight line has no acceleration, so the largest magnitude falls back to a floor of 3.0
    // and the scale never has to be built from zero.
    EXPECT_EQ(LargestMagnitude(samples, Quantity::Acceleration), 3.0);
    SampleCurve(store, CamCurve::Build(store), Quantity::Velocity, samples);
    EXPECT_EQ(LargestMagnitude(samples, Quantity::Velocity), 3.0);
}

TEST(CamPlotLayout, WholeDivisionsPutTheMasterMaximumOnTheRightEdge) {
    CamGroupFixture f;
    CamCurveStore& store = f.Make(0);
    // A fixed measure of 7 pixels per character and 16 per line keeps the expected positions
    // independent of the installed fonts.
    const auto measure = [](const QString& text) { return QSize(7 * int(text.size()), 16); };
    const CamPlotLayout layout = CamPlotLayout::Compute(CamRect{0, 0, 800, 400}, store, measure);
    EXPECT_EQ(layout.masterDivisions, 12);
    EXPECT_EQ(layout.slaveDivisions, 6);
    // The three characters of "360" take 21 pixels, followed by 16 for a line's height and a gap
    // of 10.
    EXPECT_EQ(layout.plot.left, 21 + 16 + 10);
    EXPECT_EQ(layout.plot.bottom, 380);
    EXPECT_EQ((layout.plot.right - layout.plot.left) % 12, 0);
    EXPECT_EQ((layout.plot.bottom - layout.plot.top) % 6, 0);
    EXPECT_LE(layout.plot.right, 800 - 21 - 10);
    // The right edge gives up fewer than 12 pixels to make the width divisible: 769 - 47 = 722 is
    // cut to 720, so the edge lies at 767.
    EXPECT_GT(layout.plot.right, 800 - 21 - 10 - 12);
    // CamToScreen gets only the store, so the computed plot has to be put there first.
    store.plotRect = layout.plot;
    EXPECT_EQ(CamToScreen(store, 360, 0).x(), layout.plot.right);
    EXPECT_EQ(CamMasterLabel(store, 12), QStringLiteral("360"));
    EXPECT_EQ(CamSlaveLabel(store, 1), QStringLiteral("60"));
    store.widestVelocityLabel = QStringLiteral("-575.0");
    // Six characters take 42 pixels, and 42 + 10 = 52 exceeds the earlier 47, so the chart's
    // widest label now sets the left edge.
    EXPECT_EQ(CamPlotLayout::Compute(CamRect{0, 0, 800, 400}, store, measure).plot.left, 42 + 10);
}

}  // namespace
