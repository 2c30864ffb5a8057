// The hardware window inside the main window, reached the way the user
// reaches it: a double click on "硬件配置" in the project tree, tabs picked
// with the mouse, values typed and menus opened with their keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QTimer>

#include "../app/ShellFixture.h"
#include "TestSupport.h"
#include "app/CMainFrame.h"
#include "app/CPrjTree.h"
#include "app/ElementWindows.h"
#include "hardware/ui/CHwWindow.h"
#include "hardware/ui/CViewDev.h"
#include "hardware/ui/CViewHw.h"
#include "hardware/ui/HwPage.h"
#include "project/ProjectViews.h"
#include "shell/CommandId.h"

using HwTabSets::PageKind;

namespace {

constexpr int kWaitMs = 20000;

// Answers every message box with Enter as it comes and keeps its text.
class MessageBoxWatch {
public:
    MessageBoxWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(5);
    }

    QStringList texts;

private:
    void Look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box == answered_) return;
        answered_ = box;
        texts.append(box->text());
        QTest::keyClick(box, Qt::Key_Return);
    }

    QTimer timer_;
    QPointer<QMessageBox> answered_;
};

class HwFrameTest : public ShellTest {
protected:
    HwFrameTest() {
        frame.Dialogs().savePath = [this](const QString&) { return dir.filePath("saved"); };
        frame.Dialogs().newProject = [this](DevTypeInfo& model, ProjectInfo& info) {
            model = devLib->At(devLib->FindByName(newModel));
            info.name = QStringLiteral("灌装线");
            return true;
        };
        frame.resize(1280, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        Settle();
    }

    void OpenSample(const QString& name) {
        const QString path = dir.filePath(name);
        ASSERT_TRUE(QFile::copy(QDir(TestSupport::DataDir()).filePath("samples/" + name), path));
        ASSERT_TRUE(frame.OpenProject(path)) << prompts.Texts().join('\n').toStdString();
        Settle();
    }

    // Double-clicks "硬件配置" in the project tree; the hardware window.
    CHwWindow* OpenHardwareWindow() {
        CPrjTree* tree = frame.ProjectTree();
        QTreeWidgetItem* item = tree->ItemOf(ItemCode::kHardware);
        if (item == nullptr) return nullptr;
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        Settle();
        QMdiSubWindow* child = frame.MdiArea()->activeSubWindow();
        return child != nullptr ? dynamic_cast<CHwWindow*>(child->widget()) : nullptr;
    }

    // Makes the main window the active one again, as the window manager does
    // when a popup or a box has gone (the offscreen platform does not).
    void Reactivate() {
        Settle();
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                QApplication::setActiveWindow(&frame);
                return QApplication::activeWindow() == &frame;
            },
            kWaitMs));
    }

    QString newModel = QStringLiteral("KR1-24T");
    QTemporaryDir dir;
    CMainFrame frame;
    // The element windows as the project tree reaches them.
    GlobalInstallation<ProjectViews> installedViews{&frame.ElementViews()};
};

// Clicks each of the nine CPU tabs where it is drawn and expects its page in
// front.
void ExpectNineReachableCpuTabs(CHwWindow* window) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ModuleList()->SelectedRow(),
              qsizetype(TheData().hwConfig.leftModules.size()));
    CViewHw* pages = window->Pages();
    QTabBar* tabs = pages->Tabs();
    ASSERT_TRUE(tabs->isVisible());
    const QStringList texts = {"主机RS485配置",      "CPU 系统",     "停电保持范围",
                               "输入点滤波时间",     "高速输入设置", "高速输出点设置",
                               "数字量输出冻结设置", "模拟量配置",   "密码保护"};
    ASSERT_EQ(tabs->count(), texts.size());
    ASSERT_NE(pages->CurrentPage(), nullptr);
    EXPECT_TRUE(pages->CurrentPage()->isVisible());
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_EQ(tabs->tabText(i), texts[i]);
        const QRect rect = tabs->tabRect(i);
        ASSERT_TRUE(tabs->rect().contains(rect.center())) << "the tab lies outside the row";
        QTest::mouseClick(tabs, Qt::LeftButton, {}, rect.center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return tabs->currentIndex() == i; }, kWaitMs));
        HwPage* page = pages->CurrentPage();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_GT(page->visibleRegion().boundingRect().height(), 0);
    }
}

}  // namespace

