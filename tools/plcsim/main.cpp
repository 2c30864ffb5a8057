// plcsim DEVICE [--ascii] [--station N] [--series N] [--model N] [--version N]
//               [--checksum N] [--password TEXT] [--wire-baud N [--char-bits N]]
//               [--delay-every N [--delay-ms N]] [--steady]
//
// Answers as a controller on a serial device (a pseudo-terminal) until it is
// stopped. RTU frames end with a silence of 5 ms, ASCII frames with CR LF.
// Numbers may be written in decimal or with 0x.
//
// With --wire-baud the line is as slow as a real one at that rate: each
// reply is sent when request and reply would have crossed the wire, counted
// from the request's first byte (--char-bits bits a character, 11 for 8 data
// bits with parity or two stop bits, 10 without), and an RTU frame ends
// with the silence of 3.5 characters (at least 1.75 ms).
//
// With --delay-every N every N-th request is answered late, --delay-ms
// after it came (by default twice the link's receive time-out): the link has
// given up on it by then, and the reply is stale when its next request goes.
//
// Each request otherwise changes D0 and the first eight bit devices (the
// first byte of their area), so that the polls show a changing value; with
// --steady the devices keep what they were last written, and the same
// requests get the same replies.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "PlcSimulator.h"
#include "comm/CComPort.h"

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

using Clock = std::chrono::steady_clock;

// Reads one frame: up to a silence of `silence` (RTU) or CR LF (ASCII);
// empty when stopping. `started` is when its first byte came.
QByteArray ReadFrame(int fd, bool ascii, std::chrono::microseconds silence,
                     Clock::time_point* started) {
    QByteArray frame;
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        const std::chrono::microseconds wait = frame.isEmpty() ? std::chrono::milliseconds(200)
                                               : ascii         ? std::chrono::milliseconds(1000)
                                                               : silence;
        const timespec timeout{time_t(wait.count() / 1000000), long(wait.count() % 1000000) * 1000};
        const int ready = ppoll(&p, 1, &timeout, nullptr);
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
        if (frame.isEmpty()) *started = Clock::now();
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

using namespace std::chrono_literals;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: plcsim DEVICE [--ascii] [--station N] [--series N] [--model N] "
                     "[--version N] [--checksum N] [--password TEXT] "
                     "[--wire-baud N [--char-bits N]] [--delay-every N [--delay-ms N]] "
                     "[--steady]\n");
        return 2;
    }
    PlcSimulator plc;
    quint32 wireBaud = 0;
    quint32 charBits = 11;
    quint32 delayEvery = 0;
    quint32 delayMs = 2 * CComPort::kReceiveTimeoutMs;
    bool steady = false;
    for (int i = 2; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == u"--ascii") {
            plc.mode = 1;
            continue;
        }
        if (a == u"--steady") {
            steady = true;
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
        else if (a == u"--wire-baud")
            wireBaud = Number(value);
        else if (a == u"--char-bits")
            charBits = std::max<quint32>(Number(value), 1);
        else if (a == u"--delay-every")
            delayEvery = Number(value);
        else if (a == u"--delay-ms")
            delayMs = Number(value);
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
    quint32 requests = 0;
    // The time of n characters on the wire.
    const auto wireTime = [&](qint64 n) {
        return std::chrono::microseconds(wireBaud == 0 ? 0 : n * charBits * 1000000 / wireBaud);
    };
    const std::chrono::microseconds silence =
        wireBaud == 0 ? std::chrono::microseconds(5000)
                      : std::max(std::chrono::microseconds(1750), (wireTime(7) + 1us) / 2);
    while (!stopping) {
        Clock::time_point started;
        const QByteArray frame = ReadFrame(fd, plc.mode == 1, silence, &started);
        if (frame.isEmpty()) continue;
        if (!steady) {
            plc.registers[0] = counter++;
            plc.bytes[0] = quint8(counter);
        }
        const bool late = delayEvery != 0 && ++requests % delayEvery == 0;
        if (late) plc.Inject(PlcSimulator::FaultKind::Delay);
        plc.Write(std::span<const quint8>(reinterpret_cast<const quint8*>(frame.constData()),
                                          std::size_t(frame.size())));
        plc.faults.clear();
        std::array<quint8, 1024> reply{};
        int n = plc.Read(reply);
        if (late) {
            std::this_thread::sleep_until(started + std::chrono::milliseconds(delayMs));
            n = plc.Read(reply);
        }
        if (n > 0 && wireBaud != 0)
            std::this_thread::sleep_until(started + wireTime(frame.size() + n));
        if (n > 0 && write(fd, reply.data(), std::size_t(n)) != n) std::perror("plcsim: write");
    }
    close(fd);
    return 0;
}
