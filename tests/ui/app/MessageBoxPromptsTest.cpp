#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "ShellFixture.h"
#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "app/MessageBoxPrompts.h"

namespace {

using MessageBoxes = ShellTest;

// The splash window closes itself while a box may be up (a damaged catalogue
// is reported right after the main window is made); the box must not go
// with it.
TEST_F(MessageBoxes, BoxShownWhileTheSplashIsActiveBelongsToTheMainWindow) {
    CMainFrame frame;
    frame.show();
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(&frame);
    CSplashWnd::EnableSplashScreen(false);
    QPointer<CSplashWnd> splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    QApplication::setActiveWindow(splash);
    ASSERT_EQ(QApplication::activeWindow(), splash.data());

    QString caption;
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        owner = box->parentWidget();
        splash->close();  // its second is up
        QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
    });
    MessageBoxPrompts prompts;
    EXPECT_EQ(prompts.Show(QStringLiteral("读取机种列表出错."), PromptIcon::Exclamation,
                           PromptButtons::Ok),
              PromptAnswer::Ok);
    EXPECT_EQ(caption, QStringLiteral("Korvane"));
    EXPECT_EQ(owner, &frame);
    QApplication::processEvents();
    EXPECT_TRUE(splash.isNull());
}

}  // namespace
