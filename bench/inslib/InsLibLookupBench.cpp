// Lookups by mnemonic and by code, as the checkers and code generators run
// them for every program line, over the built-in instruction set (567
// records in nine groups, function-block group last). The
// Linear variants search the same library without the index, for comparison.

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include "CatalogueLibrary.h"

namespace {

// The built-in instruction set as a model's library holds it, with twenty
// function blocks registered in the last group.
CInsLib BuildLibrary() {
    CInsLib lib = CatalogueLibrary();
    InsGroup& fb = lib.GetLastGroup();
    for (int n = 0; n < 20; ++n) {
        InsRecord r;
        r.mnemonic = QStringLiteral("FB%1").arg(n);
        r.code = static_cast<quint16>(0xF200 + n);
        fb.records << r;
    }
    return lib;
}

const CInsLib& Library() {
    static const CInsLib lib = BuildLibrary();
    return lib;
}

int RecordCount(const CInsLib& lib) {
    int n = 0;
    for (const InsGroup& g : lib.Groups())
        n += g.records.size();
    return n;
}

// Program lines: half of them contacts and coils, the rest any instruction,
// typed in either case.
QList<const InsRecord*> ProgramLines(const CInsLib& lib, int count) {
    QList<const InsRecord*> all;
    for (const InsGroup& g : lib.Groups())
        for (const InsRecord& r : g.records)
            all << &r;
    static const QStringList contactsAndCoils = {"LD",  "LDI", "AND", "ANI", "OR",
                                                 "ORI", "OUT", "SET", "RST"};
    QList<const InsRecord*> bits;
    for (const InsRecord* r : all)
        if (contactsAndCoils.contains(r->mnemonic)) bits << r;
    QRandomGenerator rng(4);
    QList<const InsRecord*> lines;
    for (int i = 0; i < count; ++i) {
        const bool bit = rng.bounded(2) == 0;
        lines << (bit ? bits[rng.bounded(static_cast<int>(bits.size()))]
                      : all[rng.bounded(static_cast<int>(all.size()))]);
    }
    return lines;
}

QStringList Mnemonics(const QList<const InsRecord*>& lines) {
    QStringList out;
    for (int i = 0; i < lines.size(); ++i)
        out << (i % 3 == 0 ? lines[i]->mnemonic.toLower() : lines[i]->mnemonic);
    return out;
}

QList<quint16> Codes(const QList<const InsRecord*>& lines) {
    QList<quint16> out;
    for (const InsRecord* r : lines)
        out << r->code;
    return out;
}

// The same searches without an index.
QList<const InsRecord*> LinearFindByName(const CInsLib& lib, const QString& mnemonic) {
    QList<const InsRecord*> run;
    for (const InsGroup& g : lib.Groups()) {
        for (const InsRecord& r : g.records) {
            if (r.mnemonic.compare(mnemonic, Qt::CaseInsensitive) == 0)
                run << &r;
            else if (!run.isEmpty())
                return run;
        }
    }
    return run;
}

const InsRecord* LinearFindByCode(const CInsLib& lib, quint16 code) {
    if (CInsLib::IsFbCallCode(code)) {
        for (const InsRecord& r : lib.Groups().last().records)
            if ((r.code & 0xFF) == (code & 0xFF)) return &r;
        return nullptr;
    }
    for (const InsGroup& g : lib.Groups())
        for (const InsRecord& r : g.records)
            if (r.code == code) return &r;
    return nullptr;
}

constexpr int LineCount = 4096;

template <typename Find>
void RunByName(benchmark::State& state, Find find) {
    const CInsLib& lib = Library();
    const QStringList names = Mnemonics(ProgramLines(lib, LineCount));
    for (auto _ : state)
        for (const QString& name : names)
            benchmark::DoNotOptimize(find(lib, name));
    state.SetItemsProcessed(state.iterations() * names.size());
    state.counters["records"] = RecordCount(lib);
}

template <typename Find>
void RunByCode(benchmark::State& state, Find find) {
    const CInsLib& lib = Library();
    const QList<quint16> codes = Codes(ProgramLines(lib, LineCount));
    for (auto _ : state)
        for (quint16 code : codes)
            benchmark::DoNotOptimize(find(lib, code));
    state.SetItemsProcessed(state.iterations() * codes.size());
    state.counters["records"] = RecordCount(lib);
}

void BM_FindByName(benchmark::State& state) {
    RunByName(state, [](const CInsLib& lib, const QString& m) { return lib.FindByName(m); });
}

void BM_FindByNameLinear(benchmark::State& state) {
    RunByName(state, LinearFindByName);
}

void BM_FindByCode(benchmark::State& state) {
    RunByCode(state, [](const CInsLib& lib, quint16 c) { return lib.FindByCode(c); });
}

void BM_FindByCodeLinear(benchmark::State& state) {
    RunByCode(state, LinearFindByCode);
}

// The first lookup after a model load builds the index.
void BM_FirstLookupAfterLoad(benchmark::State& state) {
    const CInsLib source = Library();
    for (auto _ : state) {
        state.PauseTiming();
        CInsLib lib;
        for (const InsGroup& g : source.Groups())
            lib.AppendGroup(g);
        state.ResumeTiming();
        benchmark::DoNotOptimize(lib.FindByName(QStringLiteral("MOV")));
    }
}

}  // namespace

BENCHMARK(BM_FindByName);
BENCHMARK(BM_FindByNameLinear);
BENCHMARK(BM_FindByCode);
BENCHMARK(BM_FindByCodeLinear);
BENCHMARK(BM_FirstLookupAfterLoad);
