// Compile-all of the largest program group: 20 main programs, 60 function
// blocks and 6 interrupt programs, all in instruction list (ladder programs
// compile through the same steps once the ladder compiler is in). Main
// program 1 has 65,535 lines, every other program 60 lines of contacts,
// coils, compares and moves; each function block calls the blocks of the
// next of seven layers. Goal: the whole group under 1 s.
//
// The function-block nesting check on 60 blocks in 7 layers, each block
// calling every block of the next layer: the check of compile-all (every
// block visited once) against the walk of every call path. Goal: under 10 ms.
#include <benchmark/benchmark.h>

#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "CatalogueLibrary.h"
#include "DeviceTable.h"
#include "devtables/CMemUse.h"
#include "model/ModelLibraries.h"
#include "output/OutputList.h"
#include "program/CProGro.h"

namespace {

constexpr int kBlocks = 60;
constexpr int kLayers = 7;

// The layer of a block: 60 blocks in 7 layers of 9, 9, 9, 9, 8, 8 and 8.
int LayerOf(int block) {
    int first = 0;
    for (int layer = 0; layer < kLayers; ++layer) {
        const int size = kBlocks / kLayers + (layer < kBlocks % kLayers ? 1 : 0);
        if (block < first + size) return layer;
        first += size;
    }
    return kLayers - 1;
}

QList<quint32> NextLayer(int block) {
    QList<quint32> callees;
    for (int other = 0; other < kBlocks; ++other) {
        if (LayerOf(other) == LayerOf(block) + 1) callees.append(quint32(other));
    }
    return callees;
}

// A rung of plain contacts, coils, a compare and moves.
QStringList Rung(int n) {
    const QString a = QString::number(n % 32);
    const QString b = QString::number(n % 8);
    const QString m = QString::number(n % 2000);
    const QString d = QString::number(n % 7000);
    switch (n % 3) {
        case 0:
            return {"LD\tX" + a + "." + b, "AND\tM" + m + "." + b,
                    "ORI\tT" + QString::number(n % 256), "OUT\tY" + a + "." + b};
        case 1:
            return {"LD=\tD" + d + "\t" + QString::number(n % 30000), "ANI\tM" + m + ".1",
                    "MOV\t" + QString::number(n % 30000 - 15000) + "\tD" + d + "\t// set point"};
        default:
            return {"LD\tX0.1",
                    "OR\tM" + m + ".2",
                    "MPS",
                    "AND\tX1.1",
                    "OUT\tM" + m + ".3",
                    "MPP",
                    "DMOV\t" + QString::number(n * 97) + "\tD" + d};
    }
}

QStringList Rungs(int lines, int seed) {
    QStringList all;
    for (int n = seed; all.size() < lines; ++n)
        all += Rung(n);
    return all;
}

struct Group {
    Group() : insLib(CatalogueLibrary()), libs{memLib, insLib, keywords} {
        LoadDeviceTable(memLib);
        for (int n = 0; n < 20; ++n)
            Add(PK_MAIN, n, Rungs(n == 1 ? CILData::kMaxLines - 8 : 60, n));
        for (int n = 0; n < kBlocks; ++n) {
            QStringList lines = Rungs(60, n);
            const QList<quint32> callees = NextLayer(n);
            if (!callees.isEmpty()) lines.append(QStringLiteral("LD\tX0.0"));
            for (const quint32 callee : callees)
                lines.append(QStringLiteral("FB%1").arg(callee));
            Add(PK_FUNCTION_BLOCK, n, lines);
        }
        for (int n = 0; n < 6; ++n)
            Add(PK_INTERRUPT, n, Rungs(60, n));
        group.RegisterFBInstructions(insLib);
    }

    void Add(ProgramKind kind, int number, const QStringList& lines) {
        auto program = std::make_unique<CProgram>();
        program->kind = kind;
        program->number = number;
        program->language = PL_IL;
        program->GetIL().InsertTextAtCaret(lines);
        QString refusal;
        if (!group.InsertProgram(std::move(program), &refusal)) std::abort();
    }

