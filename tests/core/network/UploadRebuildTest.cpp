/*
 * Networks are turned into download bytes and rebuilt from them by LoadUploadedNodes, which takes
 * the node count, the bytes and the device library. The success tests download the rebuilt network
 * again and compare the bytes, so a field lost or changed on the way shows up. The refusal tests
 * start from a network with a single IO at station 7 and check that a failed load keeps it.
 */
#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "TestSupport.h"

using TestSupport::Hex;

namespace {

// A network that uses what the download records carry: a handwheel, a
// rotary and a linear servo with changed mappings and axis values, and two
// plain modules.
std::unique_ptr<CNetQZCAN> ConfiguredNet(const NetworkFixture& f) {
    // Each pair is a device name and its station, and slave indexes follow this order. The five
    // entries are the count that the tests hand to LoadUploadedNodes.
    auto net = f.MakeNet({{"HW", 31}, {"SV", 2}, {"SV", 3}, {"IO", 4}, {"AI", 30}});
    net->GetCanSlave(0)->offlineAction = CANNode::kWarn;

    CANNode* rotary = net->GetCanSlave(1);
    rotary->ClearNdMapping();        // a default mapping removed...
    rotary->SetNdIndex(0x6081, 17);  // ...and one that the default lacks
    rotary->SetNdIndex(0x603F, 10);
    // An axis record carries the unit and travel of one axis type. This rotary servo therefore
    // keeps the default linear unit and the linear one below the default rotary unit, or the
    // comparison after the rebuild would fail. Ramp times travel as tenths in one byte: 0.5
    // becomes 5 and 2.5 becomes 25.
    rotary->axis = AxisParams{
        "AX1", NetworkTexts::kDefaultLinearUnit.toString(), "deg", 300, 0.5f, 1, 10000, 36000, 3, 5,
        false};

    CANNode* linear = net->GetCanSlave(2);
    linear->offlineAction = CANNode::kWarn;
    linear->axis = AxisParams{
        "LIN", "mm", NetworkTexts::kDefaultRotaryUnit.toString(), 65535, 2.5f, 0, 123456, 3600, 255,
        1,     true};

    CANNode* io = net->GetCanSlave(3);
    io->ClearNdMapping();
    io->SetNdIndex(0x6200, 30);
    io->SetNdIndex(0x6000, 39);
    return net;
}

}  // namespace

TEST(UploadRebuild, RebuildsWhatTheDownloadRecordsCarry) {
    NetworkFixture f;
    const auto net = ConfiguredNet(f);
    const QByteArray bytes = Download(*net);
    ASSERT_EQ(static_cast<quint32>(bytes.size()), net->GetDownloadSize());

    CNetQZCAN rebuilt(f.model);
    const auto result = rebuilt.LoadUploadedNodes(5, bytes, *f.devLib);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_TRUE(result.dropped.isEmpty());
    EXPECT_EQ(Names(rebuilt), Names(*net));
    EXPECT_EQ(Stations(rebuilt), Stations(*net));
    for (int i = 0; i < net->SlaveCount(); ++i) {
        SCOPED_TRACE(i);
        const CANNode* before = net->GetCanSlave(i);
        const CANNode* after = rebuilt.GetCanSlave(i);
        EXPECT_EQ(after->offlineAction, before->offlineAction);
        EXPECT_EQ(after->GetNdDeviceTexts(), before->GetNdDeviceTexts());
        EXPECT_EQ(after->axis, before->axis);
    }
    // Catches differences that the getters above do not show.
    EXPECT_EQ(Download(rebuilt), bytes);
    EXPECT_EQ(rebuilt.GetSelectedNode(), rebuilt.GetMaster());
}

TEST(UploadRebuild, EveryRampByteComesBackUnchanged) {
    NetworkFixture f;
    auto node = f.MakeNode("SV", 1);
    node->ClearNdMapping();
    QByteArray record;
    node->BuildDownload(record);
    for (int tenths = 0; tenths < 256; ++tenths) {
        // The ramp byte follows the 4 header bytes, the name (8 bytes) and the homing speed (2
        // bytes), so it lies at index 14. Tenths become a float and go back to a byte, and a
        // conversion that cut instead of rounding could lose one.
        record[4 + 10] = static_cast<char>(tenths);
        CNetQZCAN net(f.model);
        ASSERT_TRUE(net.LoadUploadedNodes(1, record, *f.devLib).ok);
        EXPECT_EQ(Download(net), record) << tenths;
    }
}

