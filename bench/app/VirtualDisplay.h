#pragma once

// A virtual X display (Xvfb) that the benchmarks which run the whole program
// share, and the monotonic clock the program's timing marks are read from.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <chrono>

namespace ShownOnX {

// Milliseconds of the monotonic clock that the program's marks read as well.
inline double NowMs() {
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

}  // namespace ShownOnX
