// Device-address parsing, formatting and the address maps: they run for every
// operand of every compile and every monitored row.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstddef>
#include <vector>

#include "DeviceTable.h"
#include "model/CMem.h"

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

// Operands as programs and monitor tables hold them, with a few typing
// mistakes the editors meet.
const char16_t* const kTexts[] = {
    u"X0.0", u"X1.7",  u"Y0.0",   u"Y3.5",  u"M0.0", u"M100.3", u"M2047.7", u"SM0.1",
    u"K1X0", u"K2M10", u"K4M200", u"D0",    u"D100", u"D7999",  u"D200V1",  u"D10V7",
    u"SD10", u"T5",    u"T255V0", u"C0",    u"C199", u"C200",   u"HC0",     u"ND1000",
    u"E31",  u"V3",    u"x0.0",   u"d 100", u"M10",  u"D10000", u"K2D0",    u"D100Q",
};

// The shared device-kind table of the tests.
struct Model {
    Model() { LoadDeviceTable(lib); }
    CMemLib lib;
};

// The valid devices of kTexts, parsed against the table.
std::vector<CMem> ParsedDevices(const CMemLib& lib) {
    std::vector<CMem> devices;
    for (const char16_t* text : kTexts) {
        CMem device;
        if (device.Parse(text, nullptr, lib)) devices.push_back(device);
    }
    return devices;
}

void BM_ParseAndFormat(benchmark::State& state) {
    const Model model;
    CMem device;
    QString error;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        for (const char16_t* text : kTexts) {
            if (device.Parse(text, &error, model.lib))
                benchmark::DoNotOptimize(device.Format(model.lib));
        }
    }
    const double devices = double(state.iterations()) * std::size(kTexts);
    state.SetItemsProcessed(static_cast<long long>(devices));
    state.counters["allocs/device"] = double(g_allocations.load() - before) / devices;
}
BENCHMARK(BM_ParseAndFormat);

void BM_ParseValid(benchmark::State& state) {
    const Model model;
    const char16_t* const texts[] = {u"X0.0",   u"M100.3", u"K4M200", u"D100",
                                     u"D200V1", u"C200",   u"ND1000"};
    CMem device;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        for (const char16_t* text : texts)
            benchmark::DoNotOptimize(device.Parse(text, nullptr, model.lib));
    }
    const double devices = double(state.iterations()) * std::size(texts);
    state.SetItemsProcessed(static_cast<long long>(devices));
    state.counters["allocs/device"] = double(g_allocations.load() - before) / devices;
}
BENCHMARK(BM_ParseValid);

void BM_Format(benchmark::State& state) {
    const Model model;
    const std::vector<CMem> devices = ParsedDevices(model.lib);
    for (auto _ : state) {
        for (const CMem& device : devices)
            benchmark::DoNotOptimize(device.Format(model.lib));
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
    const Model model;
    const std::vector<CMem> devices = ParsedDevices(model.lib);
    QStringList types;
    for (auto _ : state) {
        for (const CMem& device : devices) {
            device.GetAllowedTypes(types, model.lib);
            benchmark::DoNotOptimize(types);
        }
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations() * devices.size()));
}
BENCHMARK(BM_AllowedTypes);

}  // namespace
