// The hardware configuration's work that runs on every download, online-mode
// entry and project save: the download block (part of the project checksum),
// the stored record both ways, and the check. A full configuration has eight
// right modules, as many as the sample models allow.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/Archive.h"
#include "hardware/CHWConfg.h"
#include "output/OutputList.h"

namespace {

// A program directory with one model whose ini has COM2 and QZ-CAN, and the
// settings a real model ini carries.
class ModelDir {
public:
    // Writes the ini at B/B-24.ini, the folder and name that Model() returns; the two must change
    // together. The environment variable applies to the whole process. Model() needs a constructed
    // object, so the variable is set before a model from here can be used for a look-up.
    ModelDir() {
        qputenv("KORVANE_PROGRAM_DIR", dir_.path().toUtf8());
        QDir(dir_.path()).mkpath(QStringLiteral("B"));
        QFile ini(dir_.filePath(QStringLiteral("B/B-24.ini")));
        if (!ini.open(QIODevice::WriteOnly)) return;
        QByteArray text = "[Device]\nIconIndex=0\n[HwConfig]\nisCom2Exist=1\n";
        // The filler keys have no section header of their own, so they belong to [HwConfig] and
        // stand between the two keys that the benchmarks look up.
        for (int i = 0; i < 150; ++i)
            text += "key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        text += "[NwConfig]\nIsSptQZCAN=1\n";
        ini.write(text);
    }
    DevTypeInfo Model() const {
        DevTypeInfo model;
        model.kind = 1;
        model.name = QStringLiteral("B-24");
        model.folder = QStringLiteral("B");
        model.code1 = 3;
        model.code2 = 0x100;
        model.flags = 1;
        return model;
    }

private:
    // Removes the directory when it is destroyed, so the object must outlive every look-up in the
    // ini; Dir() keeps it as a static for that reason.
    QTemporaryDir dir_;
};

ModelDir& Dir() {
    static ModelDir dir;
    return dir;
}

CHWConfg FullConfig() {
    CHWConfg config;
    config.io.filterTime.fill(10);
    config.limitLevel = 1;
    config.plcPassword = config.plcPasswordConfirm = QStringLiteral("abc123");
    config.retainEndD = 999;
    // One module per code, eight in all with 0x344 twice; the modules differ in code1 alone. The
    // length of this list sets the size of the work in the image, record and check benchmarks
    // alike.
    const quint16 codes[] = {0x344, 0x441, 0x111, 0x101, 0x120, 0x344, 0x541, 0x601};
    for (quint16 code : codes) {
        ModuleRecord module;
        module.device.name = QStringLiteral("MOD");
        module.device.folder = QStringLiteral("B");
        module.device.code1 = code;
        module.device.code2 = 0x100;
        config.rightModules.append(module);
    }
    return config;
}

HwProjectContext Project() {
    HwProjectContext project;
    project.model = Dir().Model();
    project.projectDigest = QStringLiteral("0123456789ab");
    project.qzcanSlaveCount = 4;
    return project;
}

// Serialize works in both directions and the archive's mode picks which, so it takes plain
// references and the arguments here cannot be const. BM_LoadRecord reads these bytes back through
// the same method.
QByteArray StoreRecord(CHWConfg& config, DevTypeInfo& model) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive ar(buffer, Archive::Mode::Store);
    config.Serialize(ar, model);
    return bytes;
}

void BM_BuildImage(benchmark::State& state) {
    const CHWConfg config = FullConfig();
    const HwProjectContext project = Project();
    for (auto _ : state) {
        // Each pass starts from an empty array, so the time includes growing it.
        QByteArray bytes;
        config.BuildImage(bytes, project);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_BuildImage);

// The two model-ini look-ups that the block makes, alone.
void BM_BuildImageIniLookups(benchmark::State& state) {
    const DevTypeInfo model = Dir().Model();
    for (auto _ : state) {
        // Adding the two values makes both calls feed one kept result, so neither can be dropped.
        // The time can be set against BM_BuildImage to see the share of the look-ups.
        benchmark::DoNotOptimize(
            model.GetIniInt(QStringLiteral("HwConfig"), QStringLiteral("isCom2Exist")) +
            model.GetIniInt(QStringLiteral("NwConfig"), QStringLiteral("IsSptQZCAN")));
    }
}
BENCHMARK(BM_BuildImageIniLookups);

void BM_StoreRecord(benchmark::State& state) {
    CHWConfg config = FullConfig();
    DevTypeInfo model = Dir().Model();
    for (auto _ : state)
        benchmark::DoNotOptimize(StoreRecord(config, model).size());
    // One more record is stored after the timed loop, just to learn its size; the total is that
    // size times the number of passes.
    state.SetBytesProcessed(state.iterations() * StoreRecord(config, model).size());
}
BENCHMARK(BM_StoreRecord);

void BM_LoadRecord(benchmark::State& state) {
    CHWConfg source = FullConfig();
    DevTypeInfo model = Dir().Model();
    const QByteArray bytes = StoreRecord(source, model);
    // The same targets are loaded in every pass, so from the second pass on the load meets a
    // configuration that is already filled, and the time includes replacing its contents.
    CHWConfg config;
    DevTypeInfo loaded;
    for (auto _ : state) {
        // QBuffer wants a pointer to a non-const array. The copy shares its data with bytes until
        // one of them is written, so it adds almost nothing to the time.
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        Archive ar(buffer, Archive::Mode::Load);
        config.Serialize(ar, loaded);
        benchmark::DoNotOptimize(config.rightModules.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_LoadRecord);

void BM_Check(benchmark::State& state) {
    const CHWConfg config = FullConfig();
    const HwProjectContext project = Project();
    OutputList out;
    for (auto _ : state) {
        // Messages and counts start afresh in each pass; without the clear the list could grow
        // with the number of passes and distort the time.
        out.Clear();
        int errors = 0;
        int warnings = 0;
        quint32 bytes = 0;
        benchmark::DoNotOptimize(config.Check(errors, warnings, bytes, project, out));
    }
}
BENCHMARK(BM_Check);

}  // namespace
