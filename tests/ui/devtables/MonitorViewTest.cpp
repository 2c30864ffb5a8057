/*
 * Drives the device monitor window against an in-memory table and checks both sides: the cells the
 * user sees and the MonitorItem rows behind them. Tests usually add rows to the shared monitor
 * table first, open a view over it, then act through commands, cell commits or mouse events. The
 * fixture's link records the steps asked of it, prompts collects the messages shown, and
 * modifiedCount tells whether an action marked the project as changed.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "DeviceViewFixture.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/MonitorClipboard.h"
#include "devtables/ui/CAddMemDlg.h"
#include "devtables/ui/CViewMon.h"
#include "devtables/ui/DeviceTableFiles.h"
#include "shell/CommandId.h"

namespace {

class MonitorViewTest : public DeviceViewTest {
protected:
    // The table is handed over as a callback that captures the fixture, so the returned view must
    // be destroyed before the fixture is; holding it in a local of the test body ensures that. The
    // final false makes it an ordinary window whose rows can be edited, in contrast to the
    // embedded view tested further down.
    std::unique_ptr<CViewMon> OpenView() {
        auto view = std::make_unique<CViewMon>(
            *views, [this]() -> CMemMon& { return monitor; }, false);
        view->resize(900, 300);
        view->show();
        Settle();
        return view;
    }
};

TEST_F(MonitorViewTest, CopiedRowsPasteBackAfterTheLastSelectedRow) {
    monitor.AddDevice(Dev("D0")).setValue = 42;
    monitor.AddDevice(Dev("M0.3"));
    monitor.AddDevice(Dev("K2Y0"));
    monitor.items[0].SetDisplayFormat(DF_HEX);
    monitor.items[0].currentValue = 7;
    auto view = OpenView();
    view->List()->selectRow(0);
    ASSERT_TRUE(view->ExecuteCommand(kIdEditCopy));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat(MonitorClipboardMimeType()));

    view->List()->selectRow(1);
    CommandState state;
    ASSERT_TRUE(view->QueryCommand(kIdEditPaste, &state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(view->ExecuteCommand(kIdEditPaste));
    ASSERT_EQ(monitor.items.size(), 4);
    // The copied row had a current value of 7, but a reading does not travel with the clipboard:
    // the pasted row must equal its source in everything except a current value of 0. It lands at
    // index 2, right after the selected row 1, and pushes K2Y0 down to index 3.
    MonitorItem expected = monitor.items[0];
    expected.currentValue = 0;
    EXPECT_EQ(monitor.items[2], expected);
    EXPECT_EQ(view->List()->rowCount(), 4);
    EXPECT_EQ(view->List()->item(2, CViewMon::kColumnDevice)->text(), u"D0");
    EXPECT_EQ(view->List()->item(2, CViewMon::kColumnFormat)->text(), u"十六进制");
    // 42 is 2A in hexadecimal, padded to the four digits of a word, which shows that the display
    // format was pasted along with the value.
    EXPECT_EQ(view->List()->item(2, CViewMon::kColumnSetValue)->text(), u"16#002A");
    EXPECT_TRUE(view->List()->selectionModel()->isRowSelected(2));
    EXPECT_GT(modifiedCount, 0);
}

TEST_F(MonitorViewTest, ForeignClipboardBlockIsRefusedWithAMessage) {
    monitor.AddDevice(Dev("D0"));
    auto view = OpenView();
    // Starts from a correctly encoded row and alters one byte, so the refusal comes from the row's
    // content and not from a wrong clipboard format.
    QByteArray block = EncodeMonitorRows({MonitorItem::ForDevice(Dev("D1"))});
    block[4] = char(25);  // a kind this model lacks
    auto* data = new QMimeData;
    data->setData(MonitorClipboardMimeType(), block);
    // The clipboard takes ownership of the mime data, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(view->ExecuteCommand(kIdEditPaste));
    EXPECT_EQ(monitor.items.size(), 1);
    EXPECT_EQ(view->List()->rowCount(), 1);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(u"操作失败: "))
        << prompts.shown[0].text.toStdString();
    // A refused paste leaves the project unmodified as well as the rows untouched.
    EXPECT_EQ(modifiedCount, 0);
}

TEST_F(MonitorViewTest, PublishesTheRowsOnScreenAndTheSelectedRow) {
    // Set before the view opens, because the poll step expected below is requested while the
    // window is being shown.
    link.online = true;
    for (int i = 0; i < 50; ++i)
        monitor.AddDevice(Dev(QStringLiteral("D%1").arg(i)));
    auto view = OpenView();
    EXPECT_EQ(monitor.firstVisibleRow, 0);
    EXPECT_GT(monitor.lastVisibleRow, 0);
    // Fifty rows do not fit into a window 300 pixels high, so the published range must end before
    // row 49. If it covered the whole table, the scrolling part would prove nothing.
    EXPECT_LT(monitor.lastVisibleRow, 49);
    ASSERT_FALSE(link.steps.isEmpty());
    EXPECT_EQ(link.steps.last(), kStepPollRows);

    view->List()->scrollToBottom();
    Settle();
    EXPECT_EQ(monitor.lastVisibleRow, 49);
    EXPECT_GT(monitor.firstVisibleRow, 0);
    view->List()->selectRow(49);
    link.steps.clear();
    CommandState state;
    // QueryCommand returning true means the view handles the command; whether it can run now is a
    // separate answer in state.enabled.
    ASSERT_TRUE(view->QueryCommand(kIdSetOn, &state));
    EXPECT_FALSE(state.enabled) << "a word row has no ON/OFF";
    link.setValueAnswer = QStringLiteral("-5");
    ASSERT_TRUE(view->ExecuteCommand(kIdWriteValue));
    // Set values are stored as raw 32-bit patterns, so -5 is held as 0xFFFFFFFB.
    EXPECT_EQ(monitor.items[49].setValue, quint32(-5));
    ASSERT_FALSE(link.steps.isEmpty());
    EXPECT_EQ(link.steps.last(), kStepWriteWords);
    // The selected row is published relative to the first visible row, not as a table index. If
    // row 42 were the first on screen, row 49 would be published as 7.
    EXPECT_EQ(link.selectedRow, 49 - monitor.firstVisibleRow);
    EXPECT_EQ(monitor.selectedRow, 49 - monitor.firstVisibleRow);
}

TEST_F(MonitorViewTest, ValuesShowOnlyWhileOnlineAndClearAfterTheOperation) {
    monitor.AddDevice(Dev("X0.1")).currentValue = 1;
    monitor.AddDevice(Dev("D5")).currentValue = 300;
    link.forced = QStringList{QStringLiteral("X0.1")};
    auto view = OpenView();
    // The table already holds 1 and 300, yet the cells stay blank: a stored value is not displayed
    // while the link is offline.
    EXPECT_EQ(view->List()->item(0, CViewMon::kColumnValue)->text(), QString());
    link.online = true;
    // Changing the fixture's online flag does not redraw anything by itself, so each row is asked
    // to render its value again.
    view->UpdateRowValue(0);
    view->UpdateRowValue(1);
    EXPECT_EQ(view->List()->item(0, CViewMon::kColumnValue)->text(), u"ON(强制)");
    EXPECT_EQ(view->List()->item(1, CViewMon::kColumnValue)->text(), u"300");
    view->List()->selectRow(0);
    Settle();
    EXPECT_TRUE(view->WriteButton()->isVisible());
    link.steps.clear();
    ASSERT_TRUE(view->ExecuteCommand(kIdForceOn));
    EXPECT_EQ(monitor.items[0].setValue, 1u);
    EXPECT_EQ(link.steps.last(), kStepForce);
    // The test does not switch link.online off itself before this call; the refresh after the
    // operation must leave the value cell blank.
    view->RefreshAfterComm();
    EXPECT_EQ(view->List()->item(0, CViewMon::kColumnValue)->text(), QString());
}

TEST_F(MonitorViewTest, CellCommitsChangeTheRow) {
    monitor.AddDevice(Dev("C200"));
    monitor.AddDevice(Dev("M0.0"));
    auto view = OpenView();
    // Choosing the floating-point format also changes the data type to REAL32, and the length cell
    // must follow to double word without a commit of its own.
    view->CommitCell(0, CViewMon::kColumnFormat, QStringLiteral("浮点数"));
    EXPECT_EQ(monitor.items[0].GetDataType(), DT_REAL32);
    EXPECT_EQ(view->List()->item(0, CViewMon::kColumnLength)->text(), u"双字装置");
    view->CommitCell(0, CViewMon::kColumnSetValue, QStringLiteral(" 1.5 "));
    // 1.5 is stored as its 32-bit float pattern, 0x3FC00000, and the blanks around the typed text
    // are ignored.
    EXPECT_EQ(monitor.items[0].setValue, 0x3FC00000u);
    view->CommitCell(1, CViewMon::kColumnSetValue, QStringLiteral("ON"));
    EXPECT_EQ(monitor.items[1].setValue, 1u);
    EXPECT_EQ(view->List()->item(1, CViewMon::kColumnSetValue)->text(), u"ON");
    // Three commits, three marks: a format change that also alters type and length still counts
    // once.
    EXPECT_EQ(modifiedCount, 3);
}

// The refused counts 0 and 1001 sit just outside the limits, and the accepted 1000 is the upper
// limit itself. Each case uses a fresh dialog, so a result left from the previous one cannot hide
// a failure.
TEST_F(MonitorViewTest, AddDialogRefusesWhatCannotBeMonitored) {
    const struct {
        const char* device;
        const char* count;
        QStringView message;
    } cases[] = {
        {"K3M0", "1", DevTablesTexts::kNoThreeByteMonitor},
        {"D0V1", "1", DevTablesTexts::kNoIndexedMonitor},
        {"D0", "0", DevTablesTexts::kDeviceCountRange},
        {"D0", "1001", DevTablesTexts::kDeviceCountRange},
    };
    for (const auto& c : cases) {
        prompts.shown.clear();
        CAddMemDlg dialog(*lib);
        dialog.DeviceEdit()->setText(QString::fromLatin1(c.device));
        dialog.CountEdit()->setText(QString::fromLatin1(c.count));
        dialog.accept();
        // accept() checks the input first and does not close the dialog as accepted when a check
        // fails, so calling it directly exercises the same refusal as pressing OK.
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.device;
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].text, c.message);
    }
    CAddMemDlg dialog(*lib);
    dialog.DeviceEdit()->setText(QStringLiteral("m1.6"));
    dialog.CountEdit()->setText(QStringLiteral("1000"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    auto view = OpenView();
    // Bit numbers run from 0 to 7 within a byte, so three devices from M1.6 are M1.6, M1.7 and
    // M2.0. The lower-case "m1.6" typed above comes back in upper case.
    EXPECT_EQ(view->AddDevices(dialog.Device(), 3), 3);
    EXPECT_EQ(view->List()->item(2, CViewMon::kColumnDevice)->text(), u"M2.0");
}

TEST_F(MonitorViewTest, DoubleClickBelowTheLastRowAddsDevices) {
    monitor.AddDevice(Dev("D0"));
    auto view = OpenView();
    // The answer must be arranged before the double click, since the dialog opens in response to
    // it. The shared flag then tells a dialog that never appeared from one whose input was not
    // applied.
    const std::shared_ptr<bool> opened = AnswerNextDialog<CAddMemDlg>([](CAddMemDlg& dialog) {
        dialog.DeviceEdit()->setText(QStringLiteral("M1.6"));
        dialog.CountEdit()->setText(QStringLiteral("3"));
        dialog.accept();
    });
    QTest::mouseDClick(view->List()->viewport(), Qt::LeftButton, {}, BelowTheLastRow(view->List()));
    Settle();
    ASSERT_TRUE(*opened) << "the add dialog opened";
    ASSERT_EQ(monitor.items.size(), 4);
    EXPECT_EQ(monitor.items[3].device.Format(), u"M2.0");
    EXPECT_EQ(view->List()->rowCount(), 4);
    EXPECT_EQ(view->List()->item(1, CViewMon::kColumnDevice)->text(), u"M1.6");
    // Three rows were added by one action, which marks the project once.
    EXPECT_EQ(modifiedCount, 1);
}

TEST_F(MonitorViewTest, EmbeddedViewCannotChangeItsRows) {
    monitor.AddDevice(Dev("D0"));
    CViewMon view(
        *views, [this]() -> CMemMon& { return monitor; }, true);
    // A row is selected first, so that cut and delete are not disabled merely for want of a
    // selection.
    view.List()->selectRow(0);
    for (int id : {kIdEditCut, kIdEditPaste, kIdEditDelete}) {
        CommandState state;
        ASSERT_TRUE(view.QueryCommand(id, &state));
        EXPECT_FALSE(state.enabled) << id;
    }
    // A width of 0 hides the set-value column, while its index stays valid for code that addresses
    // cells by column.
    EXPECT_EQ(view.List()->columnWidth(CViewMon::kColumnSetValue), 0);
}

}  // namespace

namespace {

TEST_F(MonitorViewTest, MonitorFileRoundTripRefillsTheWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    monitor.AddDevice(Dev("D7")).setValue = 9;
    monitor.AddDevice(Dev("M3.1"));
    const QString path = dir.filePath(QStringLiteral("装置监控.mon"));
    ASSERT_EQ(ExportMonitorTableTo(*views, path), ExchangeResult::Done);
    // A full copy, needed because the table is cleared next and then refilled from the file.
    const CMemMon saved = monitor;
    monitor.Clear();
    // Set after Clear so that it belongs to the current table and not to the exported file; the
    // import must replace the rows but leave this protection as it is.
    monitor.protection.digest = QStringLiteral("0123456789ab");
    // Created through views rather than directly, so that the import, which is given just views,
    // can refill this window. With no parent, the window belongs to the test.
    std::unique_ptr<CViewMon> owner(views->CreateMonitorView(nullptr));
    EXPECT_EQ(owner->List()->rowCount(), 0);
    ASSERT_EQ(ImportMonitorTableFrom(*views, path), ExchangeResult::Done);
    EXPECT_EQ(monitor.items, saved.items);
    EXPECT_EQ(monitor.protection.digest, u"0123456789ab");
    EXPECT_EQ(owner->List()->rowCount(), 2);
    EXPECT_EQ(modifiedCount, 1);
    EXPECT_EQ(ImportMonitorTableFrom(*views, dir.filePath("missing.mon")),
              ExchangeResult::OpenFailed);
    // One prompt came from the successful export and import together; the second is the failure to
    // open the missing file.
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[1].text, DevTablesTexts::kOpenFileFailed);
}

TEST_F(MonitorViewTest, NodePageCommentReplacesWithoutMarkingModified) {
    comments.SetComment({Dev("D7"), QStringLiteral("old")});
    monitor.AddDevice(Dev("D7"));
    auto view = OpenView();
    view->SetDeviceComment(Dev("D7"), QStringLiteral("new"));
    EXPECT_EQ(comments.GetComment(Dev("D7")), u"new");
    // Replacing the comment that D7 already had does not mark the project, whereas adding the
    // first comment for D8 below does. D8 has no row in the table, so a comment can be stored for
    // a device that is not monitored.
    EXPECT_EQ(modifiedCount, 0);
    EXPECT_EQ(view->List()->item(0, CViewMon::kColumnComment)->text(), u"new");
    view->SetDeviceComment(Dev("D8"), QStringLiteral("added"));
    EXPECT_EQ(comments.GetComment(Dev("D8")), u"added");
    EXPECT_EQ(modifiedCount, 1);
}

}  // namespace
