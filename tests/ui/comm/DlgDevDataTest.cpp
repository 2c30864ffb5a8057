// The batch device-data dialog over the simulated controller: read, edit in
// hex in the list, save, import and write back; the controls while a transfer
// runs; edits and files that are refused; the refusal while online.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../../core/comm/LinkFixture.h"
#include "Screenshots.h"
#include "comm/BatchDataFile.h"
#include "comm/DeviceDataTexts.h"
#include "comm/ui/DlgDevData.h"
#include "comm/ui/TransferCommands.h"
#include "common/ui/XListCtrl.h"
#include "model/CDevLib.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"

namespace {

// Each test gets a shown dialog over a simulator that identifies itself as the first catalogue
// entry, so the model line can be checked against that entry. The link owns the table being edited
// (`f.link.batch`); the list only shows it, which is why the tests check both.
class DlgDevDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(catalogue.Count(), 0) << catalogue.GetLoadError().toStdString();
        const DevTypeInfo& entry = catalogue.At(0);
        f.plc->series = entry.kind;
        f.plc->model = entry.code1;
        f.plc->version = entry.code2;
        // Every register holds 0x0100 plus its own address, so a value tells where it was read:
        // address 100 gives 0x0164, address 101 gives 0x0165.
        for (int a = 100; a < 140; ++a)
            f.plc->HoldingRegister(a) = quint16(0x0100 + a);
        f.link.batch.entries = {{1, 1}};  // left over from an earlier dialog
        dialog = std::make_unique<DlgDevData>(f.link, catalogue);
        // The lambda reads `path` at the moment of the call, so a test can change the chosen file
        // by assigning the member.
        dialog->choosePath = [this](bool) { return path; };
        dialog->show();
        // The window must be active for focus to move between its fields, and leaving the editor
        // is what commits an edit.
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Ticks the link as the main frame's timer would, until the transfer ends.
    void RunTransfer() {
        // The bound makes a transfer that never ends fail the checks that follow it instead of
        // hanging the run.
        for (int i = 0; i < 1000 && f.link.operation != kCommIdle; ++i)
            f.Tick();
        dialog->UpdateControls();
    }
    void Read(const char* start, const char* end) {
        dialog->StartEdit()->setText(QString::fromUtf8(start));
        dialog->EndEdit()->setText(QString::fromUtf8(end));
        dialog->ReadButton()->click();
        RunTransfer();
    }
    QPoint Cell(int row, int column) const {
        XListCtrl* list = dialog->List();
        // The point is in the viewport's coordinates, so the mouse events have to go to the
        // viewport and not to the list itself.
        return list->visualRect(list->model()->index(row, column)).center();
    }
    // Double-clicks a cell, types `text` and moves the focus away.
    void EditCell(int row, int column, const QString& text, bool escape = false) {
        QTest::mouseDClick(dialog->List()->viewport(), Qt::LeftButton, {}, Cell(row, column));
        QLineEdit* editor = dialog->List()->Editor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        editor->setText(text);
        // Escape drops the typed text, while moving the focus to another field hands it over for
        // checking.
        if (escape)
            QTest::keyClick(editor, Qt::Key_Escape);
        else
            dialog->StartEdit()->setFocus();
        // A message about the value comes once the focus change is over.
        QApplication::processEvents();
    }
    QString CellText(int row, int column) const {
        const QTableWidgetItem* item = dialog->List()->item(row, column);
        return item ? item->text() : QString();
    }

    LinkFixture f;
    CDevLib catalogue;  // the sample catalogue beside the program
    QTemporaryDir dir;
    // Built from `dir`, so it must stay declared after it.
    QString path = dir.filePath("批量装置数据.devsdata");
    // Holds references to the link and the catalogue, so it stays last and is destroyed before
    // them.
    std::unique_ptr<DlgDevData> dialog;
};

