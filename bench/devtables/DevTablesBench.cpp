// The device tables on their hot paths: the online operation packs and
// stores a monitor table's requests on every link tick, and every compile
// rebuilds the used-device list from all operands of the project.
#include <benchmark/benchmark.h>

#include <QString>
#include <array>
#include <cstring>
#include <vector>

#include "common/GlobalObject.h"
#include "common/IniFile.h"
#include "devtables/CMemMon.h"
#include "devtables/CMemUse.h"
#include "model/CMem.h"
#include "model/CMemLib.h"

namespace {

// The device kinds of the sample controller model.
constexpr const char* kMemoryIni = R"([Memory]
MemTypeNum=12
1=1, X, 0, 1, 1, (1, 0, 31, 0, 1, 13),
2=2, Y, 0, 1, 1, (1, 0, 31, 0, 1, 13),
3=3, M, 0, 1, 1, (1, 0, 2047, 0, 1, 13),
4=4, SM, 1, 1, 1, (1, 0, 127, 0, 1, 0),
5=7, T, 0, 0, 2, (0, 0, 255, 0, 0, 0), (2, 0, 255, 0, 0, 13),
6=8, C, 0, 0, 3, (0, 0, 255, 0, 0, 0), (2, 0, 199, 0, 0, 13), (3, 200, 255, 0, 0, 13),
7=9, HC, 0, 0, 2, (0, 0, 3, 0, 0, 0), (3, 0, 3, 0, 0, 0),
8=5, D, 0, 0, 1, (2, 0, 9999, 0, 0, 13),
9=6, SD, 1, 0, 1, (2, 0, 999, 0, 0, 0),
10=10, AI, 0, 0, 1, (2, 0, 63, 0, 0, 13),
11=11, AQ, 0, 0, 1, (2, 0, 63, 0, 0, 13),
12=13, V, 0, 0, 1, (2, 0, 7, 0, 0, 0),
)";

CMemLib& ModelTable() {
    static ScopedGlobal<CMemLib> lib;
    static const bool loaded = [] {
        IniFile ini;
        ini.LoadText(QString::fromUtf8(kMemoryIni));
        lib->Load(ini);
        return true;
    }();
    (void)loaded;
    return *lib;
}

CMem Parsed(const QString& text) {
    CMem device;
    if (!device.Parse(text)) std::abort();
    return device;
}

// 1000 rows cycling through bits, byte groups of 1-4 bytes, 16-bit and 32-bit
// words, all visible.
CMemMon MixedTable() {
    ModelTable();
    CMemMon table;
    for (int i = 0; i < 1000; ++i) {
        switch (i % 6) {
            case 0:
                table.AddDevice(Parsed(QStringLiteral("M%1.%2").arg(i / 8).arg(i % 8)));
                break;
            case 1:
                table.AddDevice(Parsed(QStringLiteral("X%1.%2").arg(i % 32).arg(i % 8)));
                break;
            case 2:
                table.AddDevice(Parsed(QStringLiteral("K%1M%2").arg(1 + i % 4).arg(i)));
                break;
            case 3:
                table.AddDevice(Parsed(QStringLiteral("D%1").arg(i)));
                break;
            case 4:
                table.AddDevice(Parsed(QStringLiteral("D%1").arg(5000 + i))).SetDataType(DT_INT32);
                break;
            default:
                table.AddDevice(Parsed(QStringLiteral("C%1").arg(200 + i % 56)))
                    .SetDataType(DT_REAL32);
                break;
        }
    }
    table.firstVisibleRow = 0;
    table.lastVisibleRow = 999;
    return table;
}

using Packer = int (CMemMon::*)(std::span<quint8>, int&, int) const;

// Packs one kind of request over the whole table, slice after slice, and
// stores a reply of the same size into it, as the online operation does.
template <typename Store>
int PackAndStoreAll(CMemMon& table, Packer packer, Store&& store,
                    std::array<quint8, CMemMon::kRequestBufferBytes>& request,
                    const std::array<quint8, 64>& reply) {
    int requests = 0;
    int position = 0;
    for (;;) {
        int storePosition = position;
        const int count = (table.*packer)(request, position, CMemMon::kMaxRequestAddresses);
        if (count == 0) break;
        store(table, reply, storePosition, count);
        ++requests;
    }
    return requests;
}

int OneRound(CMemMon& table, std::array<quint8, CMemMon::kRequestBufferBytes>& request,
             const std::array<quint8, 64>& reply) {
    int requests = 0;
    requests += PackAndStoreAll(
        table, &CMemMon::PackBitRequest,
        [](CMemMon& t, std::span<const quint8> r, int& p, int n) {
            t.StoreBitReply(r, 0, p, n, nullptr);
        },
        request, reply);
    requests += PackAndStoreAll(
        table, &CMemMon::PackByteRequest,
        [](CMemMon& t, std::span<const quint8> r, int& p, int n) {
            t.StoreByteReply(r, p, n, nullptr);
        },
        request, reply);
    requests += PackAndStoreAll(
        table, &CMemMon::PackWordRequest,
        [](CMemMon& t, std::span<const quint8> r, int& p, int n) {
            t.StoreWordReply(r, p, n, nullptr);
        },
        request, reply);
    return requests;
}

