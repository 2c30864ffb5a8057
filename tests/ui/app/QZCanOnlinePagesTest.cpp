// Debug > Online mode of the main window with the sample's QZ-CAN network
// window open, against the simulated controller: every page of the network
// follows the mode, whichever window is in front, and the ND list of the
// node status page takes the edit and device commands as its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../../core/comm/LinkFixture.h"
#include "TestSupport.h"
#include "WaitFor.h"
#include "app/CMainFrame.h"
#include "app/ElementWindows.h"
#include "app/ShellLauncher.h"
#include "comm/ui/CSetValueDlg.h"
#include "common/ValueText.h"
#include "devtables/MonitorClipboard.h"
#include "devtables/ui/CViewMon.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "network/CANNode.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "network/QZCanNodeClipboard.h"
#include "network/QZCanTopology.h"
#include "network/ui/CDlgQZCanAxis.h"
#include "network/ui/CDlgQZCanDebug.h"
#include "network/ui/CDlgQZCanSDO.h"
#include "network/ui/CViewQZCanCfg.h"
#include "network/ui/CViewQZCanTop.h"
#include "network/ui/QZCanWindow.h"
#include "output/OutputList.h"
#include "project/CData.h"
#include "shell/CommandId.h"

namespace {

class NoLauncher final : public ShellLauncher {
public:
    bool StartProgram(const QString&, const QStringList&) override { return false; }
    bool OpenDocument(const QString&) override { return false; }
};

// The main window with the KR2 sample (a servo axis module and an I/O
// module on its QZ-CAN network), compiled, the controller holding the same
// model and checksum; the network's window open in front with the servo
// drive selected.
class QZCanOnlinePages : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = dir.filePath(QStringLiteral("sample.qproj"));
        ASSERT_TRUE(QFile::copy(
            QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR2示例.qproj")), path));
        frame.resize(1280, 900);
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        ASSERT_TRUE(frame.OpenProject(path)) << f.prompts.Texts().join('\n').toStdString();
        Settle();
        f.plc->series = data->model.kind;
        f.plc->model = data->model.code1;
        f.plc->version = data->model.code2;
        Trigger(kIdCompileAll);
        f.plc->checksum = data->GetProjectChecksum();

        net = data->NetGro().FindQZCan();
        ASSERT_NE(net, nullptr);
        for (int i = 0; i < net->SlaveCount(); ++i)
            if (net->GetCanSlave(i)->IsServoAxis()) servoIndex = i;
        ASSERT_GE(servoIndex, 0);
        servo = net->GetCanSlave(servoIndex);

        frame.ElementViews().ActivateView(net->GetItemCode());
        Settle();
        window = NetworkWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(frame.ElementViews().Active(), window);
        ClickTopology(QZCanTopology::SlaveSelectionRect(servoIndex).center() + QPoint(10, 0));
        ASSERT_EQ(net->GetSelectedNode(), servo);
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    QZCanWindow* NetworkWindow() const {
        QMdiSubWindow* child = frame.ElementViews().Find(net->GetItemCode());
        return child ? dynamic_cast<QZCanWindow*>(child->widget()) : nullptr;
    }
    CViewQZCanCfg& Cfg() const { return *window->Config(); }
    CDlgQZCanDebug& Debug() const { return *Cfg().DebugPage(); }
    CDlgQZCanSDO& Status() const { return *Cfg().SdoPage(); }
    CDlgQZCanAxis& Axis() const { return *Cfg().AxisPage(); }
    QTableWidget* NdList() const { return Status().MonitorList()->List(); }

    void Trigger(int id) {
        frame.UpdateCommandStates();
        ASSERT_TRUE(frame.Action(id)->isEnabled()) << id;
        frame.Action(id)->trigger();
        Settle();
    }
    bool Enabled(int id) {
        frame.UpdateCommandStates();
        return frame.Action(id)->isEnabled();
    }
    void ClickTopology(QPoint pos) {
        QTest::mouseClick(window->Topology()->viewport(), Qt::LeftButton, {}, pos);
        Settle();
    }
    void ClickTab(int tab) {
        QTabBar* tabs = Cfg().Tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        Settle();
        ASSERT_EQ(tabs->currentIndex(), tab);
    }
    void ClickNdRow(int row) {
        QTableWidget* list = NdList();
        const QRect cell = list->visualRect(list->model()->index(row, CViewMon::kColumnDevice));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        Settle();
    }

    // The buttons that work only in online mode, on each page.
    std::vector<QPushButton*> DebugButtons() const {
        return {Debug().EnableButton(),     Debug().ForwardButton(),
                Debug().ReverseButton(),    Debug().HomingButton(),
                Debug().OriginButton(),     Debug().ForwardLimitButton(),
                Debug().FaultResetButton(), Debug().ReverseLimitButton()};
    }
    std::vector<QWidget*> AxisControls() const {
        return {Axis().NameEdit(), Axis().HomingSpeedEdit(), Axis().HomingRampEdit(),
                Axis().LinearRadio(), Axis().RotaryRadio()};
    }
    // Every page as off line: no command, the axis fields editable.
    void ExpectOffLinePages() const {
        for (QPushButton* button : DebugButtons())
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        EXPECT_EQ(Debug().EnableButton()->text(), u"伺服使能");
        EXPECT_TRUE(Debug().ProgramPositionField()->text().isEmpty());
        EXPECT_FALSE(Status().ReadButton()->isEnabled());
        EXPECT_FALSE(Status().WriteButton()->isEnabled());
        EXPECT_TRUE(Status().StateLine()->isHidden());
        for (QWidget* control : AxisControls())
            EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className();
    }
    void ExpectOnlinePages() const {
        for (QPushButton* button : DebugButtons())
            EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
        EXPECT_TRUE(Status().ReadButton()->isEnabled());
        EXPECT_TRUE(Status().WriteButton()->isEnabled());
        EXPECT_FALSE(Status().StateLine()->isHidden());
        for (QWidget* control : AxisControls())
            EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    }

    // The requests of function 0x43 or 0x42 with a service byte, in order.
    QStringList Sent() const {
        QStringList names;
        for (const QByteArray& r : f.plc->received) {
            if (r.size() < 3) continue;
            const quint8 function = quint8(r[1]);
            const quint8 service = quint8(r[2]);
            if (function == 0x43 && service == 0) names.append(QStringLiteral("status"));
            if (function == 0x43 && service == 7) names.append(QStringLiteral("nodes"));
            if (function == 0x43 && service == 9) names.append(QStringLiteral("servo"));
            if (function == 0x42 && service == 9) names.append(QStringLiteral("jog"));
        }
        return names;
    }

    LinkFixture f;
    ScopedGlobal<CDevLib> devLib;
    GlobalInstallation<CComCom> link{&f.link};
    ScopedGlobal<CData> data;
    ScopedGlobal<CInsLib> insLib;
    ScopedGlobal<CMemLib> memLib;
    ScopedGlobal<CKeywordLib> keywordLib;
    ScopedGlobal<OutputList> output;
    ScopedGlobal<ShellLauncher, NoLauncher> launcher;
    QTemporaryDir dir;
    CMainFrame frame;
    CNetQZCAN* net = nullptr;
    int servoIndex = -1;
    CANNode* servo = nullptr;
    QZCanWindow* window = nullptr;
};

}  // namespace

TEST_F(QZCanOnlinePages,
       OnlineModeWithTheNetworkWindowInFrontDrivesEveryPageAndOffLineRestoresThem) {
    ClickTab(CViewQZCanCfg::kTabDebug);
    ExpectOffLinePages();
    // The drive: fault 0, program position 1234, servo enabled; reported
    // off the bus; parameter 0x10 holds 4321.
    f.plc->servoState[1] = 0xD2;
    f.plc->servoState[2] = 0x04;
    f.plc->servoState[22] = 1;
    f.plc->nodeStates[servo->station] = 1;
    f.plc->nodeParams[0x10] = 4321;

    Trigger(kIdOnlineMode);
    ASSERT_TRUE(f.link.IsOnlineMode()) << f.prompts.Texts().join('\n').toStdString();
    ExpectOnlinePages();
    ASSERT_TRUE(TestSupport::WaitFor(
        [&] { return Debug().ProgramPositionField()->text() == QStringLiteral("1234"); }));
    EXPECT_EQ(Debug().EnableButton()->text(), u"伺服去使能");

    // Held, the forward button jogs in the device polls' turns; the status
    // and servo polls keep theirs. Released, the jogging stops.
    f.plc->received.clear();
    QTest::mousePress(Debug().ForwardButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::WaitFor([&] {
        return Sent().count(QStringLiteral("jog")) >= 5 &&
               Sent().count(QStringLiteral("servo")) >= 3;
    }));
    QTest::mouseRelease(Debug().ForwardButton(), Qt::LeftButton);
    ASSERT_FALSE(f.plc->nodeCommands.isEmpty());
    // Kind 9, the station, code 8, forward, speed 10000 and ramp 100000.
    EXPECT_EQ(f.plc->nodeCommands.first(), QByteArray::fromHex("09") + char(servo->station) +
                                               QByteArray::fromHex("080010270000a0860100"));
    const QStringList held = Sent();
    EXPECT_GE(held.count(QStringLiteral("status")), 2);
    for (int i = 1; i < held.size(); ++i)
        EXPECT_FALSE(held[i] == u"jog" && held[i - 1] == u"jog") << "a poll between jogs";
    // A jog queued before the release may still go out with the next turn.
    f.plc->received.clear();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return Sent().count(QStringLiteral("servo")) >= 1; }));
    f.plc->received.clear();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return Sent().count(QStringLiteral("servo")) >= 3; }));
    EXPECT_EQ(Sent().count(QStringLiteral("jog")), 0);

    // The node status page: the state line, and a parameter read by address.
    ClickTab(CViewQZCanCfg::kTabSdo);
    ASSERT_TRUE(TestSupport::WaitFor(
        [&] { return Status().StateLine()->text() == QStringLiteral("设备状态: 掉线 "); }));
    QTest::keyClicks(Status().AddressEdit(), QStringLiteral("0x10"));
    QTest::mouseClick(Status().ReadButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::WaitFor(
        [&] { return Status().ReadValueEdit()->text() == QStringLiteral("4321"); }));

    ClickTab(CViewQZCanCfg::kTabAxis);
    for (QWidget* control : AxisControls())
        EXPECT_FALSE(control->isEnabled()) << "the axis page is locked online";
    EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('\n').toStdString();

    // Off line again: every page as before.
    Trigger(kIdOnlineMode);
    EXPECT_EQ(f.link.operation, kCommIdle);
    ExpectOffLinePages();
}

