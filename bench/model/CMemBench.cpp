// Device-address parsing, formatting and the address maps: they run for every
// operand of every compile and every monitored row.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstddef>
#include <vector>

#include "common/GlobalObject.h"
#include "common/IniFile.h"
#include "model/CMem.h"
#include "model/CMemLib.h"

// Counts heap allocations (Qt's containers and operator new both end in
// malloc) so that the benchmarks can report them per device. Not under
// AddressSanitizer, which brings an allocator of its own.
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
#endif

namespace {

// A model of the usual shape: byte-organised inputs, outputs and relays,
// system bits, words with index registers, timers, counters, analogue and bus
// words, under the controller's kind codes.
constexpr const char* kModelIni = R"([Memory]
MemTypeNum=13
1=1,X,0,1,1,(1,0,31,0,1,13),
2=2,Y,0,1,1,(1,0,31,0,1,13),
3=3,M,0,1,1,(1,0,2047,0,1,13),
4=4,SM,1,1,1,(1,0,191,0,1,0),
5=5,D,0,0,1,(2,0,9999,0,0,13),
6=6,SD,1,0,1,(2,0,999,0,0,0),
7=7,T,0,0,1,(2,0,255,0,0,13),
8=8,C,0,0,2,(2,0,199,0,0,13),(3,200,255,0,0,13),
9=9,HC,0,0,1,(3,0,15,0,0,0),
10=10,AI,0,0,1,(2,0,63,0,0,13),
11=11,AQ,0,0,1,(2,0,63,0,0,13),
12=12,ND,0,0,1,(2,0,1023,0,0,0),
13=13,V,0,0,1,(2,0,7,0,0,0),
)";

// Operands as programs and monitor tables hold them, with a few typing
// mistakes the editors meet.
const char16_t* const kTexts[] = {
    u"X0.0", u"X1.7",  u"Y0.0",   u"Y3.5",  u"M0.0", u"M100.3", u"M2047.7", u"SM0.1",
    u"K1X0", u"K2M10", u"K4M200", u"D0",    u"D100", u"D9999",  u"D200V1",  u"D10V7",
    u"SD10", u"T5",    u"T255V0", u"C0",    u"C199", u"C200",   u"HC0",     u"ND1000",
    u"AI31", u"V3",    u"x0.0",   u"d 100", u"M10",  u"D10000", u"K2D0",    u"D100Q",
};

struct InstalledModel {
    InstalledModel() {
        IniFile ini;
        ini.LoadText(QString::fromUtf8(kModelIni));
        lib->Load(ini);
    }
    ScopedGlobal<CMemLib> lib;
};

// The valid devices of kTexts, parsed against the installed model.
std::vector<CMem> ParsedDevices() {
    std::vector<CMem> devices;
    for (const char16_t* text : kTexts) {
        CMem device;
        if (device.Parse(text)) devices.push_back(device);
    }
    return devices;
}

void BM_ParseAndFormat(benchmark::State& state) {
    InstalledModel model;
    CMem device;
    QString error;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        for (const char16_t* text : kTexts) {
            if (device.Parse(text, &error)) benchmark::DoNotOptimize(device.Format());
        }
    }
    const double devices = double(state.iterations()) * std::size(kTexts);
    state.SetItemsProcessed(static_cast<long long>(devices));
    state.counters["allocs/device"] = double(g_allocations.load() - before) / devices;
}
BENCHMARK(BM_ParseAndFormat);

void BM_ParseValid(benchmark::State& state) {
    InstalledModel model;
    const char16_t* const texts[] = {u"X0.0",   u"M100.3", u"K4M200", u"D100",
                                     u"D200V1", u"C200",   u"ND1000"};
    CMem device;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        for (const char16_t* text : texts)
            benchmark::DoNotOptimize(device.Parse(text));
    }
    const double devices = double(state.iterations()) * std::size(texts);
    state.SetItemsProcessed(static_cast<long long>(devices));
    state.counters["allocs/device"] = double(g_allocations.load() - before) / devices;
}
BENCHMARK(BM_ParseValid);

void BM_Format(benchmark::State& state) {
    InstalledModel model;
    const std::vector<CMem> devices = ParsedDevices();
    for (auto _ : state) {
        for (const CMem& device : devices)
            benchmark::DoNotOptimize(device.Format());
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations() * devices.size()));
}
BENCHMARK(BM_Format);

void BM_AddressMaps(benchmark::State& state) {
    // Every device of the addressable bands, forward and back.
    std::vector<CMem> devices;
    for (quint8 kind = 1; kind <= 13; ++kind) {
        for (quint16 number = 0; number < 256; ++number) {
            CMem device;
            device.SetKind(kind);
            device.SetNumber(number);
            if (kind <= 4) device.SetBit(number % 8);
            devices.push_back(device);
        }
    }
    CMem back;
    for (auto _ : state) {
        quint32 sum = 0;
        for (const CMem& device : devices) {
            sum += device.GetBitAddress() + device.GetByteAddress() + device.GetWordAddress() +
                   device.GetCompactBitAddress() + device.GetOperandByteAddress();
            back.FromCompactBitAddress(device.GetCompactBitAddress());
            back.FromBitAddress(device.GetBitAddress());
            back.FromWordAddress(device.GetOperandByteAddress());
            sum += back.GetNumber();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations() * devices.size()));
}
BENCHMARK(BM_AddressMaps);

void BM_AllowedTypes(benchmark::State& state) {
    InstalledModel model;
    const std::vector<CMem> devices = ParsedDevices();
    QStringList types;
    for (auto _ : state) {
        for (const CMem& device : devices) {
            device.GetAllowedTypes(types);
            benchmark::DoNotOptimize(types);
        }
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations() * devices.size()));
}
BENCHMARK(BM_AllowedTypes);

}  // namespace
