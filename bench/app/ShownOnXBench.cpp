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

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "OpenBenchProjects.h"

namespace {

double NowMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

// A virtual X display for the whole run, stopped when the process ends.
class VirtualDisplay {
public:
    static VirtualDisplay& Get() {
        static VirtualDisplay display;
        return display;
    }
    bool Ready() const { return !name_.isEmpty(); }
    const QString& Name() const { return name_; }
    const QString& Problem() const { return problem_; }

    ~VirtualDisplay() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            server_.waitForFinished(5000);
        }
    }

private:
    VirtualDisplay() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            problem_ = QStringLiteral("no Xvfb on PATH (Debian package xvfb)");
            return;
        }
        for (int number = 90; number < 130; ++number) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFile::exists(socket) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            server_.setProgram(xvfb);
            server_.setArguments({QStringLiteral(":%1").arg(number), QStringLiteral("-screen"),
                                  QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                                  QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            server_.start();
            if (!server_.waitForStarted(5000)) break;
            const double limit = NowMs() + 20000;
            while (!QFile::exists(socket) && NowMs() < limit &&
                   server_.state() == QProcess::Running)
                server_.waitForFinished(50);
            if (QFile::exists(socket)) {
                name_ = QStringLiteral(":%1").arg(number);
                return;
            }
            server_.kill();
            server_.waitForFinished(5000);
        }
        problem_ = QStringLiteral("Xvfb did not start");
    }

    QProcess server_;
    QString name_;
    QString problem_;
};

// One run of the program on the display; stopped when it goes.
class ProgramRun {
public:
    ProgramRun(const QString& display, const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("KORVANE_TIMING"), QStringLiteral("1"));
        env.insert(QStringLiteral("KORVANE_USER_DIR"), userDir_.path());
        process_.setProcessEnvironment(env);
        process_.setProgram(
            QDir(qEnvironmentVariable("KORVANE_PROGRAM_DIR")).filePath(QStringLiteral("korvane")));
        process_.setArguments(arguments);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setReadChannel(QProcess::StandardError);
        started_ = NowMs();
        process_.start();
    }
    ~ProgramRun() {
        process_.kill();
        process_.waitForFinished(5000);
    }

    double Started() const { return started_; }

    // The time of the program's mark `event`; none when the program ended or
    // a minute went by first.
    std::optional<double> WaitForMark(const QByteArray& event) {
        const QByteArray prefix = "korvane-timing: " + event + ' ';
        const double limit = NowMs() + 60000;
        while (NowMs() < limit) {
            while (process_.canReadLine()) {
                const QByteArray line = process_.readLine().trimmed();
                if (line.startsWith(prefix)) return line.mid(prefix.size()).toDouble();
            }
            if (process_.state() == QProcess::NotRunning) return std::nullopt;
            process_.waitForReadyRead(100);
        }
        return std::nullopt;
    }

private:
    QTemporaryDir userDir_;
    QProcess process_;
    double started_ = 0;
};

bool Xdotool(const QString& display, const QStringList& arguments, QString* output = nullptr) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return false;
    if (output) *output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    return true;
}

// The first visible window whose name matches, waited for.
QString WaitForWindow(const QString& display, const QString& name, int limitMs = 60000) {
    QString found;
    const double limit = NowMs() + limitMs;
    do {
        if (Xdotool(display,
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), name},
                    &found) &&
            !found.isEmpty())
            return found.section(QLatin1Char('\n'), 0, 0);
        QProcess().waitForFinished(50);
    } while (NowMs() < limit);
    return QString();
}

bool DisplayOrSkip(benchmark::State& state) {
    OpenBenchProjects::EnsureApplication();
    const VirtualDisplay& display = VirtualDisplay::Get();
    if (!display.Ready()) {
        const QString message = QStringLiteral("skipped: ") + display.Problem();
        std::fprintf(stderr, "%s\n", qPrintable(message));
        state.SkipWithError(qPrintable(message));
    }
    return display.Ready();
}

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
    if (!DisplayOrSkip(state)) return;
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        std::fprintf(stderr, "skipped: no xdotool on PATH\n");
        state.SkipWithError("skipped: no xdotool on PATH");
        return;
    }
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
