// Storing and reading a large ladder program (10,000 networks) against a raw
// write and read of the same bytes, through a buffered file as the project
// file is and in memory.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "../../tests/core/ladder/LadderSamples.h"
#include "ladder/CLadder.h"
#include "model/CInsLib.h"

namespace {

// Times CLadder storing and loading through an Archive, with plain QFile writes and reads of the
// same bytes as the baseline. The benchmark argument picks one of two sample programs, which are
// built once, kept for the whole run and stored once more as reference bytes. Those bytes feed the
// raw writes, the loads and the throughput counters, so the figures for one sample share the same
// size. The file benchmarks use one path in turn, so a reading benchmark first writes its own
// sample there.
constexpr int kNetworks = 10000;

using namespace LadderSamples;

// A network as programs usually hold them: two contacts in parallel, one in
// series, then a coil, and in every fourth network a MOV box beside the coil.
std::unique_ptr<LdNetwork> TypicalNetwork(int i) {
    auto network = std::make_unique<LdNetwork>();
    network->root.reset(new LdNode);
    auto* merge = new LdNode;
    auto* last = new LdNode;
    // Both contacts run from the root to merge, which makes them parallel. Network 4 holds X4
    // beside M4, then X5, coil Y4 and a MOV from D4 to D5.
    Contact(network->root.get(), merge, QStringLiteral("X%1").arg(i % 64));
    Contact(network->root.get(), merge, QStringLiteral("M%1").arg(i));
    // Wraps with the X numbers above: network 63 uses X63 and then X0.
    Contact(merge, last, QStringLiteral("X%1").arg((i + 1) % 64));
    Coil(last, QStringLiteral("Y%1").arg(i % 64));
    if (i % 4 == 0) {
        // The box starts at the same node as the coil, so the two are parallel outputs.
        Connect(last, nullptr, 2, QStringLiteral("MOV"), 0x000D,
                {Operand(QStringLiteral("S"), 0, 4, QStringLiteral("D%1").arg(i)),
                 Operand(QStringLiteral("D"), 1, 4, QStringLiteral("D%1").arg(i + 1))},
                3, 2);
    }
    return network;
}

// 0: typical networks; 1: random networks of up to six nested levels of
// series and parallel blocks (about six times as many bytes).
const CLadder& SampleProgram(int kind) {
    // Both programs are built on the first call, whichever kind is asked for, and later calls
    // return the same objects.
    static const CLadder samples[2] = {[] {
                                           CLadder made;
                                           for (int i = 0; i < kNetworks; ++i)
                                               made.Networks().push_back(TypicalNetwork(i));
                                           return made;
                                       }(),
                                       [] {
                                           CLadder made;
                                           RandomLadder generator(2024);
                                           made.Networks() = generator.Networks(kNetworks);
                                           return made;
                                       }()};
    // The kind indexes the array directly, so only 0 and 1 are valid, the two arguments registered
    // at the end.
    return samples[kind];
}

const QByteArray& SampleBytes(int kind) {
    static const QByteArray bytes[2] = {StoreProgramBytes(SampleProgram(0)),
                                        StoreProgramBytes(SampleProgram(1))};
    return bytes[kind];
}

QString FilePath() {
    // One directory serves the whole run, and its destructor removes it at exit.
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("program.bin"));
}

int Kind(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

void SetCounters(benchmark::State& state) {
    const QByteArray& bytes = SampleBytes(Kind(state));
    // Called after the loop, when the iteration count is final. Ten iterations over a sample of
    // 3,000,000 bytes count as 30,000,000 bytes processed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Opens, writes and closes: the file closes as it leaves scope, so the bytes are out before a
// reader opens the same path. Truncating keeps no tail of a longer sample written earlier.
void WriteSampleFile(int kind) {
    QFile file(FilePath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(SampleBytes(kind));
}

// Reads the program from the device, timing the read but not the freeing.
void LoadFrom(QIODevice& device, benchmark::State& state) {
    static const CInsLib insLib;
    Archive ar(device, Archive::Mode::Load);
    CLadder ladder;
    ladder.Serialize(ar, insLib);
    benchmark::DoNotOptimize(ladder.Networks().size());
    state.PauseTiming();
    // Replacing the ladder frees the loaded networks while the clock stands still; left to the
    // destructor at the end of the function, the freeing would be timed.
    ladder = CLadder();
    state.ResumeTiming();
}

void BM_StoreProgramFile(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(FilePath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Declared after the file, so it is destroyed first, while the device is still open.
        // Opening and closing the file are timed too, as in the raw write.
        Archive ar(file, Archive::Mode::Store);
        SampleProgram(Kind(state)).Store(ar);
    }
    SetCounters(state);
}

void BM_RawWriteFile(benchmark::State& state) {
    for (auto _ : state)
        WriteSampleFile(Kind(state));
    SetCounters(state);
}

void BM_LoadProgramFile(benchmark::State& state) {
    // The file is written once, outside the timing; each iteration then opens it anew and reads
    // from the start.
    WriteSampleFile(Kind(state));
    for (auto _ : state) {
        QFile file(FilePath());
        file.open(QIODevice::ReadOnly);
        LoadFrom(file, state);
    }
    SetCounters(state);
}

void BM_RawReadFile(benchmark::State& state) {
    WriteSampleFile(Kind(state));
    for (auto _ : state) {
        QFile file(FilePath());
        file.open(QIODevice::ReadOnly);
        // Reads everything in one call into a new array, with no networks built, so the gap to the
        // load benchmark is the cost of rebuilding the program.
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
    SetCounters(state);
}

void BM_StoreProgramMemory(benchmark::State& state) {
    for (auto _ : state) {
        const QByteArray out = StoreProgramBytes(SampleProgram(Kind(state)));
        benchmark::DoNotOptimize(out.constData());
    }
    SetCounters(state);
}

void BM_LoadProgramMemory(benchmark::State& state) {
    // A copy that can be modified, because QBuffer takes a pointer to a non-const array. The
    // buffer does not own it, so it has to outlive the loop.
    QByteArray bytes = SampleBytes(Kind(state));
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        LoadFrom(buffer, state);
    }
    SetCounters(state);
}

}  // namespace

BENCHMARK(BM_StoreProgramFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProgramFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreProgramMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProgramMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
