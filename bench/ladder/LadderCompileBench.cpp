// Compiling ladder programs: a 10,000-network program of realistic rungs
// checked and encoded (goal under 200 ms), and single networks of 250 to
// 4,000 elements in three shapes compiled (goal under 20 ms at about 1,000
// elements). The size series fits the growth: linear, not quadratic.
#include <benchmark/benchmark.h>

#include <QStringList>

#include "CatalogueLibrary.h"
#include "DeviceTable.h"
#include "devtables/CMemUse.h"
#include "ladder/LadderCode.h"
#include "ladder/LdWalk.h"
#include "model/ModelLibraries.h"
#include "output/OutputList.h"
#include "program/CProgram.h"

namespace {

// Builds instruction-list text, converts it to ladder networks and times the compiler on them.
// Rung and LargeRung write the text, Model turns it into a CProgram and compiles it, and the
// benchmarks read the networks and the code back from that program. The benchmarks share the one
// Model from TheModel, so the libraries load once and outside the timed loops. Conversion also
// happens before each loop, which leaves only compiling, and in one case freeing, in the measured
// time.
QString Bit(const char* kind, int n) {
    // Eight bits to a byte, and the byte number wraps at 2000: M with 8005 gives M1000.5, while
    // 16000 is M0.0 again.
    return QStringLiteral("%1%2.%3").arg(QLatin1String(kind)).arg(n / 8 % 2000).arg(n % 8);
}

// One rung of the instruction list; numbers vary with the rung.
QStringList Rung(int n) {
    const QString d = QString::number(n % 7000);
    // Five rung shapes take turns, so 10,000 rungs hold 2,000 of each. Rung 6 takes case 1 and
    // becomes LD= D6 6, ANI M0.6, MOV -14994 D6.
    switch (n % 5) {
        case 0:
            return {"LD\t" + Bit("X", n % 64), "AND\t" + Bit("M", n), "ORI\t" + Bit("M", n + 1),
                    "OUT\t" + Bit("Y", n % 64)};
        case 1:
            return {"LD=\tD" + d + "\t" + QString::number(n % 30000), "ANI\t" + Bit("M", n),
                    "MOV\t" + QString::number(n % 30000 - 15000) + "\tD" + d};
        case 2:
            // Two OR blocks that ANB joins in series. The product n * 97 reaches 969,709 at rung
            // 9997, too large for 16 bits, hence the double-word move.
            return {"LD\t" + Bit("X", n % 64),
                    "OR\t" + Bit("M", n),
                    "LD\t" + Bit("M", n + 3),
                    "ORI\t" + Bit("M", n + 4),
                    "ANB",
                    "DMOV\t" + QString::number(n * 97) + "\tD" + d};
        case 3:
            return {"LDP\t" + Bit("X", n % 64),
                    "MOVP\tK2M" + QString::number(n % 1000) + "\tD" + d};
        default:
            // MPS keeps the result of the first contact and MPP takes it back, so both coils hang
            // off that contact.
            return {"LD\t" + Bit("X", n % 64), "MPS", "AND\t" + Bit("M", n),
                    "OUT\t" + Bit("M", n + 5), "MPP", "ANI\t" + Bit("M", n + 6),
                    "OUT\t" + Bit("M", n + 7)};
    }
}

// Elements of one large network, about `size` of them. 0: branches of nine
// contacts in parallel, then a coil; 1: pairs of parallel contacts in series,
// then a coil; 2: one contact, then branches of a contact and a coil.
QStringList LargeRung(int shape, int size) {
    QStringList lines;
    int n = 0;
    if (shape == 0) {
        for (int branch = 0; branch < size / 9; ++branch) {
            lines.append("LD\t" + Bit("M", n++));
            for (int i = 1; i < 9; ++i)
                lines.append("AND\t" + Bit("M", n++));
            // Each LD opens a new block and ORB merges it with those before, so the first branch
            // has nothing to merge. Size 1000 gives 111 branches, that is 999 contacts and the
            // coil.
            if (branch > 0) lines.append("ORB");
        }
        lines.append("OUT\tY0.0");
    } else if (shape == 1) {
        for (int pair = 0; pair < size / 2; ++pair) {
            lines.append("LD\t" + Bit("M", n++));
            lines.append("OR\t" + Bit("M", n++));
            if (pair > 0) lines.append("ANB");
        }
        lines.append("OUT\tY0.0");
    } else {
        lines.append("LD\tX0.0");
        lines.append("MPS");
        const int branches = size / 2;
        for (int b = 0; b < branches; ++b) {
            lines.append("AND\t" + Bit("M", n++));
            lines.append("OUT\t" + Bit("M", 8000 + n++));
            // MPS is read by MRD before each middle branch and popped by MPP before the last. With
            // three branches, MRD follows the first, MPP the second and nothing the third. The
            // stack balances only from two branches up.
            if (b + 2 < branches)
                lines.append("MRD");
            else if (b + 2 == branches)
                lines.append("MPP");
        }
    }
    return lines;
}

struct Model {
    Model() : insLib(CatalogueLibrary()), libs{memLib, insLib, keywords} {
        LoadDeviceTable(memLib);
    }