TEST_F(QZCanOnlinePages, PagesFollowTheModeWhileTheirWindowIsBehindAnother) {
    ClickTab(CViewQZCanCfg::kTabSdo);
    frame.ElementViews().ActivateView(ItemCode::kDeviceMonitor);
    Settle();
    ASSERT_NE(frame.ElementViews().Active(), window);

    Trigger(kIdOnlineMode);
    ASSERT_TRUE(f.link.IsOnlineMode()) << f.prompts.Texts().join('\n').toStdString();
    ExpectOnlinePages();
    // Behind, its pages are not polled and its ND list is not read.
    f.plc->received.clear();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return Sent().count(QStringLiteral("status")) >= 3; }));
    EXPECT_EQ(Sent().count(QStringLiteral("nodes")), 0);
    EXPECT_EQ(net->monitorTable.firstVisibleRow, -1);

    // Brought to the front, the window's ND list shows its rows for
    // reading and the node states are polled.
    frame.ElementViews().ActivateView(net->GetItemCode());
    Settle();
    ExpectOnlinePages();
    EXPECT_EQ(net->monitorTable.firstVisibleRow, 0);
    f.plc->received.clear();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return Sent().count(QStringLiteral("nodes")) >= 2; }));

    Trigger(kIdOnlineMode);
    EXPECT_EQ(f.link.operation, kCommIdle);
    ExpectOffLinePages();
}

