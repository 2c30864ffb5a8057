// Reading a QZ-CAN network record rebuilds every slave from its catalogue
// entry, which reads and parses the device's ini file once per node. These
// measure a full network of 30 servo axis modules: reading its record, the
// same rebuild with the device's definition parsed once and shared, and its
// download bytes.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "common/Archive.h"
#include "common/IniFile.h"
#include "model/CDevLib.h"
#include "model/DevTypeInfo.h"
#include "network/CNetQZCAN.h"
#include "network/NetReadContext.h"

namespace {

constexpr int kSlaves = 30;

const char* const kServoIni =
    "\xEF\xBB\xBF[Device]\nIconIndex=0\n[QZ-CAN]\nIndex=P1, P2, P3, G1, G2\n"
    "P1=1, 1, 1, 0x6041, RO, Status\nP2=1, 0, 2, 0x6064, RO, Position\n"
    "P3=1, 0, 2, 0x606C, RO, Speed\nG1=4, 0, 0, Run\nG1P1=0, 0, 2, 0x6081, RW, A\n"
    "G1P2=0, 0, 2, 0x6083, RW, B\nG1P3=0, 0, 2, 0x6084, RW, C\nG1P4=1, 0, 1, 0x6077, RO, D\n"
    "G2=3, 0, 0, Diag\nG2P1=1, 0, 1, 0x603F, RO, E\nG2P2=0, 0, 1, 0x2010, RO, F\n"
    "G2P3=0, 0, 1, 0x2011, RO, G\n";

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// A program directory with one controller and one servo axis module.
struct Setup {
    Setup() {
        qputenv("KORVANE_PROGRAM_DIR", dir.path().toUtf8());
        model.kind = 2;
        model.name = "C";
        model.folder = "M";
        model.code1 = 7;
        model.code2 = 0x100;
        model.flags = 1;
        servo.kind = 254;
        servo.name = "SV";
        servo.folder = "QZ-CAN";
        servo.code1 = 0xFFFE;
        servo.code2 = 256;
        QString error;
        if (!CDevLib::SaveFile(dir.filePath("Device.cof"), {model, servo}, &error))
            qFatal("%s", qPrintable(error));
        WriteFile(dir.filePath("M/C.ini"), "[NWConfig]\nIsSptQZCAN=1\nCANSlaveMaxNum=30\n");
        WriteFile(dir.filePath("QZ-CAN/SV.ini"), kServoIni);
        devLib = std::make_unique<CDevLib>();
        net = std::make_unique<CNetQZCAN>(model);
        for (int i = 0; i < kSlaves; ++i)
            (void)net->AddNode("SV", false, *devLib, nullptr);
        QBuffer buffer(&record);
        buffer.open(QIODevice::WriteOnly);
        Archive ar(buffer, Archive::Mode::Store);
        net->WriteRecord(ar);
    }
    QTemporaryDir dir;
    DevTypeInfo model;
    DevTypeInfo servo;
    std::unique_ptr<CDevLib> devLib;
    std::unique_ptr<CNetQZCAN> net;
    QByteArray record;
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

void BM_ReadNetworkRecord(benchmark::State& state) {
    Setup& s = TheSetup();
    for (auto _ : state) {
        CNetQZCAN net(s.model);
        QBuffer buffer(&s.record);
        buffer.open(QIODevice::ReadOnly);
        Archive ar(buffer, Archive::Mode::Load);
        net.ReadRecord(ar, NetReadContext{s.model, *s.devLib});
        benchmark::DoNotOptimize(net.SlaveCount());
    }
    state.SetItemsProcessed(state.iterations() * kSlaves);
}
BENCHMARK(BM_ReadNetworkRecord)->Unit(benchmark::kMicrosecond);

void BM_RebuildSlavesFromSharedDefinition(benchmark::State& state) {
    Setup& s = TheSetup();
    const IniFile ini(s.servo.GetIniPath());
    for (auto _ : state) {
        std::vector<CANNode> nodes(kSlaves);
        for (CANNode& node : nodes)
            node.LoadFromDeviceLib(s.servo, ini);
        benchmark::DoNotOptimize(nodes.data());
    }
    state.SetItemsProcessed(state.iterations() * kSlaves);
}
BENCHMARK(BM_RebuildSlavesFromSharedDefinition)->Unit(benchmark::kMicrosecond);

void BM_BuildDownload(benchmark::State& state) {
    Setup& s = TheSetup();
    for (auto _ : state) {
        QByteArray bytes;
        s.net->AppendDownloadData(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * kSlaves);
}
BENCHMARK(BM_BuildDownload)->Unit(benchmark::kMicrosecond);

}  // namespace
