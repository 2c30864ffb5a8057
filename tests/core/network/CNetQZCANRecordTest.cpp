/*
 * Checks the stored form of a network, as a record and as an exported file: the exact bytes, the
 * round trip, and what reading does with damaged or rule-breaking data. A record holds the
 * version, the protection digest, another string, the position and the slaves, but not the master.
 * Bad data has two outcomes. A record that ends too early or has a version that is not accepted is
 * refused as a whole and leaves the network untouched, while a readable slave that breaks a rule
 * is dropped with a report and the others are taken.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "NetworkFixture.h"
#include "TestSupport.h"
#include "common/ArchiveError.h"
#include "network/NetReadContext.h"

using TestSupport::Hex;

namespace {

// The network record of a network with one IO module at station 2.
const char* const kOneSlaveNetwork =
    "00 01  FF FE FF 00  FF FE FF 00  00 00 00 00  01 00 00 00"
    "  03 01  02 00 00 00  FE 00 00 00  00 00 00 00  FD FF 00 00  00 01 00 00  00"
    "  02 00 00 00  00 00 01 00  02 00 00 00  00 60 00 62";

}  // namespace

TEST(CNetQZCANRecord, RecordMatchesHandWrittenBytes) {
    NetworkFixture f;
    // After the network's version 0x0100, two empty strings, the position and a slave count of 1
    // comes the slave with its own version 0x0103. Its last sixteen bytes are two counted lists:
    // the word offsets 0 and 1, then the addresses 0x6000 and 0x6200.
    auto net = f.MakeNet({{"IO", 2}});
    EXPECT_EQ(RecordOf(*net), Hex(kOneSlaveNetwork));

    auto locked = f.MakeNet();
    locked->protection.digest = QStringLiteral("0123456789ab");
    locked->protection.passwordText = QStringLiteral("secret");  // never written
    locked->position = -2;
    EXPECT_EQ(RecordOf(*locked), Hex("00 01  FF FE FF 0C 30 00 31 00 32 00 33 00 34 00 35 00 36 00"
                                     " 37 00 38 00 39 00 61 00 62 00  FF FE FF 00  FE FF FF FF"
                                     "  00 00 00 00"));
}

TEST(CNetQZCANRecord, WriteReadWriteIsIdenticalAndKeepsTheStoredOrder) {
    NetworkFixture f;
    auto net = f.MakeNet({{"HW", 31}, {"SV", 4}, {"IO", 1}, {"AI", 30}});
    net->protection.digest = QStringLiteral("abcdefabcdef");
    net->position = 3;
    const QByteArray first = RecordOf(*net);

    CNetQZCAN read(f.model);
    QStringList dropped;
    Loaded(first, [&](Archive& ar) { read.ReadRecord(ar, {f.model, *f.devLib, &dropped}); });
    EXPECT_TRUE(dropped.isEmpty());
    EXPECT_EQ(RecordOf(read), first);
    // The slaves were inserted as 31, 4, 1, 30; the order in the list is the sorted one, and it is
    // also what was written.
    EXPECT_EQ(Stations(read), (QList<quint32>{31, 1, 4, 30}));
    EXPECT_EQ(read.position, 3);
    EXPECT_EQ(read.protection.digest, "abcdefabcdef");
    // A record carries the digest but no password text, so a network just read with a digest is
    // locked.
    EXPECT_FALSE(read.IsUnlocked());
    EXPECT_EQ(read.GetSelectedNode(), read.GetMaster());
}

TEST(CNetQZCANRecord, DamagedRecordsThrowAndLeaveTheNetworkAsItWas) {
    NetworkFixture f;
    auto source = f.MakeNet({{"SV", 3}, {"IO", 5}});
    const QByteArray full = RecordOf(*source);
    auto net = f.MakeNet({{"AI", 9}});
    const QByteArray before = RecordOf(*net);
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(Loaded(full.left(cut),
                            [&](Archive& ar) {
                                net->ReadRecord(ar, {f.model, *f.devLib});
                            }),
                     ArchiveError);
        // Compared after each cut, and fatally, because a network changed by one failed read would
        // spoil the later comparisons.
        ASSERT_EQ(RecordOf(*net), before);
    }
    QByteArray v257 = full;
    // Both version bytes are set to 1, which makes 0x0101 or 257 out of 0x0100.
    v257[0] = '\x01';
    v257[1] = '\x01';
    try {
        Loaded(v257, [&](Archive& ar) { net->ReadRecord(ar, {f.model, *f.devLib}); });
        ADD_FAILURE() << "version 257 was read";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.Message(), "读取网络配置数据出错.");
    }
    EXPECT_EQ(RecordOf(*net), before);
}

TEST(CNetQZCANRecord, SlavesThatBreakTheNetworksRulesAreDroppedWithAReport) {
    NetworkFixture f;
    // Hand-made slave records: stations 0 and 31 for IO modules, a duplicate
    // station, a second handwheel, a handwheel off station 31 and a device
    // the catalogue lacks; two good ones.
    auto record = [&](const QString& name, quint32 station) {
        auto node = f.MakeNode(name, station);
        return Stored([&](Archive& ar) { node->WriteRecord(ar); });
    };
    QByteArray unknown = record("IO", 12);
    unknown[14] = '\x01';
    // The order matters, as each slave is judged against those taken before it: IO takes station
    // 4, so AI at 4 is the conflict. The HW at 7 comes after a handwheel was taken, yet is
    // reported for its station, so the station is checked before the one-handwheel rule.
    const QList<QByteArray> slaves = {record("HW", 31), record("IO", 0), record("IO", 31),
                                      record("IO", 4),  record("AI", 4), record("HW", 31),
                                      record("HW", 7),  unknown,         record("IO", 30)};
    QByteArray bytes = Hex("00 01  FF FE FF 00  FF FE FF 00  00 00 00 00");
    bytes += Hex("09 00 00 00");
    for (const QByteArray& slave : slaves)
        bytes += slave;

    auto net = f.MakeNet();
    const auto result = net->ImportBytes(bytes, *f.devLib, nullptr);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(Stations(*net), (QList<quint32>{31, 4, 30}));
    EXPECT_EQ(result.dropped,
              (QStringList{"站号0的节点“IO”已舍弃: 站号无效.", "站号31的节点“IO”已舍弃: 站号无效.",
                           "站号4的节点“AI”已舍弃: 与其他节点站号冲突.",
                           "站号31的节点“HW”已舍弃: 一个网络中只允许一个手摇轮设备.",
                           "站号7的节点“HW”已舍弃: 站号无效.",
                           "站号12的节点已舍弃: 机型库中没有该总线设备(类型254, 模块类别0xFF01, "
                           "版本0x100)."}));
}

TEST(CNetQZCANFile, ExportThenImportRestoresTheSlavesAndSelectsTheMaster) {
    NetworkFixture f;
    auto net = f.MakeNet({{"HW", 31}, {"SV", 2}});
    net->GetCanSlave(1)->axis.axisName = QStringLiteral("Z");
    const QString path = f.program.File("net.qzcan");
    QString error;
    ASSERT_TRUE(net->ExportFile(path, &error)) << error.toStdString();
    EXPECT_EQ(TestSupport::ReadAll(path), RecordOf(*net));

    auto target = f.MakeNet({{"IO", 1}, {"IO", 2}});
    target->id = 4;
    // The selected slave is replaced by the import, so the selection has to go back to the master,
    // which stays.
    ASSERT_TRUE(target->SelectNode(target->GetSlave(1), nullptr));
    RecordingPane pane;
    const auto result = target->ImportFile(path, *f.devLib, &pane);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(RecordOf(*target), RecordOf(*net));
    EXPECT_EQ(target->id, 4u);
    EXPECT_EQ(target->GetMaster()->name, "QZC");
    EXPECT_EQ(target->GetSelectedNode(), target->GetMaster());
    EXPECT_EQ(target->GetCanSlave(1)->axis.axisName, "Z");
    EXPECT_EQ(pane.calls, (QStringList{"before", "invalidate", "after"}));
}

TEST(CNetQZCANFile, FailedImportLeavesTheNetworkAsItWas) {
    NetworkFixture f;
    auto source = f.MakeNet({{"SV", 2}, {"IO", 3}});
    const QByteArray full = RecordOf(*source);
    auto net = f.MakeNet({{"IO", 1}});
    ASSERT_TRUE(net->SelectNode(net->GetSlave(0), nullptr));
    const QByteArray before = RecordOf(*net);

    // A cut inside the second slave: the first was read, but nothing is taken.
    const qsizetype firstSlaveEnd = full.size() - 31 - 4;
    for (qsizetype cut : {qsizetype(0), qsizetype(5), firstSlaveEnd, full.size() - 1}) {
        SCOPED_TRACE(cut);
        const QString path = f.program.File("cut.qzcan");
        ASSERT_TRUE(TestSupport::WriteAll(path, full.left(cut)));
        RecordingPane pane;
        const auto result = net->ImportFile(path, *f.devLib, &pane);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, "读取网络配置数据出错.");
        EXPECT_EQ(RecordOf(*net), before);
        EXPECT_EQ(net->GetSelectedNode(), net->GetSlave(0));
        // The pane hears nothing, so the file has to be read in full before the hooks are called.
        EXPECT_TRUE(pane.calls.isEmpty());
    }

    const auto missing = net->ImportFile(f.program.File("none.qzcan"), *f.devLib, nullptr);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.contains("none.qzcan"));
    EXPECT_EQ(RecordOf(*net), before);
}

TEST(CNetQZCANFile, ExportToAnUnwritablePlaceFailsWithThePath) {
    NetworkFixture f;
    auto net = f.MakeNet({{"IO", 1}});
    QString error;
    // The directory does not exist, and exporting does not create it.
    const QString path = f.program.File("no/such/dir/x.qzcan");
    EXPECT_FALSE(net->ExportFile(path, &error));
    EXPECT_TRUE(error.contains("x.qzcan")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}
