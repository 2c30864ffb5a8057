// Layout and undo of a large ladder network (about 1,000 elements; goal under
// 20 ms each), and the layout of every network of a 10,000-network program
// against a single row pass over the same networks.
#include <benchmark/benchmark.h>

#include "../../tests/core/ladder/LadderSamples.h"
#include "ladder/CLadder.h"
#include "ladder/LdEditOp.h"
#include "ladder/LdWalk.h"
#include "model/CInsLib.h"
#include "model/InsGroup.h"

namespace {

using namespace LadderSamples;

// 0 wide: 100 branches of nine contacts in parallel, then a coil (901
// elements). 1 deep: 500 pairs of parallel contacts in series, then a coil
// (1,001 elements).
std::unique_ptr<LdNetwork> LargeNetwork(int shape) {
    auto network = std::make_unique<LdNetwork>();
    network->root.reset(new LdNode);
    LdNode* root = network->root.get();
    if (shape == 0) {
        auto* merge = new LdNode;
        for (int branch = 0; branch < 100; ++branch) {
            LdNode* node = root;
            for (int i = 0; i < 9; ++i) {
                LdNode* next = i == 8 ? merge : new LdNode;
                Contact(node, next, QStringLiteral("X%1").arg(branch * 9 + i));
                node = next;
            }
        }
        Coil(merge, QStringLiteral("Y0"));
    } else {
        LdNode* node = root;
        for (int i = 0; i < 500; ++i) {
            auto* next = new LdNode;
            Contact(node, next, QStringLiteral("X%1").arg(i));
            Contact(node, next, QStringLiteral("M%1").arg(i));
            node = next;
        }
        Coil(node, QStringLiteral("Y0"));
    }
    CLadder::LayoutNetwork(*network, LdMetrics{}, true);
    return network;
}

CInsLib SampleLibrary() {
    CInsLib lib;
    InsGroup group;
    group.name = QStringLiteral("bench");
    InsRecord ld;
    ld.mnemonic = QStringLiteral("LD");
    ld.code = 3840;
    OperandSpec spec;
    spec.name = QStringLiteral("S");
    ld.operands = {spec};
    InsRecord nop;
    nop.mnemonic = QStringLiteral("NOP");
    nop.code = 0x00FF;
    group.records = {ld, nop};
    lib.AppendGroup(group);
    return lib;
}

qint64 CountElements(const LdNetwork& network) {
    qint64 count = 0;
    WalkElements(network.root.get(), [&](const LdElement&) {
        ++count;
        return false;
    });
    return count;
}

void BM_LayoutLargeNetwork(benchmark::State& state) {
    const auto network = LargeNetwork(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CLadder::LayoutNetwork(*network, LdMetrics{}, true);
        benchmark::DoNotOptimize(network->rows);
    }
    state.counters["elements"] = static_cast<double>(CountElements(*network));
}
BENCHMARK(BM_LayoutLargeNetwork)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A program holding one large network, and the block of its middle element.
struct LargeNetworkProgram {
    explicit LargeNetworkProgram(int shape, const CInsLib& lib) {
        ladder.InitNew(lib);
        ladder.Networks().clear();
        ladder.Networks().push_back(LargeNetwork(shape));
    }
    LdNetwork& Network() { return *ladder.Networks()[0]; }
    LdBlock MiddleBlock() {
        std::vector<LdElement*> elements;
        WalkElements(Network().root.get(), [&](LdElement& e) {
            elements.push_back(&e);
            return false;
        });
        return CLadder::LocateElement(elements[elements.size() / 2]);
    }
    CLadder ladder;
};

// One logged edit (a contact in parallel below an element in the middle of
// the network) and its undo; the redo between two undos is not timed.
void BM_UndoOneEdit(benchmark::State& state) {
    const CInsLib lib = SampleLibrary();
    LargeNetworkProgram program(static_cast<int>(state.range(0)), lib);
    CLadder& ladder = program.ladder;
    ladder.OpenStep();
    if (!ladder.InsertByText(program.Network(), program.MiddleBlock(), QStringLiteral("LD X9999"),
                             1, true, lib)) {
        state.SkipWithError("insert failed");
        return;
    }
    for (auto _ : state) {
        if (!ladder.UndoStep()) state.SkipWithError("undo failed");
        state.PauseTiming();
        if (!ladder.RedoStep()) state.SkipWithError("redo failed");
        state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(CountElements(program.Network()));
}
BENCHMARK(BM_UndoOneEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The logged edit itself: a copy of the tree, the insertion and the layout.
void BM_LoggedEdit(benchmark::State& state) {
    const CInsLib lib = SampleLibrary();
    LargeNetworkProgram program(static_cast<int>(state.range(0)), lib);
    CLadder& ladder = program.ladder;
    for (auto _ : state) {
        state.PauseTiming();
        const LdBlock block = program.MiddleBlock();
        ladder.OpenStep();
        state.ResumeTiming();
        if (!ladder.InsertByText(program.Network(), block, QStringLiteral("LD X9999"), 1, true,
                                 lib))
            state.SkipWithError("insert failed");
        state.PauseTiming();
        if (!ladder.UndoStep()) state.SkipWithError("undo failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoggedEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

constexpr int kNetworks = 10000;

const CLadder& LargeProgram() {
    static const CLadder program = [] {
        CLadder made;
        RandomLadder random(7);
        for (int i = 0; i < kNetworks; ++i)
            made.Networks().push_back(random.Network());
        return made;
    }();
    return program;
}

void BM_LayoutProgram(benchmark::State& state) {
    CLadder program = LargeProgram();
    for (auto _ : state) {
        program.RelayoutAll();
        benchmark::DoNotOptimize(program.Networks().front()->rows);
    }
    state.counters["networks"] = kNetworks;
}
BENCHMARK(BM_LayoutProgram)->Unit(benchmark::kMillisecond);

// The same networks laid out with one row pass, as when rows never need to
// settle: the cost of laying rows out until they settle.
void BM_LayoutProgramSingleRowPass(benchmark::State& state) {
    CLadder program = LargeProgram();
    const LdMetrics metrics;
    for (auto _ : state) {
        for (auto& network : program.Networks()) {
            CLadder::LayoutBoxHeights(network->root.get(), metrics);
            network->width = 0;
            CLadder::LayoutColumns(network->root.get(), network->width, metrics);
            network->rows = 0;
            CLadder::LayoutRows(network->root.get(), network->rows);
        }
        benchmark::DoNotOptimize(program.Networks().front()->rows);
    }
    state.counters["networks"] = kNetworks;
}
BENCHMARK(BM_LayoutProgramSingleRowPass)->Unit(benchmark::kMillisecond);

}  // namespace
