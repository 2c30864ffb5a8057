#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "cnc/CCamGro.h"
#include "cnc/CamCurveEdit.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CamSwitches.h"
#include "cnc/ui/CPane1View.h"
#include "cnc/ui/CPane2View.h"
#include "common/GlobalObject.h"

// A cam at the common limit of 2,048 points (every tenth segment a line)
// in panes 1,920 pixels wide: painting both panes, and one drag step.
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "bench_cam";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

struct FullCam {
    CamCurveStores stores;
    CCamGro group;
    CamCurveStore* store = nullptr;

    FullCam() {
        CamDialogValues values;
        values.number = 0;
        (void)group.NewCam(values, stores);
        store = stores.Find(0);
        const quint32 count = CamCurveStore::kMaxPoints;
        store->InsertPoints(1, count - 2);
        const double spacing = 360.0 / (count - 1);
        for (quint32 k = 1; k + 1 < count; ++k) {
            CamCurvePoint& p = store->points[k];
            p.x = k * spacing;
            p.y = 180 + 150 * std::sin(p.x / 20);
            p.velocity = 7.5 * std::cos(p.x / 20);
            if (k % 10 == 0) store->kinds[k] = CamPointKind::LineStart;
            if (k % 10 == 1 && k > 1) store->kinds[k] = CamPointKind::LineEnd;
        }
        for (quint32 k = 1; k + 1 < count; ++k) {
            if (store->kinds[k] != CamPointKind::LineStart) continue;
            CamCurvePoint& a = store->points[k];
            CamCurvePoint& b = store->points[k + 1];
            a.velocity = b.velocity = (b.y - a.y) / (b.x - a.x);
        }
        store->points[count - 1].x = 360;
        for (quint32 k = 0; k + 1 < count; ++k)
            CamCurveEdit::RecomputeHandle(*store, k);
        store->RefreshPolynomials();
    }
};

// Both panes of a cam window over the full cam, 1,920 × 540 pixels each,
// painted once so that the plot and the chart are laid out.
struct PaintedCam {
    ScopedGlobal<CamSwitches> switches;
    FullCam cam;
    CPane1View curve{cam.stores, 0};
    CPane2View chart{cam.stores, 0, &curve};
    QImage upper{1920, 540, QImage::Format_ARGB32_Premultiplied};
    QImage lower{1920, 540, QImage::Format_ARGB32_Premultiplied};
    double y = 100;

    PaintedCam() { Paint(); }

    void Paint() {
        {
            QPainter painter(&upper);
            curve.Render(painter, upper.size());
        }
        QPainter painter(&lower);
        chart.Render(painter, lower.size());
    }

    // One mouse move of a drag of the middle point: the point moves and the
    // polynomials follow.
    void DragStep() {
        y = y > 300 ? 100 : y + 1;
        const quint32 k = cam.store->PointCount() / 2;
        CamCurveEdit::DragPoint(*cam.store, k, cam.store->points[k].x, y, true);
        cam.store->RefreshPolynomials();
    }
};

void BM_PaintBothPanes(benchmark::State& state) {
    App();
    PaintedCam panes;
    for (auto _ : state) {
        panes.Paint();
        benchmark::DoNotOptimize(panes.upper.constBits());
    }
    state.counters["points"] = panes.cam.store->PointCount();
}
BENCHMARK(BM_PaintBothPanes)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state) {
    App();
    PaintedCam panes;
    for (auto _ : state)
        panes.DragStep();
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

// A drag step with the repaint of both panes that it causes.
void BM_DragStepWithRepaint(benchmark::State& state) {
    App();
    PaintedCam panes;
    for (auto _ : state) {
        panes.DragStep();
        panes.Paint();
    }
}
BENCHMARK(BM_DragStepWithRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
