// A CNC program made from the project tree of the real main window, on the
// sample project of the CNC-capable model: the new-program dialog as it
// opens, and the G-code editor in its window inside the MDI area.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../app/ShellFixture.h"
#include "TestSupport.h"
#include "WaitFor.h"
#include "app/CMainFrame.h"
#include "app/CPrjTree.h"
#include "app/ElementWindows.h"
#include "cnc/CncLineStores.h"
#include "cnc/GCodeDefinitions.h"
#include "cnc/ui/CCncCodeView.h"
#include "cnc/ui/CncWindow.h"
#include "common/ProjectItemCode.h"
#include "program/ui/NewElementDlg.h"
#include "project/ProjectTreeMenu.h"
#include "project/ProjectViews.h"

namespace {

class CncWindowInMainFrame : public ShellTest {
protected:
    void SetUp() override {
        data->cncStores = &*stores;
        const QString path = dir.filePath(QStringLiteral("sample.qproj"));
        ASSERT_TRUE(QFile::copy(
            QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR2示例.qproj")), path));
        frame.resize(1200, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        ASSERT_TRUE(frame.OpenProject(path)) << prompts.Texts().join('\n').toStdString();
        Settle();
    }
    void TearDown() override {
        frame.ElementViews().CloseAllElementViews();
        Settle();
        data->cncStores = nullptr;
    }

    // The tree's "new CNC program" command, as its context menu on the CNC
    // list gives it; the dialog that comes is handed to `act`.
    void NewCncFromTheTree(const std::function<void(NewElementDlg&)>& act) {
        CPrjTree& tree = *frame.ProjectTree();
        QTreeWidgetItem* list = tree.ItemOf(ItemCode::kCncList);
        ASSERT_NE(list, nullptr) << "the sample model takes CNC programs";
        tree.setCurrentItem(list);
        std::unique_ptr<QMenu> menu(tree.CreateContextMenu(list));
        ASSERT_TRUE(menu);
        QAction* entry = nullptr;
        for (QAction* action : menu->actions())
            if (action->data().isValid() && action->data().toInt() == kTreeNewCnc) entry = action;
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->isEnabled());
        bool seen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<NewElementDlg*>(QApplication::activeModalWidget());
            if (!dialog || seen) return;
            seen = true;
            act(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        watch.start(10);
        tree.ExecuteCommand(entry->data().toInt());
        watch.stop();
        EXPECT_TRUE(seen) << "the new-program dialog showed";
        Settle();
    }

    ScopedGlobal<CncLineStores> stores;
    ScopedGlobal<GCodeDefinitions> definitions;
    QTemporaryDir dir;
    CMainFrame frame;
    GlobalInstallation<ProjectViews> installedViews{&frame.ElementViews()};
};

TEST_F(CncWindowInMainFrame, NewProgramDialogOffersTheNameCncAndItsWindowTakesTab) {
    QString offered;
    NewCncFromTheTree([&](NewElementDlg& dialog) {
        offered = dialog.NameEdit()->text();
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);  // OK on the untouched dialog
    });
    EXPECT_EQ(offered, QStringLiteral("CNC"));
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join('|').toStdString();
    ASSERT_EQ(data->cncGro.Count(), 1);
    EXPECT_EQ(data->cncGro.At(0).name, QStringLiteral("CNC"));
    const int number = int(data->cncGro.At(0).number);

    // The program's window is open in the MDI area, its editor with the focus.
    QMdiSubWindow* child = frame.ElementViews().Find(ItemCode::CncProgram(number));
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(frame.MdiArea()->activeSubWindow(), child);
    auto* window = qobject_cast<CncWindow*>(child->widget());
    ASSERT_NE(window, nullptr);
    CCncCodeView* editor = window->CodeView();
    // The offscreen platform leaves no window active once the dialog has
    // closed; a window manager gives the main window back its activation.
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return editor->hasFocus(); }));
    const CncLineStore* store = stores->FindByNumber(quint32(number));
    ASSERT_NE(store, nullptr);

    // Keys go where the application sends them: to the focus widget, through
    // Qt's Tab handling.
    QTest::keyClicks(QApplication::focusWidget(), "N1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(editor->hasFocus()) << "Tab stays in the editor";
    QTest::keyClicks(QApplication::focusWidget(), "G1 P5");
    ASSERT_EQ(store->lines.size(), 1u);
    EXPECT_EQ(store->lines[0].sourceText, QStringLiteral("N1   G1 P5"));
    EXPECT_EQ(store->caret.column, 10);
    // The model's G-code definitions take P as an end coordinate.
    EXPECT_EQ(store->lines[0].valid, 1);
    EXPECT_EQ(store->lines[0].normalisedText, QStringLiteral("N1 G1 P5"));
}

}  // namespace
