/*
 * Edits a QZ-CAN network in memory through adding, pasting, cutting, deleting, selecting and
 * re-sorting nodes, and checks the station numbers, the selection and the refusal texts that
 * result. The fixture writes a small program directory whose controller ini sets the slave limit
 * and the master station, so a test picks its limits through the fixture's arguments. MakeNet
 * inserts ready-made slaves directly, past the checks of AddNode, and leaves the master selected.
 * Cut, copy and delete work on the selected node. Slaves stand in station order with the handwheel
 * in front, and the master is not among them.
 */
#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "model/CMem.h"
#include "model/CMemLib.h"

namespace {

// The tests compare these messages whole, so a change of wording in the program has to be made
// here as well.
const QString kSlaveLimit = QStringLiteral("节点达到最大数目");
const QString kNoFreeStation = QStringLiteral("非手摇轮设备达到最大数目");
const QString kSecondHandwheel = QStringLiteral("一个网络中只允许一个手摇轮设备");

}  // namespace

TEST(CNetQZCAN, NewNetworkHasTheModelsMasterSelected) {
    NetworkFixture f(30, 5);
    CNetQZCAN net(f.model);
    EXPECT_EQ(net.kind, CNet::kQZCan);
    EXPECT_EQ(net.GetDisplayName(), "QZ-CAN");
    Node* master = net.GetMaster();
    ASSERT_TRUE(master);
    EXPECT_EQ(master->role, Node::kRoleMaster);
    EXPECT_EQ(master->name, "QZC");
    EXPECT_EQ(master->station, 5u);
    EXPECT_EQ(master->identity, (DeviceIdentity{0, 2, 7, 0x100}));
    EXPECT_EQ(net.GetSelectedNode(), master);
    EXPECT_EQ(net.SlaveCount(), 0);
    ASSERT_TRUE(net.GetMasterEntry(*f.devLib));
    EXPECT_EQ(net.GetMasterEntry(*f.devLib)->name, "QZC");
    EXPECT_EQ(net.GetSlaveLimit(*f.devLib), 30);
}

TEST(CNetQZCAN, AddingTakesTheLowestFreeStationInStationOrder) {
    struct Case {
        QList<QPair<QString, quint32>> slaves;
        quint32 master;
        QList<quint32> stations;  // after adding an IO module
        // Index of the added slave in the list, not its station: filling the gap at 3 between 2
        // and 4 puts it at index 2.
        int newIndex;
    };
    // With the master at 0 the search effectively starts at 1. In the third case 1 belongs to a
    // slave and 2 to the master, so the new module gets 3.
    const Case cases[] = {
        {{}, 0, {1}, 0},
        {{{"IO", 1}, {"IO", 2}, {"IO", 4}}, 0, {1, 2, 3, 4}, 2},
        // Never the master's station.
        {{{"IO", 1}}, 2, {1, 3}, 1},
        // The handwheel stays in front.
        {{{"HW", 31}, {"IO", 1}, {"IO", 3}}, 0, {31, 1, 2, 3}, 2},
    };
    for (const Case& c : cases) {
        NetworkFixture f(30, static_cast<int>(c.master));
        auto net = f.MakeNet(c.slaves);
        RecordingPane pane;
        // The name is given in lower case and still finds the catalogue's IO, whose own spelling
        // the node takes.
        const auto result = net->AddNode("io", false, *f.devLib, &pane);
        EXPECT_TRUE(result.modified);
        EXPECT_EQ(result.message, "");
        EXPECT_EQ(Stations(*net), c.stations);
        Node* added = net->GetSlave(c.newIndex);
        EXPECT_EQ(net->GetSelectedNode(), added);
        EXPECT_EQ(added->name, "IO");
        EXPECT_EQ(static_cast<CANNode*>(added)->offlineAction, CANNode::kReportError);
        EXPECT_EQ(pane.calls.mid(0, 3), (QStringList{"before", "invalidate", "after"}));
    }
}

