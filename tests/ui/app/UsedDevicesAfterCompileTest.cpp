#include <gtest/gtest.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QTableWidget>

#include "CatalogueLibrary.h"
#include "DeviceTable.h"
#include "ShellFixture.h"
#include "app/CMainFrame.h"
#include "app/CPrjTree.h"
#include "app/ElementWindows.h"
#include "devtables/ui/CViewUse.h"
#include "model/ModelLibraries.h"
#include "program/ProgramCompileContext.h"
#include "project/ProjectTreeMenu.h"
#include "project/ProjectViews.h"
#include "shell/CommandId.h"

namespace {

// The main window with an instruction-list and a ladder program and the
// used-device window open.
class UsedDevicesAfterCompile : public ShellTest {
protected:
    UsedDevicesAfterCompile() {
        *insLib = CatalogueLibrary();
        LoadDeviceTable(*memLib);
        OpenProject();
        il = AddMainProgram(0, {QStringLiteral("LD\tX0.0"), QStringLiteral("AND\tX0.0"),
                                QStringLiteral("OUT\tY0.0"), QStringLiteral("MOV\t5\tD7")})
                 .GetItemCode();
        CProgram& program =
            AddMainProgram(1, {QStringLiteral("LD\tX0.2"), QStringLiteral("OUT\tY0.3"),
                               QStringLiteral("MOV\t9\tD8")});
        ladder = program.GetItemCode();
        QString error;
        const ModelLibraries libs = ModelLibraries::FromGlobals();
        OutputList scratch;
        EXPECT_TRUE(program.ConvertILToLD({libs, nullptr, scratch}, &error)) << error.toStdString();
        program.language = PL_LADDER;

        frame.resize(1200, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        frame.ElementViews().OpenElementView(ItemCode::kUsedDevices);
        frame.ProjectTree()->BuildProjectTree();
        Settle();
    }

    CViewUse* UsedView() const {
        QMdiSubWindow* window = frame.ElementViews().Find(ItemCode::kUsedDevices);
        return window ? window->findChild<CViewUse*>() : nullptr;
    }
    // Device and count of each row.
    QStringList Rows() const {
        QStringList rows;
        const QTableWidget* list = UsedView()->List();
        for (int row = 0; row < list->rowCount(); ++row)
            rows.append(list->item(row, 1)->text() + u' ' + list->item(row, 2)->text());
        return rows;
    }
    void Trigger(int commandId) {
        frame.UpdateCommandStates();
        ASSERT_TRUE(frame.Action(commandId)->isEnabled()) << commandId;
        frame.Action(commandId)->trigger();
        Settle();
    }

    CMainFrame frame;
    // The element windows as the project tree reaches them.
    GlobalInstallation<ProjectViews> installedViews{&frame.ElementViews()};
    ProjectItemCode il = 0;
    ProjectItemCode ladder = 0;
};

// Every compile empties the list and the open window then shows what that
// compile found: one program's devices after the program's own compile.
TEST_F(UsedDevicesAfterCompile, EveryCompileRefillsTheOpenWindow) {
    const QStringList ilDevices{"X0.0 2", "Y0.0 1", "D7 1"};
    const QStringList ladderDevices{"X0.2 1", "Y0.3 1", "D8 1"};
    const struct {
        const char* path;
        std::function<void()> compile;
        QStringList rows;
    } cases[] = {
        {"Ctrl+F7 in the instruction-list editor",
         [&] {
             frame.ElementViews().OpenElementView(il);
             Trigger(kIdCompile);
         },
         ilDevices},
        {"Ctrl+F7 in the ladder editor",
         [&] {
             frame.ElementViews().OpenElementView(ladder);
             Trigger(kIdCompile);
         },
         ladderDevices},
        {"compile all",
         [&] { Trigger(kIdCompileAll); },
         {"X0.0 2", "X0.2 1", "Y0.0 1", "Y0.3 1", "D7 1", "D8 1"}},
        {"the project tree's compile of a program",
         [&] {
             CPrjTree* tree = frame.ProjectTree();
             tree->setCurrentItem(tree->ItemOf(il));
             tree->ExecuteCommand(kTreeCompile);
             Settle();
         },
         ilDevices},
    };
    ASSERT_NE(UsedView(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        data->memUse.Clear();
        CMem stale;
        ASSERT_TRUE(stale.Parse(QStringLiteral("D999"), nullptr, *memLib));
        data->memUse.Add(stale, *memLib);
        UsedView()->Fill();
        ASSERT_EQ(Rows(), QStringList{"D999 1"});
        c.compile();
        ASSERT_NE(UsedView(), nullptr);
        EXPECT_EQ(Rows(), c.rows);
    }
}

}  // namespace
