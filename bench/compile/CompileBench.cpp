// Checking and generating the code of the longest instruction-list program
// (65,535 lines) of realistic rungs: bit contacts in their compact, general,
// indexed and local forms, word compares, coils, word and double-word moves
// with constants, byte groups and index registers, and comments. The goal is
// the whole program in under 100 ms; the second benchmark runs the check
// alone, the third the disassembly of the generated code.
#include <benchmark/benchmark.h>

#include <QStringList>

#include "CatalogueLibrary.h"
#include "DeviceTable.h"
#include "devtables/CMemUse.h"
#include "model/ModelLibraries.h"
#include "output/OutputList.h"
#include "program/CProgram.h"
#include "program/ILChecker.h"
#include "program/ILCodeGen.h"
#include "program/ILDisassembler.h"

namespace {

constexpr int kLines = CILData::kMaxLines;

// One rung per group of lines; numbers vary with the rung.
QStringList Rung(int n) {
    // The remainders bound the operands: X and Y bytes 0 to 31, M bytes 0 to 1999, bits 0 to 7, D
    // words 0 to 6999. A new range must stay inside the loaded device table, because any
    // diagnostic from the check aborts the run. For n = 2004 they give X20.4, M4.4, T212 and
    // Y20.4.
    const QString a = QString::number(n % 32);
    const QString m = QString::number(n % 2000);
    const QString b = QString::number(n % 8);
    const QString d = QString::number(n % 7000);
    // Six consecutive rungs give one of each shape, 22 lines in all; the longest has 7 lines,
    // which the fill loop in LongProgram counts on.
    switch (n % 6) {
        case 0:
            return {"LD\tX" + a + "." + b, "AND\tM" + m + "." + b,
                    "ORI\tT" + QString::number(n % 256), "OUT\tY" + a + "." + b};
        case 1:
            // The compare constant stays below 30000 and the moved one lies between -15000 and
            // 14999, so both fit a signed 16-bit word.
            return {"LD=\tD" + d + "\t" + QString::number(n % 30000),
                    "ANI\tSM" + QString::number(n % 120) + ".1",
                    "MOV\t" + QString::number(n % 30000 - 15000) + "\tD" + d + "\t// set point"};
        case 2:
            return {"LD\tStart", "ANI\tM" + m + "." + b,
                    "DMOV\t" + QString::number(n * 97) + "\tD" + d};
        case 3:
            return {"LDP\tX" + a + ".0", "MOVP\tK2M" + m + "\tD" + d + "V1"};
        case 4:
            return {"LD\tX0.1", "OR\tM" + m + ".2", "MPS", "AND\tX1.1", "OUT\tM" + m + ".3", "MPP",
                    "OUT\tQ"};
        default:
            return {"// rung " + QString::number(n), "LD\tX2.2", "MOV\tW\tD" + d};
    }
}

// Members are initialised in the order of their declaration, so the three libraries must stay
// declared ahead of libs, which is built from them.
struct LongProgram {
    LongProgram() : insLib(CatalogueLibrary()), libs{memLib, insLib, keywords} {
        LoadDeviceTable(memLib);
        program.kind = PK_MAIN;
        program.language = PL_IL;
        CVarList& vars = program.GetVarList();
        QString error;
        if (!vars.AddVar(VC_OUTPUT, &error) || !vars.AddVar(VC_INTERNAL, &error) ||
            !vars.AddVar(VC_INTERNAL, &error))
            std::abort();
        // These names are the symbols that Rung writes as operands. Renaming one here without
        // changing Rung leaves an undeclared name in the program.
        vars.SetVarName(QStringLiteral("Q"), 0);
        vars.SetVarName(QStringLiteral("Start"), 1);
        vars.SetVarName(QStringLiteral("W"), 2);
        vars.SetVarType(DT_INT16, 2);
        QStringList lines;
        lines.reserve(kLines);
        // Whole rungs are added while more than 8 lines are free. The last one starts at kLines -
        // 9 or earlier and adds at most 7, so the text ends at kLines - 2 at the latest and no
        // rung is cut.
        for (int n = 0; lines.size() < kLines - 8; ++n)
            lines += Rung(n);
        program.GetIL().InsertTextAtCaret(lines);
    }

    // Checks the whole program; aborts on any diagnostic.
    void Check() {
        memUse.Clear();
        ILCheckCounts counts;
        ILChecker checker(libs, &memUse, out);
        // Warnings are tested apart from the result, so a check that succeeds with warnings stops
        // the run too.
        if (!checker.Check(program, counts, true) || counts.warnings != 0) {
            for (int i = 0; i < qMin(out.Count(), 5); ++i)
                fprintf(stderr, "%s\n", qPrintable(out.Line(i).text));
            std::abort();
        }
    }

    CMemLib memLib;
    CInsLib insLib;
    CKeywordLib keywords;
    ModelLibraries libs;
    CMemUse memUse;
    OutputList out;
    CProgram program;
};

// Built on the first call and then shared by the three benchmarks, which call it ahead of their
// timed loops, so building the program is not measured.
LongProgram& Program() {
    static LongProgram program;
    return program;
}

void BM_CheckAndGenerate(benchmark::State& state) {
    LongProgram& p = Program();
    QByteArray code;
    for (auto _ : state) {
        // The check comes before generation here and in BM_Disassemble, so code is never generated
        // from a program with diagnostics.
        p.Check();
        ILCode::GenerateCodeListing(p.program.GetIL(), p.insLib, code, nullptr);
        benchmark::DoNotOptimize(code.data());
    }
    const double lines = double(p.program.GetIL().GetLineCount());
    state.counters["lines"] = lines;
    state.counters["code_bytes"] = double(code.size());
    // The library divides the total by the elapsed time: 65,528 lines in 100 ms would show as
    // about 655,000 lines per second.
    state.counters["lines_per_s"] =
        benchmark::Counter(lines * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CheckAndGenerate)->Unit(benchmark::kMillisecond);

void BM_CheckOnly(benchmark::State& state) {
    LongProgram& p = Program();
    for (auto _ : state)
        p.Check();
    state.counters["lines_per_s"] =
        benchmark::Counter(double(p.program.GetIL().GetLineCount()) * double(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CheckOnly)->Unit(benchmark::kMillisecond);

void BM_Disassemble(benchmark::State& state) {
    LongProgram& p = Program();
    // Check and generation run once, outside the timed loop, so only the way back from code to
    // text is measured.
    p.Check();
    QByteArray code;
    ILCode::GenerateCodeListing(p.program.GetIL(), p.insLib, code, nullptr);
    for (auto _ : state) {
        // A new list for each pass keeps results from piling up, and its allocation counts in the
        // time.
        QStringList lines;
        QString error;
        if (!DisassembleCode(code, p.program.GetVarList(), p.libs, lines, &error)) std::abort();
        benchmark::DoNotOptimize(lines.size());
    }
    state.counters["code_bytes"] = double(code.size());
}
BENCHMARK(BM_Disassemble)->Unit(benchmark::kMillisecond);

}  // namespace