TEST(CNetQZCAN, HandwheelGoesFirstAtStation31AndOnlyOnce) {
    NetworkFixture f;
    auto net = f.MakeNet({{"IO", 1}, {"IO", 2}});
    auto result = net->AddNode("HW", false, *f.devLib, nullptr);
    EXPECT_TRUE(result.modified);
    EXPECT_EQ(Stations(*net), (QList<quint32>{31, 1, 2}));
    EXPECT_EQ(net->GetCanSlave(0)->offlineAction, CANNode::kWarn);
    EXPECT_EQ(net->GetSelectedNode(), net->GetSlave(0));

    result = net->AddNode("HW", false, *f.devLib, nullptr);
    EXPECT_FALSE(result.modified);
    EXPECT_EQ(result.message, kSecondHandwheel);

    result = net->AddNode("IO", false, *f.devLib, nullptr);
    EXPECT_EQ(Stations(*net), (QList<quint32>{31, 1, 2, 3}));

    // A pasted handwheel is refused as well, and its copy keeps its offline
    // action when pasted into a network without one.
    const QByteArray wheel = net->CopyNodes();  // selected: the IO at 3
    EXPECT_FALSE(wheel.isEmpty());
    // MakeNode does not go through AddNode, so this handwheel still has kReportError. Pasting must
    // keep that value and not set kWarn as adding does.
    auto hw = f.MakeNode("HW", 31);
    EXPECT_EQ(net->PasteNodes(RecordOf(*hw), false, *f.devLib, nullptr).message, kSecondHandwheel);
    auto other = f.MakeNet({{"IO", 1}});
    EXPECT_TRUE(other->PasteNodes(RecordOf(*hw), false, *f.devLib, nullptr).modified);
    EXPECT_EQ(Stations(*other), (QList<quint32>{31, 1}));
    EXPECT_EQ(other->GetCanSlave(0)->offlineAction, CANNode::kReportError);
}

TEST(CNetQZCAN, NoFreeStationBelow31IsRefused) {
    // The limit of 40 lies above the 30 stations an ordinary slave can have, so it is the stations
    // that run out first and not the slave limit.
    NetworkFixture f(40);
    QList<QPair<QString, quint32>> slaves;
    for (quint32 s = 1; s <= 30; ++s)
        slaves.append({"IO", s});
    auto net = f.MakeNet(slaves);
    const auto result = net->AddNode("AI", false, *f.devLib, nullptr);
    EXPECT_FALSE(result.modified);
    EXPECT_EQ(result.message, kNoFreeStation);
    EXPECT_EQ(net->SlaveCount(), 30);
    // The handwheel still fits.
    EXPECT_TRUE(net->AddNode("HW", false, *f.devLib, nullptr).modified);
    EXPECT_EQ(net->PasteNodes(RecordOf(*f.MakeNode("IO", 3)), false, *f.devLib, nullptr).message,
              kNoFreeStation);
}

TEST(CNetQZCAN, SlaveLimitComesFromTheModelIni) {
    NetworkFixture f(2);
    auto net = f.MakeNet({{"IO", 1}, {"IO", 2}});
    QString message;
    // Both slots are taken. CanAddNode gives the same text that AddNode and PasteNodes return,
    // although station 3 is free.
    EXPECT_FALSE(net->CanAddNode(false, *f.devLib, &message));
    EXPECT_EQ(message, kSlaveLimit);
    EXPECT_EQ(net->AddNode("IO", false, *f.devLib, nullptr).message, kSlaveLimit);
    EXPECT_EQ(net->PasteNodes(RecordOf(*f.MakeNode("IO", 3)), false, *f.devLib, nullptr).message,
              kSlaveLimit);
    EXPECT_EQ(net->SlaveCount(), 2);

    // A file with three slaves is taken as it is; adding still refuses.
    auto big = f.MakeNet({{"IO", 1}, {"IO", 2}, {"AI", 3}});
    QByteArray file = Stored([&](Archive& ar) { big->WriteRecord(ar); });
    const auto read = net->ImportBytes(file, *f.devLib, nullptr);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(net->SlaveCount(), 3);
    EXPECT_EQ(net->AddNode("IO", false, *f.devLib, nullptr).message, kSlaveLimit);

    // A missing key allows no slave at all.
    NetworkFixture none;
    // The replaced ini has no CANSlaveMaxNum, which must count as a limit of 0 and not as no
    // limit.
    none.WriteIni("QZ/QZC.ini", "[NWConfig]\nIsSptQZCAN=1\n");
    CNetQZCAN empty(none.model);
    EXPECT_FALSE(empty.CanAddNode(false, *none.devLib, &message));
}