    // A ladder program converted from `lines`.
    std::unique_ptr<CProgram> Program(const QStringList& lines) {
        // The text goes in while the language is PL_IL; the program is marked as ladder only after
        // the conversion has built the networks.
        auto program = std::make_unique<CProgram>();
        program->kind = PK_MAIN;
        program->language = PL_IL;
        program->GetIL().InsertTextAtCaret(lines);
        ConvertILToLadder(*program, libs);
        program->language = PL_LADDER;
        return program;
    }

    // Compiles; aborts on any diagnostic.
    void Compile(CProgram& program) {
        // The same memUse serves every compile, so the usage of the previous run is cleared first.
        memUse.Clear();
        ILCheckCounts counts;
        // A failed compile or a warning ends the whole run, so no time is reported for a program
        // that did not compile cleanly. At most five output lines are printed first.
        if (!CompileLD(program, libs, &memUse, out, counts, true, true).generated ||
            counts.warnings != 0) {
            for (int i = 0; i < qMin(out.Count(), 5); ++i)
                fprintf(stderr, "%s\n", qPrintable(out.Line(i).text));
            std::abort();
        }
    }

    CMemLib memLib;
    CInsLib insLib;
    CKeywordLib keywords;
    // Must stay below the three libraries: members are initialised in declaration order, and the
    // initialiser of libs uses them.
    ModelLibraries libs;
    CMemUse memUse;
    OutputList out;
};

Model& TheModel() {
    static Model model;
    return model;
}

void BM_CompileProgram(benchmark::State& state) {
    Model& m = TheModel();
    QStringList lines;
    for (int n = 0; n < 10000; ++n)
        lines += Rung(n);
    std::unique_ptr<CProgram> program = m.Program(lines);
    // Each rung must become exactly one network; any other count means that the conversion split,
    // joined or dropped rungs.
    if (program->GetLadder().Networks().size() != 10000) std::abort();
    for (auto _ : state) {
        m.Compile(*program);
        benchmark::DoNotOptimize(program->code.data());
    }
    state.counters["networks"] = double(program->GetLadder().Networks().size());
    state.counters["code_bytes"] = double(program->code.size());
}
BENCHMARK(BM_CompileProgram)->Unit(benchmark::kMillisecond);

// The network compiler alone (no check, no code) over the same program.
void BM_CompileNetworksOnly(benchmark::State& state) {
    Model& m = TheModel();
    QStringList lines;
    for (int n = 0; n < 10000; ++n)
        lines += Rung(n);
    std::unique_ptr<CProgram> program = m.Program(lines);
    CLadder& ladder = program->GetLadder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ladder.CompileNetworks(false, m.insLib, nullptr, false, nullptr));
        // Drops the compiled data so that the next iteration starts without it. The freeing is
        // part of the measured time.
        ladder.FreeCompiledData();
    }
}
BENCHMARK(BM_CompileNetworksOnly)->Unit(benchmark::kMillisecond);

void BM_CompileLargeNetwork(benchmark::State& state) {
    Model& m = TheModel();
    const int shape = int(state.range(0));
    std::unique_ptr<CProgram> program = m.Program(LargeRung(shape, int(state.range(1))));
    CLadder& ladder = program->GetLadder();
    if (ladder.Networks().size() != 1) std::abort();
    int elements = 0;
    // Counts the real elements, since LargeRung only comes near the requested size: shape 0 at 250
    // gives 27 branches, so 243 contacts and a coil.
    WalkElements(ladder.Networks().front()->root.get(), [&](const LdElement&) {
        ++elements;
        return false;
    });
    for (auto _ : state) {
        m.Compile(*program);
        benchmark::DoNotOptimize(program->code.data());
    }
    state.counters["elements"] = double(elements);
    // The growth is fitted against the counted elements, not the requested size.
    state.SetComplexityN(elements);
}
// Each shape is registered separately because Complexity() fits one curve over all runs of a
// registration; together, the three shapes would blur into one fit.
BENCHMARK(BM_CompileLargeNetwork)
    ->ArgsProduct({{0}, {250, 500, 1000, 2000, 4000}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_CompileLargeNetwork)
    ->ArgsProduct({{1}, {250, 500, 1000, 2000, 4000}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_CompileLargeNetwork)
    ->ArgsProduct({{2}, {250, 500, 1000, 2000, 4000}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
