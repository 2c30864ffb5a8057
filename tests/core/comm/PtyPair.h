#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "common/ProgramPaths.h"

// Whether process `pid` holds the device `path` open and waits (sleeps) for
// input, as a simulator does once it has opened and set up its device.
inline bool HoldsOpenAndWaits(qint64 pid, const QString& path) {
    const QString target = QFileInfo(path).symLinkTarget();
    if (target.isEmpty()) return false;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    bool open = false;
    for (const QFileInfo& fd :
         fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        open = open || fd.symLinkTarget() == target;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!open || !stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray fields = stat.readAll();
    const qsizetype end = fields.lastIndexOf(')');
    return end >= 0 && end + 2 < fields.size() && fields.at(end + 2) == 'S';
}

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
        // socat may be slow to start on a busy machine.
        const QDeadlineTimer limit(20000);
        while (!(QFile::exists(ours_) && QFile::exists(peer_)) && !limit.hasExpired())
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

    // Whether process `pid` holds the peer end open and waits for input.
    bool PeerOpenedBy(qint64 pid) const { return HoldsOpenAndWaits(pid, peer_); }

private:
    QTemporaryDir dir_;
    QString ours_;
    QString peer_;
    QString settingsPath_;
    QProcess socat_;
    bool ready_ = false;
};
