#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <memory>

#include "../../core/comm/LinkFixture.h"
#include "../../core/network/NetworkFixture.h"
#include "../network/NetworkWindowContext.h"
#include "app/QZCanPageRouting.h"
#include "comm/ui/LinkOnlineViews.h"
#include "common/GlobalObject.h"
#include "devtables/MonitorLink.h"
#include "devtables/ui/CViewMon.h"
#include "model/CMemLib.h"
#include "network/CNetQZCAN.h"
#include "network/NetworkTexts.h"
#include "network/QZCanComLink.h"
#include "network/QZCanTopology.h"
#include "network/ui/CDlgQZCanDebug.h"
#include "network/ui/CDlgQZCanSDO.h"
#include "network/ui/CViewQZCanCfg.h"
#include "network/ui/CViewQZCanTop.h"
#include "network/ui/QZCanWindow.h"
#include "project/CData.h"
#include "project/ProjectOnline.h"

namespace T = NetworkTexts;

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The monitor lists' side of the link: online while the link runs.
class OnlineSwitch final : public MonitorLink {
public:
    explicit OnlineSwitch(const CComCom& link) : link_(link) {}
    bool IsOnline() const override { return link_.operation == kCommOnline; }
    bool IsForced(const CMem&) const override { return false; }
    void RequestOnlineStep(int) override {}
    void RequestCancelForces() override {}
    void SetSelectedMonitorRow(int) override {}
    std::optional<QString> AskSetValue(const QString&, DataType, DisplayFormat) override {
        return std::nullopt;
    }

private:
    const CComCom& link_;
};

// Online mode against the controller simulator with the project's QZ-CAN
// window open (an I/O module at 1, a servo axis module at 2) and its pages
// routed to the link as the application routes them.
class QZCanOnlinePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        data->model = f.model;
        CNetGro& group = data->NetGro();
        group.CreateModelNetworks(f.model);
        net = group.FindQZCan();
        ASSERT_NE(net, nullptr);
        net->InsertSorted(f.MakeNode("IO", 1));
        net->InsertSorted(f.MakeNode("SV", 2));

        // The monitor list shows values while the link is online.
        DeviceTableAccess access = project.tables->Access();
        access.link = [this]() -> MonitorLink* { return &monitorLink; };
        project.tables = std::make_unique<DeviceTableViews>(access);

        views.activeElementCode = [this] { return net->GetItemCode(); };
        RouteQZCanPages(
            views,
            [this](quint32 code) -> QWidget* {
                return window && window->ItemCode() == code ? window.get() : nullptr;
            },
            [this] {
                const CNetQZCAN* first = data->NetGro().FindQZCan();
                return first ? first->GetItemCode() : 0u;
            });
        online.SetChecksum([this] { return link.plc->checksum; });
        link.link.SetOnlineHost(&online);
        link.plc->series = f.model.kind;
        link.plc->model = f.model.code1;
        link.plc->version = f.model.code2;

        window = std::make_unique<QZCanWindow>(project.context, net->GetItemCode());
        window->resize(1100, 760);
        window->show();
        Settle();
        // Select the servo drive.
        int servo = -1;
        for (int i = 0; i < net->SlaveCount(); ++i)
            if (net->GetSlave(i)->station == 2) servo = i;
        ASSERT_GE(servo, 0);
        QWidget* pane = window->Topology()->viewport();
        const QPoint pos = QZCanTopology::SlaveSelectionRect(servo).center() + QPoint(10, 0);
        QMouseEvent press(QEvent::MouseButtonPress, pos, pane->mapToGlobal(pos), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, pane->mapToGlobal(pos), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &release);
        Settle();
    }

    void ShowTab(int tab) {
        window->Config()->Tabs()->setCurrentIndex(tab);
        Settle();
    }

    // The requests of function 0x43 or 0x42 with a service byte, in order.
    QStringList Sent() const {
        QStringList names;
        for (const QByteArray& r : link.plc->received) {
            if (r.size() < 3) continue;
            const quint8 function = quint8(r[1]);
            const quint8 service = quint8(r[2]);
            if (function == 0x43 && service == 0) names.append(QStringLiteral("status"));
            if (function == 0x43 && service == 7) names.append(QStringLiteral("nodes"));
            if (function == 0x43 && service == 8) names.append(QStringLiteral("identity"));
            if (function == 0x43 && service == 9) names.append(QStringLiteral("servo"));
            if (function == 0x42 && service == 9) names.append(QStringLiteral("jog"));
        }
        return names;
    }

    NetworkFixture f;
    ScopedGlobal<CMemLib> memLib;
    const CMemLib& LoadedMemLib() {
        memLib->Load(f.model.GetIniPath());
        return *memLib;
    }
    ScopedGlobal<CData> data;
    LinkFixture link;
    QZCanComLink qzcan{link.link};
    OnlineSwitch monitorLink{link.link};
    NetworkWindowContext project{data->NetGro(), *f.devLib, LoadedMemLib(), f.model, qzcan};
    LinkOnlineViews views;
    ProjectOnline online{*data, views, [] { return false; }};
    CNetQZCAN* net = nullptr;
    std::unique_ptr<QZCanWindow> window;
};

}  // namespace

