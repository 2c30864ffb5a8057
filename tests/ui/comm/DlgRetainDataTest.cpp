// The retentive-data dialog over the simulated controller: the read fills
// the seven tabs, values are edited in the tab's width, an area moves to
// other device numbers within its tab, the data goes to a file and back and
// is written into a cleared controller; damaged files and the online mode
// are refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include "../../core/comm/LinkFixture.h"
#include "Screenshots.h"
#include "comm/DeviceDataTexts.h"
#include "comm/RetainDataFile.h"
#include "comm/RetainTexts.h"
#include "comm/ui/DlgRetainData.h"
#include "comm/ui/TransferCommands.h"
#include "common/ui/XListCtrl.h"
#include "model/CDevLib.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"

namespace {

// Each number is both a tab's index and the index into `retain.areas`, in the order in which
// SetRetainAreas takes the ranges. Tabs 1 and 6 are addressed by plain numbers below.
constexpr int kT = 0, kC32 = 2, kHC = 3, kM = 4, kD = 5;

// A plain struct that each test creates for itself instead of a fixture. The dialog works on the
// link and the catalogue by reference, so it has to stay declared after both. It is mostly driven
// through its handlers and never needs to be the active window.
struct RetainDialogRun {
    LinkFixture f;
    CDevLib catalogue;  // the sample catalogue beside the program
    QTemporaryDir dir;
    QString path;
    DlgRetainData dialog;

    RetainDialogRun() : f(0, 2, 1), dialog(f.link, catalogue) {
        f.plc->series = 1;  // KR1-24T of the sample catalogue
        f.plc->model = 5;
        f.plc->byteWords = 1024;
        // Words from 1024 up hold three times their index plus one, cut to 16 bits, so
        // neighbouring words differ and a read from a wrong place is noticed.
        for (int w = 1024; w < PlcSimulator::kHoldingRegisters; ++w)
            f.plc->SetWord(w, quint16(w * 3 + 1));
        // Ranges include both ends, and a last number below the first, as in {1, 0}, makes an area
        // without devices.
        f.plc->SetRetainAreas(
            {{{250, 255}, {1, 0}, {200, 203}, {0, 3}, {0, 29}, {100, 109}, {0, 31}}});
        // Byte i holds i + 0x40 modulo 256: byte 0 is 0x40, byte 1 is 0x41, and the values wrap to
        // 0 at byte 192.
        for (std::size_t i = 0; i < 2048; ++i)
            f.plc->bytes[i] = quint8(i + 0x40);
        path = dir.filePath(QStringLiteral("data.retain"));
        dialog.choosePath = [this](bool) { return path; };
        // Answers the password request at once, so no modal dialog can stop the run.
        dialog.askPassword = [] { return std::optional<QString>(QStringLiteral("secret")); };
    }

