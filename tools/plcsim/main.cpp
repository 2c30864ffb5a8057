// plcsim DEVICE [--ascii] [--station N] [--series N] [--model N] [--version N]
//               [--checksum N] [--password TEXT]
//
// Answers as a controller on a serial device (a pseudo-terminal) until it is
// stopped. RTU frames end with a silence of 5 ms, ASCII frames with CR LF.
// Numbers may be written in decimal or with 0x.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

#include "PlcSimulator.h"

namespace {

volatile std::sig_atomic_t stopping = 0;

void Stop(int) {
    stopping = 1;
}

bool MakeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return false;
    cfmakeraw(&tio);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

// Reads one frame: up to a silence (RTU) or CR LF (ASCII); empty when
// stopping.
QByteArray ReadFrame(int fd, bool ascii) {
    QByteArray frame;
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, frame.isEmpty() ? 200 : (ascii ? 1000 : 5));
        if (ready < 0) return {};
        if (ready == 0) {
            if (frame.isEmpty()) continue;
            if (!ascii) return frame;
            frame.clear();  // an ASCII frame that never ended
            continue;
        }
        char buffer[512];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            usleep(1000);
            continue;
        }
        frame.append(buffer, qsizetype(got));
        if (ascii) {
            // A colon starts a new frame; what came before it is noise.
            const qsizetype start = frame.lastIndexOf(':');
            if (start > 0) frame.remove(0, start);
            if (frame.endsWith("\r\n")) return frame;
        }
        if (frame.size() > 4096) frame.clear();
    }
    return {};
}

quint32 Number(const QString& text) {
    bool ok = false;
    const quint32 value = text.toUInt(&ok, 0);
    return ok ? value : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: plcsim DEVICE [--ascii] [--station N] [--series N] [--model N] "
                     "[--version N] [--checksum N] [--password TEXT]\n");
        return 2;
    }
    PlcSimulator plc;
    for (int i = 2; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == u"--ascii") {
            plc.mode = 1;
            continue;
        }
        if (a == u"--station")
            plc.station = quint8(Number(value));
        else if (a == u"--series")
            plc.series = quint8(Number(value));
        else if (a == u"--model")
            plc.model = quint16(Number(value));
        else if (a == u"--version")
            plc.version = quint16(Number(value));
        else if (a == u"--checksum")
            plc.checksum = Number(value);
        else if (a == u"--password") {
            plc.password = value.toLatin1().left(12);
            plc.protection = 2;
        } else {
            std::fprintf(stderr, "plcsim: unknown option %s\n", qPrintable(a));
            return 2;
        }
        ++i;
    }
    const int fd = open(argv[1], O_RDWR | O_NOCTTY);
    if (fd < 0 || !MakeRaw(fd)) {
        std::perror(argv[1]);
        return 1;
    }
    // Retentive areas to read and write back; the byte devices are the low
    // words, two to a word, as in the controller.
    plc.byteWords = 1024;
    plc.SetRetainAreas(
        {{{250, 255}, {100, 199}, {200, 215}, {0, 3}, {0, 99}, {100, 199}, {0, 31}}});
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    static_cast<void>(plc.Open(1, 115200, 2, 8, 0));
    // A changing value for the word and bit polls.
    quint16 counter = 0;
    while (!stopping) {
        const QByteArray frame = ReadFrame(fd, plc.mode == 1);
        if (frame.isEmpty()) continue;
        plc.registers[0] = counter++;
        plc.bytes[0] = quint8(counter);
        plc.Write(std::span<const quint8>(reinterpret_cast<const quint8*>(frame.constData()),
                                          std::size_t(frame.size())));
        std::array<quint8, 1024> reply{};
        const int n = plc.Read(reply);
        if (n > 0 && write(fd, reply.data(), std::size_t(n)) != n) std::perror("plcsim: write");
    }
    close(fd);
    return 0;
}
