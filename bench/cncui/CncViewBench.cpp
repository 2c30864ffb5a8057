// Drawing and typing costs of the CNC window: the tool-path paint of many
// arcs and lines crossing the view in three views into an image, written
// straight into its pixels and, the second way, through the painter; and
// keystrokes at the top of a long program (each one re-interprets from line
// 0 and repaints the editor). The drawing uses as many threads as the
// global thread pool runs, which follows the process's CPU affinity
// (taskset -c 0-3 gives four).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "SeededViewPoints.h"
#include "cnc/CncLineStores.h"
#include "cnc/GCodeDefinitions.h"
#include "cnc/GCodeInterpreter.h"
#include "cnc/ui/CCncCodeView.h"
#include "cnc/ui/ToolPathPainting.h"
#include "cnc/ui/ToolPathPicture.h"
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

// The views of crossing moves: a zoom (program units per pixel) and the
// largest on-screen radius of the arcs, or of the distance of a line's ends
// from the view. The pictures differ: the farther the moves reach, the
// straighter the arcs look where they cross the view.
struct CrossingView {
    float zoom;
    double farthest;
};
constexpr CrossingView kCrossingViews[] = {{1.0f, 1e5}, {0.001f, 1e9}, {11755.0f, 1e7}};

// Full circles that each pass through the view: every circle runs through a
// point whose projection lies inside the 1000 x 800 view, with an on-screen
// radius spread evenly on a log scale from 20 pixels to the view's
// farthest, alternating clockwise and counter-clockwise.
CncLineStore CrossingArcStore(int count, const CrossingView& view) {
    CncLineStore store(0);
    store.lines.clear();
    const float zoom = view.zoom;
    store.zoom = zoom;
    store.panOriginX = 500;
    store.panOriginY = 400;
    store.caret.line = -1;
    SeededViewPoints points(CameraOf(store), zoom, 4711);
    for (int i = 0; i < count; ++i) {
        const QPointF at = points.Within(-490, 490, -390, 390);
        const double px = at.x();
        const double py = at.y();
        const double r = 20.0 * std::pow(view.farthest / 20.0, points.Uniform()) * zoom;
        const double angle = points.Uniform() * 6.28318;
        const double ix = r * std::cos(angle);
        const double iy = r * std::sin(angle);
        CncLine line;
        line.valid = 1;
        line.normalisedText = QStringLiteral("G2");
        line.g = quint16(i % 2 == 0 ? 2 : 3);
        line.start[CncLine::kStartX] = float(px);
        line.start[CncLine::kStartY] = float(py);
        line.values[CncLine::kX] = float(px);
        line.values[CncLine::kY] = float(py);
        line.values[CncLine::kI] = float(ix);
        line.values[CncLine::kJ] = float(iy);
        line.values[CncLine::kR] = float(r);
        store.extents.Include(float(px + ix + r), float(py + iy + r), 0);
        store.extents.Include(float(px + ix - r), float(py + iy - r), 0);
        store.lines.push_back(line);
    }
    return store;
}

// Straight moves that each cross the view through a point inside it, in
// any direction, their ends out to the view's farthest on a log scale from
// 20 pixels; one in four a rapid move.
CncLineStore CrossingLineStore(int count, const CrossingView& view) {
    CncLineStore store(0);
    store.lines.clear();
    const float zoom = view.zoom;
    store.zoom = zoom;
    store.azimuth = 1.570795f;  // seen from above: X to the right, Y down
    store.elevation = 0;
    store.panOriginX = 500;
    store.panOriginY = 400;
    store.caret.line = -1;
    SeededViewPoints numbers(CameraOf(store), zoom, 815);
    for (int i = 0; i < count; ++i) {
        const double px = (numbers.Uniform() * 980 - 490) * zoom;
        const double py = (numbers.Uniform() * 780 - 390) * zoom;
        const double angle = numbers.Uniform() * 6.28318;
        const double back = 20.0 * std::pow(view.farthest / 20.0, numbers.Uniform()) * zoom;
        const double ahead = 20.0 * std::pow(view.farthest / 20.0, numbers.Uniform()) * zoom;
        CncLine line;
        line.valid = 1;
        line.normalisedText = QStringLiteral("G1");
        line.g = quint16(i % 4 == 0 ? 0 : 1);
        line.start[CncLine::kStartX] = float(px - back * std::cos(angle));
        line.start[CncLine::kStartY] = float(py - back * std::sin(angle));
        line.values[CncLine::kX] = float(px + ahead * std::cos(angle));
        line.values[CncLine::kY] = float(py + ahead * std::sin(angle));
        store.extents.Include(line.start[CncLine::kStartX], line.start[CncLine::kStartY], 0);
        store.extents.Include(line.values[CncLine::kX], line.values[CncLine::kY], 0);
        store.lines.push_back(line);
    }
    return store;
}

