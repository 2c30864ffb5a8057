// The CNC window's tool path as a user feels it: the whole program on an X
// display (Xvfb), driven through xdotool. The user opens the sample project
// of the CNC-capable model, makes a CNC program from the project tree (a
// click into the tree, "CNC" typed to reach the CNC list, the context-menu
// key, N for the new-program entry, Enter on its dialog) and pastes a G-code
// program with Ctrl+V from the clipboard, where a stand-in for the editor it
// was written in holds it: 10,000 whole circles (G02/G03 back to their
// start), each passing through the view with an on-screen radius from 20 to
// 1e5 pixels, a hundred of them from each of a hundred points the tool is
// put to with G00 first.
//
// Figures: the first run, from the command to the CNC window painted with
// the circles; the key that moves the caret to the next line (the red move
// changes, so the tool path is drawn afresh in full), from the key's arrival
// to the window painted; the key that moves the caret within its line
// (every move stays as it was, so the window paints a copy of its kept
// picture), the same; and the floor, from xdotool started to the key's
// arrival in the program. Every mark is read from the monotonic clock the
// program writes its marks with (KORVANE_TIMING); each iteration's figure is
// also written to the standard error ("cnc-on-x: <figure> <ms>").
//
// Without Xvfb or xdotool these benchmarks are skipped with a message.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "OpenBenchProjects.h"
#include "ProgramRun.h"
#include "SeededViewPoints.h"
#include "VirtualDisplay.h"
#include "XdotoolDriving.h"
#include "cnc/CncLineStore.h"
#include "cnc/ToolPathProjection.h"
#include "cnc/ui/ToolPathPainting.h"

namespace {

using ShownOnX::DisplayAndXdotoolOrSkip;
using ShownOnX::NowMs;
using ShownOnX::ProgramRun;
using ShownOnX::VirtualDisplay;
using ShownOnX::WaitForWindow;
using ShownOnX::Xdotool;

constexpr int kStartPoints = 100;
constexpr int kCirclesPerPoint = 100;
constexpr double kFarthest = 1e5;  // the largest on-screen radius, pixels

// The G-code program, CR LF after every line, as a new program's view shows
// it (zoom 1, the world origin at the view's pixel 200,200, turned as a new
// store is): every start point projects inside the view's pixels 50..750 by
// 50..350.
QByteArray CrossingCirclesProgram() {
    const CncLineStore fresh(0);
    const double zoom = fresh.zoom;
    SeededViewPoints points(CameraOf(fresh), zoom, 4711);
    QByteArray text;
    int number = 1;
    const auto line = [&](const QString& words) {
        text += QStringLiteral("N%1 %2\r\n").arg(number++).arg(words).toLatin1();
    };
    for (int point = 0; point < kStartPoints; ++point) {
        const QPointF start = points.Within(-150, 550, -150, 150);
        const QString at =
            QStringLiteral("X%1 Y%2").arg(start.x(), 0, 'f', 3).arg(start.y(), 0, 'f', 3);
        line(QStringLiteral("G00 ") + at);
        for (int i = 0; i < kCirclesPerPoint; ++i) {
            const double r = 20.0 * std::pow(kFarthest / 20.0, points.Uniform()) * zoom;
            const double angle = points.Uniform() * 6.28318;
            line(QStringLiteral("G0%1 %2 I%3 J%4")
                     .arg(i % 2 == 0 ? 2 : 3)
                     .arg(at)
                     .arg(r * std::cos(angle), 0, 'f', 3)
                     .arg(r * std::sin(angle), 0, 'f', 3));
        }
    }
    return text;
}

// The program's file and a copy of the sample project, written once.
struct Files {
    QTemporaryDir dir;
    QString program;
    QString project;
};
const Files& TheFiles() {
    static Files files;
    static bool written = false;
    if (!written) {
        written = true;
        files.program = files.dir.filePath(QStringLiteral("circles.nc"));
        QFile out(files.program);
        if (!out.open(QIODevice::WriteOnly) || out.write(CrossingCirclesProgram()) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(files.program));
        files.project = files.dir.filePath(QStringLiteral("sample.qproj"));
        QFile::copy(QDir(qEnvironmentVariable("KORVANE_PROGRAM_DIR"))
                        .filePath(QStringLiteral("samples/KR2示例.qproj")),
                    files.project);
    }
    return files;
}

void Report(const char* figure, double ms) {
    std::fprintf(stderr, "cnc-on-x: %s %.1f\n", figure, ms);
}

// A key pressed through xdotool and what the program saw of it.
struct KeyTimes {
    double sent = 0;     // xdotool started
    double arrived = 0;  // the key reached the focus widget
    double painted = 0;  // the window's paints after it settled
};

// One program on the display with a CNC window holding the circles.
class CncSession {
public:
    CncSession() : display_(VirtualDisplay::Get().Name()) {
        const Files& files = TheFiles();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        clipboard_.setProcessEnvironment(env);
        clipboard_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        clipboard_.start(QStringLiteral(KORVANE_BENCH_CLIPBOARD_OWNER), {files.program});
        if (!clipboard_.waitForReadyRead(60000) || !clipboard_.readLine().startsWith("ready")) {
            problem_ = QStringLiteral("the clipboard could not be filled");
            return;
        }
        run_ = std::make_unique<ProgramRun>(display_, QStringList{files.project});
        shown_ = run_->WaitForMark("project-shown");
        if (!shown_) {
            problem_ = QStringLiteral("the program showed no project");
            return;
        }
        problem_ = MakeCncWindow();
        if (!problem_.isEmpty()) return;
        const std::optional<KeyTimes> paste = Key(QStringLiteral("ctrl+v"));
        if (!paste) {
            problem_ = QStringLiteral("the paste was not painted");
            return;
        }
        paste_ = *paste;
    }
    ~CncSession() {
        run_.reset();
        clipboard_.kill();
        clipboard_.waitForFinished(5000);
    }
    CncSession(const CncSession&) = delete;
    CncSession& operator=(const CncSession&) = delete;

