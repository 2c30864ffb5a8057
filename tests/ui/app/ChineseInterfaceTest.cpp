#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ScopedEnv.h"
#include "TestSupport.h"
#include "WaitFor.h"
#include "WindowWatch.h"
#include "app/CMainFrame.h"
#include "app/CPrjTree.h"
#include "app/CSplashWnd.h"
#include "app/CZelkorCtrlApp.h"
#include "comm/ui/CSelDld.h"
#include "common/CommonTexts.h"
#include "program/ui/NewElementDlg.h"
#include "project/CData.h"
#include "project/ProjectTexts.h"

// The program as the user starts it, with its real message boxes and
// dialogs: what Qt draws itself (standard buttons) speaks Chinese like the
// rest, and so do the readers' error details.
namespace {

using TestSupport::WindowWatch;

QStringList ButtonTexts(const QWidget* window) {
    QStringList texts;
    for (const QDialogButtonBox* box : window->findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* button : box->buttons())
            texts.append(button->text());
    texts.sort();
    return texts;
}

class ChineseInterface : public ::testing::Test {
protected:
    ~ChineseInterface() override { CSplashWnd::EnableSplashScreen(false); }

    QString CopySample(const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(QDir(TestSupport::DataDir()).filePath("samples/" + name), path));
        return path;
    }

    // Right-clicks the node in the project tree and chooses the entry by its
    // accelerator key; returns the texts the menu showed.
    static QStringList ChooseFromTreeMenu(CPrjTree& tree, ProjectItemCode code, Qt::Key key) {
        QTreeWidgetItem* item = tree.ItemOf(code);
        EXPECT_NE(item, nullptr);
        if (!item) return {};
        tree.scrollToItem(item);
        const QPoint at = tree.visualItemRect(item).center();
        QStringList texts;
        WindowWatch menu([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                         [&texts, key](QWidget* popup) {
                             for (const QAction* action : popup->actions())
                                 if (!action->isSeparator()) texts.append(action->text());
                             QTest::keyClick(popup, key);
                         });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &event);
        EXPECT_TRUE(menu.Seen());
        return texts;
    }

    // The settings and link settings of a user directory of the test's own.
    QTemporaryDir userDir;
    ScopedEnv userDirEnv{"KORVANE_USER_DIR", userDir.path().toUtf8()};
    QTemporaryDir dir;
};

TEST_F(ChineseInterface, DamagedProjectIsReportedInChineseWithChineseButtons) {
    // The sample cut short in the middle of its programs.
    const QString path = CopySample(QStringLiteral("KR1示例.qproj"));
    QByteArray bytes = TestSupport::ReadAll(path);
    ASSERT_GT(bytes.size(), 200);
    bytes.truncate(bytes.size() - 100);
    ASSERT_TRUE(TestSupport::WriteAll(path, bytes));

    QString text;
    QStringList buttons;
    WindowWatch box([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                    [&](QWidget* window) {
                        auto* shown = static_cast<QMessageBox*>(window);
                        text = shown->text();
                        buttons = ButtonTexts(shown);
                        shown->accept();
                    });
    CZelkorCtrlApp app;  // message boxes answer, as in the program
    ASSERT_TRUE(app.InitInstance({QStringLiteral("korvane"), path}));
    ASSERT_TRUE(box.Seen());
    EXPECT_EQ(TheData().open, 0);
    EXPECT_TRUE(text.contains(CommonTexts::kUnexpectedEnd)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Unexpected"))) << text.toStdString();
    EXPECT_EQ(buttons, QStringList{QStringLiteral("确定")});
    app.ExitInstance(0);
}

TEST_F(ChineseInterface, NewElementDialogsFromTheTreeShowChineseButtons) {
    const QString path = CopySample(QStringLiteral("KR2示例.qproj"));
    CZelkorCtrlApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral("korvane"), path}));
    ASSERT_EQ(TheData().open, 1);
    CPrjTree& tree = *app.MainFrame()->ProjectTree();
    tree.expandAll();
    QApplication::processEvents();

    struct Case {
        ProjectItemCode list;
        QStringView entry;
    };
    const Case cases[] = {
        {ItemCode::kMainProgramList, ProjectTexts::kMenuNewProgram},
        {ItemCode::kFunctionBlockList, ProjectTexts::kMenuNewProgram},
        {ItemCode::kCncList, ProjectTexts::kMenuNewCnc},
        {ItemCode::kCamList, ProjectTexts::kMenuNewCam},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toString().toStdString());
        QStringList buttons;
        WindowWatch dialog(
            [] { return qobject_cast<NewElementDlg*>(QApplication::activeModalWidget()); },
            [&buttons](QWidget* window) {
                buttons = ButtonTexts(window);
                static_cast<NewElementDlg*>(window)->reject();
            });
        const QStringList entries = ChooseFromTreeMenu(tree, c.list, Qt::Key_N);
        EXPECT_EQ(entries, QStringList{c.entry.toString()});
        EXPECT_TRUE(dialog.Seen());
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    }
    EXPECT_EQ(ProjectTexts::kMenuNewCnc, u"新建CNC(&N)...");
    app.ExitInstance(0);
}