TEST_F(HwFrameTest, EveryCpuTabOfANewProjectIsReachableFromTheFirstOpen) {
    for (const char* model : {"KR1-24T", "KR2-24T"}) {
        SCOPED_TRACE(model);
        newModel = QString::fromLatin1(model);
        data->modified = 0;
        frame.Action(kIdFileNew)->trigger();
        Settle();
        ASSERT_EQ(data->open, 1);
        ExpectNineReachableCpuTabs(OpenHardwareWindow());
        data->modified = 0;
        frame.Action(kIdFileClose)->trigger();
        Settle();
    }
}

TEST_F(HwFrameTest, EveryCpuTabOfASavedAndReopenedProjectIsReachable) {
    frame.Action(kIdFileNew)->trigger();
    Settle();
    frame.Action(kIdFileSave)->trigger();
    const QString path = data->projectInfo.path;
    ASSERT_TRUE(QFile::exists(path));
    frame.Action(kIdFileClose)->trigger();
    Settle();
    ASSERT_TRUE(frame.OpenProject(path));
    Settle();
    ExpectNineReachableCpuTabs(OpenHardwareWindow());
}

TEST_F(HwFrameTest, EveryCpuTabOfTheSamplesIsReachable) {
    for (const char* sample : {"KR1示例.qproj", "KR2示例.qproj"}) {
        SCOPED_TRACE(sample);
        OpenSample(QString::fromUtf8(sample));
        ExpectNineReachableCpuTabs(OpenHardwareWindow());
        data->modified = 0;
        frame.Action(kIdFileClose)->trigger();
        Settle();
    }
}

// A value the station field refuses, then a menu's key: the message comes
// once, after the focus has moved, the field shows the stored station again
// and the menus open as before.
TEST_F(HwFrameTest, BadStationThenMenuKeyShowsTheMessageOnceAndKeepsTheMenus) {
    struct Case {
        const char* typed;
        Qt::Key menuKey;
        const char* menuTitle;
        const char* message;
    };
    const Case cases[] = {
        {"yo", Qt::Key_V, "视图(&V)", "请输入一个整数."},
        {"999", Qt::Key_E, "编辑(&E)", "请输入一个介于1和247之间的整数."},
    };
    OpenSample(QStringLiteral("KR1示例.qproj"));
    CHwWindow* window = OpenHardwareWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Pages()->CurrentKind(), PageKind::Rs485);
    QLineEdit* station = nullptr;
    for (QLineEdit* edit : window->Pages()->CurrentPage()->findChildren<QLineEdit*>())
        if (edit->isVisible() && station == nullptr) station = edit;
    ASSERT_NE(station, nullptr);
    const QString stored = station->text();

    // The keyboard goes to the focus widget, or the window when none has it.
    const auto openMenu = [this](Qt::Key key, const QString& title) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : &frame, key, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
            kWaitMs));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_EQ(menu->title(), title);
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, kWaitMs));
        Reactivate();
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageBoxWatch watch;
        QTest::mouseClick(station, Qt::LeftButton, {}, station->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return station->hasFocus(); }, kWaitMs));
        QTest::keyClick(station, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(station, QString::fromLatin1(c.typed));
        openMenu(c.menuKey, QString::fromUtf8(c.menuTitle));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.texts.isEmpty(); }, kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, kWaitMs));
        Reactivate();
        EXPECT_EQ(watch.texts.first(), QString::fromUtf8(c.message));
        EXPECT_EQ(station->text(), stored);
        EXPECT_EQ(QString::number(TheData().hwConfig.com1.id), stored);

        // The menus still open, and nothing more is said.
        openMenu(Qt::Key_V, QStringLiteral("视图(&V)"));
        openMenu(Qt::Key_E, QStringLiteral("编辑(&E)"));
        Settle();
        EXPECT_EQ(watch.texts.size(), 1) << watch.texts.join('|').toStdString();
    }
}