    const QString& Problem() const { return problem_; }
    double Started() const { return run_ ? run_->Started() : 0; }
    double Shown() const { return shown_.value_or(0); }
    const KeyTimes& Paste() const { return paste_; }

    // The key pressed, waited for until the window's paints after it have
    // settled (or only until it arrived); none when the program saw nothing.
    std::optional<KeyTimes> Key(const QString& key, bool waitForPaint = true) {
        KeyTimes times;
        times.sent = NowMs();
        if (!Xdotool(display_, {QStringLiteral("key"), key})) return std::nullopt;
        const std::optional<double> arrived = run_->WaitForMark("key-pressed", times.sent);
        if (!arrived) return std::nullopt;
        times.arrived = *arrived;
        if (!waitForPaint) return times;
        const std::optional<double> painted = run_->WaitForMark("key-painted", *arrived);
        if (!painted) return std::nullopt;
        times.painted = *painted;
        return times;
    }

private:
    // The main window made as large as the screen, then a new CNC program
    // from the context menu of the tree's CNC list; what went wrong, or nothing.
    QString MakeCncWindow() {
        const QString main = WaitForWindow(display_, QStringLiteral("Korvane"));
        if (main.isEmpty()) return QStringLiteral("no main window");
        Xdotool(display_, {QStringLiteral("windowsize"), main, QStringLiteral("1920"),
                           QStringLiteral("1080")});
        bool dialog = false;
        for (int attempt = 0; attempt < 10 && !dialog; ++attempt) {
            // A click into the tree's empty lower part gives it the focus.
            Xdotool(display_, {QStringLiteral("windowfocus"), main});
            Xdotool(display_, {QStringLiteral("mousemove"), QStringLiteral("--window"), main,
                               QStringLiteral("60"), QStringLiteral("500"), QStringLiteral("click"),
                               QStringLiteral("1")});
            Xdotool(display_, {QStringLiteral("type"), QStringLiteral("CNC")});
            Xdotool(display_, {QStringLiteral("key"), QStringLiteral("Menu")});
            QProcess().waitForFinished(300);
            Xdotool(display_, {QStringLiteral("key"), QStringLiteral("n")});
            dialog = !WaitForWindow(display_, QStringLiteral("^新建CNC$"), 3000).isEmpty();
            if (!dialog) Xdotool(display_, {QStringLiteral("key"), QStringLiteral("Escape")});
        }
        if (!dialog) return QStringLiteral("no new-program dialog");
        Xdotool(display_, {QStringLiteral("key"), QStringLiteral("Return")});
        if (WaitForWindow(display_, QStringLiteral("\\[CNC0: CNC\\]")).isEmpty())
            return QStringLiteral("no CNC window");
        // Without a window manager the keyboard goes nowhere once the dialog
        // is gone: back to the main window, where the editor has the focus.
        Xdotool(display_, {QStringLiteral("windowfocus"), main});
        return QString();
    }