// What a title bar needs for a window's whole caption: the caption in the
// title-bar font, bold as window managers mostly draw it, beside the window's
// icon and its three buttons, each a title bar's height square.
int TitleBarWidth(const QWidget& window) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int square = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 4 * square;
}

// A dialog narrower than its caption (the download selection: four boxes and
// two buttons under "请选择要下载的内容") is widened as it shows, so the title
// bar holds the whole caption; one wide enough keeps its width.
TEST_F(ChineseInterface, DialogsShowTheirWholeCaption) {
    CZelkorCtrlApp app;
    CSelDld narrow(DownloadSelection{}, 0, 0);
    const int before = narrow.sizeHint().width();
    narrow.show();
    QApplication::processEvents();
    EXPECT_GT(TitleBarWidth(narrow), before) << "the case is a narrow one";
    EXPECT_GE(narrow.width(), TitleBarWidth(narrow));

    QDialog wide;
    wide.setWindowTitle(QStringLiteral("宽"));
    wide.resize(900, 200);
    wide.show();
    QApplication::processEvents();
    EXPECT_EQ(wide.width(), 900);
}

// Message boxes lay themselves out to a fixed size: a short message under
// the product's name still shows the whole caption, whether the program's
// prompts or a plain warning box show it.
TEST_F(ChineseInterface, SmallMessageBoxesShowTheirWholeCaption) {
    const QString path = CopySample(QStringLiteral("KR1示例.qproj"));
    CZelkorCtrlApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral("korvane"), path}));
    CMainFrame& frame = *app.MainFrame();
    QApplication::setActiveWindow(&frame);
    const QByteArray programDir = qgetenv("KORVANE_PROGRAM_DIR");
    qputenv("KORVANE_PROGRAM_DIR", dir.path().toUtf8());  // no manual there

    const struct {
        const char* road;
        std::function<void()> show;
    } roads[] = {
        {"F1 without its manual", [&frame] { QTest::keyClick(&frame, Qt::Key_F1); }},
        {"a warning box",
         [] { QMessageBox::warning(nullptr, QStringLiteral("Korvane"), QStringLiteral("好")); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        int width = 0;
        int needed = 0;
        QString caption;
        WindowWatch box(
            [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
            [&](QWidget* window) {
                caption = window->windowTitle();
                width = window->width();
                needed = TitleBarWidth(*window);
                static_cast<QMessageBox*>(window)->accept();
            });
        road.show();
        ASSERT_TRUE(TestSupport::WaitFor([&] { return box.Seen(); }));
        EXPECT_EQ(caption, QStringLiteral("Korvane"));
        EXPECT_GE(width, needed);
    }
    qputenv("KORVANE_PROGRAM_DIR", programDir);
    app.ExitInstance(0);
}

}  // namespace