// Every request of a 1000-row table packed and its reply stored; the figure
// is the time per request.
void BM_MonitorPackAndStore(benchmark::State& state) {
    CMemMon table = MixedTable();
    std::array<quint8, CMemMon::kRequestBufferBytes> request{};
    std::array<quint8, 64> reply{};
    for (size_t i = 0; i < reply.size(); ++i)
        reply[i] = quint8(i * 37 + 11);
    int requests = 0;
    for (auto _ : state) {
        requests = OneRound(table, request, reply);
        benchmark::DoNotOptimize(request.data());
        benchmark::ClobberMemory();
    }
    state.counters["requests"] = requests;
    state.counters["per_request"] =
        benchmark::Counter(double(requests), benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_MonitorPackAndStore)->Unit(benchmark::kMicrosecond);

// The same number of requests as a plain copy of their bytes: the request
// buffer filled from a prepared one and the reply bytes copied out.
void BM_MonitorPlainCopy(benchmark::State& state) {
    CMemMon table = MixedTable();
    std::array<quint8, CMemMon::kRequestBufferBytes> request{};
    std::array<quint8, 64> reply{};
    const int requests = OneRound(table, request, reply);
    std::array<quint8, CMemMon::kRequestBufferBytes> prepared{};
    std::array<quint8, 64> values{};
    for (auto _ : state) {
        for (int i = 0; i < requests; ++i) {
            prepared[0] = quint8(i);
            std::memcpy(request.data(), prepared.data(), 2 * CMemMon::kMaxRequestAddresses);
            benchmark::DoNotOptimize(request.data());
            std::memcpy(values.data(), reply.data(), 2 * CMemMon::kMaxRequestAddresses);
            benchmark::DoNotOptimize(values.data());
        }
        benchmark::ClobberMemory();
    }
    state.counters["requests"] = requests;
    state.counters["per_request"] =
        benchmark::Counter(double(requests), benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_MonitorPlainCopy)->Unit(benchmark::kMicrosecond);

// Synthetic operands of a large project: mostly data registers and relay
// bits, some counters, timers and byte groups, and some indexed words; each
// device is named by several operands, as programs name them.
std::vector<CMem> SyntheticOperands(int count) {
    ModelTable();
    std::vector<CMem> operands;
    operands.reserve(size_t(count));
    quint32 seed = 12345;
    const auto next = [&seed](quint32 bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int i = 0; i < count; ++i) {
        CMem device;
        switch (next(8)) {
            case 0:
            case 1:
                device.SetKind(5);  // D
                device.SetNumber(quint16(next(10000)));
                break;
            case 2:
            case 3:
                device.SetKind(3);  // M bit
                device.SetNumber(quint16(next(2048)));
                device.SetBit(quint8(next(8)));
                break;
            case 4:
                device.SetKind(next(2) ? 1 : 2);  // X, Y bits
                device.SetNumber(quint16(next(32)));
                device.SetBit(quint8(next(8)));
                break;
            case 5:
                device.SetKind(next(2) ? 7 : 8);  // T, C
                device.SetNumber(quint16(next(256)));
                break;
            case 6:
                device.SetKind(3);  // K groups
                device.SetNumber(quint16(next(2000)));
                device.SetByteGroup(quint8(1 + next(4)));
                break;
            default:
                device.SetKind(5);  // indexed D
                device.SetNumber(quint16(next(1000)));
                device.SetIndex(13, quint16(next(8)));
                break;
        }
        operands.push_back(device);
    }
    return operands;
}

// A compile's whole use of the list: clear, every operand offered once per
// check (each is checked twice, as the compilers may do), then the list read
// in order.
void BM_UsedDeviceList(benchmark::State& state) {
    const std::vector<CMem> operands = SyntheticOperands(int(state.range(0)));
    const CMemLib& lib = ModelTable();
    CMemUse list;
    for (auto _ : state) {
        list.Clear();
        for (const CMem& operand : operands)
            list.AddOperand(operand, lib);
        for (const CMem& operand : operands)
            list.AddOperand(operand, lib);
        benchmark::DoNotOptimize(list.GetAt(0).count);
    }
    state.counters["devices"] = list.GetCount();
    state.counters["per_operand"] =
        benchmark::Counter(double(operands.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_UsedDeviceList)->Arg(65000)->Arg(130000)->Unit(benchmark::kMillisecond);

}  // namespace
