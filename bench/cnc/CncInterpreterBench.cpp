/*
 * Times G-code interpretation over a generated program of 100,000 moves. Each benchmark builds its
 * own definitions and line store before timing, then hands both to InterpretGCode with a start
 * line. The full benchmark clears the valid mark of every line before each pass, while the edit
 * benchmarks interpret once untimed and then clear a single line and restart from it. An error
 * count other than zero after the loop turns the result into a reported error.
 */
#include <benchmark/benchmark.h>

#include "cnc/CncLineStore.h"
#include "cnc/GCodeDefinitions.h"
#include "cnc/GCodeInterpreter.h"

namespace {

constexpr int kLines = 100000;

// Packs the letter into the low 8 bits, the optional flag into bit 8 and the type from bit 15 up,
// so Word('F', 12) gives 0x60146.
quint32 Word(char letter, quint32 type, bool optional = true) {
    return static_cast<quint32>(letter) | (optional ? 1u : 0u) << 8 | type << 15;
}

// The motion codes as the sample definitions file gives them.
GCodeDefinitions Definitions() {
    GCodeDefinitions definitions;
    const quint32 extras[] = {Word('F', 12), Word('S', 12), Word('M', 7), Word('T', 12)};
    auto add = [&](quint16 g, std::initializer_list<quint32> words) {
        GCodeDefinition definition;
        definition.number = g;
        definition.words = words;
        definition.words.insert(definition.words.end(), std::begin(extras), std::end(extras));
        definitions.Append(std::move(definition));
    };
    const quint32 x = Word('X', 12), y = Word('Y', 12), z = Word('Z', 12);
    add(0, {x, y, z});
    add(1, {x, y, z});
    // Each arc code gets two definitions under the same number: one with optional centre words,
    // one where R is mandatory.
    for (quint16 g : {2, 3}) {
        add(g, {x, y, z, Word('I', 12), Word('J', 12), Word('K', 12)});
        add(g, {x, y, z, Word('R', 12, false)});
    }
    return definitions;
}

// A square spiral of straight moves, R arcs and centre arcs.
CncLineStore Program() {
    CncLineStore store(0);
    store.lines.clear();
    store.lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        const int n = 10 * (i + 1);
        // The base rises by 1 every three lines and wraps to 0 after 600, so i = 4 gives "N50 G2
        // X11.5 Y10 R5".
        const double base = (i / 3) % 200;
        QString text;
        switch (i % 3) {
            case 0:
                text = QStringLiteral("N%1 G1 X%2 Y0 Z-1.5 F300").arg(n).arg(base + 10.5);
                break;
            case 1:
                text = QStringLiteral("N%1 G2 X%2 Y10 R5").arg(n).arg(base + 10.5);
                break;
            default:
                text = QStringLiteral("N%1 G3 X%2 Y0 I0 J-5").arg(n).arg(base + 10.5);
                break;
        }
        CncLine line;
        line.sourceText = text;
        store.lines.push_back(line);
    }
    return store;
}

void BM_InterpretFull(benchmark::State& state) {
    const GCodeDefinitions definitions = Definitions();
    CncLineStore store = Program();
    int errors = 0;
    for (auto _ : state) {
        // This reset is inside the timed loop, so its cost counts towards the result.
        for (CncLine& line : store.lines)
            line.valid = 0;
        benchmark::DoNotOptimize(InterpretGCode(store, 0, &errors, definitions));
    }
    if (errors != 0) state.SkipWithError("program has errors");
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_InterpretFull)->Unit(benchmark::kMillisecond);

void EditAndInterpret(benchmark::State& state, int edited) {
    const GCodeDefinitions definitions = Definitions();
    CncLineStore store = Program();
    int errors = 0;
    static_cast<void>(InterpretGCode(store, 0, &errors, definitions));
    for (auto _ : state) {
        // The text stays the same; clearing the mark stands in for an edit.
        store.lines[static_cast<size_t>(edited)].valid = 0;
        benchmark::DoNotOptimize(InterpretGCode(store, edited, &errors, definitions));
    }
    if (errors != 0) state.SkipWithError("program has errors");
}

void BM_InterpretAfterEditingLine0(benchmark::State& state) {
    EditAndInterpret(state, 0);
}
BENCHMARK(BM_InterpretAfterEditingLine0)->Unit(benchmark::kMillisecond);

void BM_InterpretAfterEditingMiddleLine(benchmark::State& state) {
    EditAndInterpret(state, kLines / 2);
}
BENCHMARK(BM_InterpretAfterEditingMiddleLine)->Unit(benchmark::kMillisecond);

}  // namespace
