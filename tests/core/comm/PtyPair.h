#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "common/ProgramPaths.h"

// A pseudo-terminal pair made with socat: the program's serial port opens
// one end as COM9 (pinned in the "Ports" section of the user's link
// settings), a peer opens the other.
class PtyPair {
public:
    static constexpr int kPort = 9;

    PtyPair() {
        // The serial port needs the event dispatcher of an application.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_core_comm";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty() || !dir_.isValid()) return;
        ours_ = dir_.filePath(QStringLiteral("ours"));
        peer_ = dir_.filePath(QStringLiteral("peer"));
        socat_.start(socat, {QStringLiteral("pty,raw,echo=0,link=") + ours_,
                             QStringLiteral("pty,raw,echo=0,link=") + peer_});
        for (int i = 0; i < 200 && !(QFile::exists(ours_) && QFile::exists(peer_)); ++i)
            QThread::msleep(10);
        if (!QFile::exists(ours_) || !QFile::exists(peer_)) return;
        // Pin COM9 to our end.
        settingsPath_ = ProgramPaths::UserFile(QStringLiteral("swconf.cof"));
        QFile::remove(settingsPath_);
        QFile file(settingsPath_);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(
            QStringLiteral("[COM]\r\nchannel=0\r\n[Ports]\r\nCOM9=%1\r\n").arg(ours_).toUtf8());
        ready_ = true;
    }
    ~PtyPair() {
        if (!settingsPath_.isEmpty()) QFile::remove(settingsPath_);
        socat_.terminate();
        socat_.waitForFinished(2000);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    static bool HaveSocat() {
        return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty();
    }
    bool Ready() const { return ready_; }
    QString PeerPath() const { return peer_; }

private:
    QTemporaryDir dir_;
    QString ours_;
    QString peer_;
    QString settingsPath_;
    QProcess socat_;
    bool ready_ = false;
};
