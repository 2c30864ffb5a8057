/*
 * Saves pictures of the instruction list window with its completion popup and of the variable
 * table, both filled with sample content. Each test builds a program through the fixture, sets its
 * data directly in the model, then opens the window and waits until it is exposed before grabbing
 * it.
 */
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <memory>

#include "ProgramViewFixture.h"
#include "Screenshots.h"
#include "TestSupport.h"
#include "program/ui/CAssist.h"
#include "program/ui/CViewIL.h"
#include "program/ui/CViewVar.h"
#include "program/ui/ILProgramWindow.h"

namespace {

void Save(QWidget& widget, const QString& name) {
    const QString path = TestSupport::ScreenshotDir() + "/" + name;
    EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

}  // namespace

TEST_F(ProgramViewTest, ScreenshotOfAnInstructionListProgramWithThePopupOpen) {
    // The empty last text gives the program a blank ninth line, where the test types later.
    CProgram* fb = AddProgram(PK_FUNCTION_BLOCK, 0,
                              {"// 电机启停", "LD\tX0\t// 启动", "OR\tY0", "ANI\tX1\t// 停止",
                               "OUT\tY0", "LD\tM8000", "MOV\tK100\tD0", "ADD\tD0\tK1\tD2", ""});
    QString error;
    ASSERT_TRUE(fb->GetVarList().AddVar(VC_INPUT, &error));
    ASSERT_TRUE(fb->GetVarList().AddVar(VC_OUTPUT, &error));
    ASSERT_TRUE(fb->GetVarList().AddVar(VC_INTERNAL, &error));
    fb->GetVarList().SetVarComment("启动按钮", 0);
    fb->GetVarList().SetVarComment("运行指示", 1);
    fb->GetIL().SetBookmark(2, true);
    ILProgramWindow window(fb->GetItemCode(), Access());
    window.resize(900, 560);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CViewIL* editor = window.Editor();
    editor->setFocus();
    // Lines count from 0, so 8 is the blank last line. Caret and anchor are set to the same place,
    // which leaves nothing selected. Both are changed in the model behind the editor's back, hence
    // the Refresh() before typing.
    fb->GetIL().SetCaret({8, 0});
    fb->GetIL().SetAnchor({8, 0});
    editor->Refresh();
    QTest::keyClicks(editor, "MO");
    ASSERT_TRUE(CAssist::Existing() && CAssist::Existing()->isVisible());
    // The popup is a window of its own: drawn over the program window where
    // it stands.
    QPixmap shot = window.grab();
    QPainter painter(&shot);
    // The popup's position is in screen coordinates and has to be mapped into the window, or it
    // would be drawn at the wrong place in the picture.
    painter.drawPixmap(window.mapFromGlobal(CAssist::Existing()->pos()),
                       CAssist::Existing()->grab());
    painter.end();
    const QString path = TestSupport::ScreenshotDir() + "/il_program_with_popup.png";
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
    // The popup sits below the caret's line.
    const QPoint below = editor->viewport()->mapToGlobal(editor->CaretRect().bottomLeft());
    EXPECT_GE(CAssist::Existing()->pos().y(), below.y());
}

TEST_F(ProgramViewTest, ScreenshotOfTheVariableView) {
    CProgram* fb = AddProgram(PK_FUNCTION_BLOCK, 1, {"END"});
    QString error;
    for (VarClass c : {VC_INPUT, VC_INPUT, VC_INOUT, VC_OUTPUT, VC_INTERNAL, VC_INTERNAL})
        ASSERT_TRUE(fb->GetVarList().AddVar(c, &error));
    // Row 4 is meant in the order the variables were added, so the type is set before Sort(). The
    // comments below go by the rows after sorting.
    fb->GetVarList().SetVarType(DT_INT16, 4);
    fb->GetVarList().Sort();
    fb->GetVarList().SetVarComment("启动", 0);
    fb->GetVarList().SetVarComment("停止", 1);
    fb->GetVarList().SetVarComment("计数值", 5);
    CViewVar view(fb->GetItemCode(), Access());
    view.resize(1000, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.selectRow(2);
    Save(view, "var_view.png");
}