TEST_F(DlgDevDataTest, ReadEditSaveImportAndWriteBack) {
    EXPECT_TRUE(f.link.batch.entries.empty());  // a new dialog starts empty
    EXPECT_FALSE(dialog->WriteButton()->isEnabled());
    EXPECT_FALSE(dialog->SaveButton()->isEnabled());

    // Blanks around a number are accepted, and both ends count: 100 to 129 gives 30 rows.
    Read("100", " 129 ");
    EXPECT_EQ(f.Messages(), QStringList{"批量读取装置数据成功"});
    ASSERT_EQ(dialog->List()->rowCount(), 30);
    EXPECT_EQ(CellText(0, 0), "100");
    EXPECT_EQ(CellText(0, 1), "0164");
    EXPECT_TRUE(dialog->WriteButton()->isEnabled());
    EXPECT_TRUE(dialog->SaveButton()->isEnabled());
    EXPECT_EQ(dialog->ModelLine()->text(), QStringLiteral("设备类型: %1 \n设备名称: %2")
                                               .arg(catalogue.At(0).folder, catalogue.At(0).name));

    // Lower-case digits are taken and shown in capitals, and the value reaches the link's table as
    // well as the cell.
    EditCell(2, 1, QStringLiteral("abcd"));
    EXPECT_EQ(CellText(2, 1), "ABCD");
    EXPECT_EQ(f.link.batch.entries[2].value, 0xABCDu);
    // An empty text is not an error but means zero; the row for address 103 held 0x0167 before.
    EditCell(3, 1, QString());
    EXPECT_EQ(CellText(3, 1), "0000");

    dialog->SaveButton()->click();
    QString error;
    BatchData saved;
    // The file is loaded apart from the dialog, so the saved entries are compared with the link's
    // table directly.
    ASSERT_TRUE(BatchDataFile::Load(path, &saved, &error)) << error.toStdString();
    EXPECT_EQ(saved.entries, f.link.batch.entries);

    // Into a controller whose registers were cleared, through the file.
    for (int a = 100; a < 140; ++a)
        f.plc->HoldingRegister(a) = 0;
    f.prompts.shown.clear();
    f.prompts.answers = {PromptAnswer::Yes};  // drop the table in the list
    dialog->ImportButton()->click();
    EXPECT_EQ(f.prompts.shown.at(0).text, "执行此操作将会删除之前的数据, 是否继续?");
    ASSERT_EQ(dialog->List()->rowCount(), 30);
    dialog->WriteButton()->click();
    // The click only starts the operation; the registers are written during the ticks of
    // RunTransfer.
    EXPECT_EQ(f.link.operation, kCommBatchWrite);
    RunTransfer();
    // Messages() leaves questions out: the one about dropping the data is still in
    // `prompts.shown`, yet only the success message is listed.
    EXPECT_EQ(f.Messages(), QStringList{"批量写入装置数据成功"});
    for (const BatchEntry& entry : saved.entries)
        EXPECT_EQ(f.plc->HoldingRegister(int(entry.address)), entry.value) << entry.address;
    // Address 130 lies just past the table's last row and keeps its zero, so the write did not run
    // beyond the 30 entries.
    EXPECT_EQ(f.plc->HoldingRegister(130), 0);
}

