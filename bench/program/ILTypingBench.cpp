// Typing into a long instruction-list program: every keystroke takes one undo
// step, so the history holds up to 1024 states of a 65,535-line text. The
// states share their lines and the chunks of line pointers; the second way
// below keeps a full pointer array per state, for comparison.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

#include "program/CILData.h"

namespace {

constexpr int kLines = CILData::kMaxLines;
constexpr int kKeystrokes = 1024;

// Memory in use: the blocks of the heap's arenas and the blocks the allocator
// maps one by one. The latter hold every large array, such as a state's full
// array of 65,535 line pointers, which the arenas' count alone would miss.
double HeapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void LoadLongProgram(CILData& il) {
    QStringList lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        lines.append(QStringLiteral("LD\tM%1\t// line %1").arg(i));
    il.InitEmpty();
    il.InsertTextAtCaret(lines);
}

// step: lines between one keystroke's line and the next (0: one line);
// breakEvery: a line break after that many characters (0: none).
void Type(benchmark::State& state, int step, int breakEvery) {
    CILData il;
    LoadLongProgram(il);
    // Start from a history of one state, as after opening the program.
    il.PushSnapshot();
    il.Undo();
    il.PushSnapshot();
    il.Undo();
    const double before = HeapMegabytes();
    int typed = 0;
    qint32 line = kLines / 2;
    for (auto _ : state) {
        il.PushSnapshot();
        if (step != 0) {
            line = (line + step) % qint32(il.GetLineCount());
            il.SetCaret({line, 2});
        }
        const bool lineBreak = breakEvery != 0 && typed % breakEvery == breakEvery - 1;
        il.InsertChar(lineBreak ? QChar(u'\n') : QChar(u'a' + typed % 26));
        ++typed;
    }
    state.counters["history_MB"] = HeapMegabytes() - before;
    state.counters["states"] = double(il.GetSnapshotCount());
    benchmark::DoNotOptimize(il.GetLine(line).text.size());
}

void BM_TypeIntoOneLine(benchmark::State& state) {
    Type(state, 0, 0);
}
void BM_TypeOnSpreadLines(benchmark::State& state) {
    Type(state, 997, 0);
}
void BM_TypeWithLineBreaks(benchmark::State& state) {
    Type(state, 0, 16);
}

// The second way: every state a full array of line pointers (lines still
// shared). Measured over 64 keystrokes; the counter gives the megabytes that
// 1024 states would take.
void BM_FullPointerArrayPerState(benchmark::State& state) {
    using Line = std::shared_ptr<ILLine>;
    std::deque<std::vector<Line>> history(1);
    for (int i = 0; i < kLines; ++i)
        history[0].push_back(
            std::make_shared<ILLine>(QStringLiteral("LD\tM%1\t// line %1").arg(i)));
    const double before = HeapMegabytes();
    int typed = 0;
    for (auto _ : state) {
        history.push_back(history.back());
        Line& line = history.back()[kLines / 2];
        line = std::make_shared<ILLine>(line->text, line->flags);
        line->text.insert(2, QChar(u'a' + typed++ % 26));
    }
    state.counters["history_MB_for_1024"] =
        (HeapMegabytes() - before) / double(state.iterations()) * kKeystrokes;
}

}  // namespace

BENCHMARK(BM_TypeIntoOneLine)->Iterations(kKeystrokes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeOnSpreadLines)->Iterations(kKeystrokes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeWithLineBreaks)->Iterations(kKeystrokes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPointerArrayPerState)->Iterations(64)->Unit(benchmark::kMicrosecond);
