// Transactions of the link: against the in-process controller simulator with
// no wire time, and the engine's own cost per transaction (framing, check,
// decoding, retry bookkeeping, optionally the log) against the time the same
// frames take on the wire at 115200 baud.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

#include "FakeLinkClock.h"
#include "PlcSimulator.h"
#include "comm/CComCom.h"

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
