// Saving and loading the largest project (20 main programs, 60 function
// blocks, 6 interrupt programs; among them a 65,535-line instruction-list
// program and a 10,000-network ladder program) against a raw write and read
// of the same bytes, in memory and through files as the open and save
// commands do. The model libraries are read once; a load takes copies of
// them, as reading their files is no part of the project file.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "SampleProjectBuilder.h"
#include "common/GlobalObject.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "project/CData.h"

namespace {

struct Setting {
    Setting() {
        if (qEnvironmentVariableIsEmpty("KORVANE_PROGRAM_DIR"))
            qputenv("KORVANE_PROGRAM_DIR", KORVANE_BENCH_PROGRAM_DIR);
        devLib = std::make_unique<CDevLib>();
        ProjectFileContext building = Context();
        building.loadLibraries = LoadModelLibraries;
        QString error;
        if (!SampleProjects::BuildMaximal(data, QStringLiteral("KR2-24T"), building, &error)) {
            std::fprintf(stderr, "cannot build the project: %s\n", qPrintable(error));
            std::exit(1);
        }
        cachedIns = *insLib;
        cachedMem = *memLib;
        cachedKeywords = *keywordLib;
        bytes = data.SaveBytes(Context());
        path = dir.filePath(QStringLiteral("maximal.qproj"));
        rawPath = dir.filePath(QStringLiteral("raw.bin"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::exit(1);
    }

    ProjectFileContext Context() {
        ProjectFileContext context{*devLib, {*insLib, *memLib, *keywordLib}};
        context.loadLibraries = [this](const DevTypeInfo&, const ProjectLibraries& libs,
                                       QStringList*) {
            libs.insLib = cachedIns;
            libs.memLib = cachedMem;
            libs.keywordLib = cachedKeywords;
        };
        return context;
    }

    ScopedGlobal<CMemLib> memLib;
    ScopedGlobal<CInsLib> insLib;
    ScopedGlobal<CKeywordLib> keywordLib;
    std::unique_ptr<CDevLib> devLib;
    CInsLib cachedIns;
    CMemLib cachedMem;
    CKeywordLib cachedKeywords;
    CData data;
    QByteArray bytes;
    QTemporaryDir dir;
    QString path;
    QString rawPath;
};

Setting& TheSetting() {
    static Setting setting;
    return setting;
}

void Count(benchmark::State& state) {
    const qint64 size = TheSetting().bytes.size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_SaveMemory(benchmark::State& state) {
    Setting& s = TheSetting();
    const ProjectFileContext context = s.Context();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.data.SaveBytes(context));
    Count(state);
}

void BM_RawWriteMemory(benchmark::State& state) {
    Setting& s = TheSetting();
    for (auto _ : state) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        buffer.write(s.bytes);
        benchmark::DoNotOptimize(out);
    }
    Count(state);
}

void BM_LoadMemory(benchmark::State& state) {
    Setting& s = TheSetting();
    const ProjectFileContext context = s.Context();
    for (auto _ : state) {
        CData loaded;
        QString error;
        if (!loaded.LoadBytes(s.bytes, context, &error)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded);
    }
    Count(state);
}

// Where a load's time goes: freeing the project that a load made (which
// BM_LoadMemory counts too, as the next load of a session frees the last).
void BM_FreeLoaded(benchmark::State& state) {
    Setting& s = TheSetting();
    const ProjectFileContext context = s.Context();
    for (auto _ : state) {
        state.PauseTiming();
        auto loaded = std::make_unique<CData>();
        QString error;
        if (!loaded->LoadBytes(s.bytes, context, &error)) state.SkipWithError("load failed");
        state.ResumeTiming();
        loaded.reset();
    }
    Count(state);
}

void BM_RawReadMemory(benchmark::State& state) {
    Setting& s = TheSetting();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(s.bytes);
        buffer.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(buffer.readAll());
    }
    Count(state);
}

void BM_SaveFile(benchmark::State& state) {
    Setting& s = TheSetting();
    const ProjectFileContext context = s.Context();
    for (auto _ : state) {
        QString error;
        if (!s.data.SaveFile(s.rawPath, context, &error)) state.SkipWithError("save failed");
    }
    Count(state);
}

void BM_RawWriteFile(benchmark::State& state) {
    Setting& s = TheSetting();
    for (auto _ : state) {
        QSaveFile file(s.rawPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(s.bytes) != s.bytes.size() ||
            !file.commit())
            state.SkipWithError("write failed");
    }
    Count(state);
}

void BM_LoadFile(benchmark::State& state) {
    Setting& s = TheSetting();
    const ProjectFileContext context = s.Context();
    for (auto _ : state) {
        CData loaded;
        QString error;
        if (!loaded.LoadFile(s.path, context, &error)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded);
    }
    Count(state);
}

void BM_RawReadFile(benchmark::State& state) {
    Setting& s = TheSetting();
    for (auto _ : state) {
        QFile file(s.path);
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(file.readAll());
    }
    Count(state);
}

BENCHMARK(BM_SaveMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeLoaded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadFile)->Unit(benchmark::kMillisecond);

}  // namespace