TEST_F(QZCanOnlinePagesTest, DebugPageShowsTheServoStateAndAHeldJogKeepsThePollsTurning) {
    ShowTab(CViewQZCanCfg::kTabDebug);
    CDlgQZCanDebug& page = *window->Config()->DebugPage();
    page.JogTimer()->stop();  // the test steps the page's timer with the link's
    ASSERT_EQ(window->DebugPageStation(), 2);

    // Fault 0, program position 1234, servo enabled.
    link.plc->servoState = {};
    link.plc->servoState[1] = 0xD2;
    link.plc->servoState[2] = 0x04;
    link.plc->servoState[22] = 1;
    ASSERT_TRUE(link.GoOnline());
    ASSERT_TRUE(link.TickUntilStep(kStepBits));
    EXPECT_EQ(page.ProgramPositionField()->text(), u"1234");
    EXPECT_EQ(page.EnableButton()->text(), T::kServoDisable.toString());

    // Held: the page asks on every tick, the link sends the packed jog in
    // the device polls' turns; status and servo state keep theirs.
    page.UpdateControls();
    link.plc->received.clear();
    page.ForwardButton()->setDown(true);
    for (int i = 0; i < 40; ++i) {
        page.OnJogTick();
        link.Tick();
    }
    const QStringList held = Sent();
    EXPECT_GE(held.count(QStringLiteral("jog")), 5);
    EXPECT_GE(held.count(QStringLiteral("status")), 3);
    EXPECT_GE(held.count(QStringLiteral("servo")), 3);
    ASSERT_FALSE(link.plc->nodeCommands.isEmpty());
    // Kind 9, station 2, code 8, forward, speed 10000 and ramp 100000 low byte first.
    EXPECT_EQ(link.plc->nodeCommands.first(), QByteArray::fromHex("0902080010270000a0860100"));
    for (int i = 1; i < held.size(); ++i)
        EXPECT_FALSE(held[i] == u"jog" && held[i - 1] == u"jog") << "a poll between jogs";

    // Released: no more jogs, the polls go on.
    page.ForwardButton()->setDown(false);
    link.plc->received.clear();
    for (int i = 0; i < 20; ++i) {
        page.OnJogTick();
        link.Tick();
    }
    EXPECT_EQ(Sent().count(QStringLiteral("jog")), 0);
    EXPECT_GE(Sent().count(QStringLiteral("servo")), 1);
    EXPECT_TRUE(link.Messages().isEmpty()) << link.Messages().join('\n').toStdString();
}

TEST_F(QZCanOnlinePagesTest, StatusPageShowsNodeStatesIdentityReadValuesAndMonitorRows) {
    ShowTab(CViewQZCanCfg::kTabSdo);
    CDlgQZCanSDO& page = *window->Config()->SdoPage();
    ASSERT_EQ(window->SdoPageStation(), 2);
    ASSERT_NE(page.MonitorList(), nullptr);
    ASSERT_GT(net->monitorTable.items.size(), 0);

    link.plc->nodeStates[2] = 1;  // offline
    link.plc->nodeIdentities[2] = {1, 3, 0x0203};
    link.plc->nodeParams[0x10] = 4321;
    link.plc->registers.fill(77);
    link.plc->bytes.fill(0xFF);
    ASSERT_TRUE(link.GoOnline());
    ASSERT_TRUE(link.TickUntilStep(kStepBits));
    for (int i = 0; i < net->SlaveCount(); ++i)
        EXPECT_EQ(net->GetSlave(i)->stateMark,
                  net->GetSlave(i)->station == 2 ? Node::kStateOffline : Node::kStateNone);
    EXPECT_EQ(page.StateLine()->text(), u"设备状态: 掉线 ");
    EXPECT_TRUE(page.IdentityLine()->text().startsWith(u"设备类型: 伺服驱动器"))
        << page.IdentityLine()->text().toStdString();

    page.AddressEdit()->setText(QStringLiteral("0x10"));
    page.OnReadValue();
    for (int i = 0; i < 30 && page.ReadValueEdit()->text() != u"4321"; ++i)
        link.Tick();
    EXPECT_EQ(page.ReadValueEdit()->text(), u"4321");

    // A full cycle polls the node's monitor rows into the page's list.
    link.Tick(30);
    QTableWidget* list = page.MonitorList()->List();
    ASSERT_GT(list->rowCount(), 0);
    bool shown = false;
    for (int row = 0; row < list->rowCount(); ++row)
        if (QTableWidgetItem* cell = list->item(row, CViewMon::kColumnValue))
            shown = shown || !cell->text().isEmpty();
    EXPECT_TRUE(shown);
    EXPECT_NE(net->monitorTable.items[0].currentValue, 0u);
    EXPECT_TRUE(link.Messages().isEmpty()) << link.Messages().join('\n').toStdString();

    // The window closed: the hooks answer "none" and the polls stop asking.
    window.reset();
    link.plc->received.clear();
    link.Tick(30);
    EXPECT_EQ(Sent().count(QStringLiteral("nodes")), 0);
    EXPECT_GE(Sent().count(QStringLiteral("status")), 1);
}