TEST(CNetQZCAN, OnlineModeAddsCutsAndPastesNothing) {
    NetworkFixture f;
    auto net = f.MakeNet({{"IO", 1}});
    // The preset text shows that the online refusal leaves the message untouched, so a caller has
    // nothing to display.
    QString message = "unchanged";
    EXPECT_FALSE(net->CanAddNode(true, *f.devLib, &message));
    EXPECT_EQ(message, "unchanged");
    EXPECT_FALSE(net->AddNode("IO", true, *f.devLib, nullptr).modified);
    // With a slave selected, the cut can only be refused for being online; the master would be
    // refused in either mode.
    ASSERT_TRUE(net->SelectNode(net->GetSlave(0), nullptr));
    EXPECT_FALSE(net->CutNodes(true, nullptr, nullptr).modified);
    const auto paste = net->PasteNodes(net->CopyNodes(), true, *f.devLib, nullptr);
    EXPECT_FALSE(paste.modified);
    EXPECT_EQ(paste.message, "");
    EXPECT_EQ(net->SlaveCount(), 1);
}

TEST(CNetQZCAN, PasteTakesAFreeStationAndMovesTheNdWords) {
    NetworkFixture f;
    // A node at station s owns the ten words from (s - 1) * 10, so station 5 has ND40 to ND49 and
    // station 2 has ND10 to ND19.
    auto source = f.MakeNet({{"SV", 5}});
    ASSERT_TRUE(source->SelectNode(source->GetSlave(0), nullptr));
    source->GetCanSlave(0)->ClearNdMapping();
    // The fourth pass maps 0x6081 a second time, and 49 replaces 46. That is why three texts come
    // out and ND46 is not among them.
    for (quint16 nd = 40; nd < 50; nd += 3)  // ND40, ND43, ND46, ND49 on three addresses
        source->GetCanSlave(0)->SetNdIndex(nd == 40 ? 0x6041 : nd == 43 ? 0x6064 : 0x6081, nd);
    const QByteArray payload = source->CopyNodes();
    ASSERT_FALSE(payload.isEmpty());

    // Stations 1 to 4 in use: it gets 5 again.
    auto full = f.MakeNet({{"IO", 1}, {"IO", 2}, {"IO", 3}, {"IO", 4}});
    EXPECT_TRUE(full->PasteNodes(payload, false, *f.devLib, nullptr).modified);
    EXPECT_EQ(Stations(*full), (QList<quint32>{1, 2, 3, 4, 5}));
    EXPECT_EQ(full->GetCanSlave(4)->GetNdDeviceTexts(), (QStringList{"ND40", "ND43", "ND49"}));

    // Only station 1 in use: it gets 2 and its ND words move to ND10-ND19.
    RecordingPane pane;
    auto sparse = f.MakeNet({{"IO", 1}});
    EXPECT_TRUE(sparse->PasteNodes(payload, false, *f.devLib, &pane).modified);
    EXPECT_EQ(Stations(*sparse), (QList<quint32>{1, 2}));
    CANNode* pasted = sparse->GetCanSlave(1);
    // Only the tens change with the station: offsets 0, 3 and 9 within the node's ten words stay
    // as they were copied.
    EXPECT_EQ(pasted->GetNdDeviceTexts(), (QStringList{"ND10", "ND13", "ND19"}));
    EXPECT_EQ(sparse->GetSelectedNode(), pasted);
    EXPECT_EQ(pasted->name, "SV");
    EXPECT_TRUE(pane.calls.contains("after"));
}

