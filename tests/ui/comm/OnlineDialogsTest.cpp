/*
 * Drives the dialogs around the online link without a user: password, value to set, controller
 * status, controller clock and link settings. Most tests fill fields and call the handlers
 * directly, while two send real keys or a mouse click because focus, typing or window size matters
 * there. Message boxes go to scripted prompts, which record the text, and a simulated controller
 * answers the link. The status and clock dialogs show what the link last received, so each needs a
 * tick of the link and then its own OnTimer. The settings dialog also keeps its detection switches
 * in a settings file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "../../core/comm/LinkFixture.h"
#include "comm/CommTexts.h"
#include "comm/ui/CAuthorityDlg.h"
#include "comm/ui/CComSet.h"
#include "comm/ui/CDlgPlcClock.h"
#include "comm/ui/CDlgPlcInfo.h"
#include "comm/ui/CSetValueDlg.h"
#include "common/IniFile.h"
#include "common/ProgramPaths.h"

namespace {

// The second member marks a port in use, as with port 3 below. Passing this list in keeps the
// tests independent of the machine's own ports.
const QList<CComPort::PortEntry> kPorts{{1, false}, {3, true}, {4, false}};

TEST(AuthorityDialog, TakesThreeToTwelveCharacters) {
    ScopedGlobal<UiPrompts, ScriptedPrompts> prompts;
    CAuthorityDlg dialog;
    dialog.Edit()->setText(QStringLiteral("ab"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(static_cast<ScriptedPrompts&>(*prompts).Texts(),
              QStringList{QStringLiteral("密码长度不正确")});
    // The upper limit is kept by the field itself, which takes no thirteenth character; only the
    // lower one needs the check on OK.
    EXPECT_EQ(dialog.Edit()->maxLength(), 12);
    dialog.Edit()->setText(QStringLiteral("abc"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Password(), QStringLiteral("abc"));
    EXPECT_EQ(dialog.Edit()->echoMode(), QLineEdit::Password);
}

TEST(SetValueDialog, ReadsBackAndRefusesWhatDoesNotParse) {
    ScopedGlobal<UiPrompts, ScriptedPrompts> prompts;
    CSetValueDlg dialog(QStringLiteral("D10"), DT_INT16, DF_HEX);
    // A hexadecimal row reads hexadecimal digits, with or without a prefix.
    for (const char* text : {"FF", "0xff", "16#FF"}) {
        dialog.Edit()->setText(QString::fromLatin1(text));
        EXPECT_EQ(dialog.ReadBack(), QStringLiteral("16#00FF")) << text;
    }
    // Digits are read in the row's format, so "255" means 0x255, which is 597 in decimal.
    dialog.Edit()->setText(QStringLiteral("255"));
    EXPECT_EQ(dialog.ReadBack(), QStringLiteral("16#0255"));
    // Empty and blank texts are no number, "70000" is 0x70000 and does not fit 16 bits, and x is
    // no digit at the end of "12x".
    for (const char* bad : {"", "  ", "70000", "12x"}) {
        dialog.Edit()->setText(QString::fromLatin1(bad));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << bad;
    }
    // One message for each refused text; the ReadBack calls before them showed none.
    EXPECT_EQ(static_cast<ScriptedPrompts&>(*prompts).Texts().size(), 4);
    EXPECT_EQ(static_cast<ScriptedPrompts&>(*prompts).Texts().first(),
              QStringLiteral("非法的数据值."));
    // Surrounding blanks are cut and letters keep their case. The underscore stays in the text but
    // does not count in the value.
    dialog.Edit()->setText(QStringLiteral(" ff_fe "));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ValueText(), QStringLiteral("ff_fe"));
    EXPECT_EQ(dialog.Value(), 0xFFFEu);

    CSetValueDlg decimal(QStringLiteral("D10"), DT_INT16, DF_DECIMAL);
    decimal.Edit()->setText(QStringLiteral(" -5 "));
    decimal.accept();
    EXPECT_EQ(decimal.result(), QDialog::Accepted);
    EXPECT_EQ(decimal.ValueText(), QStringLiteral("-5"));
    // A negative decimal is extended to 32 bits, 2 to the 32nd minus 5, although the row is 16
    // bits wide. The hexadecimal FFFE above was not extended.
    EXPECT_EQ(decimal.Value(), 0xFFFFFFFBu);
}

TEST(PlcInfoDialog, ShowsTheStatusOnlyWhileOnline) {
    ScopedGlobal<UiPrompts, ScriptedPrompts> prompts;
    LinkFixture f;
    f.plc->errorCode = 1;
    f.plc->running = false;
    CDlgPlcInfo dialog(f.link);
    EXPECT_TRUE(dialog.FieldText(1).isEmpty());
    ASSERT_TRUE(f.GoOnline());
    f.Tick();
    // No event loop runs here, so the refresh is called by hand after the tick has brought the
    // controller's status.
    dialog.OnTimer();
    EXPECT_EQ(dialog.FieldText(1), QStringLiteral("V1.5"));
    EXPECT_EQ(dialog.FieldText(2), QStringLiteral("停机: PLC主机中没有用户程序"));
    EXPECT_EQ(dialog.FieldText(3), QStringLiteral("1.5"));
    EXPECT_EQ(dialog.FieldText(4), QStringLiteral("4.2"));
    EXPECT_EQ(dialog.FieldText(5), QStringLiteral("0.9"));
    EXPECT_TRUE(dialog.FieldText(0).isEmpty());
    // StartOnline switches: called while online, it ends the mode, and the next refresh must empty
    // the fields.
    f.link.StartOnline();  // stops
    dialog.OnTimer();
    EXPECT_TRUE(dialog.FieldText(2).isEmpty());
}

TEST(PlcClockDialog, SetsTheChosenClockAndShowsThePlcs) {
    LinkFixture f;
    ScopedGlobal<UiPrompts, ScriptedPrompts> prompts;
    CDlgPlcClock dialog(f.link);
    ASSERT_TRUE(f.GoOnline());
    f.Tick();
    dialog.OnTimer();
    EXPECT_EQ(dialog.ShownText(CDlgPlcClock::kYear), QStringLiteral("2026"));
    EXPECT_EQ(dialog.ShownText(CDlgPlcClock::kWeekday), QStringLiteral("四"));
    dialog.SelectDateTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    EXPECT_EQ(dialog.List(CDlgPlcClock::kDay)->count(), 29);
    // 2023 has no 29 February: the day is kept at the month's last.
    dialog.List(CDlgPlcClock::kYear)->setCurrentIndex(23);
    // Index 23 of the year list is 2023, so the list begins with 2000. The day list is rebuilt for
    // February 2023 and loses its 29th entry, which was the one selected.
    EXPECT_EQ(dialog.List(CDlgPlcClock::kDay)->count(), 28);
    EXPECT_EQ(dialog.List(CDlgPlcClock::kDay)->currentText(), QStringLiteral("28"));
    // The weekday follows the corrected date, counted from Sunday as 0.
    EXPECT_EQ(dialog.List(CDlgPlcClock::kWeekday)->currentIndex(), 2);  // Tuesday
    dialog.OnSetPlcClock();
    f.Tick();
    // The order is year in two digits, month, day, weekday, hour, minute, second. The values are
    // sent by the tick, not by OnSetPlcClock itself.
    EXPECT_EQ(f.plc->clock, (std::array<quint8, 7>{23, 2, 28, 2, 23, 59, 58}));
}

// The dialog reads its detection switches from the user's settings file and writes them back, so
// each test starts from a file of its own and removes it. Otherwise a switch left on by one test
// would change what the next one scans.
class LinkSettingsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // The detection switches start off.
        QFile file(ProgramPaths::UserFile(CommTexts::kSettingsFile.toString()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(
            "[COM]\r\nisDetectPort=0\r\nisDetectProtocol=0\r\nisDetectNodeId=0\r\n"
            "isDetectBaudrate=0\r\n");
    }
    void TearDown() override {
        QFile::remove(ProgramPaths::UserFile(CommTexts::kSettingsFile.toString()));
    }
    LinkFixture f;
};

TEST_F(LinkSettingsDialog, ChannelAndFramingRules) {
    CComSet::Settings s;
    s.channel = 0;
    s.port = 3;
    s.mode = 1;
    s.format = 5;  // "7, O, 1"
    s.baudIndex = 2;
    CComSet dialog(f.link, s, nullptr, kPorts);
    EXPECT_EQ(dialog.PortList()->currentText(), QStringLiteral("COM3 (占用)"));
    EXPECT_EQ(dialog.FormatList()->count(), 6);
    EXPECT_EQ(dialog.FormatList()->currentText(), QStringLiteral("7, O, 1"));
    dialog.ModeList()->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which Qt sends only for a user's choice, so the
    // tests emit it themselves to run the dialog's rules.
    emit dialog.ModeList()->activated(0);
    EXPECT_EQ(dialog.FormatList()->count(), 3);
    // Mode 0 offers only the three formats with eight data bits. The odd parity is kept, so "7, O,
    // 1" at index 5 becomes "8, O, 1" at index 2.
    EXPECT_EQ(dialog.Values().format, 2) << "8, O, 1";

    // RS232 fixes the rest; RS485 again starts at 38400.
    dialog.ChannelList()->setCurrentIndex(1);
    emit dialog.ChannelList()->activated(1);
    EXPECT_EQ(dialog.Values().baudIndex, 7);
    EXPECT_EQ(dialog.Values().station, 1);
    EXPECT_EQ(dialog.Values().format, 1);
    EXPECT_EQ(dialog.BaudList()->count(), 1);
    EXPECT_FALSE(dialog.DetectButton()->isEnabled());
    EXPECT_FALSE(dialog.StationEdit()->isEnabled());
    dialog.ChannelList()->setCurrentIndex(0);
    emit dialog.ChannelList()->activated(0);
    // Neither the 7 that RS232 forced nor the 2 given at the start comes back.
    EXPECT_EQ(dialog.Values().baudIndex, 5);
    EXPECT_TRUE(dialog.DetectButton()->isEnabled());

    // A channel from the file that is neither shows RS485.
    s.channel = 7;
    CComSet usb(f.link, s, nullptr, kPorts);
    EXPECT_EQ(usb.Values().channel, 0);
    CComSet none(f.link, s, nullptr, QList<CComPort::PortEntry>{});
    EXPECT_EQ(none.PortList()->currentText(), QStringLiteral("没有可使用的串口"));
}

TEST_F(LinkSettingsDialog, SwitchesAreSavedAtOnce) {
    {
        CComSet dialog(f.link, CComSet::Settings{}, nullptr, kPorts);
        dialog.ToggleSwitch(0);
        dialog.ToggleSwitch(3);
        // The dialog is left by cancelling, and the switches are in the file all the same.
        dialog.reject();
    }
    const IniFile ini(ProgramPaths::UserFile(CommTexts::kSettingsFile.toString()));
    EXPECT_EQ(ini.GetInt(QStringLiteral("COM"), QStringLiteral("isDetectPort")), 1);
    EXPECT_EQ(ini.GetInt(QStringLiteral("COM"), QStringLiteral("isDetectNodeId")), 1);
    EXPECT_EQ(ini.GetInt(QStringLiteral("COM"), QStringLiteral("isDetectBaudrate")), 0);
    // A new dialog takes the switches from the file, since the settings passed in carry none.
    CComSet again(f.link, CComSet::Settings{}, nullptr, kPorts);
    EXPECT_TRUE(again.Switches().port);
    EXPECT_TRUE(again.Switches().nodeId);
    EXPECT_FALSE(again.Switches().protocol);
}

TEST_F(LinkSettingsDialog, DetectionTakesTheFoundSettingsOrKeepsItsOwn) {
    ScriptedPrompts& shown = f.prompts;
    f.plc->station = 9;
    // The simulator answers on COM4 only, so a detection succeeds just when it tries that port.
    f.plc->listens = [](const PlcSimulator::OpenArgs& a) { return a.port == 4; };
    CComSet::Settings s;
    s.channel = 0;
    s.port = 1;
    s.station = 9;
    s.baudIndex = 7;
    {
        CComSet dialog(f.link, s, nullptr, kPorts);
        // With all switches off, only the dialog's own settings are tried. COM1 gets no answer,
        // and the port stays as it was.
        dialog.OnAutoDetect();
        EXPECT_EQ(shown.Texts(), QStringList{QStringLiteral("自动侦测失败.")});
        EXPECT_EQ(dialog.Values().port, 1);
        dialog.ToggleSwitch(0);  // scan the ports
        shown.shown.clear();
        dialog.OnAutoDetect();
        EXPECT_EQ(shown.Texts(), QStringList{QStringLiteral("自动侦测成功.")});
        EXPECT_EQ(dialog.Values().port, 4);
        EXPECT_EQ(dialog.PortList()->currentText(), QStringLiteral("COM4"));
        EXPECT_FALSE(dialog.IsDetecting());
        EXPECT_TRUE(dialog.DetectButton()->isEnabled());
        // Switches are stored at once, so the port scan is turned off again before the next dialog
        // reads the file.
        dialog.ToggleSwitch(0);
    }
    // A station above 247 that a detection found is refused by OK.
    s.station = 250;
    CComSet dialog(f.link, s, nullptr, kPorts);
    shown.shown.clear();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(shown.Texts(), QStringList{QStringLiteral("请输入一个介于1和247之间的整数.")});
}

TEST_F(LinkSettingsDialog, ANumberTypedOutsideItsFieldsRangeIsRefusedWithTheRange) {
    CComSet::Settings s;
    s.channel = 0;
    s.station = 1;
    CComSet dialog(f.link, s, nullptr, kPorts);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QSpinBox* station = dialog.StationEdit();
    station->setFocus();
    // Selects the old number so that the typed digits replace it instead of being added to it.
    QTest::keyClick(station, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(station, QStringLiteral("300"));
    // The box comes once the key has been handled; 30 was taken, 300 not.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !f.prompts.shown.isEmpty(); }, 10000));
    EXPECT_EQ(f.prompts.Texts(), QStringList{QStringLiteral("请输入一个介于1和247之间的整数.")});
    EXPECT_EQ(dialog.Values().station, 30);
    // Leaving the field shows the last value taken.
    dialog.ModeList()->setFocus();
    EXPECT_EQ(station->text(), QStringLiteral("30"));

    // The retry fields speak of their own ranges.
    f.prompts.shown.clear();
    QSpinBox* retries = dialog.RetriesEdit();
    retries->setFocus();
    QTest::keyClick(retries, Qt::Key_A, Qt::ControlModifier);
    // Here the first digit is already above 5, so no part of the entry is taken and the old value
    // stays, unlike the 30 left from 300.
    QTest::keyClicks(retries, QStringLiteral("9"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !f.prompts.shown.isEmpty(); }, 10000));
    EXPECT_EQ(f.prompts.Texts(), QStringList{QStringLiteral("请输入一个介于0和5之间的整数.")});
    EXPECT_EQ(dialog.Values().retries, s.retries);

    f.prompts.shown.clear();
    // The refused digits were never taken, so OK finds valid numbers and shows no further message.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Values().station, 30);
    EXPECT_TRUE(f.prompts.Texts().isEmpty());
}

TEST_F(LinkSettingsDialog, TheWindowShrinksBackAfterADetection) {
    CComSet::Settings s;
    s.channel = 0;
    s.port = 1;
    s.station = 1;
    CComSet dialog(f.link, s, nullptr, kPorts);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const int before = dialog.height();
    // The port scan probes sixteen ports; the status line shows meanwhile.
    int during = 0;
    // The simulator asks this for each port it is opened on, in the middle of the detection, which
    // is the only moment to measure the lengthened window. Answering on port 16 alone makes the
    // scan go through all the ports before it.
    f.plc->listens = [&](const PlcSimulator::OpenArgs& a) {
        during = std::max(during, dialog.height());
        return a.port == 16;
    };
    dialog.ToggleSwitch(0);
    QTest::mouseClick(dialog.DetectButton(), Qt::LeftButton);
    dialog.ToggleSwitch(0);
    EXPECT_EQ(f.prompts.Texts(), QStringList{QStringLiteral("自动侦测成功.")});
    EXPECT_GT(during, before) << "the status line lengthened the window";
    // Hiding the status line is not enough: the window has to return to its exact former height.
    EXPECT_EQ(dialog.height(), before);
}

}  // namespace
