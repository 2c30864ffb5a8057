// The ND parameter page of the sample's QZ-CAN network, opened from the
// project tree the way the user opens it, with its window at its smallest.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "Screenshots.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "WaitFor.h"
#include "app/CMainFrame.h"
#include "app/CPrjTree.h"
#include "app/ElementWindows.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "network/NetworkTexts.h"
#include "network/QZCanTopology.h"
#include "network/ui/CDlgQZCanPara.h"
#include "network/ui/CViewQZCanCfg.h"
#include "network/ui/CViewQZCanTop.h"
#include "network/ui/QZCanWindow.h"
#include "project/ProjectViews.h"

namespace {

// The rows of `image` inside `area` that hold a dark pixel, as a range.
struct InkRows {
    int first = -1;
    int last = -1;
};
InkRows DarkRows(const QImage& image, const QRect& area) {
    InkRows rows;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (rows.first < 0) rows.first = y;
                rows.last = y;
                break;
            }
    return rows;
}

class QZCanParameterPage : public ShellTest {
protected:
    void SetUp() override {
        const QString path = dir.filePath(QStringLiteral("sample.qproj"));
        ASSERT_TRUE(QFile::copy(
            QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR2示例.qproj")), path));
        frame.resize(1280, 900);
        frame.show();
        ASSERT_TRUE(frame.OpenProject(path)) << prompts.Texts().join('\n').toStdString();
        Settle();
        net = data->NetGro().FindQZCan();
        ASSERT_NE(net, nullptr);
    }

    // Double-clicks the network's item in the project tree and waits for its window.
    QZCanWindow* OpenFromTheTree() {
        CPrjTree& tree = *frame.ProjectTree();
        QTreeWidgetItem* item = tree.ItemOf(net->GetItemCode());
        if (!item) return nullptr;
        tree.scrollToItem(item);
        tree.setCurrentItem(item);
        emit tree.itemDoubleClicked(item, 0);
        QZCanWindow* window = nullptr;
        (void)TestSupport::WaitFor([&] {
            QMdiSubWindow* child = frame.ElementViews().Find(net->GetItemCode());
            window = child ? dynamic_cast<QZCanWindow*>(child->widget()) : nullptr;
            return window && window->isVisible();
        });
        return window;
    }

    QTemporaryDir dir;
    CMainFrame frame;
    // The project tree reaches the windows through the project's views.
    GlobalInstallation<ProjectViews> installedViews{&frame.ElementViews()};
    CNetQZCAN* net = nullptr;
};

// With the master selected the page draws the ND refresh hint beside the
// parameter columns; at the window's smallest size it wraps to the room
// left and every line of it stays on the page.
TEST_F(QZCanParameterPage, RefreshHintWrapsWholeAtTheSmallestWindow) {
    QZCanWindow* window = OpenFromTheTree();
    ASSERT_NE(window, nullptr);
    CViewQZCanTop* topology = window->Topology();
    QTest::mouseClick(topology->viewport(), Qt::LeftButton, {},
                      QZCanTopology::MasterHitRect().center());
    Settle();
    ASSERT_EQ(net->GetSelectedNode(), net->GetMaster());
    QTabBar* tabs = window->Config()->Tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(CViewQZCanCfg::kTabPara).center());
    Settle();
    CDlgQZCanPara* page = window->Config()->ParaPage();
    ASSERT_TRUE(page->isVisible());

    // The window out of its maximised state and down to its smallest size.
    QMdiSubWindow* child = frame.ElementViews().Find(net->GetItemCode());
    child->showNormal();
    child->resize(child->minimumSizeHint());
    QWidget* viewport = page->Tree()->viewport();
    ASSERT_TRUE(TestSupport::WaitFor(
        [&] { return child->size() == child->minimumSizeHint() && viewport->width() > 0; }));
    Settle();

    const QString hint = NetworkTexts::kNdRefreshHint.toString();
    const QRect drawn = page->NdHintRect();
    const QHeaderView* header = page->Tree()->header();
    EXPECT_GE(drawn.left(), header->sectionViewportPosition(1) + header->sectionSize(1))
        << "beside the parameter columns";
    EXPECT_TRUE(viewport->rect().contains(drawn))
        << "hint " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height()
        << " in " << viewport->width() << "x" << viewport->height();

    // What the page shows right of the columns: the hint's lines from the
    // first to the last, within the viewport and the hint's rectangle.
    const QImage shot = viewport->grab().toImage();
    shot.save(QDir(TestSupport::ScreenshotDir()).filePath("qzcan_nd_hint_smallest.png"));
    const QRect beside(drawn.left(), 0, viewport->width() - drawn.left(), viewport->height());
    const InkRows rows = DarkRows(shot, beside);
    ASSERT_GE(rows.first, 0) << "no hint drawn";
    const int lineHeight = QFontMetrics(CDlgQZCanPara::NdHintFont()).height();
    EXPECT_GT(rows.last - rows.first, lineHeight) << "wrapped to more than one line";
    EXPECT_GT(rows.last, drawn.bottom() - lineHeight * 2) << "its last line drawn";
    EXPECT_LE(rows.last, drawn.bottom());
    // Nothing cut at the right edge: the last column of the viewport is blank.
    EXPECT_LT(DarkRows(shot, QRect(viewport->width() - 1, 0, 1, viewport->height())).first, 0);
    EXPECT_GT(QFontMetrics(CDlgQZCanPara::NdHintFont()).horizontalAdvance(hint), drawn.width())
        << "the smallest window leaves less than one line's room";
}

}  // namespace
