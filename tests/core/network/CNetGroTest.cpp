/*
 * Exercises the group that holds a controller's networks, from creation by model through storage,
 * download and upload to refreshing open windows. CreateModelNetworks fills the group, and the
 * tests then change it, turn it into bytes with RecordOf or BuildDownload, and read those bytes
 * into another group or the same one. Of the two buses, only the QZ-CAN network is restored from a
 * record. A failed read must leave the group as it was, so several tests compare its record before
 * and after. Window refreshes are observed through small recording classes that stand in for the
 * user interface.
 */
#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "TestSupport.h"
#include "common/ArchiveError.h"
#include "network/CNetCanopen.h"
#include "network/CNetGro.h"
#include "network/CNetMotion.h"
#include "network/NetReadContext.h"
#include "network/NetworkViewHooks.h"
#include "network/QZCanWindowHooks.h"

using TestSupport::Hex;

namespace {

// Reads into the caller's group and not into a temporary one, so that the tests can inspect what a
// failed read left behind.
QString ReadError(CNetGro& group, const QByteArray& bytes, const NetworkFixture& f) {
    try {
        Loaded(bytes, [&](Archive& ar) { group.ReadRecord(ar, {f.model, *f.devLib}); });
    } catch (const ArchiveError& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

// Lists the kinds in group order, so comparisons also cover the order of the networks.
QList<int> Kinds(const CNetGro& group) {
    QList<int> kinds;
    for (int i = 0; i < group.Count(); ++i)
        kinds.append(group.At(i)->kind);
    return kinds;
}

// Notes each hook call as a word in one shared list, which lets a test check the order of the
// calls as well as their presence.
class RecordingWindow : public QZCanWindowHooks {
public:
    void ClearMonitorValues() override { calls.append("monitor"); }
    void UpdateStatusPageLayout() override { calls.append("status"); }
    void UpdateDebugPageControls() override { calls.append("debug"); }
    void ReloadAxisPage() override { calls.append("axis"); }
    void InvalidateTopology() override { calls.append("topology"); }
    QStringList calls;
};

class Views : public NetworkViewHooks {
public:
    // The item code is recorded even when no window is returned, so a test can tell "asked but
    // closed" from "never asked". The returned pointer belongs to this object.
    QZCanWindowHooks* FindQZCanWindow(quint32 itemCode) override {
        asked.append(itemCode);
        return open ? &window : nullptr;
    }
    bool open = false;
    RecordingWindow window;
    QList<quint32> asked;
};

}  // namespace

TEST(CNetGro, ModelWithoutNetworkKeysHasNoNetworkAndAnEmptyRecord) {
    NetworkFixture f;
    CNetGro group;
    group.CreateModelNetworks(f.plainModel);
    EXPECT_EQ(group.Count(), 0);
    // Even an empty group writes its version, 0x22 or 34, then the digest and password texts and a
    // network count of zero.
    EXPECT_EQ(RecordOf(group), Hex("22 00  FF FE FF 00  FF FE FF 00  00 00 00 00"));
    EXPECT_EQ(CNetGro::LoadName(f.plainModel), "");
    EXPECT_EQ(CNetGro::LoadName(f.model), "网络配置");
}

TEST(CNetGro, BothBusesAreCreatedButOnlyTheQZCanNetworkComesBack) {
    NetworkFixture f;
    CNetGro group;
    group.CreateModelNetworks(f.model);
    ASSERT_EQ(Kinds(group), (QList<int>{CNet::kQZCan, CNet::kCanopen}));
    EXPECT_EQ(group.At(0)->id, 1u);
    EXPECT_EQ(group.At(1)->id, 2u);
    EXPECT_EQ(group.At(0)->GetItemCode(), 0x11020000u);
    EXPECT_EQ(CNet::IdOfItemCode(group.At(1)->GetItemCode()), 2u);
    // Ids start at 1 but positions at 0, so id 2 is found at index 1. An unknown id gives -1.
    EXPECT_EQ(group.FindIndexById(2), 1);
    EXPECT_EQ(group.FindIndexById(3), -1);
    EXPECT_EQ(group.NextFreeNetworkId(), 3u);

    // The count is 2, but the CANopen network adds only its kind byte, the final 01. With no
    // contents stored there is nothing to rebuild it from.
    const QByteArray expected =
        Hex("22 00  FF FE FF 00  FF FE FF 00  02 00 00 00"
            "  02  00 01  FF FE FF 00  FF FE FF 00  00 00 00 00  00 00 00 00"
            "  01");
    EXPECT_EQ(RecordOf(group), expected);

    CNetGro read;
    Loaded(expected, [&](Archive& ar) { read.ReadRecord(ar, {f.model, *f.devLib}); });
    ASSERT_EQ(Kinds(read), (QList<int>{CNet::kQZCan}));
    EXPECT_EQ(read.At(0)->id, 1u);
    // The record carries no master name; it is supplied by the model passed in the read context.
    EXPECT_EQ(read.FindQZCan()->GetMaster()->name, "QZC");
}

TEST(CNetGro, RecordWithSlavesAndPasswordReadsBackIdentically) {
    NetworkFixture f;
    CNetGro group;
    group.CreateModelNetworks(f.model);
    group.protection.digest = QStringLiteral("00112233aabb");
    CNetQZCAN* net = group.FindQZCan();
    ASSERT_TRUE(net->AddNode("SV", false, *f.devLib, nullptr).modified);
    ASSERT_TRUE(net->AddNode("HW", false, *f.devLib, nullptr).modified);
    // The servo takes 41 bytes, 29 plus three mappings of 4, and the handwheel takes 8, a head of
    // 4 plus one mapping.
    EXPECT_EQ(group.GetDownloadSize(), 41u + 8u);
    QByteArray download;
    group.BuildDownload(download);
    EXPECT_EQ(download.size(), 49);
    EXPECT_EQ(download.left(4), Hex("1F 03 01 01"));  // the handwheel first

    const QByteArray first = RecordOf(group);
    CNetGro read;
    Loaded(first, [&](Archive& ar) { read.ReadRecord(ar, {f.model, *f.devLib}); });
    // Writing the read group does not give the first bytes again: the count drops from 2 to 1 and
    // the CANopen kind byte is missing. The expected record is therefore put together by hand
    // around the original network.
    EXPECT_EQ(RecordOf(read), Stored([&](Archive& ar) {
                  // The CANopen network is not restored.
                  ar.WriteU16(34);
                  ar.WriteString("00112233aabb");
                  ar.WriteString(QString());
                  ar.WriteU32(1);
                  ar.WriteU8(CNet::kQZCan);
                  net->WriteRecord(ar);
              }));
    EXPECT_TRUE(read.HasPassword());
    // A digest that is not empty leaves the group locked after reading.
    EXPECT_FALSE(read.protection.unlocked);
    QByteArray again;
    read.BuildDownload(again);
    EXPECT_EQ(again, download);
}

TEST(CNetGro, OlderVersionsKeepTheNetworksAndOthersFail) {
    NetworkFixture f;
    CNetGro group;
    group.CreateModelNetworks(f.model);
    // 32: the digest only.
    EXPECT_EQ(ReadError(group, Hex("20 00  FF FE FF 02 61 00 62 00"), f), "(no error)");
    EXPECT_EQ(group.protection.digest, "ab");
    EXPECT_FALSE(group.protection.unlocked);
    // Version 32 ends after the digest and says nothing about networks, so the two already present
    // stay.
    EXPECT_EQ(group.Count(), 2);
    // 33: and the password text, which is discarded.
    EXPECT_EQ(ReadError(group, Hex("21 00  FF FE FF 00  FF FE FF 01 70 00"), f), "(no error)");
    EXPECT_EQ(group.protection.digest, "");
    EXPECT_EQ(group.protection.passwordText, "");
    // With an empty digest there is no password, and reading sets the group to unlocked, although
    // the previous read had left it locked.
    EXPECT_TRUE(group.protection.unlocked);
    EXPECT_EQ(group.Count(), 2);

    const QByteArray before = RecordOf(group);
    // Readable versions run from 32 to 34. 23 00 is 35 and 1F 00 is 31, the nearest values
    // outside.
    for (const char* version : {"23 00", "1F 00", "00 01"}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(ReadError(group, Hex(version) + Hex("FF FE FF 00  FF FE FF 00  00 00 00 00"), f),
                  "读取网络配置数据出错.");
        // Apart from its version this record is a valid empty one, so taking over any of it would
        // remove the two networks.
        EXPECT_EQ(RecordOf(group), before);
    }
}

TEST(CNetGro, TruncatedRecordsThrowAndChangeNothing) {
    NetworkFixture f;
    CNetGro source;
    source.CreateModelNetworks(f.model);
    ASSERT_TRUE(source.FindQZCan()->AddNode("SV", false, *f.devLib, nullptr).modified);
    ASSERT_TRUE(source.FindQZCan()->AddNode("IO", false, *f.devLib, nullptr).modified);
    const QByteArray full = RecordOf(source);

    CNetGro group;
    group.CreateModelNetworks(f.model);
    // This digest differs from the empty one in the source, so a read that stored the texts before
    // failing on the networks would change the record.
    group.protection.digest = QStringLiteral("ffffffffffff");
    const QByteArray before = RecordOf(group);
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_NE(ReadError(group, full.left(cut), f), "(no error)");
        // A stop is needed here because each later cut relies on the group still being in its
        // starting state.
        ASSERT_EQ(RecordOf(group), before);
        ASSERT_EQ(group.Count(), 2);
    }
    // A network count that the bytes cannot hold.
    EXPECT_NE(ReadError(group, Hex("22 00  FF FE FF 00  FF FE FF 00  FF FF FF 7F  01"), f),
              "(no error)");
    // A negative count means none; unknown kinds read nothing further.
    EXPECT_EQ(ReadError(group, Hex("22 00  FF FE FF 00  FF FE FF 00  FF FF FF FF"), f),
              "(no error)");
    EXPECT_EQ(ReadError(group, Hex("22 00  FF FE FF 00  FF FE FF 00  03 00 00 00  01 00 07"), f),
              "(no error)");
    // A whole version 34 record replaces the networks, so the two that were there are gone even
    // though nothing was read in their place.
    EXPECT_EQ(group.Count(), 0);
}

TEST(CNetGro, ChangingTheModelRemovesOrAddsTheQZCanNetwork) {
    NetworkFixture f(30, 3);
    CNetGro group;
    group.CreateModelNetworks(f.model);
    ASSERT_TRUE(group.FindQZCan()->AddNode("IO", false, *f.devLib, nullptr).modified);

    group.SyncQZCan(f.plainModel);
    // Only the QZ-CAN network is removed. The CANopen network stays, although creating networks
    // afresh for this model would give none.
    EXPECT_EQ(Kinds(group), (QList<int>{CNet::kCanopen}));

    group.SyncQZCan(f.model);
    ASSERT_EQ(Kinds(group), (QList<int>{CNet::kCanopen, CNet::kQZCan}));
    CNetQZCAN* net = group.FindQZCan();
    // The network is a new one placed at the end; the slave of the removed network does not come
    // back.
    EXPECT_EQ(net->SlaveCount(), 0);
    EXPECT_EQ(net->id, 1u);  // the first free id
    EXPECT_EQ(net->GetMaster()->station, 3u);

    // A supporting model keeps the network and its slaves; the master follows.
    ASSERT_TRUE(net->AddNode("IO", false, *f.devLib, nullptr).modified);
    DevTypeInfo other = f.model;
    other.name = QStringLiteral("QZC");
    other.code2 = 0x0101;
    group.SyncQZCan(other);
    // The same object must remain, not a copy with equal contents, so pointers to the network stay
    // usable across such a model change.
    ASSERT_EQ(group.FindQZCan(), net);
    EXPECT_EQ(net->SlaveCount(), 1);
    // The master takes its serial number from code2 of the new model.
    EXPECT_EQ(net->GetMaster()->identity.serialNumber, 0x0101u);
}

TEST(CNetGro, UploadedNetworkIsAppendedOnlyWhenWhole) {
    NetworkFixture f;
    CNetGro group;
    QByteArray bytes;
    f.MakeNode("IO", 2)->BuildDownload(bytes);
    QString error;
    // The bytes describe one node but two are announced. The upload fails as a whole, and the node
    // that could be read is not added.
    EXPECT_FALSE(group.AddUploadedQZCanNet(f.model, *f.devLib, 2, bytes, &error));
    EXPECT_EQ(error, "读取网络配置数据出错.");
    EXPECT_EQ(group.Count(), 0);
    ASSERT_TRUE(group.AddUploadedQZCanNet(f.model, *f.devLib, 1, bytes, &error));
    ASSERT_EQ(group.Count(), 1);
    EXPECT_EQ(group.At(0)->id, 1u);
    EXPECT_EQ(Stations(*group.At(0)), (QList<quint32>{2}));
}

TEST(CNetGro, RefreshReachesOnlyTheOpenWindowOfTheFirstQZCanNetwork) {
    NetworkFixture f;
    CNetGro group;
    Views views;
    group.RefreshQZCanViews(views);  // no network: nothing asked
    EXPECT_TRUE(views.asked.isEmpty());

    group.CreateModelNetworks(f.model);
    CNetQZCAN* net = group.FindQZCan();
    ASSERT_TRUE(net->AddNode("IO", false, *f.devLib, nullptr).modified);
    // The mark is set beforehand so that clearing it, or leaving it, can be seen in the checks
    // below.
    net->GetSlave(0)->stateMark = Node::kStateOffline;
    group.RefreshQZCanViews(views);  // window closed
    EXPECT_EQ(views.asked, (QList<quint32>{0x11020000u}));
    // With no open window the refresh ends after the question and leaves the node states alone.
    EXPECT_EQ(net->GetSlave(0)->stateMark, Node::kStateOffline);

    views.open = true;
    group.RefreshQZCanViews(views);
    // The order is part of what is checked: monitor values are cleared first and the topology is
    // redrawn last.
    EXPECT_EQ(views.window.calls, (QStringList{"monitor", "status", "debug", "axis", "topology"}));
    EXPECT_EQ(net->GetSlave(0)->stateMark, Node::kStateNone);
}

TEST(CNet, DisplayNamesNameThePositionAndTheKind) {
    struct Case {
        int kind;
        qint32 position;
        const char* name;
    };
    // The sign of the position chooses the wording: zero is the host, positive numbers count
    // modules on the right, and negative ones on the left, shown without the sign, so -1 becomes
    // left module 1.
    const Case cases[] = {
        {CNet::kCanopen, 0, "主机: CANopen网络"},
        {CNet::kCanopen, 2, "右侧模块2: CANopen网络"},
        {CNet::kMotion, -1, "左侧模块1: 运动网络"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CNet> net;
        if (c.kind == CNet::kCanopen)
            net = std::make_unique<CNetCanopen>();
        else
            net = std::make_unique<CNetMotion>();
        net->position = c.position;
        EXPECT_EQ(net->GetDisplayName(), QString::fromUtf8(c.name));
    }
    NetworkFixture f;
    CNetQZCAN qz(f.model);
    // A position that would name a right-hand module for the other kinds has no effect on this
    // name.
    qz.position = 2;
    EXPECT_EQ(qz.GetDisplayName(), "QZ-CAN");
}

TEST(CNetGro, SampleModelsDeclareTheirBuses) {
    // The installed sample data: KR2-32T has both buses, KR1-24T none.
    CDevLib devLib;
    const int both = devLib.FindByName("KR2-32T");
    const int none = devLib.FindByName("KR1-24T");
    // At is given these indexes below, so a model that was not found must end the test here.
    ASSERT_GE(both, 0);
    ASSERT_GE(none, 0);
    CNetGro group;
    group.CreateModelNetworks(devLib.At(both));
    EXPECT_EQ(Kinds(group), (QList<int>{CNet::kQZCan, CNet::kCanopen}));
    CNetQZCAN* net = group.FindQZCan();
    EXPECT_EQ(net->GetSlaveLimit(devLib), 30);
    for (const char* name : {"KRSV-100", "KRIO-1616", "KRAI-0404"})
        EXPECT_TRUE(net->AddNode(name, false, devLib, nullptr).modified) << name;
    EXPECT_TRUE(net->AddNode("KRHW-1", false, devLib, nullptr).modified);
    // The handwheel is added last but stands first with station 31, while the other slaves take
    // stations 1 to 3 in the order they were added.
    EXPECT_EQ(Stations(*net), (QList<quint32>{31, 1, 2, 3}));
    // Index 1 is the first device added, because the handwheel occupies index 0.
    EXPECT_EQ(net->GetCanSlave(1)->CountNdParams(), 5u);
    // Creating networks in a filled group replaces what it holds, so a model without buses leaves
    // it empty.
    group.CreateModelNetworks(devLib.At(none));
    EXPECT_EQ(group.Count(), 0);
}