    // Errors other than the group's code size (the 65,535-line program
    // alone is beyond it) stop the benchmark.
    int CompileAll(quint32& codeBytes) {
        out.Clear();
        memUse.Clear();
        int errors = 0;
        int warnings = 0;
        codeBytes = 0;
        group.CompileAll(errors, warnings, codeBytes, {libs, &memUse, out, -1}, false,
                         [] { return quint32(0); });
        if (errors > 1 || warnings != 0) {
            for (int i = 0; i < out.Count(); ++i) {
                if (out.Line(i).image != kImagePlain)
                    std::fprintf(stderr, "%s\n", qPrintable(out.Line(i).text));
            }
            std::abort();
        }
        return errors;
    }

    CMemLib memLib;
    CInsLib insLib;
    CKeywordLib keywords;
    ModelLibraries libs;
    CMemUse memUse;
    OutputList out;
    CProGro group;
};

Group& TheGroup() {
    static Group group;
    return group;
}

void BM_CompileAllMaximalGroup(benchmark::State& state) {
    Group& g = TheGroup();
    quint32 codeBytes = 0;
    int errors = 0;
    for (auto _ : state) {
        errors = g.CompileAll(codeBytes);
        benchmark::DoNotOptimize(codeBytes);
    }
    state.counters["programs"] = double(g.group.GetProgramCount());
    state.counters["code_bytes"] = double(codeBytes);
    state.counters["errors"] = double(errors);
}
BENCHMARK(BM_CompileAllMaximalGroup)->Unit(benchmark::kMillisecond);

// The group of 60 layered blocks alone, their call lists as a compile leaves them.
CProGro& LayeredBlocks() {
    static CProGro group;
    if (group.GetProgramCount() == 0) {
        for (int n = 0; n < kBlocks; ++n) {
            auto block = std::make_unique<CProgram>();
            block->kind = PK_FUNCTION_BLOCK;
            block->number = n;
            block->calledBlocks = NextLayer(n);
            QString refusal;
            if (!group.InsertProgram(std::move(block), &refusal)) std::abort();
        }
    }
    return group;
}

void BM_NestingCheckVisitsEachBlockOnce(benchmark::State& state) {
    CProGro& group = LayeredBlocks();
    int deepest = 0;
    for (auto _ : state) {
        deepest = 0;
        for (const auto& block : group.GetList(PK_FUNCTION_BLOCK)) {
            int depth = 0;
            group.CheckFBNesting(block->calledBlocks, depth);
            deepest = std::max(deepest, depth);
        }
        benchmark::DoNotOptimize(deepest);
    }
    state.counters["deepest"] = double(deepest);
}
BENCHMARK(BM_NestingCheckVisitsEachBlockOnce)->Unit(benchmark::kMillisecond);

// The same depth found by walking every call path.
void EveryPath(const CProGro& group, const QList<quint32>& calls, int& depth) {
    if (calls.isEmpty()) return;
    if (++depth > 7) return;
    for (const quint32 callee : calls) {
        int below = depth;
        if (const CProgram* block = group.GetProgram(int(callee), PK_FUNCTION_BLOCK))
            EveryPath(group, block->calledBlocks, below);
        if (below > 7) {
            depth = below;
            return;
        }
    }
}

void BM_NestingCheckEveryCallPath(benchmark::State& state) {
    CProGro& group = LayeredBlocks();
    for (auto _ : state) {
        for (const auto& block : group.GetList(PK_FUNCTION_BLOCK)) {
            int depth = 0;
            EveryPath(group, block->calledBlocks, depth);
            benchmark::DoNotOptimize(depth);
        }
    }
}
BENCHMARK(BM_NestingCheckEveryCallPath)->Unit(benchmark::kMillisecond);

}  // namespace