TEST(CNetQZCAN, DamagedPayloadIsRefusedAndChangesNothing) {
    NetworkFixture f;
    auto net = f.MakeNet({{"IO", 1}});
    const QByteArray good = RecordOf(*f.MakeNode("SV", 3));
    // Each shorter prefix, the empty one included, must be refused with the same text, wherever in
    // the record the data ends.
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        const auto result = net->PasteNodes(good.left(cut), false, *f.devLib, nullptr);
        EXPECT_FALSE(result.modified);
        EXPECT_EQ(result.message, "读取网络配置数据出错.");
    }
    QByteArray wrongVersion = good;
    // The record opens with its version, low byte first, so 0x0103 becomes 0x0104.
    wrongVersion[0] = '\x04';
    EXPECT_EQ(net->PasteNodes(wrongVersion, false, *f.devLib, nullptr).message,
              "读取网络配置数据出错.");
    QByteArray unknown = good;
    // Byte 14 is the low byte of the module class, so 0xFFFE of the SV module turns into a class
    // the catalogue does not have. The record itself can be read, so the message names the device
    // instead of a reading error.
    unknown[14] = '\x00';  // module class 0xFF00
    const auto dropped = net->PasteNodes(unknown, false, *f.devLib, nullptr);
    EXPECT_FALSE(dropped.modified);
    EXPECT_TRUE(dropped.message.contains("0xFF00")) << dropped.message.toStdString();
    EXPECT_EQ(Stations(*net), (QList<quint32>{1}));
    EXPECT_EQ(net->GetSelectedNode(), net->GetMaster());
}

TEST(CNetQZCAN, DeletingSelectsTheFollowingElseThePreviousElseTheMaster) {
    NetworkFixture f;
    ScopedGlobal<CMemLib> memLib;
    memLib->Load(f.model.GetIniPath());
    auto net = f.MakeNet({{"IO", 1}, {"IO", 2}, {"IO", 3}});
    QStringList removed;
    const CANNode::CommentRemover remover = [&](const CMem& d) { removed.append(d.Format()); };

    // The master is never deleted.
    EXPECT_FALSE(net->DeleteNodes(remover, nullptr).modified);
    ASSERT_TRUE(net->SelectNode(net->GetSlave(1), nullptr));  // station 2
    auto result = net->DeleteNodes(remover, nullptr);
    EXPECT_TRUE(result.modified);
    // The IO module maps offsets 0 and 1, which at station 2 are ND10 and ND11. The list keeps
    // growing with the later deletions, so it is compared here.
    EXPECT_EQ(removed, (QStringList{"ND10", "ND11"}));
    EXPECT_EQ(Stations(*net), (QList<quint32>{1, 3}));
    EXPECT_EQ(net->GetSelectedNode()->station, 3u);  // the one that followed

    result = net->DeleteNodes(remover, nullptr);  // the last: the one before
    EXPECT_EQ(net->GetSelectedNode()->station, 1u);
    result = net->DeleteNodes(remover, nullptr);  // the only one: the master
    EXPECT_EQ(net->GetSelectedNode(), net->GetMaster());
    EXPECT_EQ(net->SlaveCount(), 0);
}

TEST(CNetQZCAN, CutReturnsThePayloadAndClearsStateMarks) {
    NetworkFixture f;
    auto net = f.MakeNet({{"IO", 1}, {"SV", 2}});
    // The mark sits on the slave that stays, since cutting one node has to clear the marks of the
    // remaining ones.
    net->GetSlave(0)->stateMark = Node::kStateOffline;
    ASSERT_TRUE(net->SelectNode(net->GetSlave(1), nullptr));
    const QByteArray copy = net->CopyNodes();
    const auto result = net->CutNodes(false, nullptr, nullptr);
    EXPECT_TRUE(result.modified);
    EXPECT_EQ(result.clipboard, copy);
    EXPECT_EQ(net->GetSlave(0)->stateMark, Node::kStateNone);
    EXPECT_EQ(Stations(*net), (QList<quint32>{1}));
    // Cutting or copying the master gives nothing.
    ASSERT_TRUE(net->SelectNode(net->GetMaster(), nullptr));
    EXPECT_TRUE(net->CopyNodes().isEmpty());
    EXPECT_FALSE(net->CutNodes(false, nullptr, nullptr).modified);
}