    // Ticks the link until its operation ends; the dialog's timer would
    // follow it, here its update runs after every tick.
    void RunTransfer() {
        // The bound ends a transfer that would never finish, and the test then fails on its checks
        // instead of hanging.
        for (int i = 0; i < 10000 && f.link.operation != kCommIdle; ++i) {
            f.Tick();
            f.clock->AdvanceSeconds(1);
            dialog.UpdateControls();
        }
    }
    // The list shows one area at a time, so reading a column selects its tab and leaves it
    // selected. What acts on the current tab, such as a shift, must select its own tab afterwards.
    QStringList Column(int tab, int column) {
        dialog.Tabs()->setCurrentIndex(tab);
        QStringList texts;
        for (int row = 0; row < dialog.List()->rowCount(); ++row)
            texts << dialog.List()->item(row, column)->text();
        return texts;
    }
    // Types `text` into the editor the list shows and leaves it.
    void Type(const QString& text) {
        ASSERT_NE(dialog.List()->Editor(), nullptr);
        dialog.List()->Editor()->setText(text);
        // Ends the edit through the dialog's handler, so no focus change, and therefore no active
        // window, is needed.
        dialog.OnListEndEdit();
    }
    void EditValue(int tab, int row, const QString& text) {
        dialog.Tabs()->setCurrentIndex(tab);
        dialog.List()->ShowEdit(row, 1, QString());
        Type(text);
    }
    // Clears what was shown after reading it, questions included, so each step sees only its own
    // messages. A test that checks a question has to look at `prompts.shown` before calling this.
    QStringList Messages() {
        const QStringList texts = f.Messages();
        f.prompts.shown.clear();
        return texts;
    }
};

TEST(RetainDataDialog, DebugMenuEntryIsRefusedWhileOnline) {
    LinkFixture f;
    CDevLib catalogue;
    GlobalInstallation<CComCom> link(&f.link);
    GlobalInstallation<CDevLib> devLib(&catalogue);
    CommandTable table;
    RegisterTransferCommands(table, TransferCommandContext{});
    for (const quint8 monitorOnly : {quint8(0), quint8(1)}) {
        f.link.operation = kCommOnline;
        f.link.monitorOnly = monitorOnly;
        // A dialog that opened anyway is closed, and the test fails. The
        // timer ends with the pass, so it cannot close a later test's dialog.
        QTimer guard;
        guard.setSingleShot(true);
        // If the dialog did open, Execute would not return until it closed; a timer still fires in
        // the dialog's own event loop and can end it.
        guard.callOnTimeout([] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        guard.start(2000);
        EXPECT_TRUE(table.Execute(kIdRetainData));
        EXPECT_EQ(f.Messages(), QStringList{DeviceDataTexts::kRefusedWhileOnline.toString()});
        f.prompts.shown.clear();
    }
}

TEST(RetainDataDialog, ReadShowsEachAreaOnItsTabInItsWidth) {
    RetainDialogRun run;
    DlgRetainData& dialog = run.dialog;
    EXPECT_FALSE(dialog.WriteButton()->isEnabled());
    EXPECT_FALSE(dialog.ShiftButton()->isEnabled());
    EXPECT_EQ(dialog.Tabs()->count(), 7);
    EXPECT_EQ(dialog.Tabs()->tabText(kM), QStringLiteral("M(0-2047)"));

    dialog.OnReadFromDevice();
    // No tick has run yet, so this and the next checks see the dialog just after the start of the
    // read.
    EXPECT_EQ(run.f.link.operation, kCommRetainRead);
    EXPECT_FALSE(dialog.ReadButton()->isEnabled());
    EXPECT_FALSE(dialog.CloseButton()->isEnabled());
    // The dialog has not been shown, so isVisible() would be false for all its children;
    // isHidden() tells whether the bar itself was hidden.
    EXPECT_FALSE(dialog.Progress()->isHidden());
    dialog.reject();  // no closing while the transfer runs
    EXPECT_EQ(dialog.result(), 0);
    run.RunTransfer();
    EXPECT_TRUE(run.Messages().isEmpty());
    EXPECT_TRUE(dialog.Progress()->isHidden());
    EXPECT_TRUE(dialog.WriteButton()->isEnabled());
    EXPECT_TRUE(dialog.ShiftButton()->isEnabled());
    EXPECT_EQ(dialog.ModelLine()->text(), QStringLiteral("设备类型: KR1 \n设备名称: KR1-24T"));

    EXPECT_EQ(run.Column(kT, 0), (QStringList{"T250", "T251", "T252", "T253", "T254", "T255"}));
    // T250 is read from word 1314 + 250 = 1564, which holds 1564 * 3 + 1 = 4693, shown as "1255".
    EXPECT_EQ(run.Column(kT, 1).first(),
              QStringLiteral("%1").arg((1314 + 250) * 3 + 1, 4, 16, QChar(u'0')).toUpper());
    // Tab 1 has the range {1, 0}, which holds no devices.
    EXPECT_TRUE(run.Column(1, 0).isEmpty());
    // A 32-bit counter takes two words with the low one first: C200 has 0x14BF in word 1770 and
    // 0x14C2 in word 1771, shown as "14C214BF".
    const quint32 c200 = quint32(run.f.plc->Word(1771)) << 16 | run.f.plc->Word(1770);
    EXPECT_EQ(run.Column(kC32, 1).first(),
              QStringLiteral("%1").arg(c200, 8, 16, QChar(u'0')).toUpper());
    EXPECT_EQ(run.Column(kM, 1).mid(0, 2), (QStringList{"40", "41"}));
    EXPECT_EQ(run.Column(kD, 0).first(), QStringLiteral("D100"));
    EXPECT_EQ(run.Column(6, 0).size(), 32);

    dialog.Tabs()->setCurrentIndex(kD);
    dialog.show();
    ASSERT_TRUE(dialog.grab().save(TestSupport::ScreenshotDir() + "/retain-data.png"));
}

TEST(RetainDataDialog, ValuesAreEditedInTheTabsWidth) {
    RetainDialogRun run;
    run.dialog.OnReadFromDevice();
    run.RunTransfer();
    RetainData& data = run.f.link.retain;

    // An M entry is one byte wide, so three digits are too many and the 0x41 that was read stays.
    run.EditValue(kM, 1, QStringLiteral("1FF"));
    EXPECT_EQ(run.Messages(), QStringList{DeviceDataTexts::kHexTooLong.toString()});
    EXPECT_EQ(data.areas[kM][1].value, 0x41u);
    run.EditValue(kM, 1, QStringLiteral("fe"));
    EXPECT_EQ(data.areas[kM][1].value, 0xFEu);
    EXPECT_EQ(run.Column(kM, 1).at(1), QStringLiteral("FE"));

    // An HC entry takes eight digits, and its largest value must pass without being mistaken for a
    // negative or overflowing number.
    run.EditValue(kHC, 2, QStringLiteral("FFFFFFFF"));
    EXPECT_TRUE(run.Messages().isEmpty());
    EXPECT_EQ(data.areas[kHC][2].value, 0xFFFFFFFFu);
    EXPECT_EQ(run.Column(kHC, 1).at(2), QStringLiteral("FFFFFFFF"));

    // As in an empty cell elsewhere, no text means zero, here padded to the four digits of a D
    // register.
    run.EditValue(kD, 0, QStringLiteral(""));
    EXPECT_EQ(run.Column(kD, 1).at(0), QStringLiteral("0000"));
    run.EditValue(kD, 0, QStringLiteral("0x12"));
    EXPECT_EQ(run.Messages(), QStringList{DeviceDataTexts::kBadHexText.toString()});

    // A double-click on the number column opens no editor.
    run.dialog.Tabs()->setCurrentIndex(kD);
    const QRect cell = run.dialog.List()->visualRect(run.dialog.List()->model()->index(0, 0));
    run.dialog.OnListDblClick(cell.center());
    EXPECT_EQ(run.dialog.List()->GetEditColumn(), 1);  // the last edit's, none opened since
}

TEST(RetainDataDialog, ShiftMovesAnAreaWithinItsTab) {
    RetainDialogRun run;
    run.dialog.OnReadFromDevice();
    run.RunTransfer();
    const RetainData::Area before = run.f.link.retain.areas[kD];

    run.dialog.Tabs()->setCurrentIndex(kD);
    struct Step {
        const char* text;
        QStringView message;
    };
    // The area has ten devices, so a start at 9991 would end at D10000, one past the last.
    // 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits; it has to be refused as
    // out of range and not taken as D0.
    const Step refused[] = {{"9991", RetainTexts::kAreaOutOfRange},
                            {"4294967296", RetainTexts::kAreaOutOfRange},
                            {"9a", RetainTexts::kBadDeviceIndex},
                            {"", RetainTexts::kBadDeviceIndex}};
    for (const Step& step : refused) {
        SCOPED_TRACE(step.text);
        run.dialog.OnShiftArea();
        ASSERT_NE(run.dialog.List()->Editor(), nullptr);
        // The editor offers the area's first number again after every refusal, so nothing of the
        // refused text was kept.
        EXPECT_EQ(run.dialog.List()->Editor()->text(), QStringLiteral("100"));
        run.Type(QString::fromLatin1(step.text));
        EXPECT_EQ(run.Messages(), QStringList{step.message.toString()});
        EXPECT_EQ(run.f.link.retain.areas[kD], before);
    }
    // The highest start that fits: 9990 plus nine more devices ends exactly at D9999.
    run.dialog.OnShiftArea();
    run.Type(QStringLiteral("9990"));
    EXPECT_TRUE(run.Messages().isEmpty());
    EXPECT_EQ(run.Column(kD, 0).first(), QStringLiteral("D9990"));
    EXPECT_EQ(run.Column(kD, 0).last(), QStringLiteral("D9999"));
    // Only the numbers change; each value stays with its place in the area.
    EXPECT_EQ(run.f.link.retain.areas[kD][9].value, before[9].value);

    run.dialog.Tabs()->setCurrentIndex(kT);
    run.dialog.OnShiftArea();
    // Six devices from T241 would end at T246, below the T255 in use now, and are still refused,
    // so the upper end is not the tab's only limit.
    run.Type(QStringLiteral("241"));
    EXPECT_EQ(run.Messages(), QStringList{RetainTexts::kAreaOutOfRange.toString()});

    // A tab without devices has nothing to shift.
    run.dialog.Tabs()->setCurrentIndex(1);
    run.dialog.OnShiftArea();
    EXPECT_EQ(run.Messages(), QStringList{RetainTexts::kNoRetainData.toString()});
}

TEST(RetainDataDialog, SavedFileImportedAndWrittenFillsAClearedController) {
    RetainDialogRun run;
    run.dialog.OnReadFromDevice();
    run.RunTransfer();
    // Moved and changed data goes to the file and from it to the controller.
    run.dialog.Tabs()->setCurrentIndex(kD);
    run.dialog.OnShiftArea();
    // The ten devices D100 to D109 become D0 to D9.
    run.Type(QStringLiteral("0"));
    run.EditValue(kM, 3, QStringLiteral("7"));
    run.dialog.OnSaveToFile();
    const RetainData saved = run.f.link.retain;

    // Empties one area so that the comparison with `saved` can hold only if the import really
    // brings the data back.
    run.f.link.retain.areas[kT].clear();
    run.dialog.OnLoadFromFile();
    EXPECT_EQ(run.f.prompts.shown.first().text, DeviceDataTexts::kLoseDataQuestion.toString());
    run.f.prompts.shown.clear();
    EXPECT_EQ(run.f.link.retain, saved);
    EXPECT_EQ(run.Column(kT, 0).size(), 6);

    // The simulator keeps its words and bytes in separate stores, and all of them are cleared so
    // that every value found later comes from the write.
    run.f.plc->registers.fill(0);
    run.f.plc->upperRegisters.fill(0);
    run.f.plc->bytes.fill(0);
    run.dialog.OnWriteToDevice();
    run.RunTransfer();
    EXPECT_TRUE(run.Messages().isEmpty());
    // Device n of the D area lies at word 2914 + n, so the shifted area fills words 2914 to 2923.
    for (const RetainEntry& e : saved.areas[kD])
        EXPECT_EQ(run.f.plc->Word(2914 + int(e.number)), e.value) << e.number;
    // This word is where D100 was read from. It stays zero because the write goes by the shifted
    // numbers and not by the area's former place.
    EXPECT_EQ(run.f.plc->Word(2914 + 100), 0);
    for (const RetainEntry& e : saved.areas[kM])
        EXPECT_EQ(run.f.plc->bytes[e.number], e.value) << e.number;
    EXPECT_EQ(run.f.plc->bytes[3], 7);
    // The same low-word-first pairs as in the read: entry 3 lies at 1882 + 6 = 1888, with its high
    // half in 1889.
    for (const RetainEntry& e : saved.areas[kHC]) {
        const int word = 1882 + 2 * int(e.number);
        EXPECT_EQ(quint32(run.f.plc->Word(word + 1)) << 16 | run.f.plc->Word(word), e.value);
    }
}

TEST(RetainDataDialog, FilesWithBadEntriesAreRefusedAndChangeNothing) {
    RetainDialogRun run;
    RetainData bad{{1, 5, 0x0105}, {}};
    bad.areas.resize(7);
    // D9999 is the last valid register and D10000 the first invalid one. The file itself is well
    // formed, so the entries are what gets it refused, and the valid one is not imported alone.
    bad.areas[kD] = {{5, 9999, 1}, {5, 10000, 2}};
    QFile file(run.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RetainDataFile::Write(bad));
    file.close();

    run.dialog.OnLoadFromFile();
    const QStringList messages = run.Messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(RetainTexts::kFileBadEntries.toString()));
    EXPECT_TRUE(messages.first().contains(QStringLiteral("D10000")));
    EXPECT_FALSE(run.f.link.retain.HasAreas());
    EXPECT_FALSE(run.dialog.WriteButton()->isEnabled());

    file.open(QIODevice::WriteOnly);
    // Two bytes cannot hold a file's contents, which gives the message for damage instead of the
    // one for bad entries.
    file.write("\x01\x02");
    file.close();
    run.dialog.OnLoadFromFile();
    EXPECT_EQ(run.Messages(), QStringList{RetainTexts::kFileDamaged.toString()});

    run.dialog.OnWriteToDevice();
    EXPECT_EQ(run.Messages(), QStringList{DeviceDataTexts::kNoData.toString()});
    // Neither the refused imports nor the write without data sent the controller a single request.
    EXPECT_EQ(run.f.plc->requests, 0);
}

}  // namespace
