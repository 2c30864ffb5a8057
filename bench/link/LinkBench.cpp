// Transactions of the link: against the in-process controller simulator with
// no wire time, and the engine's own cost per transaction (framing, check,
// decoding, retry bookkeeping, optionally the log) against the time the same
// frames take on the wire at 115200 baud.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include "../../tests/core/comm/PtyPair.h"
#include "FakeLinkClock.h"
#include "PlcSimulator.h"
#include "ScriptedPrompts.h"
#include "comm/CComCom.h"
#include "comm/CComPort.h"
#include "comm/OnlineHost.h"
#include "comm/ProjectDownload.h"
#include "comm/SteadyLinkClock.h"
#include "comm/TransferLink.h"

namespace {

// A port that answers every request with one prepared reply.
class CannedPort final : public LinkPort {
public:
    QByteArray reply;
    bool Open(int, quint32, int, quint8, int) override { return open_ = true; }
    bool IsOpen() const override { return open_; }
    void Close() override { open_ = false; }
    int Write(std::span<const quint8> bytes) override { return int(bytes.size()); }
    int Read(std::span<quint8> buffer) override {
        const int n = int(std::min<std::size_t>(buffer.size(), std::size_t(reply.size())));
        std::memcpy(buffer.data(), reply.constData(), std::size_t(n));
        return n;
    }
    void SetChannel(quint32) override {}

private:
    bool open_ = false;
};

void Configure(CComCom& link, quint8 mode) {
    link.state.comAddr = 1;
    link.state.comMode = mode;
    link.state.baudrate = 7;
    link.state.protocol = 1;  // 8 E 1: 11 bits a character
    link.state.retryTimes = 3;
    link.state.payload[0] = 0;
}

// The status poll: 1 payload byte, 19 reply data bytes.
constexpr quint8 kFunction = 0x43;
constexpr int kPayload = 1;
constexpr quint32 kReplyData = 19;

void BM_TransactionsAgainstSimulator(benchmark::State& state) {
    const quint8 mode = quint8(state.range(0));
    auto* plc = new PlcSimulator;
    plc->mode = mode;
    CComCom link(std::unique_ptr<LinkPort>(plc), std::make_unique<FakeLinkClock>());
    Configure(link, mode);
    if (!link.OpenPort()) state.SkipWithError("port");
    for (auto _ : state) {
        const auto attempt = link.Transact(kFunction, 0, false, kPayload, 0, kReplyData);
        benchmark::DoNotOptimize(attempt);
        if (attempt != CComCom::Attempt::Good) state.SkipWithError("no good reply");
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(mode == 0 ? "RTU" : "ASCII");
}
BENCHMARK(BM_TransactionsAgainstSimulator)->Arg(0)->Arg(1);

void BM_EngineCostPerTransaction(benchmark::State& state) {
    const quint8 mode = quint8(state.range(0));
    const bool withLog = state.range(1) != 0;
    // The simulator's reply, prepared once.
    PlcSimulator plc;
    plc.mode = mode;
    std::array<quint8, CComCom::kFrameSize> request{};
    const std::array<quint8, 1> payload{0};
    const int requestLength = CComCom::BuildFrame(1, mode, kFunction, 0, false, payload, request);
    plc.Write(std::span<const quint8>(request).first(std::size_t(requestLength)));
    std::array<quint8, CComCom::kFrameSize> reply{};
    const int replyLength = plc.Read(reply);

    auto* port = new CannedPort;
    port->reply = QByteArray(reinterpret_cast<const char*>(reply.data()), replyLength);
    CComCom link(std::unique_ptr<LinkPort>(port), std::make_unique<FakeLinkClock>());
    Configure(link, mode);
    if (!link.OpenPort()) state.SkipWithError("port");
    QTemporaryDir dir;
    if (withLog) {
        qputenv("KORVANE_USER_DIR", dir.path().toUtf8());
        link.StartLog(u"benchLog.txt");
    }
    for (auto _ : state) {
        const auto attempt = link.Transact(kFunction, 0, false, kPayload, 0, kReplyData);
        benchmark::DoNotOptimize(attempt);
        if (attempt != CComCom::Attempt::Good) state.SkipWithError("no good reply");
    }
    link.EndOperation();
    // 8 E 1: start, 8 data, parity, stop.
    const double wireSeconds = double(requestLength + replyLength) * 11.0 / 115200.0;
    state.counters["wire_us"] = wireSeconds * 1e6;
    // Wire time per engine time; its inverse is the engine's share.
    state.counters["wire_per_engine"] =
        benchmark::Counter(wireSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(std::string(mode == 0 ? "RTU" : "ASCII") + (withLog ? ", log" : ""));
}
BENCHMARK(BM_EngineCostPerTransaction)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1});

}  // namespace

