#pragma once

// Driving the program on the virtual display as a user does, through
// xdotool, and skipping a benchmark with a message when the display or the
// tool is missing.

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "OpenBenchProjects.h"
#include "VirtualDisplay.h"

namespace ShownOnX {

inline bool Xdotool(const QString& display, const QStringList& arguments,
                    QString* output = nullptr) {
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
inline QString WaitForWindow(const QString& display, const QString& name, int limitMs = 60000) {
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

inline bool DisplayOrSkip(benchmark::State& state) {
    OpenBenchProjects::EnsureApplication();
    const VirtualDisplay& display = VirtualDisplay::Get();
    if (!display.Ready()) {
        const QString message = QStringLiteral("skipped: ") + display.Problem();
        std::fprintf(stderr, "%s\n", qPrintable(message));
        state.SkipWithError(qPrintable(message));
    }
    return display.Ready();
}

// The display and xdotool, or the benchmark skipped with a message.
inline bool DisplayAndXdotoolOrSkip(benchmark::State& state) {
    if (!DisplayOrSkip(state)) return false;
    if (!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) return true;
    std::fprintf(stderr, "skipped: no xdotool on PATH\n");
    state.SkipWithError("skipped: no xdotool on PATH");
    return false;
}

}  // namespace ShownOnX
