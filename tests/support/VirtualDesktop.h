#pragma once

// A desktop of its own for the tests that must meet the program as the user
// does: a virtual X server (Xvfb) with a window manager (openbox) that
// activates and focuses windows on clicks, and real X input sent with
// xdotool. Started once for the test program, before its QApplication
// (which must connect to it), and stopped when the program ends.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QPair>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <vector>

class VirtualDesktop {
public:
    static VirtualDesktop& Get() {
        static VirtualDesktop desktop;
        return desktop;
    }
    bool Ready() const { return !display_.isEmpty(); }
    // The X display's name (":93"), empty when it could not start.
    const QString& Display() const { return display_; }
    // Why there is no desktop, when there is none.
    const QString& Problem() const { return problem_; }

    ~VirtualDesktop() {
        for (const pid_t pid : {manager_, server_}) {
            if (pid <= 0) continue;
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

private:
    VirtualDesktop() {
        const struct {
            const char* program;
            const char* package;
        } needed[] = {{"Xvfb", "xvfb"}, {"openbox", "openbox"}, {"xdotool", "xdotool"}};
        for (const auto& tool : needed) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool.program)).isEmpty()) {
                problem_ = QStringLiteral("no %1 on PATH (Debian package %2)")
                               .arg(QLatin1String(tool.program), QLatin1String(tool.package));
                return;
            }
        }
        if (!StartServer()) return;
        if (!StartManager()) display_.clear();
    }

    bool StartServer() {
        for (int number = 90; number < 160; ++number) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFile::exists(socket) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            server_ = Spawn(
                {QStringLiteral("Xvfb"), QStringLiteral(":%1").arg(number),
                 QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                 QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                {});
            if (server_ <= 0) break;
            if (WaitForFile(socket, server_)) {
                display_ = QStringLiteral(":%1").arg(number);
                return true;
            }
            ::kill(server_, SIGKILL);
            ::waitpid(server_, nullptr, 0);
            server_ = 0;
            // Another server took the number meanwhile: the next one.
        }
        problem_ = QStringLiteral("Xvfb did not start");
        return false;
    }

    // openbox runs its start-up command once it manages the screen.
    bool StartManager() {
        const QString started = folder_.filePath(QStringLiteral("started"));
        manager_ = Spawn({QStringLiteral("openbox"), QStringLiteral("--sm-disable"),
                          QStringLiteral("--startup"), QStringLiteral("touch ") + started},
                         {{"DISPLAY", display_},
                          {"XDG_CONFIG_HOME", folder_.filePath(QStringLiteral("config"))}});
        if (manager_ > 0 && WaitForFile(started, manager_)) return true;
        problem_ = QStringLiteral("the window manager (openbox) did not start on %1").arg(display_);
        return false;
    }

    struct Variable {
        const char* name;
        QString value;
    };
    // Starts a program with these variables set; it ends with the test
    // program, should that die before it stops the desktop. This runs before
    // any Qt application object exists, so it does without QProcess.
    static pid_t Spawn(const QStringList& command, const QList<Variable>& variables) {
        QList<QByteArray> words;
        for (const QString& word : command)
            words.append(word.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        QList<QPair<QByteArray, QByteArray>> env;
        for (const Variable& variable : variables)
            env.append({variable.name, variable.value.toLocal8Bit()});
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(1);
        for (const auto& [name, value] : env)
            ::setenv(name.constData(), value.constData(), 1);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }

    // Waits for a file the process makes once it is ready, while it runs.
    static bool WaitForFile(const QString& path, pid_t pid) {
        const QDeadlineTimer limit(30000);
        while (!QFile::exists(path) && !limit.hasExpired() && ::waitpid(pid, nullptr, WNOHANG) == 0)
            QThread::msleep(20);
        return QFile::exists(path);
    }

    QTemporaryDir folder_;
    pid_t server_ = 0;
    pid_t manager_ = 0;
    QString display_;
    QString problem_;
};