namespace {

// A project with N visible monitored rows, a third each bits, bytes and
// words, as the online cycle polls them.
class RowsHost final : public OnlineHost {
public:
    explicit RowsHost(int rows) : rows_(rows) {}
    Model ProjectModel() const override { return {0x12, 0x0203, 0x0105}; }
    quint32 ProjectChecksum() const override { return 0xCAFEF00D; }
    void EndOnlineDisplay() override {}
    int GetLastMonitorIndex() const override { return rows_ - 1; }
    int CollectMonitorAddresses(Slice slice, std::span<quint8> out, qint32* cursor) override {
        const int wanted = slice == Slice::Bits ? 0 : slice == Slice::Bytes ? 1 : 2;
        int n = 0;
        for (; *cursor < rows_ && 2 * (n + 1) <= int(out.size()) && n < 26; ++*cursor) {
            if (*cursor % 3 != wanted || slice > Slice::Words) continue;
            out[std::size_t(2 * n)] = quint8(*cursor);
            out[std::size_t(2 * n + 1)] = 0;
            ++n;
        }
        return n;
    }
    void StoreMonitorValues(Slice, std::span<const quint8> values, qint32, int) override {
        benchmark::DoNotOptimize(values.data());
    }
    int SelectedMonitorRow() const override { return -1; }
    bool AskPlcPassword(QString*) override { return false; }
    void DownloadThenGoOnline() override {}

private:
    int rows_;
};

// Counts the port's requests so that idle ticks show.
class CountingSimulator final : public LinkPort {
public:
    PlcSimulator plc;
    int writes = 0;
    bool Open(int p, quint32 b, int pa, quint8 d, int s) override {
        return plc.Open(p, b, pa, d, s);
    }
    bool IsOpen() const override { return plc.IsOpen(); }
    void Close() override { plc.Close(); }
    int Write(std::span<const quint8> bytes) override {
        ++writes;
        return plc.Write(bytes);
    }
    int Read(std::span<quint8> buffer) override { return plc.Read(buffer); }
    void SetChannel(quint32 c) override { plc.SetChannel(c); }
};

// One whole polling cycle of online mode (from one status poll to the next)
// with N visible rows: ticks and transactions per cycle, and the time.
void BM_OnlineCycleWithVisibleRows(benchmark::State& state) {
    const int rows = int(state.range(0));
    ScriptedPrompts prompts;
    auto* port = new CountingSimulator;
    CComCom link(std::unique_ptr<LinkPort>(port), std::make_unique<FakeLinkClock>());
    Configure(link, 0);
    RowsHost host(rows);
    link.SetOnlineHost(&host);
    link.StartOnline();
    link.OnTimerTick(1);  // identify
    if (link.onlineStep != kStepStatus) state.SkipWithError("not online");
    long ticks = 0;
    long transactions = 0;
    long cycles = 0;
    for (auto _ : state) {
        const int before = port->writes;
        do {
            link.OnTimerTick(1);
            ++ticks;
        } while (link.onlineStep != kStepStatus && link.operation == kCommOnline);
        transactions += port->writes - before;
        ++cycles;
    }
    if (!prompts.shown.isEmpty()) state.SkipWithError("a message was shown");
    state.counters["ticks_per_cycle"] = double(ticks) / double(cycles);
    state.counters["transactions_per_cycle"] = double(transactions) / double(cycles);
    state.counters["idle_ticks_per_cycle"] = double(ticks - transactions) / double(cycles);
    state.SetItemsProcessed(transactions);
}
BENCHMARK(BM_OnlineCycleWithVisibleRows)->Arg(0)->Arg(30)->Arg(90)->Arg(300);

}  // namespace

