/*
 * Builds a controller's network model from the device library, adds three nodes to it and opens
 * the network window on that model, then saves one picture for each of four configuration tabs. A
 * stub link claims to be online but carries no traffic, so the servo state and device identity are
 * handed straight to the window. Steps that later ones depend on are asserted and end the test,
 * while a picture that cannot be saved only records a failure and the loop goes on. The pictures
 * are not compared with anything.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QTimer>

#include "NetworkWindowContext.h"
#include "Screenshots.h"
#include "TestSupport.h"
#include "common/GlobalObject.h"
#include "model/CDevLib.h"
#include "model/CMemLib.h"
#include "network/CANNode.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "network/QZCanLink.h"
#include "network/QZCanTopology.h"
#include "network/ServoStatus.h"
#include "network/ui/CDlgQZCanDebug.h"
#include "network/ui/CViewQZCanCfg.h"
#include "network/ui/QZCanWindow.h"

namespace {

// Answers as if connected while dropping every request, so no reply can overwrite the values the
// test puts on screen.
class OnlineLink : public QZCanLink {
public:
    bool IsOnlineMode() const override { return true; }
    bool IsDeviceMonitorMode() const override { return false; }
    void RequestReadParam(quint8, quint16) override {}
    void RequestWriteParam(quint8, quint16, quint16) override {}
    void RequestServoCommand(quint8, quint8, const std::vector<quint32>&) override {}
    void RequestJog(quint8, quint8, quint32, quint32) override {}
};

// Handling one event can post others, such as a layout request followed by a repaint, hence
// several passes. It does not wait for timers that are not yet due.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

}  // namespace

// The sample controller's QZ-CAN network with a servo drive, an I/O node and
// the handwheel, the servo selected on each of its pages, online.
TEST(SampleQZCanNetwork, ScreenshotsWithTheServoNodeSelected) {
    CDevLib devLib;
    ASSERT_GT(devLib.Count(), 0) << qPrintable(devLib.GetLoadError());
    const int modelIndex = devLib.FindByName("KR2-24T");
    ASSERT_GE(modelIndex, 0);
    const DevTypeInfo model = devLib.At(modelIndex);
    ScopedGlobal<CMemLib> memLib;
    memLib->Load(model.GetIniPath());
    CNetGro group;
    group.CreateModelNetworks(model);
    CNetQZCAN* net = group.FindQZCan();
    ASSERT_NE(net, nullptr);
    for (const char* name : {"KRIO-1616", "KRSV-100", "KRHW-1"}) {
        const int index = devLib.FindByName(name);
        ASSERT_GE(index, 0) << name;
        const auto result = net->AddNode(name, false, devLib, nullptr);
        ASSERT_TRUE(result.modified) << qPrintable(result.message);
    }

    net->scroll = QZCanTopology::ScrollState();  // added without a pane to scroll
    OnlineLink link;
    NetworkWindowContext project(group, devLib, *memLib, model, link);
    const NetworkEditContext& context = project.context;

    QZCanWindow window(context, net->GetItemCode());
    window.resize(1100, 760);
    window.show();
    Settle();
    // Stopped before the later event passes, which would otherwise deliver its ticks.
    window.Config()->DebugPage()->JogTimer()->stop();
    CANNode* servo = nullptr;
    // Without a break the last servo axis found would win; the assertion below covers finding
    // none.
    for (int i = 0; i < net->SlaveCount(); ++i)
        if (net->GetCanSlave(i)->IsServoAxis()) servo = net->GetCanSlave(i);
    ASSERT_NE(servo, nullptr);
    ASSERT_TRUE(net->SelectNode(servo, &window));
    Settle();
    // The loop below indexes four file names by tab number, so the count has to match exactly.
    ASSERT_EQ(window.Config()->Tabs()->count(), 4);

    ServoStatus status;
    status.faultCode = 0;
    status.programPosition = 125000;
    // Differs from the program position by 40, so the two values can be told apart in the picture.
    status.machinePosition = 125040;
    status.originState = 2;
    status.forwardHardLimit = 2;
    status.reverseHardLimit = 1;
    status.homingState = 2;
    status.servoEnabled = 1;
    const QString dir = TestSupport::ScreenshotDir();
    const char* names[] = {"qzcan_sample_servo_parameters.png", "qzcan_sample_servo_monitor.png",
                           "qzcan_sample_servo_jog.png", "qzcan_sample_servo_axis.png"};
    // The order matters: switch the tab, let it settle, supply the values that tab displays,
    // refresh the device state, settle again and only then grab.
    for (int tab = 0; tab < 4; ++tab) {
        window.Config()->Tabs()->setCurrentIndex(tab);
        Settle();
        if (tab == CViewQZCanCfg::kTabDebug) window.ShowServoState(quint8(servo->station), status);
        if (tab == CViewQZCanCfg::kTabSdo)
            window.ShowDeviceIdentity(quint8(servo->station), 1, 2, 0x0103);
        window.ShowDeviceState();
        Settle();
        EXPECT_TRUE(window.grab().save(QDir(dir).filePath(names[tab]))) << names[tab];
    }
}
