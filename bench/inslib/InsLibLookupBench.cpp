// Lookups by mnemonic and by code, as the checkers and code generators run
// them for every program line, over a library the size of a full instruction
// set (about 570 records in nine groups, function-block group last). The
// Linear variants search the same library without the index, for comparison.

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include "model/CInsLib.h"

namespace {

const char* const BitInstructions[] = {"LD",  "LDI", "AND",  "ANI",  "OR",  "ORI",
                                       "LDP", "LDF", "ANDP", "ANDF", "ORP", "ORF",
                                       "OUT", "SET", "RST",  "PLS",  "PLF"};

const char* const SpecialInstructions[] = {"ANB",  "ORB", "MPS", "MRD",  "MPP", "INV",
                                           "NOP",  "END", "RET", "MC",   "MCR", "STL",
                                           "FEND", "EI",  "DI",  "IRET", "SRET"};

const char* const AppliedInstructions[] = {
    "CJ",   "CALL", "FOR",  "NEXT", "WDT",  "CMP",  "ZCP",  "MOV",  "SMOV", "CML",  "BMOV", "FMOV",
    "XCH",  "BCD",  "BIN",  "ADD",  "SUB",  "MUL",  "DIV",  "INC",  "DEC",  "WAND", "WOR",  "WXOR",
    "NEG",  "ROR",  "ROL",  "RCR",  "RCL",  "SFTR", "SFTL", "WSFR", "WSFL", "SFWR", "SFRD", "ZRST",
    "DECO", "ENCO", "SUM",  "BON",  "MEAN", "ANS",  "ANR",  "SQR",  "FLT",  "REF",  "REFF", "MTR",
    "HSCS", "HSCR", "HSZ",  "SPD",  "PLSY", "PWM",  "PLSR", "IST",  "SER",  "ABSD", "INCD", "TTMR",
    "STMR", "ALT",  "RAMP", "ROTC", "SORT", "TKY",  "HKY",  "DSW",  "SEGD", "SEGL", "ARWS", "ASC",
    "PR",   "FROM", "TO",   "RS",   "PRUN", "ASCI", "HEX",  "CCD",  "VRRD", "VRSC", "PID",  "ECMP",
    "EZCP", "EMOV", "EADD", "ESUB", "EMUL", "EDIV", "ESQR", "INT",  "SIN",  "COS",  "TAN",  "SWAP",
    "TCMP", "TZCP", "TADD", "TSUB", "TRD",  "TWR",  "GRY",  "GBIN"};

const char* const CompareContacts[] = {"&", "|", "^", "=", "<", ">", "<>", "<=", ">="};

InsRecord Rec(const QString& mnemonic, quint16 code) {
    InsRecord r;
    r.mnemonic = mnemonic;
    r.code = code;
    OperandSpec op;
    op.name = QStringLiteral("S");
    op.deviceKinds = {1, 2, 3, 4, 7};
    r.operands = {op, op};
    return r;
}

InsGroup Group(const QString& name) {
    InsGroup g;
    g.name = name;
    return g;
}

CInsLib BuildLibrary() {
    CInsLib lib;
    InsGroup bits = Group("bit");
    // The first eight have a compact form besides the general-device and
    // local-variable forms; all forms of one mnemonic stand together.
    const quint16 compactForms[] = {0x2000, 0x3000, 0x4000, 0x5000, 0x6000, 0x7000, 0xA000, 0xB000};
    quint16 general = 0xD000;
    quint16 local = 0x0F00;
    int index = 0;
    for (const char* m : BitInstructions) {
        if (index < 8) bits.records << Rec(m, compactForms[index]);
        bits.records << Rec(m, general++) << Rec(m, local++);
        ++index;
    }
    lib.AppendGroup(bits);

    InsGroup special = Group("special");
    quint16 code = 0xFF00;
    for (const char* m : SpecialInstructions)
        special.records << Rec(m, code++);
    lib.AppendGroup(special);

    // Applied instructions in 16-bit, 32-bit, pulse and 32-bit pulse forms,
    // spread over five groups.
    constexpr int appliedCount = sizeof AppliedInstructions / sizeof *AppliedInstructions;
    for (int part = 0; part < 5; ++part) {
        InsGroup applied = Group(QStringLiteral("applied %1").arg(part));
        for (int i = part * appliedCount / 5; i < (part + 1) * appliedCount / 5; ++i) {
            const QString m = QString::fromLatin1(AppliedInstructions[i]);
            const quint16 base = static_cast<quint16>(0x0010 + i);
            applied.records << Rec(m, base) << Rec("D" + m, base + 0x0800)
                            << Rec(m + "P", base + 0x1000) << Rec("D" + m + "P", base + 0x1800);
        }
        lib.AppendGroup(applied);
    }

    InsGroup compare = Group("compare");
    code = 0x0200;
    for (const char* op : CompareContacts)
        for (const char* prefix : {"", "D"})
            for (const char* form : {"LD", "AND", "OR"})
                compare.records << Rec(QString::fromLatin1(prefix) + form + op, code++);
    lib.AppendGroup(compare);

    InsGroup fb = Group("fb");
    for (int n = 0; n < 20; ++n)
        fb.records << Rec(QStringLiteral("FB%1").arg(n), static_cast<quint16>(0xF200 + n));
    lib.AppendGroup(fb);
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
    QRandomGenerator rng(4);
    QList<const InsRecord*> lines;
    for (int i = 0; i < count; ++i) {
        const bool bit = rng.bounded(2) == 0;
        const int bitCount = lib.Groups()[0].records.size();
        lines << all[bit ? rng.bounded(bitCount) : rng.bounded(static_cast<int>(all.size()))];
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
