/*
 * Exercises the comment table through its window, its add dialog and its file exchange, on the
 * tables that the fixture wires together. Most tests fill the comment table first and then build a
 * CViewCom on it, act on the view as a user would, and check both the stored comments and the rows
 * shown. Column 1 of the list holds the device and column 2 its comment. Effects on the monitor
 * table and its window are checked where a comment command reaches them.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "DeviceViewFixture.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/ui/CDlgAddComm.h"
#include "devtables/ui/CViewCom.h"
#include "devtables/ui/CViewMon.h"
#include "devtables/ui/DeviceTableFiles.h"
#include "shell/CommandId.h"

namespace {

using CommentViewTest = DeviceViewTest;

// Blanks inside a comment are part of it: both exchange forms give back the
// comment as it was written.
TEST_F(CommentViewTest, ExportThenImportKeepsBlanksInsideComments) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The upper-case extension is there to show that the letter case of the name does not spoil
    // the round trip.
    for (const char* name : {"comments.txt", "comments.TXT", "comments.cmt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(comments.Reset(*lib, model).isEmpty());
        comments.SetComment({Dev("X0.1"), QStringLiteral("启动 按钮")});
        comments.SetComment({Dev("D100"), QStringLiteral("电机  转速\t设定")});
        // An entry with no text. GetComment could not tell it from a missing one, so the check
        // after the import asks FindEntry.
        comments.SetComment({Dev("M5.0"), QString()});
        const QString path = dir.filePath(name);
        ASSERT_EQ(ExportDeviceCommentsTo(*views, path), ExchangeResult::Done);

        // Empties the table of the comments set above, so what is found afterwards can only come
        // from the file.
        ASSERT_TRUE(comments.Reset(*lib, model).isEmpty());
        // Zeroed here so that the count checked below is the import's own and not left from
        // earlier steps.
        modifiedCount = 0;
        ASSERT_EQ(ImportDeviceCommentsFrom(*views, path), ExchangeResult::Done);
        EXPECT_EQ(comments.GetComment(Dev("X0.1")), u"启动 按钮");
        EXPECT_EQ(comments.GetComment(Dev("D100")), u"电机  转速\t设定");
        int position = 0;
        EXPECT_TRUE(comments.FindEntry(Dev("M5.0"), &position));
        EXPECT_GT(modifiedCount, 0);
        EXPECT_EQ(output.Line(output.Count() - 1).text, DevTablesTexts::kImportDone);
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(CommentViewTest, ImportOfAMissingFileSaysSoAndChangesNothing) {
    comments.SetComment({Dev("D1"), QStringLiteral("keep")});
    EXPECT_EQ(ImportDeviceCommentsFrom(*views, QStringLiteral("/nonexistent/x.txt")),
              ExchangeResult::OpenFailed);
    EXPECT_EQ(comments.GetComment(Dev("D1")), u"keep");
    // Two prompts come up on this path, and the failure to open the file is the second.
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[1].text, DevTablesTexts::kOpenFileFailed);
}

TEST_F(CommentViewTest, AddDialogTakesCountsFromOneToAThousand) {
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1 and pass as a valid count, so it
    // shows that the range is checked on the full number.
    const struct {
        const char* count;
        bool accepted;
    } cases[] = {{"0", false},    {"1", true}, {"1000", true},
                 {"1001", false}, {"", false}, {"4294967297", false}};
    for (const auto& c : cases) {
        // Every case looks at the first prompt, so those of the case before must go.
        prompts.shown.clear();
        CDlgAddComm dialog(*lib, QStringLiteral("d"));
        dialog.DeviceEdit()->setText(QStringLiteral(" d7 "));
        dialog.CountEdit()->setText(QString::fromLatin1(c.count));
        dialog.CommentEdit()->setText(QStringLiteral("  泵 1  "));
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.count;
        if (c.accepted) {
            EXPECT_EQ(dialog.Count(), QString::fromLatin1(c.count).toUInt());
            EXPECT_EQ(dialog.Device().Format(), u"D7");
            EXPECT_EQ(dialog.Comment(), u"泵 1");
            EXPECT_TRUE(prompts.shown.isEmpty());
        } else {
            ASSERT_EQ(prompts.shown.size(), 1) << c.count;
            EXPECT_EQ(prompts.shown[0].text, DevTablesTexts::kDeviceCountRange);
        }
        // The tidied device name is written back to the field even when the count is refused.
        EXPECT_EQ(dialog.DeviceEdit()->text(), u"D7");
    }
}

TEST_F(CommentViewTest, AddDialogRefusesSystemAndUnknownDevices) {
    CDlgAddComm dialog(*lib, QString());
    dialog.DeviceEdit()->setText(QStringLiteral("SD3"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.DeviceEdit()->setText(QStringLiteral("Q3"));
    // A refused dialog can be accepted again, so one dialog serves both devices and the prompts
    // add up in order.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].text, u"SD3是系统装置,不能给系统装置添加注释.");
    EXPECT_FALSE(prompts.shown[1].text.isEmpty());
}

TEST_F(CommentViewTest, TabsListKindsAndTheAllTabLeavesOutSystemKinds) {
    comments.SetComment({Dev("D3"), QStringLiteral("three")});
    CViewCom view(*views);
    // One tab for each group and the leading one for all kinds.
    ASSERT_EQ(view.Tabs()->count(), comments.GetGroups().size() + 1);
    EXPECT_EQ(view.Tabs()->tabText(0), u"所有");
    // Only D3 is listed, although the SD kind has fixed comments of its own.
    EXPECT_EQ(view.List()->rowCount(), 1);
    EXPECT_EQ(view.List()->item(0, 1)->text(), u"D3");

    view.SelectTypeTab(6);  // SD: its fixed comments, read only
    // The tab is chosen by kind number, not by tab position, and the choice is kept in the comment
    // table itself.
    EXPECT_EQ(comments.kindFilter, 6);
    EXPECT_GT(view.List()->rowCount(), 0);
    view.List()->selectRow(0);
    CommandState state;
    // The return value says whether the view knows the command, and the state whether it can be
    // used now. Deleting is known here but disabled.
    ASSERT_TRUE(view.QueryCommand(kIdEditDelete, &state));
    EXPECT_FALSE(state.enabled);
    ASSERT_TRUE(view.QueryCommand(kIdEditCopy, &state));
    EXPECT_TRUE(state.enabled);
}

TEST_F(CommentViewTest, CutAndPasteWorkOnSelectedRowsLineByLine) {
    comments.SetComment({Dev("D1"), QStringLiteral("one")});
    comments.SetComment({Dev("D2"), QStringLiteral("two")});
    comments.SetComment({Dev("D3"), QStringLiteral("three")});
    CViewCom view(*views);
    view.List()->selectRow(0);
    // Select without Clear adds the third row to the selection, leaving D2 between the two chosen
    // rows untouched.
    view.List()->selectionModel()->select(view.List()->model()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(view.ExecuteCommand(kIdEditCut));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"one\r\nthree\r\n");
    // Cutting empties the comments but keeps the rows and their selection, which the paste below
    // needs.
    EXPECT_EQ(comments.GetComment(Dev("D1")), QString());
    EXPECT_EQ(comments.GetComment(Dev("D3")), QString());
    EXPECT_EQ(comments.GetComment(Dev("D2")), u"two");

    // Three lines for two selected rows: a goes to D1, b to D3, and c finds no row.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb\r\nc\r\n"));
    ASSERT_TRUE(view.ExecuteCommand(kIdEditPaste));
    EXPECT_EQ(comments.GetComment(Dev("D1")), u"a");
    EXPECT_EQ(comments.GetComment(Dev("D3")), u"b");
    EXPECT_EQ(view.List()->item(2, 2)->text(), u"b");
    EXPECT_GT(modifiedCount, 0);
}

TEST_F(CommentViewTest, AddingARunStopsAtTheEndOfTheKind) {
    CViewCom view(*views);
    // Five devices from D9996 would reach D10000. The kind ends at D9999, so four entries are made
    // and no error is raised.
    view.AddComments(Dev("D9996"), 5, QStringLiteral("tail"));
    EXPECT_EQ(comments.GetComment(Dev("D9996")), u"tail");
    // A negative result means that there is no such group, so it is checked before it serves as an
    // index.
    const int g = comments.FindGroup(5);
    ASSERT_GE(g, 0);
    EXPECT_EQ(comments.GetGroups()[g].entries.size(), 4);
    EXPECT_EQ(view.List()->rowCount(), 4);
}

TEST_F(CommentViewTest, InPlaceEditSetsTheCommentAndRefreshesTheMonitorWindow) {
    comments.SetComment({Dev("D1"), QStringLiteral("old")});
    monitor.AddDevice(Dev("D1"));
    CViewMon* monitorView = views->CreateMonitorView(nullptr);
    // The view was created without a parent, so the test has to delete it, and does so before the
    // fixture's tables go.
    std::unique_ptr<CViewMon> owner(monitorView);
    CViewCom view(*views);
    // Changing the item's text stands in for a finished edit: the view takes up the change, trims
    // the blanks and stores the comment.
    view.List()->item(0, 2)->setText(QStringLiteral("  new text "));
    EXPECT_EQ(comments.GetComment(Dev("D1")), u"new text");
    EXPECT_EQ(monitorView->List()->item(0, CViewMon::kColumnComment)->text(), u"new text");
}

TEST_F(CommentViewTest, DoubleClickBelowTheLastRowAddsComments) {
    comments.SetComment({Dev("D1"), QStringLiteral("one")});
    CViewCom view(*views);
    view.resize(600, 300);
    view.show();
    // The rows must be laid out before a point below them can be worked out.
    Settle();
    // Has to be set up before the double click, because the dialog is modal and the click returns
    // only after it has closed.
    const std::shared_ptr<bool> opened = AnswerNextDialog<CDlgAddComm>([](CDlgAddComm& dialog) {
        EXPECT_EQ(dialog.DeviceEdit()->text(), QString()) << "no kind on the all-kinds tab";
        dialog.DeviceEdit()->setText(QStringLiteral("D5"));
        dialog.CountEdit()->setText(QStringLiteral("2"));
        dialog.CommentEdit()->setText(QStringLiteral("泵"));
        dialog.accept();
    });
    QTest::mouseDClick(view.List()->viewport(), Qt::LeftButton, {}, BelowTheLastRow(view.List()));
    Settle();
    ASSERT_TRUE(*opened) << "the add dialog opened";
    EXPECT_EQ(comments.GetComment(Dev("D5")), u"泵");
    int position = 0;
    // A count of 2 starting at D5 also makes an entry for D6.
    EXPECT_TRUE(comments.FindEntry(Dev("D6"), &position));
    ASSERT_EQ(view.List()->rowCount(), 3);
    EXPECT_EQ(view.List()->item(1, 2)->text(), u"泵");
}

TEST_F(CommentViewTest, InsertToMonitorAppendsTheSelectedDevices) {
    comments.SetComment({Dev("D1"), QStringLiteral("a")});
    comments.SetComment({Dev("M0.2"), QStringLiteral("b")});
    monitor.AddDevice(Dev("D9"));
    CViewCom view(*views);
    view.List()->selectAll();
    ASSERT_TRUE(view.ExecuteCommand(CViewCom::kIdInsertToMonitor));
    ASSERT_EQ(monitor.items.size(), 3);
    // The selected devices follow D9, which keeps its place, in the order of the list and not in
    // the order they were added.
    EXPECT_EQ(monitor.items[1].device.Format(), u"M0.2");  // the M group comes first
    EXPECT_EQ(monitor.items[2].device.Format(), u"D1");
}

}  // namespace

namespace {

TEST_F(CommentViewTest, TabInTheEditorOfTheLastRowMovesToTheFirst) {
    comments.SetComment({Dev("D1"), QStringLiteral("one")});
    comments.SetComment({Dev("D2"), QStringLiteral("two")});
    CViewCom view(*views);
    view.resize(600, 300);
    view.show();
    Settle();
    view.EditRow(1);
    ASSERT_TRUE(view.IsInPlaceEditorOpen());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("deux "));
    // Tab stores the edited text without its trailing blank, then goes on from the last row to row
    // 0 and opens the editor there.
    QTest::keyClick(editor, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(comments.GetComment(Dev("D2")), u"deux");
    EXPECT_TRUE(view.IsInPlaceEditorOpen());
    EXPECT_EQ(view.List()->currentRow(), 0);
    // Fetched anew, since the editor of the last row is closed and its pointer must not be used
    // again.
    auto* first = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), u"one");
    QTest::keyClick(first, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(view.IsInPlaceEditorOpen());
}

}  // namespace
