// Painting a 10,000-network ladder program into a window-sized image: the
// first paint (summing the network tops once, then drawing what is visible)
// and one scroll step (three units down, then drawing). For comparison, a
// scroll step that finds the visible networks by summing every network's
// height from the top, as a paint without the summed tops would.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "CatalogueLibrary.h"
#include "ladder/CLadder.h"
#include "ladder/LdNetworkTops.h"
#include "ladder/LdWalk.h"
#include "ladder/ui/LdFontMeasurer.h"
#include "ladder/ui/LdPainter.h"

namespace {

void EnsureApplication() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_ladder";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

constexpr int kWidth = 1280;
constexpr int kHeight = 900;

// A rung of contacts with a parallel branch and a box, copied into
// `count` networks.
CLadder& Program(int count) {
    static CLadder ladder;
    static CInsLib lib = CatalogueLibrary();
    static const LdFontMeasurer measurer;
    if (!ladder.Networks().empty()) return ladder;
    ladder.Metrics().measurer = &measurer;
    ladder.InitNew(lib);
    LdNetwork& network = *ladder.Networks().front();
    auto blockOf = [](LdElement* element) { return CLadder::LocateElement(element); };
    (void)ladder.InsertByText(network, blockOf(network.root->outgoing.front().get()),
                              "MOV D100 D200", 2, false, lib);
    for (const char* contact : {"LD X0.0", "LDI X0.1", "LD>= D100 K10"})
        (void)ladder.InsertByText(network, blockOf(network.root->outgoing.front().get()), contact,
                                  0, false, lib);
    (void)ladder.InsertByText(network, blockOf(network.root->outgoing.front().get()), "LD M0.0", 1,
                              false, lib);
    CLadder::LayoutNetwork(network, ladder.Metrics(), true);
    for (int i = 1; i < count; ++i)
        ladder.Networks().push_back(std::make_unique<LdNetwork>(network));
    ladder.UpdateScrollBars();
    return ladder;
}

// Three units down, back to the top near the end.
void ScrollStep(CLadder& ladder) {
    ladder.Scroll().verticalPosition += 3;
    if (ladder.Scroll().verticalPosition > ladder.Scroll().verticalRange - 100)
        ladder.Scroll().verticalPosition = 0;
}

void PaintAt(CLadder& ladder, const LdNetworkTops& tops, QImage& image) {
    QPainter painter(&image);
    const LdMetrics& m = ladder.Metrics();
    const QPoint origin(ladder.Scroll().horizontalPosition * m.unit,
                        ladder.Scroll().verticalPosition * m.unit);
    painter.translate(-origin);
    LdPaintOptions options;
    LdPainter(ladder, tops, options)
        .Paint(painter, QRect(origin, QSize(kWidth, kHeight)), origin.x());
}

void BM_FirstPaint(benchmark::State& state) {
    EnsureApplication();
    CLadder& ladder = Program(10000);
    ladder.Scroll().verticalPosition = ladder.Scroll().verticalRange / 2;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        LdNetworkTops tops;
        tops.Rebuild(ladder);
        PaintAt(ladder, tops, image);
    }
}
BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state) {
    EnsureApplication();
    CLadder& ladder = Program(10000);
    LdNetworkTops tops;
    tops.Rebuild(ladder);
    ladder.Scroll().verticalPosition = ladder.Scroll().verticalRange / 2;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        ScrollStep(ladder);
        PaintAt(ladder, tops, image);
    }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

// The same step, the visible networks found by summing heights from the top.
void BM_ScrollStepSummingFromTheTop(benchmark::State& state) {
    EnsureApplication();
    CLadder& ladder = Program(10000);
    ladder.Scroll().verticalPosition = ladder.Scroll().verticalRange / 2;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        ScrollStep(ladder);
        LdNetworkTops tops;
        tops.Rebuild(ladder);
        PaintAt(ladder, tops, image);
    }
}
BENCHMARK(BM_ScrollStepSummingFromTheTop)->Unit(benchmark::kMillisecond);

}  // namespace