TEST(UploadRebuild, AxisTextsSkipZeroCodeUnits) {
    NetworkFixture f;
    // Name code units "A", 0, "B", 0; linear unit 0, "m", 0.
    const QByteArray record =
        Hex("01 01 00 00  41 00 00 00 42 00 00 00  0A 00  14"
            "  00  E8 03 00 00  00 00 6D 00 00 00  02 03 00");
    CNetQZCAN net(f.model);
    ASSERT_TRUE(net.LoadUploadedNodes(1, record, *f.devLib).ok);
    const AxisParams& axis = net.GetCanSlave(0)->axis;
    EXPECT_EQ(axis.axisName, "AB");
    EXPECT_EQ(axis.linearUnit, "m");
    EXPECT_EQ(axis.rotaryUnit, "0.1度");
    EXPECT_EQ(axis.homingSpeed, 10u);
    EXPECT_EQ(axis.homingRampTime, 2.0f);
    EXPECT_EQ(axis.linearTravelPerRev, 1000u);
    EXPECT_EQ(axis.rotaryTravelPerRev, 3600u);
    EXPECT_EQ(axis.gearIn, 2u);
    EXPECT_EQ(axis.gearOut, 3u);
    EXPECT_FALSE(axis.autoEncoderType);
}

TEST(UploadRebuild, ANodeThatCannotBeRebuiltRefusesTheWholeUpload) {
    // What no download sends: a type code without a bus device, or a node
    // that breaks the station rules after a good IO module at station 2.
    NetworkFixture f;
    // A good node next to the bad one shows that a refusal also discards nodes that could have
    // been rebuilt.
    const QByteArray io2 = Download(*f.MakeNode("IO", 2));
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"type code 9", io2 + Hex("05 09 00 01  28 00  00 60"),
         "站号5的节点类型代码9在机型库中没有对应的总线设备."},
        {"type code 0", Hex("05 00 00 00") + io2,
         "站号5的节点类型代码0在机型库中没有对应的总线设备."},
        {"station 0", io2 + Download(*f.MakeNode("IO", 0)), "站号0的节点“IO”不能重建: 站号无效."},
        {"station in use", io2 + Download(*f.MakeNode("AI", 2)),
         "站号2的节点“AI”不能重建: 与其他节点站号冲突."},
        {"second handwheel", Download(*f.MakeNode("HW", 31)) + Download(*f.MakeNode("HW", 31)),
         "站号31的节点“HW”不能重建: 一个网络中只允许一个手摇轮设备."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case uploads station 7, so a partly applied upload would change the station list.
        auto net = f.MakeNet({{"IO", 7}});
        const auto result = net->LoadUploadedNodes(2, c.bytes, *f.devLib);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_EQ(Stations(*net), (QList<quint32>{7})) << "the network stays as it was";
    }
}

TEST(UploadRebuild, DamagedBytesLeaveTheNetworkUnchanged) {
    NetworkFixture f;
    const QByteArray bytes = Download(*ConfiguredNet(f));
    auto net = f.MakeNet({{"IO", 7}});
    // Cuts at each length from 0 to one byte short. The count stays 5, so each prefix lacks
    // something.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const auto result = net->LoadUploadedNodes(5, bytes.left(cut), *f.devLib);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, "读取网络配置数据出错.");
        // Later cuts reuse this network, so the first change ends the test.
        ASSERT_EQ(Stations(*net), (QList<quint32>{7}));
    }
    // A count that the bytes cannot hold is refused before anything is read.
    EXPECT_FALSE(net->LoadUploadedNodes(0xFFFFFFFFu, bytes, *f.devLib).ok);
    EXPECT_EQ(Stations(*net), (QList<quint32>{7}));
}
