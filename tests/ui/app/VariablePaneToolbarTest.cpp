#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "QStringPrinter.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "WaitFor.h"
#include "app/CMainFrame.h"
#include "app/ElementWindows.h"
#include "program/CProgram.h"
#include "program/ui/CViewVar.h"
#include "program/ui/ILProgramWindow.h"
#include "shell/CommandId.h"

// The variables toolbar beside a function block's variable pane: its buttons
// take no focus, so a cell editor may still be open when one adds a variable.
namespace {

class VariablePaneToolbar : public ShellTest {
protected:
    VariablePaneToolbar() {
        frame.resize(1280, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        Settle();
    }

    // The KR2 sample open with its function block's window in front.
    CViewVar* OpenFunctionBlock() {
        const QString path = folder.filePath(QStringLiteral("KR2示例.qproj"));
        EXPECT_TRUE(QFile::copy(
            QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR2示例.qproj")), path));
        if (!frame.OpenProject(path)) return nullptr;
        block = data->ProGro().GetProgram(0, PK_FUNCTION_BLOCK);
        if (!block) return nullptr;
        frame.ElementViews().OpenElementView(block->GetItemCode());
        Settle();
        QMdiSubWindow* child = frame.MdiArea()->activeSubWindow();
        auto* window = child ? qobject_cast<ILProgramWindow*>(child->widget()) : nullptr;
        if (!window) return nullptr;
        CViewVar* table = window->VarView();
        if (!TestSupport::WaitFor([&] { return table->isVisible() && table->rowCount() > 0; }))
            return nullptr;
        return table;
    }

    // Double-clicks `column` of the row named `name` and types `text` into
    // the cell editor.
    static QLineEdit* TypeIntoCell(CViewVar* table, const QString& name, int column,
                                   const QString& text) {
        const QList<QTableWidgetItem*> found = table->findItems(name, Qt::MatchExactly);
        if (found.isEmpty()) return nullptr;
        const QRect cell = table->visualItemRect(table->item(found.first()->row(), column));
        // A widget's double click from QTest comes without its first press.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QLineEdit* edit = table->InPlaceEdit();
        if (!TestSupport::WaitFor([&] { return edit->isVisible() && edit->hasFocus(); }))
            return nullptr;
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        return edit;
    }

    void ClickAddInternal() {
        QToolBar* bar = frame.ToolBar(CMainFrame::kToolbarVariables);
        QAction* add = frame.Action(kIdVarAddInternal);
        ASSERT_TRUE(TestSupport::WaitFor([&] { return add->isEnabled(); }));
        QWidget* button = bar->widgetForAction(add);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }

    QStringList Names() const {
        QStringList names;
        for (const VarRecord& var : block->GetVarList().GetCurrentVars())
            names.append(var.name);
        return names;
    }

    const VarRecord* Find(const QString& name) const {
        const int row = block->GetVarList().FindName(name);
        return row < 0 ? nullptr : &block->GetVarList().GetCurrentVars()[row];
    }

    void EditCountThenAdd(int column, const QString& text);

    QTemporaryDir folder;
    CMainFrame frame;
    CProgram* block = nullptr;
};

}  // namespace

// A new internal BOOL row sorts in ahead of the INT16 row whose cell is
// being edited: what was typed stays with the row it was typed into.
void VariablePaneToolbar::EditCountThenAdd(int column, const QString& text) {
    CViewVar* table = OpenFunctionBlock();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(Names(), (QStringList{"start", "running", "count"}));

    QLineEdit* edit = TypeIntoCell(table, QStringLiteral("count"), column, text);
    ASSERT_NE(edit, nullptr);
    ClickAddInternal();
    // Enter in an editor still open, as the user would.
    if (edit->isVisible()) QTest::keyClick(edit, Qt::Key_Return);
    Settle();

    const bool renaming = column == CViewVar::kColName;
    const QString name = renaming ? text : QStringLiteral("count");
    EXPECT_EQ(Names(), (QStringList{"start", "running", "L1", name}));
    const VarRecord* edited = Find(name);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->type, quint8(DT_INT16));
    EXPECT_EQ(edited->comment, renaming ? QStringLiteral("计数") : text);
    const VarRecord* added = Find(QStringLiteral("L1"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->type, quint8(DT_BOOL));
    EXPECT_TRUE(added->comment.isEmpty());
    EXPECT_TRUE(added->selected) << "the new row is the one selected";
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(3, CViewVar::kColName)->text(), name);
    EXPECT_EQ(table->item(3, CViewVar::kColComment)->text(), edited->comment);
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.Texts().join('\n').toStdString();
}

TEST_F(VariablePaneToolbar, AddingWhileANameIsEditedRenamesTheEditedVariable) {
    EditCountThenAdd(CViewVar::kColName, QStringLiteral("total"));
}

TEST_F(VariablePaneToolbar, AddingWhileACommentIsEditedCommentsTheEditedVariable) {
    EditCountThenAdd(CViewVar::kColComment, QStringLiteral("counted runs"));
}
