// Inside the main window, a selected row of the device comment, used-device
// and device monitor windows is one blue band across every visible cell, as
// it is when the windows stand alone: picked with the mouse, moved and
// extended with the keys, while the focus is in the project tree and while
// another window is active.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "Screenshots.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "app/CMainFrame.h"
#include "app/CPrjTree.h"
#include "app/ElementWindows.h"
#include "devtables/ui/DeviceTableLook.h"
#include "project/ProjectViews.h"
#include "shell/CommandId.h"

namespace {

// The band's blue, or the style's shading of it on the current cell; white
// text and grid lines are neither.
bool IsBandBlue(const QColor& colour) {
    return colour.blue() > 150 && colour.red() < 90 && colour.green() < 140;
}

class SelectedRowInMainFrame : public ShellTest {
protected:
    SelectedRowInMainFrame() {
        frame.resize(1280, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        Settle();
    }

    // The sample project, compiled so that the used-device list has rows.
    void OpenSample() {
        const QString path = dir.filePath(QStringLiteral("示例.qproj"));
        ASSERT_TRUE(QFile::copy(
            QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR1示例.qproj")), path));
        ASSERT_TRUE(frame.OpenProject(path)) << prompts.Texts().join('\n').toStdString();
        Settle();
        Trigger(kIdCompileAll);
    }

    void Trigger(int commandId) {
        frame.UpdateCommandStates();
        ASSERT_TRUE(frame.Action(commandId)->isEnabled()) << commandId;
        frame.Action(commandId)->trigger();
        Settle();
    }

    // The list of the window the View menu command opens.
    QTableWidget* OpenThroughViewMenu(int commandId) {
        Trigger(commandId);
        QMdiSubWindow* window = frame.MdiArea()->activeSubWindow();
        return window ? window->widget()->findChild<QTableWidget*>() : nullptr;
    }

    void ClickCell(QTableWidget* list, int row, int column, Qt::KeyboardModifiers keys = {}) {
        const QRect cell = list->visualRect(list->model()->index(row, column));
        ASSERT_TRUE(list->viewport()->rect().contains(cell.center())) << row << ',' << column;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, cell.center());
        Settle();
    }

    // What the main window shows of each row: "band" when every visible cell
    // of the row is blue for the most part, "-" when none is, else the
    // columns that are. The picture is kept under `name`.
    QStringList RowLooks(const QTableWidget* list, const QString& name) {
        Settle();
        const QImage image = frame.grab().toImage();
        EXPECT_TRUE(image.save(TestSupport::ScreenshotDir() + "/selected-row-" + name + ".png"));
        const QRect shown = list->viewport()->rect();
        QStringList looks;
        for (int row = 0; row < list->rowCount(); ++row) {
            QStringList blue;
            int visible = 0;
            for (int column = 0; column < list->columnCount(); ++column) {
                const QRect inside = list->visualRect(list->model()->index(row, column))
                                         .adjusted(1, 1, -2, -2)
                                         .intersected(shown);
                if (inside.width() < 4 || inside.height() < 4) continue;
                ++visible;
                int hits = 0;
                for (int y = inside.top(); y <= inside.bottom(); ++y)
                    for (int x = inside.left(); x <= inside.right(); ++x)
                        hits += IsBandBlue(
                            image.pixelColor(list->viewport()->mapTo(&frame, QPoint(x, y))));
                if (2 * hits > inside.width() * inside.height())
                    blue.append(QString::number(column));
            }
            if (visible == 0) break;  // below the page
            looks.append(blue.isEmpty()           ? QStringLiteral("-")
                         : blue.size() == visible ? QStringLiteral("band")
                                                  : blue.join(u','));
        }
        return looks;
    }

    // The looks expected when exactly `selected` are selected.
    static QStringList Bands(qsizetype rows, const QList<int>& selected) {
        QStringList looks(rows, QStringLiteral("-"));
        for (int row : selected)
            looks[row] = QStringLiteral("band");
        return looks;
    }

    QTemporaryDir dir;
    CMainFrame frame;
    // The project tree reaches the windows through the project's views.
    GlobalInstallation<ProjectViews> installedViews{&frame.ElementViews()};
};

TEST_F(SelectedRowInMainFrame, EachDeviceWindowDrawsTheSelectedRowsAsBands) {
    OpenSample();
    const struct {
        const char* name;
        int command;
    } windows[] = {
        {"comments", kIdViewDeviceComments},
        {"used", kIdViewUsedDevices},
        {"monitor", kIdViewMonitorTable},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        const QString name = QString::fromLatin1(window.name);
        QTableWidget* list = OpenThroughViewMenu(window.command);
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->rowCount(), 4);
        const QStringList before = RowLooks(list, name + "-none");
        const qsizetype rows = before.size();
        ASSERT_GE(rows, 4);
        EXPECT_EQ(before, Bands(rows, {}));

        // A click on a cell in the middle of the row.
        ClickCell(list, 1, list->columnCount() / 2);
        EXPECT_EQ(SelectedRowsOf(list), QList<int>{1});
        EXPECT_EQ(RowLooks(list, name + "-click"), Bands(rows, {1}));

        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(RowLooks(list, name + "-down"), Bands(rows, {2}));
        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(SelectedRowsOf(list), (QList<int>{2, 3}));
        EXPECT_EQ(RowLooks(list, name + "-shift-down"), Bands(rows, {2, 3}));

        // The focus in the project tree, clicked there.
        CPrjTree* tree = frame.ProjectTree();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->ItemOf(ItemCode::kProject)).center());
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), tree);
        EXPECT_EQ(RowLooks(list, name + "-tree-focus"), Bands(rows, {2, 3}));
        {
            // Another program's window active.
            QWidget other;
            other.resize(200, 100);
            other.show();
            QApplication::setActiveWindow(&other);
            ASSERT_FALSE(frame.isActiveWindow());
            EXPECT_EQ(RowLooks(list, name + "-inactive"), Bands(rows, {2, 3}));
        }
        QApplication::setActiveWindow(&frame);

        // Back with a click on the last column, which may scroll the list
        // sideways; a Ctrl+click adds a row.
        ClickCell(list, 0, list->columnCount() - 1);
        ClickCell(list, 3, list->columnCount() / 2, Qt::ControlModifier);
        EXPECT_EQ(SelectedRowsOf(list), (QList<int>{0, 3}));
        EXPECT_EQ(RowLooks(list, name + "-ctrl-click"), Bands(rows, {0, 3}));
    }
}

}  // namespace