TEST_F(QZCanOnlinePages, TheNdListCopiesAndWritesItsOwnRows) {
    // The device monitor window, behind, keeps rows on screen: the online
    // operation numbers the ND rows after them.
    frame.ElementViews().ActivateView(ItemCode::kDeviceMonitor);
    Settle();
    frame.ElementViews().ActivateView(net->GetItemCode());
    Settle();
    ClickTab(CViewQZCanCfg::kTabSdo);
    const CMemMon& nd = net->monitorTable;
    ASSERT_GE(nd.items.size(), 2);
    ASSERT_EQ(NdList()->rowCount(), nd.items.size());

    // Ctrl+C on the list copies its selected row, not the selected node.
    ClickNdRow(1);
    ASSERT_TRUE(Enabled(kIdEditCopy));
    EXPECT_FALSE(Enabled(kIdEditCut));
    EXPECT_FALSE(Enabled(kIdEditDelete));
    EXPECT_FALSE(Enabled(kIdWriteValue)) << "off line";
    QApplication::clipboard()->clear();
    QTest::keyClick(NdList(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->hasFormat(MonitorClipboardMimeType()))
        << copied->formats().join(' ').toStdString();
    QList<MonitorItem> rows;
    QString error;
    ASSERT_TRUE(DecodeMonitorRows(copied->data(MonitorClipboardMimeType()), *memLib, rows, &error))
        << error.toStdString();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].device.Format(), nd.items[1].device.Format());
    // Back on the drawing, Ctrl+C copies the node again.
    ClickTopology(QZCanTopology::SlaveSelectionRect(servoIndex).center() + QPoint(10, 0));
    ASSERT_TRUE(Enabled(kIdEditCopy));
    QTest::keyClick(window->Topology(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QZCanNodeClipboard::MimeType()));

    Trigger(kIdOnlineMode);
    ASSERT_TRUE(f.link.IsOnlineMode()) << f.prompts.Texts().join('\n').toStdString();
    // The device monitor window behind the network's changes its size, as
    // when the windows are arranged: it shows its rows for reading again.
    QMdiSubWindow* monitor = frame.ElementViews().Find(ItemCode::kDeviceMonitor);
    ASSERT_NE(monitor, nullptr);
    monitor->resize(monitor->width() + 200, monitor->height() + 100);
    Settle();
    ASSERT_EQ(frame.ElementViews().Active(), window);
    const int deviceRows = data->memMon.GetVisibleCount();
    ASSERT_GT(deviceRows, 0);

    // Ctrl+W writes the typed value into the ND word of the list's row.
    ClickNdRow(1);
    EXPECT_TRUE(Enabled(kIdWriteValue));
    EXPECT_FALSE(Enabled(kIdForceOn)) << "an ND word cannot be forced";
    EXPECT_FALSE(Enabled(kIdSetOn)) << "an ND word is no bit";
    EXPECT_TRUE(Enabled(kIdCancelAllForces));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CSetValueDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Edit()->setText(QStringLiteral("1234"));
        dialog->accept();
    });
    QTest::keyClick(NdList(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(data->selectedMonitorRow, deviceRows + 1);
    // The one write request goes to the ND word of the list's row.
    const auto writes = [this] {
        QList<QByteArray> frames;
        for (const QByteArray& r : f.plc->received)
            if (r.size() >= 6 && (r[1] == 6 || r[1] == 16)) frames.append(r);
        return frames;
    };
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !writes().isEmpty(); }));
    const quint16 address = nd.items[1].device.GetWordAddress();
    const QByteArray write = writes().first();
    EXPECT_EQ((quint8(write[2]) << 8) | quint8(write[3]), address);
    const int value = write[1] == 6 ? 4 : 7;  // the register's value, high byte first
    EXPECT_EQ((quint8(write[value]) << 8) | quint8(write[value + 1]), 1234);
    for (const QByteArray& other : writes())
        EXPECT_EQ(other, write) << "no other row is written";
    Trigger(kIdOnlineMode);
}