TEST(CNetQZCAN, NextAndPreviousWalkRoundTheNodes) {
    NetworkFixture f;
    auto lone = f.MakeNet();
    lone->SelectNext(nullptr);
    EXPECT_EQ(lone->GetSelectedNode(), lone->GetMaster());
    lone->SelectPrevious(nullptr);
    EXPECT_EQ(lone->GetSelectedNode(), lone->GetMaster());

    auto net = f.MakeNet({{"IO", 1}, {"IO", 2}});
    QList<quint32> forward;
    for (int i = 0; i < 3; ++i) {
        net->SelectNext(nullptr);
        forward.append(net->GetSelectedNode()->station);
    }
    EXPECT_EQ(forward, (QList<quint32>{1, 2, 0}));  // back to the master (station 0)
    EXPECT_EQ(net->GetSelectedNode(), net->GetMaster());
    net->SelectPrevious(nullptr);
    EXPECT_EQ(net->GetSelectedNode()->station, 2u);
    // From station 2 back to 1 and then to the master, which closes the ring in this direction
    // too.
    net->SelectPrevious(nullptr);
    net->SelectPrevious(nullptr);
    EXPECT_EQ(net->GetSelectedNode(), net->GetMaster());
}

TEST(CNetQZCAN, SelectingTheSelectedOrAForeignNodeDoesNothing) {
    NetworkFixture f;
    auto net = f.MakeNet({{"IO", 1}});
    RecordingPane pane;
    EXPECT_FALSE(net->SelectNode(net->GetMaster(), &pane));
    auto stranger = f.MakeNode("IO", 9);
    EXPECT_FALSE(net->SelectNode(stranger.get(), &pane));
    EXPECT_FALSE(net->SelectNode(nullptr, &pane));
    EXPECT_TRUE(pane.calls.isEmpty());
}

TEST(CNetQZCAN, ReinsertingAfterAStationChangeKeepsTheOrder) {
    NetworkFixture f;
    auto net = f.MakeNet({{"HW", 31}, {"IO", 1}, {"IO", 2}, {"IO", 4}});
    CANNode* first = net->GetCanSlave(1);
    // The station is written first, which leaves the list out of order until InsertSorted moves
    // the node. Here 31, 1, 2, 4 becomes 31, 3, 2, 4 and then 31, 2, 3, 4.
    first->station = 3;
    net->InsertSorted(*first);
    EXPECT_EQ(Stations(*net), (QList<quint32>{31, 2, 3, 4}));
    // Sorting by number alone would put 31 last; the handwheel is placed by its kind.
    net->InsertSorted(*net->GetCanSlave(0));  // the handwheel stays first
    EXPECT_EQ(Stations(*net), (QList<quint32>{31, 2, 3, 4}));
}

TEST(CNet, FreeStationAndRemoveNode) {
    NetworkFixture f(30, 1);
    auto net = f.MakeNet({{"IO", 2}, {"IO", 3}});
    EXPECT_EQ(net->GetFreeStation(), 4u);  // the master holds 1
    Node* stranger = net->GetMaster();
    // RemoveNode takes slaves only: for the master it returns null and the list stays.
    EXPECT_EQ(net->RemoveNode(stranger), nullptr);
    EXPECT_EQ(net->SlaveCount(), 2);
    EXPECT_EQ(net->GetSlaveEntry(0, *f.devLib)->name, "IO");
    EXPECT_EQ(net->GetSlaveEntry(5, *f.devLib), nullptr);
}
