// The whole program on an X display (a virtual one, Xvfb), as a user meets
// it: from the command `korvane <project>` to the project's windows painted,
// and from the file chosen in the Open dialog (Ctrl+O, the path typed,
// Enter, through xdotool) to the same. The program writes when the project
// was chosen and when its window was painted and no further paint was
// pending (KORVANE_TIMING); both marks and the start of the command are read
// from the same monotonic clock.
//
// Without Xvfb (or xdotool for the dialog) these benchmarks are skipped with
// a message.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "OpenBenchProjects.h"
#include "ProgramRun.h"
#include "VirtualDisplay.h"
#include "XdotoolDriving.h"

namespace {

using ShownOnX::DisplayAndXdotoolOrSkip;
using ShownOnX::DisplayOrSkip;
using ShownOnX::ProgramRun;
using ShownOnX::VirtualDisplay;
using ShownOnX::WaitForWindow;
using ShownOnX::Xdotool;

// From the command to the project's windows painted.
void CommandLineToShown(benchmark::State& state, const QString& path) {
    if (!DisplayOrSkip(state)) return;
    for (auto _ : state) {
        ProgramRun run(VirtualDisplay::Get().Name(), {path});
        const std::optional<double> shown = run.WaitForMark("project-shown");
        if (!shown) {
            state.SkipWithError("the program showed no project");
            break;
        }
        state.SetIterationTime((*shown - run.Started()) / 1000.0);
    }
}

// Escape to the start wizard, Ctrl+O on the main window, the path typed
// into the Open dialog and Enter; what went wrong, or nothing.
QString DriveOpenDialog(const QString& display, const QString& path) {
    QString wizard = WaitForWindow(display, QStringLiteral("向导面板"));
    if (wizard.isEmpty()) return QStringLiteral("no start wizard");
    for (int attempt = 0; attempt < 20 && !wizard.isEmpty(); ++attempt) {
        // The focus may already be there; the key is what counts.
        Xdotool(display, {QStringLiteral("windowfocus"), wizard});
        if (!Xdotool(display, {QStringLiteral("key"), QStringLiteral("Escape")}))
            return QStringLiteral("Escape failed");
        QProcess().waitForFinished(200);
        wizard = WaitForWindow(display, QStringLiteral("向导面板"), 0);
    }
    if (!wizard.isEmpty()) return QStringLiteral("the start wizard stays");
    const QString main = WaitForWindow(display, QStringLiteral("^Korvane$"));
    if (main.isEmpty()) return QStringLiteral("no main window");
    // The main window takes the keys once the wizard and the splash are gone.
    bool dialog = false;
    for (int attempt = 0; attempt < 20 && !dialog; ++attempt) {
        Xdotool(display, {QStringLiteral("windowfocus"), main});
        if (!Xdotool(display, {QStringLiteral("key"), QStringLiteral("ctrl+o")}))
            return QStringLiteral("Ctrl+O failed");
        dialog = !WaitForWindow(display, QStringLiteral("^打开$"), 3000).isEmpty();
    }
    if (!dialog) return QStringLiteral("no Open dialog");
    if (!Xdotool(display,
                 {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), path}) ||
        !Xdotool(display, {QStringLiteral("key"), QStringLiteral("Return")}))
        return QStringLiteral("typing the path failed");
    return QString();
}

// From the file chosen in the Open dialog to the project's windows painted:
// the program started without a project, its start wizard closed with
// Escape, Ctrl+O, the path typed, Enter.
void FileChosenToShown(benchmark::State& state, const QString& path) {
    if (!DisplayAndXdotoolOrSkip(state)) return;
    const QString display = VirtualDisplay::Get().Name();
    for (auto _ : state) {
        state.PauseTiming();
        ProgramRun run(display, {});
        const QString why = DriveOpenDialog(display, path);
        if (!why.isEmpty()) std::fprintf(stderr, "the Open dialog: %s\n", qPrintable(why));
        const bool ok = why.isEmpty();
        const std::optional<double> chosen = ok ? run.WaitForMark("project-chosen") : std::nullopt;
        const std::optional<double> shown =
            chosen ? run.WaitForMark("project-shown") : std::nullopt;
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the Open dialog could not be driven, or no project showed");
            break;
        }
        state.SetIterationTime((*shown - *chosen) / 1000.0);
    }
}

void BM_ShownOnX_CommandLineSample(benchmark::State& state) {
    CommandLineToShown(state, OpenBenchProjects::SamplePath());
}

void BM_ShownOnX_CommandLineMaximal(benchmark::State& state) {
    CommandLineToShown(state, OpenBenchProjects::MaximalPath());
}

// The sample under a name xdotool can type on any keyboard map.
const QString& TypableSamplePath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString copy = dir.filePath(QStringLiteral("sample.qproj"));
        QFile::copy(OpenBenchProjects::SamplePath(), copy);
        return copy;
    }();
    return path;
}

void BM_ShownOnX_FileChosenSample(benchmark::State& state) {
    FileChosenToShown(state, TypableSamplePath());
}

void BM_ShownOnX_FileChosenMaximal(benchmark::State& state) {
    FileChosenToShown(state, OpenBenchProjects::MaximalPath());
}

BENCHMARK(BM_ShownOnX_CommandLineSample)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_ShownOnX_CommandLineMaximal)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_ShownOnX_FileChosenSample)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_ShownOnX_FileChosenMaximal)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
