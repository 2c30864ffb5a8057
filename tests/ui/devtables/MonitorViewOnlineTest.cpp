#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "../../core/comm/LinkFixture.h"
#include "SampleModel.h"
#include "comm/CommTexts.h"
#include "comm/ui/CSetValueDlg.h"
#include "comm/ui/CommCommands.h"
#include "comm/ui/LinkMonitorAccess.h"
#include "common/CommonTexts.h"
#include "common/ValueText.h"
#include "devtables/ui/CViewMon.h"
#include "devtables/ui/DeviceTableViews.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "project/CData.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"

namespace {

// Rows of the project's monitor table: the first ones carry one payload kind
// each, the rest are words that fill the table beyond one screen.
enum Row { kInput, kOutput, kGroup, kWord, kDouble, kReal, kFirstFiller };
constexpr int kRows = 40;
constexpr int kFillerBase = 20;  // the fillers are D20 onwards

// The project's device monitor window over the project's table, and the
// link's commands over the in-process controller, wired as the application
// wires them: the window is the element window in front and the link stores
// the values it reads into the table and the window.
class MonitorViewOnline : public ::testing::Test {
protected:
    void SetUp() override {
        const DevTypeInfo model = SampleController();
        lib->Load(model.GetIniPath());
        ASSERT_FALSE(lib->IsEmpty());
        ASSERT_TRUE(data->memCom.Reset(*lib, model).isEmpty());
        data->model.kind = f.plc->series;
        data->model.code1 = f.plc->model;
        data->model.code2 = f.plc->version;

        CMemMon& table = data->memMon;
        for (const char* text : {"X0.1", "Y0.2", "K2Y1", "D10", "C200", "C202"})
            table.AddDevice(Dev(text));
        for (int i = kFirstFiller; i < kRows; ++i)
            table.AddDevice(Dev(QStringLiteral("D%1").arg(kFillerBase + i - kFirstFiller)));

        DeviceTableAccess access;
        access.comments = [this]() -> CMemCom& { return data->memCom; };
        access.usedDevices = [this]() -> CMemUse& { return data->memUse; };
        access.monitorTable = [this]() -> CMemMon& { return data->memMon; };
        access.memLib = [this]() -> const CMemLib& { return *lib; };
        access.output = [this]() -> OutputList& { return output; };
        access.markModified = [this] { data->modified = 1; };
        access.link = []() -> MonitorLink* { return &LinkMonitorAccess::ForDeviceMonitor(); };
        views = std::make_unique<DeviceTableViews>(access);
        view.reset(views->CreateMonitorView(nullptr));
        view->resize(900, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // The counters as a double word and a real, chosen in their cells.
        view->CommitCell(kDouble, CViewMon::kColumnLength, QStringLiteral("双字装置"));
        view->CommitCell(kReal, CViewMon::kColumnFormat, QStringLiteral("浮点数"));
        ASSERT_EQ(table.items[kDouble].GetDataType(), DT_INT32);
        ASSERT_EQ(table.items[kReal].GetDataType(), DT_REAL32);

        CommCommandContext context;
        context.compileAll = [] { return true; };
        context.projectChecksum = [this] { return f.plc->checksum; };
        // The window in front takes over the monitoring when a mode starts.
        context.reactivateActiveView = [this] {
            ResetOnlineMonitorRanges();
            view->StartMonitoring(TheComCom().IsOnlineMode());
        };
        context.views.activeElementCode = [] { return quint32(ItemCode::kDeviceMonitor); };
        context.views.deviceMonitorView = [this]() -> MonitorRowView* { return view.get(); };
        context.views.refreshAfterComm = [this] { view->RefreshAfterComm(); };
        RegisterCommCommands(commands, std::move(context));
    }

    CMem Dev(const QString& text) {
        CMem device;
        QString error;
        EXPECT_TRUE(device.Parse(text, &error, *lib)) << text.toStdString() << error.toStdString();
        return device;
    }
    const CMem& DeviceOf(int row) { return data->memMon.items[row].device; }

    void Run(int id) { ASSERT_TRUE(commands.Execute(id)); }
    // Enough ticks for a whole cycle of the online operation.
    void Cycle() {
        f.Tick(30);
        QApplication::processEvents();
    }
    void GoOnline() {
        Run(kIdOnlineMode);
        ASSERT_TRUE(f.link.IsOnlineMode());
        Cycle();
    }

    QString ValueText(int row) const {
        return view->List()->item(row, CViewMon::kColumnValue)->text();
    }
    // The text a value shows in a row's type and display format.
    QString Shown(int row, quint32 value) {
        const MonitorItem& item = data->memMon.items[row];
        return FormatValueText(item.GetDataType(), item.GetDisplayFormat(), value);
    }
    bool Enabled(int id) const {
        CommandState state;
        return view->QueryCommand(id, &state) && state.enabled;
    }
    void Select(int row) {
        view->List()->selectRow(row);
        QApplication::processEvents();
    }

    bool PlcBit(int row) {
        const quint16 bit = DeviceOf(row).GetBitAddress();
        return (f.plc->bytes[bit / 8] >> (bit % 8)) & 1;
    }
    void SetPlcBit(int row, bool on) {
        const quint16 bit = DeviceOf(row).GetBitAddress();
        quint8& byte = f.plc->bytes[bit / 8];
        byte = quint8(on ? byte | (1 << (bit % 8)) : byte & ~(1 << (bit % 8)));
    }
    quint16& PlcWord(int row, int offset = 0) {
        return f.plc->registers[(DeviceOf(row).GetWordAddress() + offset) % 4096];
    }
    quint32 PlcDouble(int row) { return quint32(PlcWord(row)) | quint32(PlcWord(row, 1)) << 16; }
    // The action byte of the last force request (1 on, 2 off, 3 cancel, 0 all).
    int LastForceAction() const {
        for (auto it = f.plc->received.crbegin(); it != f.plc->received.crend(); ++it)
            if (it->size() >= 4 && quint8(it->at(1)) == 0x42 && it->at(2) == 5)
                return quint8(it->at(3));
        return -1;
    }

    // Double-clicks the set-value cell (a double click arrives after the
    // press and release of its first click) and types into its editor.
    QLineEdit* TypeIntoSetValueCell(int row, const QString& text) {
        QTableWidget* list = view->List();
        const QPoint at =
            list->visualRect(list->model()->index(row, CViewMon::kColumnSetValue)).topLeft() +
            QPoint(20, 5);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QLineEdit* editor = nullptr;
        for (QLineEdit* child : list->viewport()->findChildren<QLineEdit*>())
            if (child->isVisible()) editor = child;
        if (!editor) return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }

    // Answers the set-value dialog that the next command opens with a text.
    static void AnswerSetValue(const QString& text) {
        QTimer::singleShot(0, [text] {
            auto* dialog = qobject_cast<CSetValueDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Edit()->setText(text);
            dialog->accept();
        });
    }

    LinkFixture f;
    GlobalInstallation<CComCom> installedLink{&f.link};
    ScopedGlobal<CMemLib> lib;
    ScopedGlobal<CData> data;
    OutputList output;
    std::unique_ptr<DeviceTableViews> views;
    std::unique_ptr<CViewMon> view;
    CommandTable commands;
};

TEST_F(MonitorViewOnline, ValuesAppearForTheRowsOnScreenAndFollowScrolling) {
    const int last = kRows - 1;
    SetPlcBit(kInput, true);
    PlcWord(kWord) = 1234;
    PlcWord(kFirstFiller) = 20;
    PlcWord(last) = 4242;
    EXPECT_EQ(ValueText(kWord), QString()) << "no values before the link runs";
    GoOnline();

    const CMemMon& table = data->memMon;
    EXPECT_EQ(table.firstVisibleRow, 0);
    ASSERT_GT(table.lastVisibleRow, kFirstFiller);
    ASSERT_LT(table.lastVisibleRow, last) << "the window shows part of the table";
    EXPECT_EQ(ValueText(kInput), u"ON");
    EXPECT_EQ(ValueText(kOutput), u"OFF");
    EXPECT_EQ(ValueText(kWord), u"1234");
    EXPECT_EQ(ValueText(kFirstFiller), u"20");
    // The rows below the window are not polled.
    EXPECT_EQ(table.items[last].currentValue, 0u);
    EXPECT_EQ(ValueText(last), QString());
    EXPECT_EQ(ValueText(table.lastVisibleRow + 1), QString());

    // Scrolling to the end publishes the rows that came into view; those that
    // left it keep their last value and are no longer read.
    view->List()->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(table.lastVisibleRow, last);
    ASSERT_GT(table.firstVisibleRow, kFirstFiller);
    PlcWord(kFirstFiller) = 21;
    Cycle();
    EXPECT_EQ(ValueText(last), u"4242");
    EXPECT_EQ(table.items[last].currentValue, 4242u);
    EXPECT_EQ(ValueText(kFirstFiller), u"20");

    view->List()->scrollToTop();
    QApplication::processEvents();
    Cycle();
    EXPECT_EQ(ValueText(kFirstFiller), u"21");
    EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('|').toStdString();

    // Leaving online mode clears the values.
    Run(kIdOnlineMode);
    EXPECT_EQ(f.link.operation, kCommIdle);
    EXPECT_EQ(ValueText(kWord), QString());
}

TEST_F(MonitorViewOnline, WritesOfEachKindReachTheControllersMemory) {
    GoOnline();

    // A bit: set ON and OFF.
    Select(kOutput);
    ASSERT_TRUE(Enabled(kIdSetOn));
    EXPECT_FALSE(Enabled(kIdForceOn)) << "only inputs are forced";
    ASSERT_TRUE(view->ExecuteCommand(kIdSetOn));
    Cycle();
    EXPECT_TRUE(PlcBit(kOutput));
    EXPECT_EQ(ValueText(kOutput), u"ON");
    ASSERT_TRUE(view->ExecuteCommand(kIdSetOff));
    Cycle();
    EXPECT_FALSE(PlcBit(kOutput));

    // A byte group through the set-value dialog: two bytes of outputs.
    Select(kGroup);
    EXPECT_FALSE(Enabled(kIdSetOn));
    AnswerSetValue(QStringLiteral("16#0A05"));
    ASSERT_TRUE(view->ExecuteCommand(kIdWriteValue));
    Cycle();
    const quint16 bit = DeviceOf(kGroup).GetBitAddress();
    EXPECT_EQ(f.plc->bytes[bit / 8], 0x05);
    EXPECT_EQ(f.plc->bytes[bit / 8 + 1], 0x0A);
    EXPECT_EQ(ValueText(kGroup), Shown(kGroup, 0x0A05));

    // A word through the write button beside the typed set value.
    Select(kWord);
    ASSERT_TRUE(view->WriteButton()->isVisible());
    view->List()->item(kWord, CViewMon::kColumnSetValue)->setText(QStringLiteral(" -300 "));
    QTest::mouseClick(view->WriteButton(), Qt::LeftButton);
    EXPECT_EQ(data->memMon.items[kWord].setValue, quint32(-300));
    Cycle();
    EXPECT_EQ(PlcWord(kWord), quint16(-300));
    EXPECT_EQ(ValueText(kWord), u"-300");

    // A double word and a real, low word first.
    Select(kDouble);
    AnswerSetValue(QStringLiteral("-100000"));
    ASSERT_TRUE(view->ExecuteCommand(kIdWriteValue));
    Cycle();
    EXPECT_EQ(PlcDouble(kDouble), quint32(-100000));
    EXPECT_EQ(ValueText(kDouble), u"-100000");
    Select(kReal);
    AnswerSetValue(QStringLiteral("1.5"));
    ASSERT_TRUE(view->ExecuteCommand(kIdWriteValue));
    Cycle();
    EXPECT_EQ(PlcDouble(kReal), 0x3FC00000u);
    EXPECT_EQ(ValueText(kReal), Shown(kReal, 0x3FC00000u));
    EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('|').toStdString();
}

// The write requests (functions 5, 6, 15, 16) the controller received from
// request `from` on.
int WritesSince(const PlcSimulator& plc, qsizetype from) {
    int writes = 0;
    for (qsizetype i = from; i < plc.received.size(); ++i) {
        const quint8 function = quint8(plc.received[i].at(1));
        writes += function == 5 || function == 6 || function == 15 || function == 16;
    }
    return writes;
}

TEST_F(MonitorViewOnline, AValueOutsideTheRowsTypeIsRefusedWithItsRangeAndNothingIsSent) {
    constexpr int kUnsigned = kFirstFiller;
    data->memMon.items[kUnsigned].SetDataType(DT_UINT16);
    view->Reload();
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    GoOnline();
    QTableWidget* list = view->List();
    const auto typeIntoCell = [this](int row, const QString& text) {
        return TypeIntoSetValueCell(row, text);
    };
    const auto range = [](const char* type, const char* low, const char* high) {
        return QStringLiteral("数值超出范围: %1的取值范围为%2 ~ %3.")
            .arg(QLatin1StringView(type), QLatin1StringView(low), QLatin1StringView(high));
    };
    PlcWord(kWord) = 11;
    PlcWord(kUnsigned) = 12;
    const struct {
        int row;
        const char* text;
        QString message;
    } cases[] = {
        {kWord, "70000", range("INT16", "-32768", "32767")},
        {kDouble, "3000000000", range("INT32", "-2147483648", "2147483647")},
        {kReal, "1e39", range("REAL32", "-3.40282E+38", "3.40282E+38")},
        {kUnsigned, "70000", range("UINT16", "0", "65535")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The window in front again after the last round's dialog.
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        const quint32 before = data->memMon.items[c.row].setValue;
        const qsizetype from = f.plc->received.size();

        // Typed and written in one click of the write button.
        f.prompts.shown.clear();
        Select(c.row);
        ASSERT_NE(typeIntoCell(c.row, QString::fromLatin1(c.text)), nullptr);
        ASSERT_TRUE(view->WriteButton()->isVisible());
        QTest::mouseClick(view->WriteButton(), Qt::LeftButton);
        Cycle();
        EXPECT_EQ(f.Messages(), QStringList{c.message});
        EXPECT_EQ(data->memMon.items[c.row].setValue, before);
        // The cell keeps the text to be corrected.
        EXPECT_EQ(list->item(c.row, CViewMon::kColumnSetValue)->text(),
                  QString::fromLatin1(c.text));
        // A second click refuses it again.
        f.prompts.shown.clear();
        QTest::mouseClick(view->WriteButton(), Qt::LeftButton);
        Cycle();
        EXPECT_EQ(f.Messages(), QStringList{c.message});

        // Typed and committed with Enter: the set value stays.
        f.prompts.shown.clear();
        Select(c.row);
        QLineEdit* editor = typeIntoCell(c.row, QString::fromLatin1(c.text));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Return);
        Cycle();
        EXPECT_EQ(f.Messages(), QStringList{c.message});
        EXPECT_EQ(data->memMon.items[c.row].setValue, before);
        // Enter opened the next row's editor; Esc closes it.
        for (QLineEdit* child : list->viewport()->findChildren<QLineEdit*>())
            if (child->isVisible()) QTest::keyClick(child, Qt::Key_Escape);

        // Through 写入值: the dialog refuses it and stays open.
        f.prompts.shown.clear();
        Select(c.row);
        bool stayedOpen = false;
        QTimer::singleShot(0, [&stayedOpen, &c] {
            auto* dialog = qobject_cast<CSetValueDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Edit()->setText(QString::fromLatin1(c.text));
            dialog->accept();
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        ASSERT_TRUE(view->ExecuteCommand(kIdWriteValue));
        Cycle();
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(f.Messages(), QStringList{c.message});
        EXPECT_EQ(data->memMon.items[c.row].setValue, before);

        EXPECT_EQ(WritesSince(*f.plc, from), 0) << "the controller received no write";
    }
    EXPECT_EQ(PlcWord(kWord), 11);
    EXPECT_EQ(PlcWord(kUnsigned), 12);

    // A value inside the range goes the same road to the controller.
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    f.prompts.shown.clear();
    Select(kUnsigned);
    ASSERT_NE(typeIntoCell(kUnsigned, QStringLiteral("65535")), nullptr);
    QTest::mouseClick(view->WriteButton(), Qt::LeftButton);
    Cycle();
    EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('|').toStdString();
    EXPECT_EQ(data->memMon.items[kUnsigned].setValue, 65535u);
    EXPECT_EQ(PlcWord(kUnsigned), 65535);
}

// A row shown in hexadecimal takes what is typed as hexadecimal digits, bare,
// after "0x" or after its "16#", through 写入值 and its dialog as through the
// set-value cell, and refuses one digit more with its range in hexadecimal;
// the same row in decimal keeps to decimal numbers of its type.
TEST_F(MonitorViewOnline, AHexadecimalRowTakesItsDigitsWithOrWithoutAPrefix) {
    for (int row : {kWord, kDouble})
        view->CommitCell(row, CViewMon::kColumnFormat, CommonTexts::kFormatHexName.toString());
    ASSERT_EQ(data->memMon.items[kWord].GetDisplayFormat(), DF_HEX);
    ASSERT_EQ(data->memMon.items[kWord].GetDataType(), DT_INT16);
    ASSERT_EQ(data->memMon.items[kDouble].GetDisplayFormat(), DF_HEX);
    ASSERT_EQ(data->memMon.items[kDouble].GetDataType(), DT_INT32);
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    GoOnline();
    const QString bad = QStringLiteral("非法的数据值.");
    const QString wordRange = QStringLiteral("数值超出范围: INT16的取值范围为16#0000 ~ 16#FFFF.");
    const QString doubleRange =
        QStringLiteral("数值超出范围: INT32的取值范围为16#0000_0000 ~ 16#FFFF_FFFF.");
    const struct {
        int row;
        const char* text;
        qint64 written;  // -1: refused with the message
        QString message;
    } cases[] = {
        {kWord, "FFFF", 0xFFFF, {}},
        {kWord, "0x9C41", 0x9C41, {}},
        {kWord, "16#9c42", 0x9C42, {}},
        {kWord, "10", 0x10, {}},
        {kWord, "1_0000", -1, wordRange},
        {kWord, "0x10000", -1, wordRange},
        {kWord, "16#10000", -1, wordRange},
        {kWord, "-1", -1, bad},
        {kDouble, "FFFF_FFFF", 0xFFFFFFFF, {}},
        {kDouble, "0x8000_0000", 0x80000000, {}},
        {kDouble, "1_0000_0000", -1, doubleRange},
    };
    PlcWord(kWord) = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        const auto plcValue = [&] { return c.row == kWord ? PlcWord(kWord) : PlcDouble(kDouble); };
        const quint32 before = plcValue();
        const quint32 expected = c.written < 0 ? before : quint32(c.written);
        const QString typed = QString::fromLatin1(c.text);

        // Through 写入值: typed into the dialog, which reads it back in the
        // row's form, and OK pressed.
        f.prompts.shown.clear();
        Select(c.row);
        QString readBack;
        bool stayedOpen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CSetValueDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTest::keyClicks(dialog->Edit(), typed);
            readBack = dialog->ReadBack();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            stayedOpen = dialog->isVisible();
            if (stayedOpen) dialog->reject();
        });
        ASSERT_TRUE(view->ExecuteCommand(kIdWriteValue));
        Cycle();
        EXPECT_EQ(stayedOpen, c.written < 0);
        EXPECT_EQ(f.Messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(plcValue(), expected);
        if (c.written >= 0) {
            EXPECT_EQ(readBack, Shown(c.row, expected));
            EXPECT_EQ(ValueText(c.row), Shown(c.row, expected));
        }

        // Typed into the set-value cell and written with its button, after
        // the controller's value was changed behind the view.
        if (c.row == kWord)
            PlcWord(kWord) = 3;
        else
            PlcWord(kDouble, 1) = 0x1234;
        const quint32 changed = plcValue();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        f.prompts.shown.clear();
        Select(c.row);
        ASSERT_NE(TypeIntoSetValueCell(c.row, typed), nullptr);
        ASSERT_TRUE(view->WriteButton()->isVisible());
        QTest::mouseClick(view->WriteButton(), Qt::LeftButton);
        Cycle();
        EXPECT_EQ(f.Messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(plcValue(), c.written < 0 ? changed : expected);
        if (c.written >= 0) {
            EXPECT_EQ(view->List()->item(c.row, CViewMon::kColumnSetValue)->text(),
                      Shown(c.row, expected));
        }
    }

    // Shown in decimal again, the row keeps to decimal numbers of INT16.
    view->CommitCell(kWord, CViewMon::kColumnFormat, CommonTexts::kFormatDecimalName.toString());
    ASSERT_EQ(data->memMon.items[kWord].GetDisplayFormat(), DF_DECIMAL);
    for (const auto& [text, message] :
         {std::pair{"40000", QStringLiteral("数值超出范围: INT16的取值范围为-32768 ~ 32767.")},
          std::pair{"FFFF", bad}}) {
        SCOPED_TRACE(text);
        f.prompts.shown.clear();
        Select(kWord);
        QTimer::singleShot(0, [text] {
            auto* dialog = qobject_cast<CSetValueDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTest::keyClicks(dialog->Edit(), QString::fromLatin1(text));
            QTest::keyClick(dialog->Edit(), Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open with its refusal";
            dialog->reject();
        });
        ASSERT_TRUE(view->ExecuteCommand(kIdWriteValue));
        Cycle();
        EXPECT_EQ(f.Messages(), QStringList{message});
    }
}

TEST_F(MonitorViewOnline, ForcesOnOffAndCancelReachTheControllersMasks) {
    SetPlcBit(kInput, true);
    GoOnline();
    const CMem& input = DeviceOf(kInput);
    Select(kInput);
    ASSERT_TRUE(Enabled(kIdForceOn));

    ASSERT_TRUE(view->ExecuteCommand(kIdForceOn));
    Cycle();
    EXPECT_EQ(LastForceAction(), 1);
    EXPECT_TRUE(input.IsForced(f.plc->forceMasks));
    EXPECT_EQ(ValueText(kInput), u"ON(强制)") << "the masks were read back";

    ASSERT_TRUE(view->ExecuteCommand(kIdForceOff));
    Cycle();
    EXPECT_EQ(LastForceAction(), 2);
    EXPECT_EQ(data->memMon.items[kInput].setValue, 0u);
    EXPECT_TRUE(input.IsForced(f.plc->forceMasks));

    ASSERT_TRUE(view->ExecuteCommand(kIdCancelForce));
    Cycle();
    EXPECT_EQ(LastForceAction(), 3);
    EXPECT_FALSE(input.IsForced(f.plc->forceMasks));
    EXPECT_EQ(ValueText(kInput), u"ON");

    // Cancel all forces needs no row.
    ASSERT_TRUE(view->ExecuteCommand(kIdForceOn));
    Cycle();
    ASSERT_TRUE(input.IsForced(f.plc->forceMasks));
    view->List()->clearSelection();
    ASSERT_TRUE(Enabled(kIdCancelAllForces));
    ASSERT_TRUE(view->ExecuteCommand(kIdCancelAllForces));
    Cycle();
    EXPECT_EQ(LastForceAction(), 0);
    EXPECT_FALSE(input.IsForced(f.plc->forceMasks));
    EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('|').toStdString();
}

TEST_F(MonitorViewOnline, DeviceMonitorModeShowsValuesButRefusesWritesWithItsMessage) {
    PlcWord(kWord) = 77;
    Run(kIdDeviceMonitor);
    ASSERT_TRUE(f.link.IsDeviceMonitorMode());
    Cycle();
    EXPECT_EQ(ValueText(kWord), u"77");

    const struct {
        int row;
        int command;
    } refused[] = {{kOutput, kIdSetOn}, {kWord, kIdWriteValue}, {kInput, kIdForceOn}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.command);
        f.prompts.shown.clear();
        Select(c.row);
        ASSERT_TRUE(Enabled(c.command));
        if (c.command == kIdWriteValue) AnswerSetValue(QStringLiteral("5"));
        ASSERT_TRUE(view->ExecuteCommand(c.command));
        Cycle();
        EXPECT_EQ(f.Messages(), QStringList{CommTexts::kMonitorModeReadOnly.toString()});
        EXPECT_EQ(f.link.operation, kCommOnline) << "the monitoring goes on";
    }
    EXPECT_FALSE(PlcBit(kOutput));
    EXPECT_EQ(PlcWord(kWord), 77);
    EXPECT_FALSE(DeviceOf(kInput).IsForced(f.plc->forceMasks));
}

}  // namespace