TEST_F(DlgDevDataTest, OnlyValueCellsOfRowsAreEditedAndBadTextsChangeNothing) {
    Read("100", "104");
    ASSERT_EQ(dialog->List()->rowCount(), 5);
    f.prompts.shown.clear();

    // The address column and the space below the last row open no editor.
    QTest::mouseDClick(dialog->List()->viewport(), Qt::LeftButton, {}, Cell(1, 0));
    EXPECT_EQ(dialog->List()->Editor(), nullptr);
    // Two pixels above the viewport's lower edge and level with the value column, below the five
    // rows, so only the missing row can be the reason for no editor.
    const QPoint below(Cell(4, 1).x(), dialog->List()->viewport()->height() - 2);
    QTest::mouseDClick(dialog->List()->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(dialog->List()->Editor(), nullptr);

    struct Case {
        const char* text;
        bool escape;
        const char* message;
    };
    // A value has at most four digits, so the five of "12345" are too many. "0x12" has a permitted
    // length but x is no hex digit, and a sign is refused in the same way. "7777" would be valid
    // and is dropped only because of Escape, so no message is expected.
    const Case cases[] = {
        {"12345", false, "值串长度长度超出范围"},
        {"0x12", false, "非法的16进制值串"},
        {"-1", false, "非法的16进制值串"},
        {"7777", true, nullptr},
    };
    for (const Case& c : cases) {
        f.prompts.shown.clear();
        EditCell(1, 1, QString::fromUtf8(c.text), c.escape);
        EXPECT_EQ(f.Messages(),
                  c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList())
            << c.text;
        // Row 1 is address 101 and still shows 0x0100 + 101 = 0x0165, the value that was read.
        EXPECT_EQ(CellText(1, 1), "0165") << c.text;
        EXPECT_EQ(f.link.batch.entries[1].value, 0x165u) << c.text;
        // The list keeps its editor once it was created and only hides it, so visibility is
        // checked here and not a null pointer.
        EXPECT_FALSE(dialog->List()->Editor()->isVisible()) << c.text;
    }
}

TEST_F(DlgDevDataTest, ControlsFollowTheTransferAndTheDialogStaysOpenWhileItRuns) {
    dialog->StartEdit()->setText("100");
    dialog->EndEdit()->setText("139");
    dialog->ReadButton()->click();
    ASSERT_EQ(f.link.operation, kCommBatchRead);
    f.Tick(2);  // identify, first chunk
    dialog->UpdateControls();
    for (QWidget* w : std::initializer_list<QWidget*>{
             dialog->StartEdit(), dialog->EndEdit(), dialog->ReadButton(), dialog->WriteButton(),
             dialog->ImportButton(), dialog->SaveButton(), dialog->CloseButton()})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(dialog->Progress()->isVisible());
    // Two steps per register for the 40 addresses from 100 to 139; the 52 reached after the first
    // chunk equals 26 registers.
    EXPECT_EQ(dialog->Progress()->maximum(), 80);
    EXPECT_EQ(dialog->Progress()->value(), 52);
    // Double-clicks open no editor while a transfer runs.
    QTest::mouseDClick(dialog->List()->viewport(), Qt::LeftButton, {}, QPoint(150, 5));
    EXPECT_EQ(dialog->List()->Editor(), nullptr);
    // Closing is ignored while the link is busy, and the same dialog closes normally once the
    // transfer has ended.
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());

    RunTransfer();
    EXPECT_FALSE(dialog->Progress()->isVisible());
    EXPECT_TRUE(dialog->CloseButton()->isEnabled());
    dialog->CloseButton()->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(DlgDevDataTest, RangesAndFilesThatAreRefusedLeaveTheTableAlone) {
    Read("100", "101");
    ASSERT_EQ(f.link.batch.entries.size(), 2u);
    const std::vector<BatchEntry> before = f.link.batch.entries;

    f.prompts.shown.clear();
    f.prompts.answers = {PromptAnswer::Yes};
    // The range is refused before the link starts anything, and the end field's text is left
    // selected so that typing replaces it.
    dialog->StartEdit()->setText("1");
    dialog->EndEdit()->setText("13256");
    dialog->ReadButton()->click();
    EXPECT_EQ(f.Messages(), QStringList{"MODBUS地址范围不正确"});
    EXPECT_EQ(f.link.operation, kCommIdle);
    EXPECT_EQ(dialog->EndEdit()->selectedText(), "13256");

    // A file with an entry no controller can take.
    BatchData bad;
    bad.identity = f.link.batch.identity;
    // Address 5 is acceptable and 20000 is not. One bad entry refuses the whole file, so the good
    // one is not taken either and the two rows read before stay.
    bad.entries = {{5, 1}, {20000, 2}};
    QString error;
    ASSERT_TRUE(BatchDataFile::Save(path, bad, &error));
    f.prompts.shown.clear();
    f.prompts.answers = {PromptAnswer::Yes};
    dialog->ImportButton()->click();
    ASSERT_EQ(f.Messages().size(), 1);
    EXPECT_TRUE(f.Messages().at(0).startsWith("文件中有1个无效的数据项"))
        << f.Messages().at(0).toStdString();
    EXPECT_EQ(f.link.batch.entries, before);
    EXPECT_EQ(dialog->List()->rowCount(), 2);

    // Answering No to the question keeps the table without asking for a file.
    f.prompts.answers = {PromptAnswer::No};
    const QString kept = path;
    path.clear();
    dialog->ImportButton()->click();
    EXPECT_EQ(f.link.batch.entries, before);

    // A file without entries imports as an empty table: nothing to write or save.
    path = kept;
    // The identity stays in the file; only the entries go, so this file is valid and replaces the
    // table by an empty one.
    bad.entries.clear();
    ASSERT_TRUE(BatchDataFile::Save(path, bad, &error));
    f.prompts.answers = {PromptAnswer::Yes};
    dialog->ImportButton()->click();
    EXPECT_TRUE(f.link.batch.entries.empty());
    EXPECT_EQ(dialog->List()->rowCount(), 0);
    EXPECT_FALSE(dialog->WriteButton()->isEnabled());
    EXPECT_FALSE(dialog->SaveButton()->isEnabled());
}

TEST_F(DlgDevDataTest, WriteWithoutDataAndOpeningWhileOnlineAreRefused) {
    // Called directly because the write button is disabled while the table is empty, and a click
    // on a disabled button does nothing.
    dialog->OnWriteToDevice();
    EXPECT_EQ(f.Messages(), QStringList{"数据不存在, 操作失败."});
    EXPECT_EQ(f.link.operation, kCommIdle);

    // Debug > "批量数据读写" in either online mode (the dialog would block
    // the test if it opened).
    GlobalInstallation<CComCom> link(&f.link);
    GlobalInstallation<CDevLib> devLib(&catalogue);
    CommandTable table;
    RegisterTransferCommands(table, TransferCommandContext{});
    f.prompts.shown.clear();
    for (const quint8 monitorOnly : {quint8(0), quint8(1)}) {
        f.link.operation = kCommOnline;
        f.link.monitorOnly = monitorOnly;
        // Execute reports that the command was handled; the refusal shows only as a message.
        EXPECT_TRUE(table.Execute(kIdBatchData));
    }
    f.link.operation = kCommIdle;
    // The messages were cleared once before the loop, so both passes have left theirs here.
    EXPECT_EQ(f.Messages(), (QStringList{DeviceDataTexts::kRefusedWhileOnline.toString(),
                                         DeviceDataTexts::kRefusedWhileOnline.toString()}));
}

TEST_F(DlgDevDataTest, Screenshot) {
    Read("100", "139");
    EditCell(1, 1, QStringLiteral("beef"));
    // Leaves an editor open on the row of address 103, so the picture shows the edited value and
    // an edit in progress.
    dialog->List()->ShowEdit(3, 1, QString());
    const QString file = TestSupport::ScreenshotDir() + "/batch_device_data.png";
    ASSERT_TRUE(dialog->grab().save(file));
}

}  // namespace
