#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QString>
#include <memory>

#include "ArchiveBytes.h"
#include "ProgramDirFixture.h"
#include "SampleModel.h"
#include "common/Archive.h"
#include "model/CDevLib.h"
#include "model/DevTypeInfo.h"
#include "network/CANNode.h"
#include "network/CNetQZCAN.h"
#include "network/QZCanPaneHooks.h"

// A small program directory for the network tests: a controller "QZC" whose
// ini supports both buses with a chosen slave limit and master station, a
// controller "PLAIN" without network keys, and four bus devices:
//   SV  servo axis module (0xFFFE): P1 0x6041 mapped fixed, group G1 with
//       0x6064 mapped, 0x6081 not mapped, 0x603F mapped -> 3 mapped
//   IO  bus module (0xFFFD): 0x6000 and 0x6200 mapped, 0x1000 not -> 2 mapped
//   HW  handwheel module (0xFFFC): 0x6000 mapped
//   AI  bus module (0xFFFB): no parameters
class NetworkFixture {
public:
    explicit NetworkFixture(int slaveLimit = 30, int masterStation = 0) {
        const QList<DevTypeInfo> entries = {
            MakeDevTypeInfo(2, "QZC", "QZ", 7, 0x0100, 1),
            MakeDevTypeInfo(2, "PLAIN", "QZ", 8, 0x0100, 1),
            MakeDevTypeInfo(254, "SV", "QZ-CAN", 0xFFFE, 256, 0),
            MakeDevTypeInfo(254, "IO", "QZ-CAN", 0xFFFD, 256, 0),
            MakeDevTypeInfo(254, "HW", "QZ-CAN", 0xFFFC, 256, 0),
            MakeDevTypeInfo(254, "AI", "QZ-CAN", 0xFFFB, 256, 0),
        };
        QString error;
        EXPECT_TRUE(CDevLib::SaveFile(program.File("Device.cof"), entries, &error));
        WriteIni("QZ/QZC.ini", QStringLiteral("[NWConfig]\nIsSptQZCAN=1\nIsSptCANopen=1\n"
                                              "NetGroupName=网络配置\nCANMasterId=%1\n"
                                              "CANSlaveMaxNum=%2\n"
                                              "[Memory]\nMemTypeNum=1\n"
                                              "1=12, ND, 0, 0, 1, (2, 0, 309, 0, 0, 0),\n")
                                   .arg(masterStation)
                                   .arg(slaveLimit));
        WriteIni("QZ/PLAIN.ini", "[Device]\nIconIndex=1\n");
        WriteIni("QZ-CAN/SV.ini",
                 "[QZ-CAN]\nIndex=P1, G1\nP1=1, 1, 1, 0x6041, RO, 状态字\n"
                 "G1=3, 0, 0, 运行\nG1P1=1, 0, 2, 0x6064, RO, 位置\n"
                 "G1P2=0, 0, 2, 0x6081, RW, 速度\nG1P3=1, 0, 1, 0x603F, RO, 故障\n");
        WriteIni("QZ-CAN/IO.ini",
                 "[QZ-CAN]\nIndex=P1, P2, P3\nP1=1, 1, 1, 0x6000, RO, 输入\n"
                 "P2=1, 1, 1, 0x6200, RW, 输出\nP3=0, 0, 1, 0x1000, RO, 类型\n");
        WriteIni("QZ-CAN/HW.ini", "[QZ-CAN]\nIndex=P1\nP1=1, 1, 2, 0x6000, RO, 手轮计数\n");
        WriteIni("QZ-CAN/AI.ini", "[QZ-CAN]\nIndex=\n");
        devLib = std::make_unique<CDevLib>();
        model = entries.at(0);
        plainModel = entries.at(1);
    }

    void WriteIni(const QString& relative, const QString& text) {
        // A byte-order mark, so that the ini is read as UTF-8.
        ASSERT_TRUE(program.Write(relative, QChar(0xFEFF) + text));
    }

    DevTypeInfo Entry(const QString& name) const {
        const int index = devLib->FindByName(name);
        EXPECT_GE(index, 0) << name.toStdString();
        return index < 0 ? DevTypeInfo() : devLib->At(index);
    }

    // A new node of the device at a station, as adding would make it.
    std::unique_ptr<CANNode> MakeNode(const QString& name, quint32 station) const {
        auto node = std::make_unique<CANNode>(Entry(name));
        node->station = station;
        return node;
    }

    // A network of the model with slaves of the given devices and stations,
    // placed in station order (the handwheel first).
    std::unique_ptr<CNetQZCAN> MakeNet(const QList<QPair<QString, quint32>>& slaves = {}) const {
        auto net = std::make_unique<CNetQZCAN>(model);
        for (const auto& [name, station] : slaves)
            net->InsertSorted(MakeNode(name, station));
        return net;
    }

    ProgramDirFixture program;
    std::unique_ptr<CDevLib> devLib;
    DevTypeInfo model;
    DevTypeInfo plainModel;
};

// Writes through a storing archive and returns the bytes.
template <typename Write>
QByteArray Stored(Write&& write) {
    return TestSupport::StoreBytes(std::forward<Write>(write));
}

// Reads bytes through a loading archive; the reader may throw.
template <typename Read>
void Loaded(const QByteArray& bytes, Read&& read) {
    TestSupport::LoadBytes(bytes, std::forward<Read>(read));
}

// The stored record of a node, network or group (a node's record is also the
// clipboard payload of that node).
template <typename Element>
QByteArray RecordOf(const Element& element) {
    return Stored([&](Archive& ar) { element.WriteRecord(ar); });
}

// The download bytes of a node or of a network's slaves.
inline QByteArray Download(const CANNode& node) {
    QByteArray bytes;
    node.BuildDownload(bytes);
    return bytes;
}
inline QByteArray Download(const CNet& net) {
    QByteArray bytes;
    net.AppendDownloadData(bytes);
    return bytes;
}

// Records what a network tells its window, in order.
class RecordingPane : public QZCanPaneHooks {
public:
    void BeforeSelectionChange() override { calls.append(QStringLiteral("before")); }
    void AfterSelectionChange() override { calls.append(QStringLiteral("after")); }
    void InvalidatePane() override { calls.append(QStringLiteral("invalidate")); }
    QStringList calls;
};

// Stations of the slaves in list order.
inline QList<quint32> Stations(const CNet& net) {
    QList<quint32> stations;
    for (int i = 0; i < net.SlaveCount(); ++i)
        stations.append(net.GetSlave(i)->station);
    return stations;
}

// Names of the slaves in list order.
inline QStringList Names(const CNet& net) {
    QStringList names;
    for (int i = 0; i < net.SlaveCount(); ++i)
        names.append(net.GetSlave(i)->name);
    return names;
}
