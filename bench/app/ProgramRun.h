#pragma once

// One run of the real program on an X display, its timing marks read.

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

#include "VirtualDisplay.h"

namespace ShownOnX {

// The program started with KORVANE_TIMING on the display, a fresh user
// folder of its own; stopped when it goes.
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
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    double Started() const { return started_; }

    // The time of the program's next mark `event` no earlier than `since`
    // (marks of other events and earlier ones are passed by); none when the
    // program ended or a minute went by first.
    std::optional<double> WaitForMark(const QByteArray& event, double since = 0) {
        const QByteArray prefix = "korvane-timing: " + event + ' ';
        const double limit = NowMs() + 60000;
        while (NowMs() < limit) {
            while (process_.canReadLine()) {
                const QByteArray line = process_.readLine().trimmed();
                if (!line.startsWith(prefix)) continue;
                const double at = line.mid(prefix.size()).toDouble();
                if (at >= since) return at;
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

}  // namespace ShownOnX
