/*
 * Checks the main window as it is right after construction, before a project or a connection
 * changes it. Every test builds its own CMainFrame, so nothing carries over from one to the next.
 * Tests that read positions, widths or visibility show the frame and let events run first, while
 * those on buttons, menus and keys read the actions of a frame that is not shown. Expected texts
 * and commands stand in tables that a loop compares with the actions.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "ShellFixture.h"
#include "app/CCoolBar.h"
#include "app/CMainFrame.h"
#include "app/CStatusBarEx.h"
#include "shell/CommandId.h"

namespace {

using MainFrameStart = ShellTest;

TEST_F(MainFrameStart, OpensTitledKorvaneAndCloses) {
    CMainFrame frame;
    frame.show();
    QApplication::processEvents();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Korvane"));
    EXPECT_TRUE(frame.close());
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainFrameStart, SevenToolbarsInTheTopRowWithTheCamBarHidden) {
    CMainFrame frame;
    // Wide enough for all visible bars to fit in one row at their full width.
    frame.resize(1800, 800);
    frame.show();
    Settle();

    const QList<QToolBar*> bars = frame.ToolBarsInDockingOrder();
    ASSERT_EQ(bars.size(), 7);
    QStringList titles;
    for (QToolBar* bar : bars)
        titles.append(bar->windowTitle());
    // This is the order of docking, not of position. Bookmarks, variables, CAM and LD are each put
    // directly right of the debug bar and push the earlier ones along, so on screen they read LD,
    // variables, bookmarks, with CAM hidden.
    EXPECT_EQ(titles, (QStringList{"一般工具栏", "系统工具栏", "调试工具栏", "书签工具栏",
                                   "变量工具栏", "CAM工具栏", "LD工具栏"}));

    QToolBar* cam = frame.ToolBar(CMainFrame::kToolbarCam);
    EXPECT_FALSE(cam->isVisible());
    for (QToolBar* bar : bars) {
        if (bar == cam) continue;
        EXPECT_TRUE(bar->isVisible()) << bar->windowTitle().toStdString();
        EXPECT_EQ(frame.toolBarArea(bar), Qt::TopToolBarArea);
    }
    // Left to right: general, system, debug, then the bars docked just right
    // of the debug bar, the last docked nearest to it.
    auto x = [&](int id) { return frame.ToolBar(id)->geometry().x(); };
    EXPECT_LT(x(CMainFrame::kToolbarGeneral), x(CMainFrame::kToolbarSystem));
    EXPECT_LT(x(CMainFrame::kToolbarSystem), x(CMainFrame::kToolbarDebug));
    EXPECT_LT(x(CMainFrame::kToolbarDebug), x(CMainFrame::kToolbarLd));
    EXPECT_LT(x(CMainFrame::kToolbarLd), x(CMainFrame::kToolbarVariables));
    EXPECT_LT(x(CMainFrame::kToolbarVariables), x(CMainFrame::kToolbarBookmarks));
    // The leftmost and the rightmost bar share the same height, so the row has not wrapped.
    EXPECT_EQ(frame.ToolBar(CMainFrame::kToolbarGeneral)->geometry().y(),
              frame.ToolBar(CMainFrame::kToolbarBookmarks)->geometry().y());
}

TEST_F(MainFrameStart, ToolbarButtonsCarryTheirCommandsAndTooltips) {
    CMainFrame frame;
    struct Button {
        int toolbar;
        // Separators are actions too in a QToolBar and shift the index: the general bar has 19
        // actions, so index 18 is its last.
        int index;  // among the bar's actions, separators counted
        int command;
        const char* tip;
    };
    const Button buttons[] = {
        {CMainFrame::kToolbarGeneral, 0, kIdFileNew, "新建"},
        {CMainFrame::kToolbarGeneral, 18, kIdEditGoto, "转到"},
        {CMainFrame::kToolbarSystem, 6, kIdChangeModel, "改变PLC机种"},
        {CMainFrame::kToolbarSystem, 11, kIdLinkSettings, "通讯设置"},
        {CMainFrame::kToolbarDebug, 1, kIdDeviceMonitor, "装置监控表"},
        {CMainFrame::kToolbarBookmarks, 3, kIdBookmarkClearAll, "删除所有书签"},
        {CMainFrame::kToolbarLd, 5, kIdLdParallelContact,
         "并联开关，按住Ctrl键选中区块，实现区块并联"},
        {CMainFrame::kToolbarLd, 8, kIdLdInsertNetworkBelow, "插入网络(Ctrl+D)"},
        {CMainFrame::kToolbarVariables, 2, kIdVarAddOutput, "添加输出变量"},
        {CMainFrame::kToolbarCam, 0, kIdCamNewPoint, "New point"},
    };
    for (const Button& b : buttons) {
        const QList<QAction*> actions = frame.ToolBar(b.toolbar)->actions();
        // ASSERT, since the lines below index the list and must not run past its end.
        ASSERT_LT(b.index, actions.size()) << b.command;
        // The action carries its command number as its data, which ties a button to a command
        // without relying on its text.
        EXPECT_EQ(actions[b.index]->data().toInt(), b.command);
        EXPECT_EQ(actions[b.index]->toolTip(), QString::fromUtf8(b.tip));
        EXPECT_FALSE(actions[b.index]->icon().isNull()) << b.command;
    }
    EXPECT_EQ(frame.ToolBar(CMainFrame::kToolbarGeneral)->actions().size(), 19);
    EXPECT_EQ(frame.Action(kIdLdInsertNetworkAbove)->statusTip(),
              QStringLiteral("在当前网络上面插入一个网络"));
}

TEST_F(MainFrameStart, PanesStartHiddenAndDockOnTheirSides) {
    CMainFrame frame;
    frame.show();
    Settle();
    EXPECT_FALSE(frame.ProjectPane()->isVisible());
    EXPECT_FALSE(frame.OutputPane()->isVisible());
    EXPECT_EQ(frame.ProjectPane()->windowTitle(), QStringLiteral("项目窗口"));
    EXPECT_EQ(frame.OutputPane()->windowTitle(), QStringLiteral("输出窗口"));
    EXPECT_EQ(frame.dockWidgetArea(frame.ProjectPane()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame.dockWidgetArea(frame.OutputPane()), Qt::BottomDockWidgetArea);
    // Each pane may dock on just one side, so it cannot be dragged to another.
    EXPECT_EQ(frame.ProjectPane()->allowedAreas(), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame.OutputPane()->allowedAreas(), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(frame.Action(kIdViewProjectPane)->isEnabled()) << "no project";
}

TEST_F(MainFrameStart, MenusCarryTheirTextsAndKeys) {
    CMainFrame frame;
    QStringList menus;
    for (QAction* menu : frame.menuBar()->actions())
        menus.append(menu->text());
    EXPECT_EQ(menus, (QStringList{"文件(&F)", "编辑(&E)", "视图(&V)", "编译(&C)", "PLC主机(&M)",
                                  "调试(&D)", "工具(&T)", "帮助(&H)"}));

    struct Entry {
        int id;
        const char* text;
        QKeySequence key;
    };
    // Text and key are separate facts and are checked apart. Some texts show the key after a tab,
    // the online mode entry shows none although it has Ctrl+F4, and the network entry has its key
    // in brackets. An empty QKeySequence stands for no shortcut.
    const Entry entries[] = {
        {kIdFileNew, "新建项目(&N)...\tCtrl+N", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {kIdFileSave, "存储项目(&S)\tCtrl+S", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {kIdCompileAll, "编译全部(&B)\tF7", QKeySequence(Qt::Key_F7)},
        {kIdOnlineMode, "线上模式(&L)", QKeySequence(Qt::CTRL | Qt::Key_F4)},
        {kIdSoftwareManual, "软件使用手册(&H)\tF1", QKeySequence(Qt::Key_F1)},
        {kIdEditDelete, "删除(&D)\tDel", QKeySequence(Qt::Key_Delete)},
        {kIdWriteValue, "写入值(&W)", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {kIdLdInsertNetworkAbove, "插入网络(Ctrl+U)", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {kIdAbout, "关于 Korvane(&A)...", QKeySequence()},
    };
    for (const Entry& e : entries) {
        QAction* action = frame.Action(e.id);
        // Stops before the pointer is used, should a command have no action.
        ASSERT_NE(action, nullptr) << e.id;
        EXPECT_EQ(action->text(), QString::fromUtf8(e.text));
        EXPECT_EQ(action->shortcut(), e.key) << e.id;
    }
    // The Debug menu also carries the device commands of the element window
    // in front; the View menu its zoom.
    auto commandsOf = [](const QMenu* menu) {
        QList<int> ids;
        for (const QAction* action : menu->actions())
            ids.append(action->isSeparator() || action->menu() ? 0 : action->data().toInt());
        return ids;
    };
    const QList<QAction*> bar = frame.menuBar()->actions();
    // Menus are counted from 0 in the order checked above: 5 is 调试 and 2 is 视图.
    EXPECT_EQ(commandsOf(bar[5]->menu()),
              (QList<int>{kIdOnlineMode, kIdDeviceMonitor, 0, kIdSetOn, kIdSetOff, kIdWriteValue, 0,
                          kIdForceOn, kIdForceOff, kIdCancelForce, kIdCancelAllForces, 0,
                          kIdRetainData, kIdBatchData, 0, kIdPidSimulator}));
    EXPECT_TRUE(commandsOf(bar[2]->menu()).contains(kIdZoomIn));
    EXPECT_TRUE(commandsOf(bar[2]->menu()).contains(kIdZoomOut));
    // The keypad modifier makes this the plus key of the number pad, not the one on the main
    // keyboard.
    EXPECT_EQ(
        frame.Action(kIdZoomIn)->shortcut(),
        QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)));
}

TEST_F(MainFrameStart, StatusBarHasItsPanesWithInitialWidths) {
    CMainFrame frame;
    frame.show();
    Settle();
    CStatusBarEx* bar = frame.StatusBarEx();
    EXPECT_EQ(bar->PaneText(12), QStringLiteral("大写"));
    EXPECT_EQ(bar->PaneText(13), QStringLiteral("数字"));
    EXPECT_EQ(bar->PaneText(14), QStringLiteral("滚动"));
    // Blank panes keep the width of their initial blanks.
    EXPECT_GT(bar->PaneWidth(6), bar->PaneWidth(7));
    // Widths are compared with each other and not with pixel values, which would depend on the
    // font. Pane 6 is wider than 7 and 7 wider than 8, while 8 and 9 are equal.
    EXPECT_GT(bar->PaneWidth(7), bar->PaneWidth(8));
    EXPECT_EQ(bar->PaneWidth(8), bar->PaneWidth(9));
}

}  // namespace
