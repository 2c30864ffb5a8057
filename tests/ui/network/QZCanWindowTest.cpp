/*
 * Runs the QZ-CAN window against a real network object and a link that only records requests.
 * Clicks and keys on the topology pane change the selected node, and the configuration pane
 * follows with its tabs; the pages then edit the node, the device comments and the monitor table,
 * or queue requests on the link. Tests flip the link's mode flags directly and then tell the
 * window to update, since the flags themselves notify nobody. The window is created on first use,
 * after SetUp has filled the network.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "../../core/network/NetworkFixture.h"
#include "NetworkWindowContext.h"
#include "Screenshots.h"
#include "WaitFor.h"
#include "common/GlobalObject.h"
#include "devtables/CMemCom.h"
#include "devtables/CMemMon.h"
#include "devtables/CMemUse.h"
#include "devtables/ui/CViewMon.h"
#include "devtables/ui/DeviceTableViews.h"
#include "model/CMemLib.h"
#include "network/CNetGro.h"
#include "network/NetworkTexts.h"
#include "network/QZCanLink.h"
#include "network/QZCanNodeClipboard.h"
#include "network/QZCanNodePage.h"
#include "network/QZCanTopology.h"
#include "network/ui/CDlgQZCanAxis.h"
#include "network/ui/CDlgQZCanDebug.h"
#include "network/ui/CDlgQZCanPara.h"
#include "network/ui/CDlgQZCanSDO.h"
#include "network/ui/CViewQZCanCfg.h"
#include "network/ui/CViewQZCanTop.h"
#include "network/ui/EditEx.h"
#include "network/ui/NetworkShellWindow.h"
#include "network/ui/NetworkViews.h"
#include "network/ui/QZCanWindow.h"
#include "output/OutputList.h"
#include "project/ui/ElementViewFactories.h"
#include "shell/CommandId.h"

namespace T = NetworkTexts;
using TestSupport::ScreenshotDir;

namespace {

// Handling one event can post further ones, so the queue is processed several times.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The link as the pages see it: an online switch and the requests queued.
class FakeQZCanLink : public QZCanLink {
public:
    // Both flags are plain switches for the tests to set. They are independent: device-monitor
    // mode can be on while online mode is off.
    bool online = false;
    bool deviceMonitor = false;
    // Each request becomes one line of text in call order, so a test can compare the whole traffic
    // with a list.
    QStringList requests;

    bool IsOnlineMode() const override { return online; }
    bool IsDeviceMonitorMode() const override { return deviceMonitor; }
    // Numbers are written in decimal, so an address entered as 0x1FFF is recorded as 8191.
    void RequestReadParam(quint8 station, quint16 address) override {
        requests.append(QStringLiteral("read %1 %2").arg(station).arg(address));
    }
    void RequestWriteParam(quint8 station, quint16 address, quint16 value) override {
        requests.append(QStringLiteral("write %1 %2 %3").arg(station).arg(address).arg(value));
    }
    void RequestServoCommand(quint8 station, quint8 code,
                             const std::vector<quint32>& values) override {
        // The values follow the code in order. A command without values ends after the code, as in
        // "servo 2 9".
        QString text = QStringLiteral("servo %1 %2").arg(station).arg(code);
        for (quint32 v : values)
            text += QStringLiteral(" %1").arg(v);
        requests.append(text);
    }
    void RequestJog(quint8 station, quint8 direction, quint32 speed, quint32 ramp) override {
        requests.append(
            QStringLiteral("jog %1 %2 %3 %4").arg(station).arg(direction).arg(speed).arg(ramp));
    }
};

// A project with a QZ-CAN network of the test catalogue (handwheel 31, an
// I/O module at 1, a servo axis module at 2), its device tables and a
// window on it.
class QZCanWindowTest : public ::testing::Test {
protected:
    // The handwheel is inserted last but sorted to the front, so the slave indexes are 0 for
    // station 31, 1 for station 1 and 2 for station 2.
    void SetUp() override {
        group.CreateModelNetworks(f.model);
        net = group.FindQZCan();
        ASSERT_NE(net, nullptr);
        net->InsertSorted(f.MakeNode("IO", 1));
        net->InsertSorted(f.MakeNode("SV", 2));
        net->InsertSorted(f.MakeNode("HW", 31));

        // The device dialog is replaced by the `chosen` text; an empty text means that the user
        // cancelled.
        context.chooseDevice = [this](QWidget*) { return chosen; };
    }

    QZCanWindow& Window() {
        if (!window) {
            // The window receives the item code of the network rather than a pointer to it.
            window = std::make_unique<QZCanWindow>(context, net->GetItemCode());
            window->resize(1100, 760);
            window->show();
            Settle();
        }
        return *window;
    }

    CViewQZCanTop& Top() { return *Window().Topology(); }
    CViewQZCanCfg& Cfg() { return *Window().Config(); }

    // Sends the events straight to the viewport in its own coordinates. Only a left click is
    // completed by a release; for another button the press is all that is sent.
    void Click(QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* pane = Top().viewport();
        QMouseEvent press(QEvent::MouseButtonPress, pos, pane->mapToGlobal(pos), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(pane, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, pane->mapToGlobal(pos), button,
                            Qt::NoButton, Qt::NoModifier);
        if (button == Qt::LeftButton) QApplication::sendEvent(pane, &release);
        Settle();
    }
    void Key(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&Top(), &press);
        Settle();
    }
    // The index is the position in the drawn order and not the station number: 0 is the handwheel.
    void SelectSlave(int index) {
        Click(QZCanTopology::SlaveSelectionRect(index).center() + QPoint(10, 0));
    }
    void Shot(const QString& name) {
        Settle();
        ASSERT_TRUE(Window().grab().save(QDir(ScreenshotDir()).filePath(name)));
    }

    // The device kinds of the test model, loaded before the comment table
    // is reset over them.
    const CMemLib& LoadedMemLib() {
        memLib->Load(f.model.GetIniPath());
        return *memLib;
    }

    NetworkFixture f;
    ScopedGlobal<CMemLib> memLib;
    CNetGro group;
    CNetQZCAN* net = nullptr;
    FakeQZCanLink link;
    // Its initialiser uses the catalogue, the device kinds, the group, the model and the link, so
    // it has to stay declared after all of them.
    NetworkWindowContext project{group, *f.devLib, LoadedMemLib(), f.model, link};
    NetworkEditContext& context = project.context;
    CMemCom& comments = project.comments;
    int& modified = project.modified;
    QStringList& messages = project.messages;
    QString chosen;
    // Declared last and therefore destroyed first, while the context and the network it works on
    // still exist.
    std::unique_ptr<QZCanWindow> window;
};

// Collects the second column in tree order, child items included, and leaves out rows without a
// mapping.
QStringList NdColumn(QTreeWidget* tree) {
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (!(*it)->text(1).isEmpty()) texts.append((*it)->text(1));
    return texts;
}

QStringList Devices(const CMemMon& table) {
    QStringList texts;
    for (const MonitorItem& item : table.items)
        texts.append(item.device.Format());
    return texts;
}

}  // namespace

TEST_F(QZCanWindowTest, TopologyDrawsTheNetworkAndHitTestsSelectNodes) {
    Window();
    // The master is selected from the start, hence its highlight and only two tabs.
    ASSERT_EQ(net->GetSelectedNode(), net->GetMaster());
    QImage image = Top().viewport()->grab().toImage();
    // The bus line and the drop line of every slave, and the master's frame.
    EXPECT_EQ(image.pixelColor(120, QZCanTopology::kBusY), QColor(Qt::black));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(image.pixelColor(QZCanTopology::SlaveX(i) + 6, 100), QColor(Qt::black)) << i;
    EXPECT_EQ(image.pixelColor(40, 40), QColor(204, 232, 255));
    EXPECT_EQ(Cfg().Tabs()->count(), 2);

    // A click on the servo axis module selects it; its axis page opens.
    SelectSlave(2);
    // Selecting the servo raises the tab count from two to four and brings its axis page to the
    // front.
    EXPECT_EQ(net->GetSelectedNode(), net->GetSlave(2));
    EXPECT_EQ(Cfg().Tabs()->count(), 4);
    EXPECT_EQ(Cfg().Tabs()->currentIndex(), int(CViewQZCanCfg::kTabAxis));
    image = Top().viewport()->grab().toImage();
    const QPoint inside = QZCanTopology::SlaveSelectionRect(2).center() + QPoint(12, -10);
    EXPECT_EQ(image.pixelColor(inside), QColor(204, 232, 255));
    // The highlight moves with the selection, so the master's frame has lost the colour.
    EXPECT_NE(image.pixelColor(40, 40), QColor(204, 232, 255));

    // A click on no node changes nothing; the I/O module drops the servo tabs.
    Click(QPoint(400, 30));
    EXPECT_EQ(net->GetSelectedNode(), net->GetSlave(2));
    SelectSlave(1);
    EXPECT_EQ(Cfg().Tabs()->count(), 2);
    // The axis page that was open no longer exists for this node, so the first tab becomes
    // current.
    EXPECT_EQ(Cfg().Tabs()->currentIndex(), 0);

    // Keys: Tab and Right go on, Left goes back, past the last to the master.
    Key(Qt::Key_Tab);
    // The walk starts at slave 1: Tab leads to slave 2, Right past the end to the master, and Left
    // from the master back to the last slave.
    EXPECT_EQ(net->GetSelectedNode(), net->GetSlave(2));
    Key(Qt::Key_Right);
    EXPECT_EQ(net->GetSelectedNode(), net->GetMaster());
    Key(Qt::Key_Left);
    EXPECT_EQ(net->GetSelectedNode(), net->GetSlave(2));
}

TEST_F(QZCanWindowTest, AddButtonAndDoubleClickAddANodeAtTheFreeStation) {
    Window();
    chosen = "IO";
    // Cleared so that only changes made by the click are counted.
    modified = 0;
    Click(QZCanTopology::AddButtonRect().center());
    ASSERT_EQ(net->SlaveCount(), 4);
    // Stations 1 and 2 are taken, so the new node gets 3, the lowest free one.
    EXPECT_EQ(net->GetSelectedNode()->station, 3u);
    EXPECT_GE(modified, 1);
    chosen.clear();  // the dialog cancelled
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPoint(600, 30), QPoint(600, 30), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    // The double click asks for a device as the button does, but with nothing chosen the count
    // stays at four.
    QApplication::sendEvent(Top().viewport(), &dbl);
    EXPECT_EQ(net->SlaveCount(), 4);
    link.online = true;
    chosen = "IO";
    Top().AddNode();
    EXPECT_EQ(net->SlaveCount(), 4) << "nothing is added in online mode";
}

TEST_F(QZCanWindowTest, StationChangeRenumbersTheNdMappings) {
    Window();
    SelectSlave(2);  // the servo axis module at station 2
    Cfg().Tabs()->setCurrentIndex(CViewQZCanCfg::kTabPara);
    Settle();
    CDlgQZCanPara& page = *Cfg().ParaPage();
    modified = 0;
    EXPECT_TRUE(page.HeaderRow()->isVisible());
    EXPECT_EQ(page.StationList()->currentText(), u"2");
    // Each station has a block of ten words starting at (station - 1) * 10. Station 2 therefore
    // starts at ND10, and after the change to station 5 the same three parameters move to ND40 and
    // the words after it.
    EXPECT_EQ(NdColumn(page.Tree()), (QStringList{"ND10", "ND11", "ND12"}));

    // Refused: 31 for a module that is no handwheel, and a station in use.
    page.OnStationChanged(30);
    // The argument is a list index, one less than the station: 30 stands for station 31 and 0 for
    // station 1, which the I/O module holds.
    page.OnStationChanged(0);
    EXPECT_EQ(messages,
              (QStringList{T::kStation31Handwheel.toString(), T::kStationConflict.toString()}));
    // After a refusal the list returns to the station in force and the project is not marked as
    // modified.
    EXPECT_EQ(page.StationList()->currentText(), u"2");
    EXPECT_EQ(modified, 0);

    page.OnStationChanged(4);  // station 5
    EXPECT_GE(modified, 1);
    EXPECT_EQ(net->GetSelectedNode()->station, 5u);
    EXPECT_EQ(NdColumn(page.Tree()), (QStringList{"ND40", "ND41", "ND42"}));
    // The monitor table must follow the renumbering, or it would go on showing words of the old
    // station.
    EXPECT_EQ(Devices(net->monitorTable), (QStringList{"ND40", "ND41", "ND42"}));
    CMem nd40;
    ASSERT_TRUE(nd40.Parse(u"ND40"));
    // The comment is made from the station number and the parameter's name, so it changes with the
    // station too.
    EXPECT_EQ(comments.GetComment(nd40), u"节点5--状态字");
    CMem nd10;
    ASSERT_TRUE(nd10.Parse(u"ND10"));
    EXPECT_TRUE(comments.GetComment(nd10).isEmpty()) << "the old words lose their comments";
    // Still in station order: the handwheel first, then 1, then 5.
    EXPECT_EQ(Stations(*net), (QList<quint32>{31, 1, 5}));

    // The handwheel's station list is disabled.
    SelectSlave(0);
    // The handwheel stays at station 31, yet its other header settings remain editable.
    EXPECT_FALSE(page.StationList()->isEnabled());
    EXPECT_TRUE(page.OfflineList()->isEnabled());
}

TEST_F(QZCanWindowTest, NdChooserMapsAParameterAndRefusesInOnlineMode) {
    Window();
    SelectSlave(1);  // the I/O module at station 1: P3 is not mapped
    CDlgQZCanPara& page = *Cfg().ParaPage();
    // The third parameter is the one left open for mapping; the first has a fixed word.
    QTreeWidgetItem* p3 = page.Tree()->topLevelItem(2);
    ASSERT_NE(p3, nullptr);
    page.OpenNdEditor(page.Tree()->topLevelItem(0));
    EXPECT_FALSE(page.NdChooser()->isVisible()) << "a fixed mapping opens no chooser";
    page.Tree()->setCurrentItem(p3);
    Settle();
    ASSERT_TRUE(page.NdChooser()->isVisible());
    // Two of the ten words of station 1 are in use, which leaves ND2 to ND9. These eight and the
    // empty entry make nine.
    EXPECT_EQ(page.NdChooser()->count(), 9);  // empty, ND2 .. ND9
    modified = 0;
    page.ApplyNdChoice("ND7");
    EXPECT_GE(modified, 1);
    EXPECT_EQ(p3->text(1), u"ND7");
    // A new mapping also enters the word into the monitor table.
    EXPECT_TRUE(Devices(net->monitorTable).contains("ND7"));
    page.HideNdEditor();

    link.online = true;
    // Setting the item that is already current would signal no change, so the selection moves away
    // and back to ask for the chooser again.
    page.Tree()->setCurrentItem(page.Tree()->topLevelItem(1));
    page.Tree()->setCurrentItem(p3);
    Settle();
    EXPECT_FALSE(page.NdChooser()->isVisible());

    // The master view lists every slave with its parameters and no header.
    link.online = false;
    // This point lies on the master's drawing.
    Click(QPoint(20, 20));
    EXPECT_FALSE(page.HeaderRow()->isVisible());
    // One top-level row per slave. Such a row is a node and not a parameter, so opening the editor
    // on it has no effect.
    ASSERT_EQ(page.Tree()->topLevelItemCount(), 3);
    EXPECT_EQ(page.Tree()->topLevelItem(1)->text(0), u"1    IO");
    page.OpenNdEditor(page.Tree()->topLevelItem(1));
    EXPECT_FALSE(page.NdChooser()->isVisible());
    Shot("qzcan_master_parameters.png");
}

// The chooser through the mouse and the keys: picked from its list it stays
// until the focus leaves it, and it never comes back over another node.
TEST_F(QZCanWindowTest, NdChooserClosesWhenTheFocusLeavesAndStaysWithItsNode) {
    // Focus changes reach the widgets only in an active window, and this test depends on them.
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    SelectSlave(1);  // the I/O module at station 1: P3 is not mapped
    CDlgQZCanPara& page = *Cfg().ParaPage();
    QTreeWidget* tree = page.Tree();
    QComboBox* chooser = page.NdChooser();
    const auto clickRow = [&](QTreeWidgetItem* item) {
        // The x position comes from the header's first column and the y position from the row's
        // rectangle, so the click lands in the parameter's name wherever the columns are.
        const QPoint at(tree->header()->sectionViewportPosition(0) + 40,
                        tree->visualItemRect(item).center().y());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        Settle();
    };
    // Opens the list with the mouse and takes the entry after the current one. Opening and closing
    // are both awaited, because keys sent before the list is up would miss it.
    const auto pickNext = [&] {
        QTest::mouseClick(chooser, Qt::LeftButton);
        ASSERT_TRUE(
            TestSupport::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QTest::keyClick(chooser->view(), Qt::Key_Down);
        QTest::keyClick(chooser->view(), Qt::Key_Return);
        ASSERT_TRUE(
            TestSupport::WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        // The offscreen platform leaves no window active once the list closed.
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        Settle();
    };
    QTreeWidgetItem* p3 = tree->topLevelItem(2);
    clickRow(p3);
    ASSERT_TRUE(chooser->isVisible());
    pickNext();
    // The chooser started on the empty entry, so one step down is the first free word.
    EXPECT_EQ(p3->text(1), u"ND2");
    EXPECT_TRUE(chooser->isVisible()) << "it stays while it has the focus";

    // A click on the drawing's empty space takes the focus and closes it.
    const Node* selected = net->GetSelectedNode();
    const QPoint empty = Top().viewport()->rect().bottomRight() - QPoint(30, 30);
    // Makes sure the chosen point is empty space: on the add button the click would start adding a
    // node instead.
    ASSERT_FALSE(QZCanTopology::AddButtonRect().contains(empty));
    QTest::mouseClick(Top().viewport(), Qt::LeftButton, {}, empty);
    Settle();
    // The node is still the same, so the chooser closed because of the focus and not because of a
    // new selection.
    ASSERT_EQ(net->GetSelectedNode(), selected);
    EXPECT_FALSE(chooser->isVisible());

    // Opened again, then another tab, another node and back to the
    // parameters: the chooser stays closed over the servo's tree.
    clickRow(p3);
    ASSERT_TRUE(chooser->isVisible());
    QTabBar* tabs = Cfg().Tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(CViewQZCanCfg::kTabSdo).center());
    Settle();
    SelectSlave(2);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(CViewQZCanCfg::kTabPara).center());
    Settle();
    // The parameter page is one object shared by all nodes. It now shows the servo, and a chooser
    // left open would belong to a row of the I/O module.
    ASSERT_EQ(Cfg().CurrentPage(), &page);
    EXPECT_FALSE(chooser->isVisible());

    // Opened on the servo's unmapped speed, it offers and maps the servo's
    // words; the I/O module keeps its mapping.
    QTreeWidgetItem* speed = tree->topLevelItem(1)->child(1);
    ASSERT_NE(speed, nullptr);
    clickRow(speed);
    ASSERT_TRUE(chooser->isVisible());
    // Entry 0 is the empty choice, so index 1 holds the first free word.
    const QString first = chooser->itemText(1);
    EXPECT_EQ(first, u"ND13") << "the servo at station 2 has ND10 to ND12 mapped";
    pickNext();
    EXPECT_EQ(speed->text(1), first);
    EXPECT_TRUE(Devices(net->monitorTable).contains(first));
    // Found by its station number, so the check does not depend on the order of the slaves.
    const CANNode* io = nullptr;
    for (int i = 0; i < net->SlaveCount(); ++i)
        if (net->GetCanSlave(i)->station == 1) io = net->GetCanSlave(i);
    ASSERT_NE(io, nullptr);
    // The choice made earlier for P3 must survive the mapping made on the other node.
    EXPECT_EQ(QZCanNodePage::NdChoiceOf(*io, io->params[2]), u"ND2");
}

TEST_F(QZCanWindowTest, AxisPageStoresInRangeMarksModifiedAndHandlesTheCheckBox) {
    Window();
    SelectSlave(2);
    CDlgQZCanAxis& page = *Cfg().AxisPage();
    ASSERT_EQ(Cfg().CurrentPage(), &page);
    CANNode& sv = *net->GetCanSlave(2);
    modified = 0;
    // 0.5 is below the permitted range: the field shows 1.0 again and nothing is marked as
    // modified. The later 5.0 is within range, is stored in the node and counts as one change.
    page.HomingRampEdit()->setText("0.5");
    // Setting the text from code does not emit editingFinished, so the signal is raised by hand.
    emit page.HomingRampEdit()->editingFinished();
    EXPECT_EQ(page.HomingRampEdit()->text(), u"1.0");
    EXPECT_EQ(modified, 0);
    page.HomingRampEdit()->setText("5.0");
    emit page.HomingRampEdit()->editingFinished();
    EXPECT_EQ(sv.axis.homingRampTime, 5.0f);
    EXPECT_EQ(modified, 1);

    // The box is on at first, so one click switches it off and counts as the second change.
    page.AutoEncoderBox()->click();
    EXPECT_FALSE(sv.axis.autoEncoderType);
    EXPECT_EQ(modified, 2);

    EXPECT_FALSE(page.RotaryTravelEdit()->isEnabled());
    // Choosing the rotary axis enables its travel and gear fields and disables the linear travel,
    // so only fields of the chosen type can be edited.
    page.RotaryRadio()->click();
    EXPECT_EQ(sv.axis.axisType, 1u);
    EXPECT_TRUE(page.RotaryTravelEdit()->isEnabled());
    EXPECT_TRUE(page.GearInEdit()->isEnabled());
    EXPECT_FALSE(page.LinearTravelEdit()->isEnabled());
    Shot("qzcan_servo_axis.png");

    link.online = true;
    // Called with false, it refreshes the controls from the node, which also applies the current
    // mode of the link.
    page.ExchangeAxisData(false);
    EXPECT_FALSE(page.NameEdit()->isEnabled());
    link.online = false;
    link.deviceMonitor = true;
    page.ExchangeAxisData(false);
    EXPECT_TRUE(page.NameEdit()->isEnabled()) << "device-monitor mode stays editable";
}

TEST_F(QZCanWindowTest, ServoDebugJogsWhileHeldAndShowsTheServoState) {
    Window();
    SelectSlave(2);
    Cfg().Tabs()->setCurrentIndex(CViewQZCanCfg::kTabDebug);
    Settle();
    CDlgQZCanDebug& page = *Cfg().DebugPage();
    page.JogTimer()->stop();  // the test steps the timer itself
    EXPECT_FALSE(page.ForwardButton()->isEnabled());
    // The window names the station whose debug page is showing, here the servo's.
    EXPECT_EQ(Window().DebugPageStation(), 2);

    link.online = true;
    Window().UpdateDebugPageControls();
    EXPECT_TRUE(page.ForwardButton()->isEnabled());
    // setDown changes the button's state without a click. The page reads that state on each tick,
    // so holding the button is imitated by leaving it down.
    page.ForwardButton()->setDown(true);
    for (int i = 0; i < 4; ++i)
        page.OnJogTick();
    // Four ticks with the button held give three requests. Each carries station 2, direction 0,
    // the speed and the ramp.
    EXPECT_EQ(link.requests, QStringList(3, "jog 2 0 10000 100000"));
    page.ForwardButton()->setDown(false);
    page.OnJogTick();
    page.OnJogTick();
    EXPECT_EQ(link.requests.size(), 3) << "nothing is sent on release";

    // Out of range and unparsable values are refused with the message.
    link.requests.clear();
    // One above the limit of 1000000. The message appears once although two ticks follow, because
    // the page also lets the button go.
    page.SpeedEdit()->setText("1000001");
    page.ReverseButton()->setDown(true);
    page.OnJogTick();
    page.OnJogTick();
    EXPECT_EQ(messages, QStringList{T::kJogSpeedRange.toString()});
    EXPECT_FALSE(page.ReverseButton()->isDown());
    page.SpeedEdit()->setText("12x");
    page.ReverseButton()->setDown(true);
    page.OnJogTick();
    page.OnJogTick();
    EXPECT_TRUE(link.requests.isEmpty());

    // The state reply: texts, captions and colours; another station changes nothing.
    ServoStatus status;
    status.faultCode = 1;
    status.programPosition = 1234;
    status.originState = 2;
    status.servoEnabled = 1;
    status.forwardHardLimit = 1;
    status.reverseHardLimit = 2;
    // The reply is for station 2, the one on the page, so the fields take its values.
    Window().ShowServoState(2, status);
    EXPECT_EQ(page.ProgramPositionField()->text(), u"1234");
    EXPECT_FALSE(page.FaultField()->text().isEmpty());
    EXPECT_NE(page.FaultField()->text(), u"故障代码:1") << "the sample file names code 1";
    // The caption names the next action: an enabled servo offers to disable it.
    EXPECT_EQ(page.EnableButton()->text(), T::kServoDisable.toString());
    EXPECT_EQ(page.EnableState()->BackColor(), QColor(0x80, 0xFF, 0x80));
    EXPECT_EQ(page.OriginButton()->text(), T::kOriginCancel.toString());
    Window().ShowServoState(3, ServoStatus{});
    EXPECT_EQ(page.ProgramPositionField()->text(), u"1234");

    // Buttons send their command with the value their caption gives.
    page.EnableButton()->click();
    page.OriginButton()->click();
    page.FaultResetButton()->click();
    page.HomingButton()->click();
    // With the servo enabled and the origin set, both buttons send 0 to switch off. The fault
    // reset carries no value, and homing sends 1.
    EXPECT_EQ(link.requests,
              (QStringList{"servo 2 7 0", "servo 2 1 0", "servo 2 9", "servo 2 10 1"}));
    Shot("qzcan_servo_debug.png");
    EXPECT_EQ(page.ForwardButton()->width(), page.ReverseButton()->width())
        << "the two jog directions are equally wide";

    // Offline: disabled, idle captions, empty white fields.
    link.online = false;
    Window().UpdateDebugPageControls();
    EXPECT_FALSE(page.EnableButton()->isEnabled());
    EXPECT_EQ(page.EnableButton()->text(), T::kServoEnable.toString());
    EXPECT_TRUE(page.EnableState()->text().isEmpty());
    EXPECT_EQ(page.EnableState()->BackColor(), QColor(Qt::white));
    // The jog speed is a local entry, so it can be prepared while offline.
    EXPECT_TRUE(page.SpeedEdit()->isEnabled());
}

TEST_F(QZCanWindowTest, StatusPageReadsAndWritesParametersAndShowsTheLines) {
    Window();
    SelectSlave(2);
    Cfg().Tabs()->setCurrentIndex(CViewQZCanCfg::kTabSdo);
    Settle();
    CDlgQZCanSDO& page = *Cfg().SdoPage();
    EXPECT_EQ(Window().SdoPageStation(), 2);
    EXPECT_FALSE(page.ReadButton()->isEnabled());
    page.AddressEdit()->setText("0x1FFF");
    // Called directly although the button is disabled, which shows that the handler checks the
    // mode itself.
    page.OnReadValue();
    EXPECT_TRUE(link.requests.isEmpty()) << "nothing offline";

    link.online = true;
    Window().UpdateStatusPageLayout();
    EXPECT_TRUE(page.StateLine()->isVisible());
    // Reading 0x1FFF is allowed, but writing 7 to the same address is refused with the address
    // message.
    page.OnReadValue();
    page.WriteValueEdit()->setText("7");
    page.OnWriteValue();
    // Blanks around the number are ignored and 0x10 is taken as 16.
    page.AddressEdit()->setText(" 0x10 ");
    // 0xFFFF, or 65535, is the largest value that fits the 16-bit parameter; -1 is refused and
    // sends nothing.
    page.WriteValueEdit()->setText("0xFFFF");
    page.OnWriteValue();
    page.WriteValueEdit()->setText("-1");
    page.OnWriteValue();
    EXPECT_EQ(link.requests, (QStringList{"read 2 8191", "write 2 16 65535"}));
    EXPECT_EQ(messages,
              (QStringList{T::kWriteAddressRange.toString(), T::kBadWriteValue.toString()}));

    Window().ShowReadValue(2, 4321);
    // A reply from another station must not overwrite the value shown for station 2.
    Window().ShowReadValue(3, 1);
    EXPECT_EQ(page.ReadValueEdit()->text(), u"4321");
    // The mark is set on the node itself, so the window has to be told to show it.
    net->GetSlave(2)->stateMark = Node::kStateOffline;
    Window().ShowDeviceState();
    EXPECT_EQ(page.StateLine()->text(), u"设备状态: 掉线 ");
    Window().ShowDeviceIdentity(2, 1, 3, 0x0203);
    EXPECT_TRUE(page.IdentityLine()->isVisible());
    EXPECT_TRUE(page.IdentityLine()->text().startsWith(u"设备类型: 伺服驱动器"));
    ASSERT_NE(page.MonitorList(), nullptr);
    // The servo has three mapped words, one row for each.
    EXPECT_EQ(page.MonitorList()->List()->rowCount(), 3);
    Shot("qzcan_servo_status.png");

    // The master: no access row, every slave's ND words.
    Click(QPoint(20, 20));
    EXPECT_FALSE(page.AddressEdit()->isVisible());
    // The master's list has six rows over all slaves, three of which are the servo's.
    EXPECT_EQ(page.MonitorList()->List()->rowCount(), 6);
    // -1 says that no single station is being shown.
    EXPECT_EQ(Window().SdoPageStation(), -1);
}

TEST_F(QZCanWindowTest, NodeClipboardCopiesPastesAndRefusesForeignData) {
    Window();
    SelectSlave(2);
    CommandState state;
    ASSERT_TRUE(Window().QueryCommand(kIdEditCopy, &state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(Window().ExecuteCommand(kIdEditCopy));
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime && mime->hasFormat(QZCanNodeClipboard::MimeType()));
    ASSERT_TRUE(Window().QueryCommand(kIdEditPaste, &state));
    EXPECT_TRUE(state.enabled);

    modified = 0;
    ASSERT_TRUE(Window().ExecuteCommand(kIdEditPaste));
    ASSERT_EQ(net->SlaveCount(), 4);
    // The copied servo's station 2 is still in use, so the pasted one moves to the free station 3.
    EXPECT_EQ(net->GetSelectedNode()->station, 3u) << "the pasted node is selected";
    EXPECT_EQ(Cfg().Tabs()->count(), 4);
    EXPECT_GE(modified, 1);

    // Foreign data under our type, and a record with bytes after it.
    const QByteArray record = net->CopyNodes();
    for (const QByteArray& payload : {QByteArray("not a node"), record + QByteArray("xx")}) {
        auto* foreign = new QMimeData;
        foreign->setData(QZCanNodeClipboard::MimeType(), payload);
        QApplication::clipboard()->setMimeData(foreign);
        // Cleared on each pass, so every payload has to raise its own message.
        messages.clear();
        ASSERT_TRUE(Window().ExecuteCommand(kIdEditPaste));
        EXPECT_EQ(net->SlaveCount(), 4);
        EXPECT_EQ(messages, QStringList{T::kReadError.toString()});
    }
    // Plain text only: the format is missing.
    QApplication::clipboard()->setText("hello");
    // The return value says that the window knows the command; whether it can be used now is told
    // by `enabled`.
    ASSERT_TRUE(Window().QueryCommand(kIdEditPaste, &state));
    EXPECT_FALSE(state.enabled);

    // Cut puts the node on the clipboard and removes it.
    ASSERT_TRUE(Window().ExecuteCommand(kIdEditCut));
    EXPECT_EQ(net->SlaveCount(), 3);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QZCanNodeClipboard::MimeType()));
    // The selected node is gone after the cut, and another must have taken its place.
    EXPECT_NE(net->GetSelectedNode(), nullptr);

    // The master: copy, cut and delete are disabled; compile and undo never.
    Click(QPoint(20, 20));
    for (int id :
         {kIdEditCopy, kIdEditCut, kIdEditDelete, kIdCompile, kIdEditUndo, kIdEditSelectAll}) {
        ASSERT_TRUE(Window().QueryCommand(id, &state));
        EXPECT_FALSE(state.enabled) << id;
    }
}

TEST_F(QZCanWindowTest, ImportKeepsAValidSelectionBeforeThePagesRead) {
    Window();
    SelectSlave(2);
    // The network is imported from its own record, so only the node objects change and not the
    // content.
    const QByteArray file = RecordOf(*net);
    auto imported = net->ImportBytes(file, *f.devLib, &Window());
    ASSERT_TRUE(imported.ok);
    Window().RefreshAfterImport();
    // The import replaces the nodes, so a pointer to the old selection would no longer be valid.
    // The two tabs show that the new selection is not the servo.
    EXPECT_NE(net->GetSelectedNode(), nullptr);
    EXPECT_EQ(Cfg().Tabs()->count(), 2);
}

TEST_F(QZCanWindowTest, RegisteredViewsOpenTheNetworkWindows) {
    ElementViewFactories factories;
    RegisterNetworkViews(factories, context);
    ASSERT_TRUE(factories.Get(ElementViewKind::QZCanNetwork));
    // Created without a parent, so the test owns the window and deletes it.
    std::unique_ptr<QWidget> qzcan(
        factories.Get(ElementViewKind::QZCanNetwork)(net->GetItemCode(), nullptr));
    auto* qzcanWindow = dynamic_cast<QZCanWindow*>(qzcan.get());
    ASSERT_NE(qzcanWindow, nullptr);
    EXPECT_EQ(qzcanWindow->Network(), net);

    // The CANopen network opens in a shell window, which takes the paste command but has no page
    // to edit.
    const CNet* canopen = group.FindByKind(CNet::kCanopen);
    ASSERT_NE(canopen, nullptr);
    std::unique_ptr<QWidget> blank(
        factories.Get(ElementViewKind::Bus)(canopen->GetItemCode(), nullptr));
    auto* shell = dynamic_cast<NetworkShellWindow*>(blank.get());
    ASSERT_NE(shell, nullptr);
    CommandState state;
    ASSERT_TRUE(shell->QueryCommand(kIdEditPaste, &state));
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(shell->ExecuteCommand(kIdEditPaste));
    // False means that the shell does not handle the command at all, unlike a known command that
    // is disabled.
    EXPECT_FALSE(shell->QueryCommand(kIdEditCut, &state));
    ASSERT_TRUE(factories.Get(ElementViewKind::MotionNetwork));
}
