#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "app/CStatusBarEx.h"

namespace {

using StatusBar = ShellTest;

TEST_F(StatusBar, IdleLinkLeavesTheStatePanesEmptyAndZeroWidth) {
    CStatusBarEx bar;
    bar.show();
    bar.UpdatePanes();
    for (int pane : {2, 3, 4, 5, 10}) {
        EXPECT_TRUE(bar.PaneText(pane).isEmpty()) << pane;
        EXPECT_EQ(bar.PaneWidth(pane), 0) << pane;
    }
    EXPECT_EQ(bar.PaneText(11), link->GetSettingsText());
    EXPECT_GT(bar.PaneWidth(11), 0);
}

TEST_F(StatusBar, DeviceMonitorWithStoppedPlcAndWarning) {
    CStatusBarEx bar;
    bar.show();
    link->operation = kCommOnline;
    link->monitorOnly = 1;
    link->state.scanCurrent = 123;
    link->state.statusFlags = 0x08;  // stopped, warning
    bar.UpdatePanes();
    EXPECT_EQ(bar.PaneText(2), QStringLiteral("扫描周期: 12.3ms"));
    EXPECT_EQ(bar.PaneText(3), QStringLiteral("监控"));
    EXPECT_EQ(bar.PaneText(4), QStringLiteral("停机"));
    EXPECT_EQ(bar.PaneColor(4), QColor(255, 0, 0));
    EXPECT_EQ(bar.PaneText(5), QStringLiteral("系统警告"));
    EXPECT_EQ(bar.PaneColor(5), QColor(255, 255, 0));
    EXPECT_EQ(bar.PaneColor(3), bar.palette().color(QPalette::Button));
    EXPECT_GT(bar.PaneWidth(2), bar.PaneWidth(3));

    link->monitorOnly = 0;
    link->state.statusFlags = 0x02;  // running, normal
    bar.UpdatePanes();
    EXPECT_EQ(bar.PaneText(3), QStringLiteral("在线"));
    EXPECT_EQ(bar.PaneText(4), QStringLiteral("运行"));
    EXPECT_EQ(bar.PaneColor(4), QColor(0, 255, 0));
    EXPECT_EQ(bar.PaneColor(5), QColor(0, 255, 0));

    link->operation = kCommIdle;
    bar.UpdatePanes();
    EXPECT_EQ(bar.PaneColor(4), bar.palette().color(QPalette::Button));
    EXPECT_EQ(bar.PaneWidth(4), 0);
}

TEST_F(StatusBar, ModelPaneShowsTheProjectModelWhileAProjectIsOpen) {
    CStatusBarEx bar;
    bar.show();
    data->model.name = QStringLiteral("KR1-24T");
    bar.UpdatePanes();
    EXPECT_TRUE(bar.PaneText(10).isEmpty()) << "no project open";

    OpenProject();
    bar.UpdatePanes();
    EXPECT_EQ(bar.PaneText(10), QStringLiteral("KR1-24T"));
    EXPECT_GT(bar.PaneWidth(10), 0);

    data->Reset();  // closing keeps the model record but not the pane
    bar.UpdatePanes();
    EXPECT_TRUE(bar.PaneText(10).isEmpty());
    EXPECT_EQ(bar.PaneWidth(10), 0);
}

}  // namespace
