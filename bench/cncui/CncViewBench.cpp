// Drawing and typing costs of the CNC window: the tool-path paint of many
// arcs at three zooms into an image, and keystrokes at the top of a long
// program (each one re-interprets from line 0 and repaints the editor).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "cnc/CncLineStores.h"
#include "cnc/GCodeDefinitions.h"
#include "cnc/GCodeInterpreter.h"
#include "cnc/ui/CCncCodeView.h"
#include "cnc/ui/ToolPathPainting.h"
#include "common/GlobalObject.h"

namespace {

// The application lives until the process ends: destroying it among the
// static destructors would run after the platform plugin is gone.
void EnsureApplication() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_cncui";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Full circles of radius 100 with centres spread over a square of +-400
// program units around the origin, alternating clockwise and counter-clockwise.
CncLineStore ArcStore(int count, float zoom) {
    CncLineStore store(0);
    store.lines.clear();
    quint32 seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 8) % 8001) / 10.0f - 400.0f;
    };
    for (int i = 0; i < count; ++i) {
        CncLine line;
        line.valid = 1;
        line.normalisedText = "G2";
        line.g = quint16(i % 2 == 0 ? 2 : 3);
        const float cx = next();
        const float cy = next();
        line.start[CncLine::kStartX] = cx + 100;
        line.start[CncLine::kStartY] = cy;
        line.values[CncLine::kX] = cx + 100;
        line.values[CncLine::kY] = cy;
        line.values[CncLine::kI] = -100;
        line.values[CncLine::kR] = 100;
        store.extents.Include(cx + 100, cy + 100, 0);
        store.extents.Include(cx - 100, cy - 100, 0);
        store.lines.push_back(line);
    }
    store.zoom = zoom;
    store.panOriginX = 500;
    store.panOriginY = 400;
    store.caret.line = -1;
    return store;
}

void BM_ToolPathPaint10000Arcs(benchmark::State& state) {
    EnsureApplication();
    const float zoom = float(state.range(0)) / 1000.0f;
    const CncLineStore store = ArcStore(10000, zoom);
    QImage image(1000, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintToolPath(painter, store, image.size());
    }
    state.SetLabel("zoom " + std::to_string(zoom));
}
BENCHMARK(BM_ToolPathPaint10000Arcs)->Arg(1000)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_KeystrokeAtLine0Of50000Lines(benchmark::State& state) {
    EnsureApplication();
    ScopedGlobal<CncLineStores> stores;
    ScopedGlobal<GCodeDefinitions> definitions;
    GCodeDefinition g1;
    g1.number = 1;
    for (char letter : {'X', 'Y', 'Z', 'F'}) {
        g1.words.push_back(quint32(letter) | (1u << 8) | (GCodeWord::kTypeReal << 15));
    }
    (*definitions).Append(g1);
    auto store = std::make_unique<CncLineStore>(0);
    store->lines.clear();
    for (int i = 0; i < 50000; ++i) {
        CncLine line;
        line.sourceText = QString("N%1 G1 X%2 Y%3").arg(i + 1).arg(i % 300).arg(i % 170);
        store->lines.push_back(line);
    }
    int errors = 0;
    (void)InterpretGCode(*store, 0, &errors, *definitions);
    (*stores).Insert(std::move(store));
    CCncCodeView view(0);
    view.resize(800, 400);
    view.show();
    QApplication::processEvents();
    int typed = 0;
    for (auto _ : state) {
        // A comment keeps line 0 valid while it grows, as typing a note would.
        view.TypeText(typed == 0 ? QStringLiteral("(") : QStringLiteral("x"));
        QApplication::processEvents();
        ++typed;
    }
}
BENCHMARK(BM_KeystrokeAtLine0Of50000Lines)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same arcs' points alone, without painting: what the painter adds.
void BM_ToolPathPointsOnly10000Arcs(benchmark::State& state) {
    const float zoom = float(state.range(0)) / 1000.0f;
    const CncLineStore store = ArcStore(10000, zoom);
    const ToolPathCamera camera = CameraOf(store);
    const QRect window(-500 - 64, -400 - 64, 1000 + 128, 800 + 128);
    std::vector<QPoint> points;
    for (auto _ : state) {
        size_t total = 0;
        for (const CncLine& line : store.lines) {
            points.clear();
            ToolPathMovePoints(camera, MoveOf(line), &points, &window);
            total += points.size();
        }
        benchmark::DoNotOptimize(total);
        state.counters["points"] = double(total);
    }
}
BENCHMARK(BM_ToolPathPointsOnly10000Arcs)
    ->Arg(1000)
    ->Arg(10)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