namespace {

// A project of about 40,000 code bytes with program, variable and device
// comments, as the maximal sample sends it; `share` of 20 of it.
TransferProject MaximalTransferProject(int share = 20) {
    TransferProject project;
    project.selection = 0x07;
    project.hardwareBlock = QByteArray(128, '\0');
    for (int p = 0; p < share; ++p) {
        TransferProgram program;
        program.number = quint8(p);
        program.name = QStringLiteral("P%1").arg(p);
        program.comment = QString(60, u'注');
        program.code = QByteArray(2000, '\x11');
        for (int c = 0; c < 10; ++c)
            program.bodyComments << TransferBodyComment{quint16(c), QString(40, u'释')};
        if (p == 0)
            for (int v = 0; v < 40; ++v)
                program.variables << TransferVariable{QStringLiteral("v%1").arg(v),
                                                      QString(20, u'变')};
        project.programs << program;
    }
    for (int d = 0; d < 25 * share; ++d)
        project.comments << TransferComment{QStringLiteral("D%1").arg(d), QString(20, u'备')};
    return project;
}

// Counts the bytes on the wire of another port (the in-process simulator,
// or the serial port).
class CountingPort final : public LinkPort {
public:
    explicit CountingPort(LinkPort& plc) : plc_(plc) {}
    qint64 bytes = 0;
    bool Open(int a, quint32 b, int c, quint8 d, int e) override {
        return plc_.Open(a, b, c, d, e);
    }
    bool IsOpen() const override { return plc_.IsOpen(); }
    void Close() override { plc_.Close(); }
    int Write(std::span<const quint8> frame) override {
        bytes += qint64(frame.size());
        return plc_.Write(frame);
    }
    int Read(std::span<quint8> buffer) override {
        const int n = plc_.Read(buffer);
        bytes += n;
        return n;
    }
    void SetChannel(quint32 value) override { plc_.SetChannel(value); }

private:
    LinkPort& plc_;
};

// A download of `project` over `link` to a stopped controller of series 2,
// model 0x105, version 0x100, without a password.
struct DownloadSession {
    DownloadSession(CComCom& link, const TransferProject& project)
        : download(
              project, {2, 0x105, 0x100}, 50000, 1,
              {[] { return std::optional<QString>(); }, [] { return true; }, [] { return false; }}),
          transfer(link, {[this] { return download.Next(); },
                          [this](std::span<const quint8> reply) { download.HandleReply(reply); }}) {
    }
    DownloadSession(const DownloadSession&) = delete;
    DownloadSession& operator=(const DownloadSession&) = delete;