// The views by their index in kCrossingViews.
void CrossingViews(benchmark::internal::Benchmark* b) {
    for (int view = 0; view < int(std::size(kCrossingViews)); ++view)
        b->Arg(view);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

std::string ViewLabel(const CrossingView& view) {
    return "zoom " + std::to_string(view.zoom) + ", reach " + std::to_string(view.farthest) +
           " px, " + std::to_string(QThreadPool::globalInstance()->maxThreadCount()) + " threads";
}

// A repaint of the view over 10000 arcs crossing it, as the view paints
// whenever the program's moves and the view are as they were at its last
// paint (an expose, a caret step within a line, typing that changes no move).
void BM_ToolPathRepaintCrossingArcs(benchmark::State& state) {
    EnsureApplication();
    const CrossingView& view = kCrossingViews[state.range(0)];
    const CncLineStore store = CrossingArcStore(10000, view);
    QImage window(1000, 800, QImage::Format_ARGB32_Premultiplied);
    ToolPathPicture picture;
    {
        QPainter painter(&window);
        picture.Paint(painter, store, window.size(), 1.0);
    }
    for (auto _ : state) {
        QPainter painter(&window);
        picture.Paint(painter, store, window.size(), 1.0);
    }
    if (picture.Redrawn()) state.SkipWithError("the picture was drawn afresh");
    state.SetLabel(ViewLabel(view));
}
BENCHMARK(BM_ToolPathRepaintCrossingArcs)->Apply(CrossingViews);

// A store drawn afresh with the moves' strokes going the given way.
void DrawStore(benchmark::State& state, const CncLineStore& store, ToolPathStrokes strokes) {
    EnsureApplication();
    QImage image(1000, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintToolPath(painter, store, image.size(), strokes);
    }
    state.SetLabel(ViewLabel(kCrossingViews[state.range(0)]));
}

// The view of crossing arcs drawn afresh, as after an edit that changes a
// move, a zoom, a pan or a resize: the moves' anti-aliased strokes written
// straight into the picture's pixels.
void BM_ToolPathDrawCrossingArcs(benchmark::State& state) {
    DrawStore(state, CrossingArcStore(10000, kCrossingViews[state.range(0)]),
              ToolPathStrokes::Direct);
}
BENCHMARK(BM_ToolPathDrawCrossingArcs)->Apply(CrossingViews);

// The same picture with each move going to the painter as one path: the
// second way, for comparison.
void BM_ToolPathDrawCrossingArcsQtPainter(benchmark::State& state) {
    DrawStore(state, CrossingArcStore(10000, kCrossingViews[state.range(0)]),
              ToolPathStrokes::Painter);
}
BENCHMARK(BM_ToolPathDrawCrossingArcsQtPainter)->Apply(CrossingViews);

// 10000 straight moves crossing the view, their ends far outside it.
void BM_ToolPathDrawCrossingLines(benchmark::State& state) {
    DrawStore(state, CrossingLineStore(10000, kCrossingViews[state.range(0)]),
              ToolPathStrokes::Direct);
}
BENCHMARK(BM_ToolPathDrawCrossingLines)->Apply(CrossingViews);

void BM_ToolPathDrawCrossingLinesQtPainter(benchmark::State& state) {
    DrawStore(state, CrossingLineStore(10000, kCrossingViews[state.range(0)]),
              ToolPathStrokes::Painter);
}
BENCHMARK(BM_ToolPathDrawCrossingLinesQtPainter)->Apply(CrossingViews);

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
BENCHMARK(BM_ToolPathPaint10000Arcs)
    ->Arg(1000)
    ->Arg(10)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