    QString display_;
    QProcess clipboard_;
    std::unique_ptr<ProgramRun> run_;
    std::optional<double> shown_;
    KeyTimes paste_;
    QString problem_;
};

bool SessionOrSkip(benchmark::State& state, const CncSession& session) {
    if (session.Problem().isEmpty()) return true;
    std::fprintf(stderr, "%s\n", qPrintable(session.Problem()));
    state.SkipWithError(qPrintable(session.Problem()));
    return false;
}

// The session the key benchmarks share, its caret on the empty last line
// after the paste.
CncSession& SharedSession() {
    static CncSession session;
    return session;
}

// From the command to the CNC window painted with the circles; the counters
// split it at the project shown and at the paste key.
void BM_CncOnX_FirstRun(benchmark::State& state) {
    if (!DisplayAndXdotoolOrSkip(state)) return;
    double shown = 0;
    double paste = 0;
    for (auto _ : state) {
        CncSession session;
        if (!SessionOrSkip(state, session)) break;
        const KeyTimes& key = session.Paste();
        state.SetIterationTime((key.painted - session.Started()) / 1000.0);
        Report("command-to-painted", key.painted - session.Started());
        Report("command-to-project-shown", session.Shown() - session.Started());
        Report("paste-key-to-painted", key.painted - key.arrived);
        shown += session.Shown() - session.Started();
        paste += key.painted - key.arrived;
    }
    state.counters["project_shown_ms"] =
        benchmark::Counter(shown, benchmark::Counter::kAvgIterations);
    state.counters["paste_to_painted_ms"] =
        benchmark::Counter(paste, benchmark::Counter::kAvgIterations);
}

// Keys pressed in turn, each timed from its arrival to the window painted;
// the counter is from xdotool started to painted.
void KeysToPainted(benchmark::State& state, const QString& first, const QString& second,
                   const char* figure) {
    if (!DisplayAndXdotoolOrSkip(state)) return;
    CncSession& session = SharedSession();
    if (!SessionOrSkip(state, session)) return;
    double fromXdotool = 0;
    bool odd = false;
    for (auto _ : state) {
        const std::optional<KeyTimes> key = session.Key(odd ? second : first);
        odd = !odd;
        if (!key) {
            state.SkipWithError("the key was not painted");
            break;
        }
        state.SetIterationTime((key->painted - key->arrived) / 1000.0);
        Report(figure, key->painted - key->arrived);
        Report((std::string(figure) + "-from-xdotool").c_str(), key->painted - key->sent);
        fromXdotool += key->painted - key->sent;
    }
    state.counters["xdotool_to_painted_ms"] =
        benchmark::Counter(fromXdotool, benchmark::Counter::kAvgIterations);
}

// Up from the empty last line to the last circle and Down again: the red
// move changes with every key, so the tool path is drawn afresh in full.
void BM_CncOnX_FullRedrawKey(benchmark::State& state) {
    KeysToPainted(state, QStringLiteral("Up"), QStringLiteral("Down"), "full-redraw-key");
}

// Right and Left within the last circle's line: every move stays as it was,
// so the tool path is a copy of the kept picture.
void BM_CncOnX_KeptPictureKey(benchmark::State& state) {
    if (!DisplayAndXdotoolOrSkip(state)) return;
    CncSession& session = SharedSession();
    if (!SessionOrSkip(state, session)) return;
    // To the start of the last circle's line (drawn afresh, not counted).
    if (!session.Key(QStringLiteral("Up")) || !session.Key(QStringLiteral("Home"))) {
        state.SkipWithError("the caret could not be put on the last circle");
        return;
    }
    KeysToPainted(state, QStringLiteral("Right"), QStringLiteral("Left"), "kept-picture-key");
}

// From xdotool started to the key's arrival in the program: the floor of
// every key figure measured from outside. Insert does nothing in the editor.
void BM_CncOnX_KeyArrival(benchmark::State& state) {
    if (!DisplayAndXdotoolOrSkip(state)) return;
    CncSession& session = SharedSession();
    if (!SessionOrSkip(state, session)) return;
    for (auto _ : state) {
        const std::optional<KeyTimes> key = session.Key(QStringLiteral("Insert"), false);
        if (!key) {
            state.SkipWithError("the key did not arrive");
            break;
        }
        state.SetIterationTime((key->arrived - key->sent) / 1000.0);
        Report("xdotool-to-key-arrived", key->arrived - key->sent);
    }
}

BENCHMARK(BM_CncOnX_FirstRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_CncOnX_FullRedrawKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_CncOnX_KeptPictureKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_CncOnX_KeyArrival)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
