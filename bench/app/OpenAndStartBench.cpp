// What the user waits for, in process and offscreen: start-up up to the first
// window painted, and opening a project (the sample of 5 KB and the largest
// project) from the file chosen up to its tree built, its title set and its
// windows painted.
//
// Also the command line's road: the program started with a project named,
// which is opened before the main window is first shown, up to the window
// painted.
//
// Second ways measured in the same run: start-up against a bare Qt main
// window with a menu bar, a tool bar and a status bar (what Qt itself costs
// for a first window); opening against reading the same file and its
// model's libraries alone, without a window (what any open must do), and
// against a bare Qt main window with an MDI area given as many maximised
// windows as the largest project has, each shown as it is added (what Qt
// itself costs for that many windows, done the plain way).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "OpenBenchProjects.h"
#include "SampleProjectBuilder.h"
#include "ScriptedPrompts.h"
#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "app/CZelkorCtrlApp.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "project/CData.h"
#include "project/ProjectElements.h"
#include "project/ProjectLibraries.h"

namespace {

using OpenBenchProjects::EnsureApplication;
using OpenBenchProjects::MaximalPath;
using OpenBenchProjects::SamplePath;

// Lays out, polishes and paints the whole window now, as its first frame
// on the screen.
void Paint(QWidget& window) {
    QApplication::processEvents();
    window.repaint();
}

// Runs what is pending, the deletion of closed windows included.
void Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program started once, without a project, its splash and wizard out
// of the way.
struct Program {
    Program() {
        EnsureApplication();
        app = std::make_unique<CZelkorCtrlApp>(&prompts);
        if (!app->InitInstance({QStringLiteral("korvane")})) std::exit(1);
        CSplashWnd::EnableSplashScreen(false);
        Paint(*app->MainFrame());
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != app->MainFrame() && window->isVisible()) window->close();
    }
    ScriptedPrompts prompts;
    std::unique_ptr<CZelkorCtrlApp> app;
};

// Kept to the end of the process, as the application is.
Program& TheProgram() {
    static Program* program = new Program;
    return *program;
}

void Open(benchmark::State& state, const QString& path) {
    Program& program = TheProgram();
    CMainFrame& frame = *program.app->MainFrame();
    for (auto _ : state) {
        if (!frame.OpenProject(path)) {
            state.SkipWithError("open failed");
            break;
        }
        Paint(frame);
        state.PauseTiming();
        if (!frame.CloseProject()) state.SkipWithError("close failed");
        Settle();  // the closed windows go
        state.ResumeTiming();
    }
}

// The file read into a project object and its model's libraries read, as
// an open does before anything is shown.
void ReadFileAlone(benchmark::State& state, const QString& path) {
    EnsureApplication();
    ScopedGlobal<CDevLib> devLib;
    ScopedGlobal<CInsLib> insLib;
    ScopedGlobal<CMemLib> memLib;
    ScopedGlobal<CKeywordLib> keywordLib;
    const ProjectFileContext context{*devLib, {*insLib, *memLib, *keywordLib}};
    QString error;
    if (!devLib->Load(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        CData data;
        if (!data.LoadFile(path, context, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(data.LoadModelConfig(context.libraries));
    }
}

void BM_OpenSample(benchmark::State& state) {
    Open(state, SamplePath());
}

void BM_ReadSampleFileAlone(benchmark::State& state) {
    ReadFileAlone(state, SamplePath());
}

void BM_OpenMaximal(benchmark::State& state) {
    Open(state, MaximalPath());
}

void BM_ReadMaximalFileAlone(benchmark::State& state) {
    ReadFileAlone(state, MaximalPath());
}

void BM_StartUp(benchmark::State& state) {
    EnsureApplication();
    for (auto _ : state) {
        ScriptedPrompts prompts;
        auto app = std::make_unique<CZelkorCtrlApp>(&prompts);
        if (!app->InitInstance({QStringLiteral("korvane")})) state.SkipWithError("start failed");
        Paint(*app->MainFrame());
        state.PauseTiming();
        CSplashWnd::EnableSplashScreen(false);
        app->ExitInstance(0);
        app.reset();
        Settle();
        state.ResumeTiming();
    }
}

void BM_StartUpBareMainWindow(benchmark::State& state) {
    EnsureApplication();
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        for (const char* title : {"文件", "编辑", "查看", "编译", "PLC", "调试", "工具", "帮助"})
            window->menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("项目"));
        window->addToolBar(QStringLiteral("常用"))->addAction(QStringLiteral("新建"));
        window->statusBar()->showMessage(QStringLiteral("就绪"));
        window->showMaximized();
        Paint(*window);
        state.PauseTiming();
        window.reset();
        Settle();
        state.ResumeTiming();
    }
}

// The program started with the project named on its command line.
void CommandLineOpen(benchmark::State& state, const QString& path) {
    EnsureApplication();
    for (auto _ : state) {
        ScriptedPrompts prompts;
        auto app = std::make_unique<CZelkorCtrlApp>(&prompts);
        if (!app->InitInstance({QStringLiteral("korvane"), path}) || TheData().open != 1)
            state.SkipWithError("the project did not open");
        Paint(*app->MainFrame());
        state.PauseTiming();
        CSplashWnd::EnableSplashScreen(false);
        static_cast<void>(app->MainFrame()->CloseProject());
        app->ExitInstance(0);
        app.reset();
        Settle();
        state.ResumeTiming();
    }
}

void BM_CommandLineOpenSample(benchmark::State& state) {
    CommandLineOpen(state, SamplePath());
}

void BM_CommandLineOpenMaximal(benchmark::State& state) {
    CommandLineOpen(state, MaximalPath());
}

// As many windows as the largest project opens, in a bare main window.
void BM_BareMdiWindowsOfMaximal(benchmark::State& state) {
    EnsureApplication();
    qsizetype windows = 0;
    {
        ScopedGlobal<CDevLib> devLib;
        ScopedGlobal<CInsLib> insLib;
        ScopedGlobal<CMemLib> memLib;
        ScopedGlobal<CKeywordLib> keywordLib;
        const ProjectFileContext context{*devLib, {*insLib, *memLib, *keywordLib}};
        CData data;
        QString error;
        if (!devLib->Load(&error) || !data.LoadFile(MaximalPath(), context, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        windows = StandardElementCodes(data).size();
    }
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        window->menuBar()->addMenu(QStringLiteral("文件"))->addAction(QStringLiteral("打开"));
        auto* area = new QMdiArea(window.get());
        window->setCentralWidget(area);
        window->showMaximized();
        for (qsizetype i = 0; i < windows; ++i) {
            auto* editor = new QPlainTextEdit;
            editor->setPlainText(QStringLiteral("LD X0.%1").arg(i % 8));
            QMdiSubWindow* child = area->addSubWindow(editor);
            child->setWindowTitle(QStringLiteral("MPG%1").arg(i));
            child->showMaximized();
        }
        Paint(*window);
        state.PauseTiming();
        window.reset();
        Settle();
        state.ResumeTiming();
    }
    state.counters["windows"] = double(windows);
}

// The first start in the process pays what Qt does once (the font
// database, the fonts of the Chinese texts, the icon engine): the nearest to
// a start of the program the process can measure. Registered first.
BENCHMARK(BM_StartUp)
    ->Name("BM_StartUpFirstInProcess")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpBareMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenSample)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReadSampleFileAlone)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenMaximal)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadMaximalFileAlone)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareMdiWindowsOfMaximal)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CommandLineOpenSample)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CommandLineOpenMaximal)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