    ProjectDownload download;
    TransferLink transfer;
};

// The whole download of the maximal project through the link's transaction
// and retry rule to the in-process simulator, RTU framing. The counters give
// the wire time of the same frames at 115,200 and 9,600 baud (8 E 1), and
// the link's own time as a share of each: the download over a real line
// takes the wire time plus that share.
void BM_DownloadMaximalProject(benchmark::State& state) {
    const TransferProject project = MaximalTransferProject();
    qint64 wireBytes = 0;
    for (auto _ : state) {
        PlcSimulator plc;
        plc.running = false;
        plc.series = 2;
        plc.model = 0x105;
        plc.version = 0x100;
        auto* port = new CountingPort(plc);
        CComCom link(std::unique_ptr<LinkPort>(port), std::make_unique<FakeLinkClock>());
        Configure(link, 0);
        if (!link.OpenPort()) state.SkipWithError("port");
        DownloadSession session(link, project);
        TransferLink::Tick tick = TransferLink::Tick::Sent;
        while (tick != TransferLink::Tick::Ended && tick != TransferLink::Tick::GaveUp)
            tick = session.transfer.RunTick();
        if (session.download.GetState() != ProjectDownload::State::Done)
            state.SkipWithError("failed");
        wireBytes = port->bytes;
    }
    const double wire115200 = double(wireBytes) * 11.0 / 115200.0;
    const double wire9600 = double(wireBytes) * 11.0 / 9600.0;
    state.counters["wire_bytes"] = double(wireBytes);
    state.counters["wire_s_115200"] = wire115200;
    state.counters["wire_s_9600"] = wire9600;
    // Wire time per link time at 115200: the total over a line is within
    // 1 + 1/this of the wire time.
    state.counters["wire_per_engine_115200"] =
        benchmark::Counter(wire115200, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DownloadMaximalProject)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

constexpr int kTickMs = 10;

// The download of the maximal project (or `share` of 20 of it) through the
// program's serial port and a socat pseudo-terminal pair to the simulator
// program, which sends each reply when request and reply would have crossed
// an RTU line at `baud`, 8 E 1 (11 bits a character). The wall time of the
// whole download against the sum of the wire times of its frames in the
// same run (`total_per_wire`, goal 1.25 at most). With `paced` a tick starts
// at most every 10 ms, as the main frame's timer starts them; without, ticks
// follow each other at once (the link's own cost).
void BM_DownloadOverPseudoTerminal(benchmark::State& state) {
    const quint32 baud = quint32(state.range(0));
    const int share = int(state.range(1));
    const bool paced = state.range(2) != 0;
    if (!PtyPair::HaveSocat()) return state.SkipWithError("socat is not installed");
    // The pair pins COM9 in the link settings of the user directory: never
    // the user's own.
    QTemporaryDir userDir;
    if (qEnvironmentVariableIsEmpty("KORVANE_USER_DIR"))
        qputenv("KORVANE_USER_DIR", userDir.path().toUtf8());
    PtyPair pty;
    if (!pty.Ready()) return state.SkipWithError("no pseudo-terminal pair");
    QProcess plcsim;
    plcsim.start(QStringLiteral(KORVANE_PLCSIM),
                 {pty.PeerPath(), QStringLiteral("--series"), QStringLiteral("2"),
                  QStringLiteral("--model"), QStringLiteral("0x105"), QStringLiteral("--version"),
                  QStringLiteral("0x100"), QStringLiteral("--wire-baud"), QString::number(baud),
                  QStringLiteral("--char-bits"), QStringLiteral("11")});
    if (!plcsim.waitForStarted(5000)) return state.SkipWithError("plcsim did not start");
    QThread::msleep(500);  // the device opened and set raw

    const TransferProject project = MaximalTransferProject(share);
    qint64 wireBytes = 0;
    double seconds = 0;
    int transactions = 0;
    for (auto _ : state) {
        CComPort serial;
        auto* port = new CountingPort(serial);
        CComCom link(std::unique_ptr<LinkPort>(port), std::make_unique<SteadyLinkClock>());
        link.state.comId = PtyPair::kPort;
        link.state.comAddr = 1;
        link.state.comMode = 0;
        link.state.baudrate = baud == 9600 ? 3 : 7;
        link.state.protocol = 1;  // 8 E 1
        link.state.retryTimes = 3;
        link.state.retryInterval = 1;
        if (!link.OpenPort()) return state.SkipWithError("port");
        DownloadSession session(link, project);
        QElapsedTimer clock;
        clock.start();
        qint64 nextTick = 0;
        transactions = 0;
        TransferLink::Tick tick = TransferLink::Tick::Sent;
        while (tick != TransferLink::Tick::Ended && tick != TransferLink::Tick::GaveUp) {
            if (paced) {
                const qint64 now = clock.nsecsElapsed();
                if (now < nextTick) QThread::usleep(quint64((nextTick - now) / 1000));
                nextTick = std::max(now, nextTick) + qint64(kTickMs) * 1000000;
            }
            tick = session.transfer.RunTick();
            if (tick == TransferLink::Tick::Sent) ++transactions;
        }
        seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        if (session.download.GetState() != ProjectDownload::State::Done)
            return state.SkipWithError("the download failed");
        wireBytes = port->bytes;
    }
    plcsim.terminate();
    plcsim.waitForFinished(3000);
    const double wire = double(wireBytes) * 11.0 / double(baud);
    state.counters["wire_bytes"] = double(wireBytes);
    state.counters["transactions"] = transactions;
    state.counters["wire_s"] = wire;
    state.counters["total_s"] = seconds;
    state.counters["total_per_wire"] = seconds / wire;
    state.SetLabel(QStringLiteral("%1 baud RTU, %2 of 20 programs%3")
                       .arg(baud)
                       .arg(share)
                       .arg(paced ? QStringLiteral(", 10 ms ticks") : QString())
                       .toStdString());
}

// 9,600 baud of the whole project takes about 150 s: by default the line
// carries a tenth of it, and the paced run at 115,200 baud a quarter (the
// ratios hardly depend on the size); KORVANE_BENCH_SLOW_LINE=1 adds the
// whole project at 9,600 baud, free and paced.
void PseudoTerminalCases(benchmark::internal::Benchmark* bench) {
    bench->Args({115200, 20, 0})->Args({115200, 5, 1})->Args({9600, 2, 0});
    if (qEnvironmentVariableIntValue("KORVANE_BENCH_SLOW_LINE") != 0)
        bench->Args({9600, 20, 0})->Args({9600, 20, 1});
}
BENCHMARK(BM_DownloadOverPseudoTerminal)
    ->Apply(PseudoTerminalCases)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
