/*
 * Takes a single frame through its looks in one test and saves a picture of each. The order
 * matters: the starting window is grabbed first, because opening the project, showing the panes
 * and going online change the same frame for the last picture. Little is checked beyond that each
 * file is written, as the rest is left to the eye.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>

#include "Screenshots.h"
#include "ShellFixture.h"
#include "app/CAboutDlg.h"
#include "app/CCoolBar.h"
#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "app/CStatusBarEx.h"
#include "output/OutputMessages.h"

// Renders the main window to PNG files under build/<kind>/screenshots so the
// look can be checked by eye: the window as it starts, and with both panes,
// some output lines and the link in online mode.
namespace {

using TestSupport::ScreenshotDir;

using MainFrameScreenshot = ShellTest;

TEST_F(MainFrameScreenshot, RendersTheMainWindow) {
    CMainFrame frame;
    frame.resize(1280, 800);
    frame.show();
    Settle();
    const QString start = ScreenshotDir() + "/mainframe.png";
    QPixmap shot = frame.grab();
    ASSERT_TRUE(shot.save(start));
    // Read back from disk, so the file itself is checked. The size matches only if one widget
    // pixel becomes one image pixel.
    EXPECT_EQ(QImage(start).size(), QSize(1280, 800));
    // Every icon at 48 pixels, to judge them.
    const QStringList icons = QDir(":/icons").entryList({"*.svg"});
    // Twelve cells of 56 pixels to a row, with the row count rounded up: 13 icons give (13 + 11) /
    // 12 = 2 rows. Without icons the image has no height and the save below fails.
    QImage sheet(12 * 56, int((icons.size() + 11) / 12) * 56, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&sheet);
        // Icon 13 goes to column 1, row 1, so it is drawn at (60, 60) with a margin of 4 pixels.
        for (int i = 0; i < icons.size(); ++i)
            painter.drawPixmap((i % 12) * 56 + 4, (i / 12) * 56 + 4,
                               QIcon(":/icons/" + icons[i]).pixmap(48, 48));
    }
    ASSERT_TRUE(sheet.save(ScreenshotDir() + "/icons.png"));
    // The menus side by side.
    QList<QPixmap> menus;
    int width = 0;
    int height = 0;
    for (QAction* entry : frame.menuBar()->actions()) {
        QMenu* menu = entry->menu();
        // Grabbing does not open the menu, so the signal is sent by hand for whatever updates the
        // entries before they are shown.
        emit menu->aboutToShow();
        menu->ensurePolished();
        menu->adjustSize();
        menus.append(menu->grab());
        width += menus.last().width() + 8;
        height = std::max(height, menus.last().height());
    }
    QImage menuSheet(width, height, QImage::Format_ARGB32);
    menuSheet.fill(Qt::white);
    {
        QPainter painter(&menuSheet);
        int x = 0;
        for (const QPixmap& menu : menus) {
            painter.drawPixmap(x, 0, menu);
            x += menu.width() + 8;
        }
    }
    ASSERT_TRUE(menuSheet.save(ScreenshotDir() + "/menus.png"));
    // The splash screen is enabled just for this one call.
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(&frame);
    CSplashWnd::EnableSplashScreen(false);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    ASSERT_TRUE(CSplashWnd::Current()->grab().save(ScreenshotDir() + "/splash.png"));
    CSplashWnd::Current()->close();
    CAboutDlg about(&frame);
    about.show();
    Settle();
    ASSERT_TRUE(about.grab().save(ScreenshotDir() + "/about.png"));

    OpenProject();
    data->projectInfo.name = QStringLiteral("灌装线");
    frame.UpdateTitle();
    frame.ProjectPane()->show();
    frame.OutputPane()->show();
    ReportCompiling(QStringLiteral("MPG0"), true);
    AddOutputMessage({QStringLiteral("MPG0   行3     错误:  操作数超出范围"),
                      MsgLocator{2, 0x20, 1, 3, 0, 0}, kImageError, 1});
    AddOutputMessage({QStringLiteral("FB1    网络2    行1   列3  警告:  未使用的变量"),
                      MsgLocator{2, 0x81, 1, 2, 3, 1}, kImageWarning, 1});
    ReportCompiling(QStringLiteral("INT0"), false);
    // A line without a locator, next to those that have one.
    AddOutputMessage({QStringLiteral("x"), std::nullopt, kImageError, 0});
    ReportCompileSummary(2, 1, 1200, 88, 16);
    link->operation = kCommOnline;
    link->state.scanCurrent = 123;
    link->state.statusFlags = 0x02 | 0x08;
    // The link fields were written directly, so the status bar and the actions have to be
    // refreshed before the grab.
    frame.StatusBarEx()->UpdatePanes();
    frame.UpdateCommandStates();
    Settle();
    const QString online = ScreenshotDir() + "/mainframe-online.png";
    ASSERT_TRUE(frame.grab().save(online));
    EXPECT_FALSE(QImage(online).isNull());
}

}  // namespace
