/*
 * Runs the instruction list window against a simulated controller and compares the two ends: tests
 * read and write the controller's memory directly through f.plc, while the window sees it through
 * the link. SetUp compiles a program and shows it, GoOnline starts the mode, and Cycle must follow
 * before polled values appear or a write or force arrives. Polled values are appended to the
 * operands on screen, and the stored lines stay as they are. Device addresses come from the
 * compiled operands, so the helpers that take a device depend on a successful compile.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "../../core/comm/LinkFixture.h"
#include "CatalogueLibrary.h"
#include "DeviceTable.h"
#include "Screenshots.h"
#include "comm/ui/CSetValueDlg.h"
#include "comm/ui/LinkMonitorAccess.h"
#include "comm/ui/LinkOnlineViews.h"
#include "common/GlobalObject.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "program/CProGro.h"
#include "program/CProgram.h"
#include "program/ui/CViewIL.h"
#include "program/ui/CViewVar.h"
#include "program/ui/ILProgramWindow.h"
#include "program/ui/ProgramMonitorRequest.h"
#include "project/CData.h"
#include "project/ProGroMonitorRows.h"
#include "project/ProjectOnline.h"
#include "shell/CommandId.h"

namespace {

// A main program in instruction list, compiled, open in its window, and the
// link in front of the controller simulator with the project's online
// routing, wired as the application wires them.
class ILOnlineMonitorTest : public ::testing::Test {
protected:
    // The order counts: the device table and the model come before the program, the text before
    // the compile, and the compile before the window. The compile gives the operands the addresses
    // that Device hands to the tests.
    void SetUp() override {
        LoadDeviceTable(*memLib);
        // The project takes its model from the simulator, so the two agree whatever the simulator
        // is set to. The checksum below is taken from it for the same reason.
        data->model.kind = f.plc->series;
        data->model.code1 = f.plc->model;
        data->model.code2 = f.plc->version;
        f.link.SetOnlineHost(&online);
        // The window in front is the active element: local variables are
        // read for its program.
        views.activeElementCode = [this] { return window ? quint32(window->ItemCode()) : 0u; };
        online.SetChecksum([this] { return f.plc->checksum; });

        NewProgramSettings settings;
        settings.name = QStringLiteral("P0");
        settings.language = PL_IL;
        program = data->ProGro().CreateProgram(PK_MAIN, settings, insLib, nullptr);
        ASSERT_TRUE(program);
        // 20 groups of three lines: a contact, a coil and a move, each on
        // devices of its own.
        QStringList lines;
        for (int g = 0; g < 20; ++g) {
            lines << QStringLiteral("LD\tM%1.0").arg(g) << QStringLiteral("OUT\tY%1.1").arg(g % 32)
                  << QStringLiteral("MOV\t7\tD%1").arg(g);
        }
        lines << QStringLiteral("LD\tX0.1") << QStringLiteral("OUT\tM100.0");
        CILData& il = program->GetIL();
        il.InitEmpty();
        il.InsertTextAtCaret(lines);
        // Inserting moves the caret, so it is put back to the start together with the anchor. The
        // first test expects to find it there after online mode has ended.
        il.SetCaret({0, 0});
        il.SetAnchor({0, 0});
        ProgramCompileCounts counts;
        const ModelLibraries libs{*memLib, insLib, keywords};
        program->Compile(counts, true, ProgramCompileContext{libs, nullptr, output, 0});
        // The compile messages are gathered for the assertion below, so a failed set-up shows what
        // the compiler reported.
        QStringList messages;
        for (int i = 0; i < output.Count(); ++i)
            messages << output.Line(i).text;
        ASSERT_EQ(counts.errors, 0) << messages.join(u'\n').toStdString();

        window = std::make_unique<ILProgramWindow>(program->GetItemCode(), Access());
        window->resize(900, 420);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        editor = window->Editor();
    }

    ProgramViewAccess Access() {
        ProgramViewAccess access;
        access.programs = [this]() -> CProGro& { return data->ProGro(); };
        access.libraries = [this] { return ModelLibraries{*memLib, insLib, keywords}; };
        access.output = [this]() -> OutputList& { return output; };
        access.markModified = [] {};
        access.isOnlineMode = [this] { return f.link.IsOnlineMode(); };
        access.monitorLink = []() -> MonitorLink* {
            return &LinkMonitorAccess::ForDeviceMonitor();
        };
        access.monitorRowBase = [this](const CProgram& p) { return online.GetProgramRowBase(p); };
        // The capture copies access as it stands here, with refreshMonitoring still empty. A
        // member assigned after this line would be missing from the copy, so this assignment comes
        // last. A capture by reference would dangle once the function has returned.
        access.refreshMonitoring = [requests = access](CProgram& p) {
            (void)RequestProgramMonitor(requests, p, kStepStatus);
        };
        return access;
    }

    // The link starts a mode and the window in front takes over the
    // monitoring, as the main window hands it over.
    void GoOnline(bool deviceMonitor = false) {
        ASSERT_TRUE(f.GoOnline(deviceMonitor));
        // The old ranges are cleared before the window takes over; a reset after StartMonitoring
        // would drop what the window had just requested.
        online.ResetMonitorRanges();
        window->StartMonitoring(f.link.IsOnlineMode());
    }
    // Enough ticks for a full cycle of the online operation.
    void Cycle() { f.Tick(30); }

    // Compares the stored text, so a line is also found online, when the screen shows a value
    // behind its operand. The first match wins. A miss is recorded as a failure and gives 0, and
    // the test goes on with the first line.
    int LineOf(const QString& text) const {
        const CILData& il = program->GetIL();
        for (int i = 0; i < il.GetLineCount(); ++i)
            if (il.GetLine(i).text == text) return i;
        ADD_FAILURE() << text.toStdString();
        return 0;
    }
    // Operands count from 0 after the instruction: in "MOV\t7\tD0" the constant is 0 and D0 is 1.
    // The result refers into the line's data, so it should not be kept across an edit of the
    // program.
    const CMem& Device(int line, int operand) const {
        return program->GetIL().GetLine(line).operands[operand].address;
    }
    // Bits are packed eight to a byte, lowest first. Bit address 19 is byte 2 with mask 1 << 3,
    // and the other seven bits of that byte keep their values.
    void SetBit(const CMem& device, bool on) {
        const quint16 bit = device.GetBitAddress();
        quint8& byte = f.plc->bytes[bit / 8];
        byte = quint8(on ? byte | (1 << (bit % 8)) : byte & ~(1 << (bit % 8)));
    }
    bool GetBit(const CMem& device) const {
        const quint16 bit = device.GetBitAddress();
        return (f.plc->bytes[bit / 8] >> (bit % 8)) & 1;
    }
    // The point in the editor's viewport of a character of a drawn line.
    QPoint PointOf(int line, int column) const {
        return editor->PointOf({line, column}) + QPoint(2, editor->LineHeight() / 2);
    }
    // Searches the displayed text, so a polled value such as "=0" can be found too. The first
    // occurrence counts: "7" in "MOV\t7\tD0" gives column 4. A text that is not on the line gives
    // -1, which is no usable column for Pick.
    int ColumnOf(int line, const QString& text) const {
        return int(editor->DisplayText(line).indexOf(text));
    }
    void Pick(int line, const QString& text) {
        const QPoint point = PointOf(line, ColumnOf(line, text));
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }
    // A command the editor does not know gives false, the same as one that is disabled.
    bool Enabled(int command) const {
        CommandState state;
        return editor->QueryCommand(command, &state) && state.enabled;
    }

    // The members below depend on their order. linkInstalled takes the address of f.link, and
    // online is built from data, views and rows, so these must come first. Destruction runs the
    // other way, which removes the window before the objects its access functions reach.
    ScopedGlobal<CMemLib> memLib;
    ScopedGlobal<CData> data;
    LinkFixture f;
    GlobalInstallation<CComCom> linkInstalled{&f.link};
    LinkOnlineViews views;
    ProGroMonitorRows rows{[this]() -> CProGro& { return data->ProGro(); }};
    ProjectOnline online{*data, views, [this] { return f.link.monitorOnly != 0; }, &rows};
    CInsLib insLib = CatalogueLibrary();
    CKeywordLib keywords;
    OutputList output;
    CProgram* program = nullptr;
    std::unique_ptr<ILProgramWindow> window;
    // Points into window without owning anything, so it must be fetched again whenever window is
    // replaced.
    CViewIL* editor = nullptr;
};

TEST_F(ILOnlineMonitorTest, ShowsTheValuesOfTheVisibleLinesAndFollowsScrolling) {
    SetBit(Device(0, 0), true);   // M0.0
    SetBit(Device(1, 0), false);  // Y0.1
    // The register holds the 16-bit pattern 65494, and the display must read it as the signed
    // value -42.
    f.plc->registers[Device(2, 1).GetWordAddress()] = quint16(-42);
    GoOnline();
    ASSERT_EQ(editor->GetMode(), CViewIL::kOnline);
    Cycle();
    EXPECT_EQ(editor->DisplayText(0), QStringLiteral("LD\tM0.0=ON"));
    EXPECT_EQ(editor->DisplayText(1), QStringLiteral("OUT\tY0.1=OFF"));
    EXPECT_EQ(editor->DisplayText(2), QStringLiteral("MOV\t7\tD0=-42"))
        << "no value for the constant";
    EXPECT_EQ(program->GetIL().GetLine(0).text, QStringLiteral("LD\tM0.0"))
        << "the line itself keeps its text";

    // Only the visible lines are polled.
    const QList<MonitorItem>& items = program->GetMonitor().Items();
    // Counts the lines that fit completely. Lines are numbered from 0, so with the view at the top
    // a last item on line visible is the partly shown one at the bottom, which may be polled too.
    const int visible = editor->viewport()->height() / editor->LineHeight();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_LE(ILMonitor::RefOf(items.last()).line, visible);
    const int lastLine = int(program->GetIL().GetLineCount()) - 1;
    EXPECT_LT(ILMonitor::RefOf(items.last()).line, lastLine - 10);

    // Scrolling publishes the rows of the lines that came into view.
    const int x01 = LineOf(QStringLiteral("LD\tX0.1"));
    SetBit(Device(x01, 0), true);
    f.plc->registers[Device(50, 1).GetWordAddress()] = 5000;  // D16
    editor->verticalScrollBar()->setValue(44);
    ASSERT_GE(editor->FirstLine() + visible, x01) << "the input's line is in view";
    // items refers to the monitor's own list, so it shows the rows published by the scroll without
    // being fetched again.
    EXPECT_EQ(ILMonitor::RefOf(items.first()).line, 44);
    Cycle();
    EXPECT_EQ(editor->DisplayText(50), QStringLiteral("MOV\t7\tD16=5000"));
    EXPECT_EQ(editor->DisplayText(x01), QStringLiteral("LD\tX0.1=ON"));
    // A value changed in the controller shows at the next cycle.
    f.plc->registers[Device(50, 1).GetWordAddress()] = 5001;
    Cycle();
    EXPECT_EQ(editor->DisplayText(50), QStringLiteral("MOV\t7\tD16=5001"));

    // Leaving online mode restores the lines and clears the selection.
    Pick(50, "D16");
    EXPECT_TRUE(editor->SelectedOperand().IsValid());
    // No cycle follows: the link is idle when the call returns, and by then the window must have
    // dropped the values and the picked operand.
    f.link.StartOnline();  // a second mode command stops online mode
    EXPECT_EQ(f.link.operation, quint32(kCommIdle));
    EXPECT_EQ(editor->GetMode(), CViewIL::kIdle);
    EXPECT_FALSE(editor->SelectedOperand().IsValid());
    EXPECT_EQ(editor->DisplayText(50), QStringLiteral("MOV\t7\tD16"));
    // Picking an operand online must not move the caret, which is still where SetUp put it.
    EXPECT_EQ(program->GetIL().GetCaret(), (ILPosition{0, 0}));
}

TEST_F(ILOnlineMonitorTest, AFunctionBlockShowsItsLocalVariablesInBothPanes) {
    NewProgramSettings settings;
    settings.name = QStringLiteral("FB1");
    settings.number = 1;
    settings.language = PL_IL;
    CProgram* fb = data->ProGro().CreateProgram(PK_FUNCTION_BLOCK, settings, insLib, nullptr);
    ASSERT_TRUE(fb);
    CVarList& vars = fb->GetVarList();
    QString error;
    ASSERT_TRUE(vars.AddVar(VC_INPUT, &error)) << error.toStdString();
    ASSERT_TRUE(vars.AddVar(VC_INTERNAL, &error)) << error.toStdString();
    vars.SetVarName(QStringLiteral("start"), 0);
    vars.SetVarType(DT_BOOL, 0);
    vars.SetVarName(QStringLiteral("count"), 1);
    vars.SetVarType(DT_INT16, 1);
    CILData& il = fb->GetIL();
    il.InitEmpty();
    il.InsertTextAtCaret({QStringLiteral("LD\tstart"), QStringLiteral("MOV\tcount\tD5")});
    ProgramCompileCounts counts;
    const ModelLibraries libs{*memLib, insLib, keywords};
    fb->Compile(counts, true, ProgramCompileContext{libs, nullptr, output, 0});
    ASSERT_EQ(counts.errors, 0);
    // The row is looked up by name instead of being taken from the order of the AddVar calls. With
    // two variables, the other one is at 1 - startRow.
    const int startRow = vars.GetCurrentVars()[0].name == u"start" ? 0 : 1;
    const int countRow = 1 - startRow;
    // The input is addressed by its row in ioVars, while the internal variable needs its slot from
    // GetTempSlot in tempVars. Using the row for both could put 77 in the wrong place.
    f.plc->ioVars[quint8(startRow)] = 1;
    f.plc->tempVars[quint8(vars.GetTempSlot(countRow))] = 77;
    f.plc->registers[il.GetLine(1).operands[1].address.GetWordAddress()] = 5;

    // The assignment destroys the window made in SetUp, and editor pointed into it. It is fetched
    // again below, before GoOnline and Pick use it.
    window = std::make_unique<ILProgramWindow>(fb->GetItemCode(), Access());
    window->resize(900, 420);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    editor = window->Editor();
    GoOnline();
    Cycle();
    EXPECT_EQ(editor->DisplayText(0), QStringLiteral("LD\tstart=ON"));
    EXPECT_EQ(editor->DisplayText(1), QStringLiteral("MOV\tcount=77\tD5=5"));
    CViewVar* pane = window->VarView();
    EXPECT_EQ(pane->item(countRow, CViewVar::kColValue)->text(), QStringLiteral("77"));
    // A local variable takes no set, force or write, only its display form.
    Pick(1, "count");
    EXPECT_FALSE(Enabled(kIdWriteValue));
    EXPECT_TRUE(Enabled(kIdHexadecimal));

    // The second start ends online mode, and both panes must lose their values without another
    // cycle.
    f.link.StartOnline();
    EXPECT_TRUE(pane->item(countRow, CViewVar::kColValue)->text().isEmpty());
    EXPECT_EQ(editor->DisplayText(1), QStringLiteral("MOV\tcount\tD5"));
}

TEST_F(ILOnlineMonitorTest, DeviceMonitorModePollsNoProgramRows) {
    GoOnline(true);
    Cycle();
    EXPECT_NE(editor->GetMode(), CViewIL::kOnline);
    // The index is still -1 after a full cycle, so the window has published no rows to poll in
    // this mode.
    EXPECT_EQ(online.GetLastMonitorIndex(), -1);
    EXPECT_EQ(editor->DisplayText(0), QStringLiteral("LD\tM0.0"));
    // Cancelling all forces needs no picked operand, but it does need online mode.
    EXPECT_FALSE(Enabled(kIdCancelAllForces));
}

TEST_F(ILOnlineMonitorTest, SetsForcesAndWritesThePickedOperand) {
    GoOnline();
    Cycle();
    EXPECT_FALSE(Enabled(kIdSetOn)) << "nothing picked";
    EXPECT_TRUE(Enabled(kIdCancelAllForces));

    // Set ON on a coil: a write of its bit.
    Pick(1, "Y0.1");
    EXPECT_EQ(editor->SelectedOperand(), (ILMonitor::OperandRef{1, 0}));
    EXPECT_TRUE(Enabled(kIdSetOn));
    EXPECT_FALSE(Enabled(kIdForceOn)) << "Y is not the forceable kind";
    EXPECT_FALSE(Enabled(kIdWriteValue));
    // The command chooses the link's next step at once, while the bit changes when the link is
    // ticked. The step is therefore checked before Cycle and the controller after it.
    ASSERT_TRUE(editor->ExecuteCommand(kIdSetOn));
    EXPECT_EQ(f.link.onlineStep, quint32(kStepWriteBit));
    Cycle();
    EXPECT_TRUE(GetBit(Device(1, 0)));
    EXPECT_EQ(editor->DisplayText(1), QStringLiteral("OUT\tY0.1=ON"));
    ASSERT_TRUE(editor->ExecuteCommand(kIdSetOff));
    Cycle();
    EXPECT_FALSE(GetBit(Device(1, 0)));

    // A move's destination: the value dialog, then a word write.
    Pick(2, "=0");  // the value text belongs to the operand too
    EXPECT_EQ(editor->SelectedOperand(), (ILMonitor::OperandRef{2, 1}));
    EXPECT_FALSE(Enabled(kIdSetOn));
    EXPECT_TRUE(Enabled(kIdWriteValue));
    // ExecuteCommand blocks in the modal dialog, so the answer must be queued beforehand. The
    // timer fires inside the dialog's event loop; started after the command, it would come too
    // late and the test would hang.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CSetValueDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->Edit()->setText(QStringLiteral("-300"));
        dialog->accept();
    });
    ASSERT_TRUE(editor->ExecuteCommand(kIdWriteValue));
    EXPECT_EQ(f.link.onlineStep, quint32(kStepWriteWord));
    Cycle();
    // The controller keeps -300 as the 16-bit pattern 65236, hence the cast, while the display
    // shows the signed number.
    EXPECT_EQ(f.plc->registers[Device(2, 1).GetWordAddress()], quint16(-300));
    EXPECT_EQ(editor->DisplayText(2), QStringLiteral("MOV\t7\tD0=-300"));
    // The display form changes how the operand is shown and not the register, so the text can be
    // read without another cycle.
    ASSERT_TRUE(editor->ExecuteCommand(kIdHexadecimal));
    EXPECT_TRUE(editor->DisplayText(2).startsWith(QStringLiteral("MOV\t7\tD0=16#")));
    CommandState hex;
    ASSERT_TRUE(editor->QueryCommand(kIdHexadecimal, &hex));
    EXPECT_TRUE(hex.checked);
    // Shown in hexadecimal, the operand takes hexadecimal digits as typed.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CSetValueDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->Edit()->setText(QStringLiteral("7ff0"));
        dialog->accept();
    });
    ASSERT_TRUE(editor->ExecuteCommand(kIdWriteValue));
    Cycle();
    EXPECT_EQ(f.plc->registers[Device(2, 1).GetWordAddress()], 0x7FF0);
    EXPECT_EQ(editor->DisplayText(2), QStringLiteral("MOV\t7\tD0=16#7FF0"));

    // Force ON an input, then cancel all forces.
    const int x01 = LineOf(QStringLiteral("LD\tX0.1"));
    editor->verticalScrollBar()->setValue(x01 - 5);
    Pick(x01, "X0.1");
    ASSERT_TRUE(Enabled(kIdForceOn));
    ASSERT_TRUE(editor->ExecuteCommand(kIdForceOn));
    EXPECT_EQ(f.link.onlineStep, quint32(kStepForce));
    Cycle();
    EXPECT_TRUE(Device(x01, 0).IsForced(f.plc->forceMasks));
    EXPECT_TRUE(Device(x01, 0).IsForced(f.link.state.forceMasks)) << "the masks were polled";
    ASSERT_TRUE(editor->ExecuteCommand(kIdCancelAllForces));
    EXPECT_EQ(f.link.onlineStep, quint32(kStepCancelAllForces));
    Cycle();
    EXPECT_FALSE(Device(x01, 0).IsForced(f.plc->forceMasks));

    // Outside the operands nothing is picked and the commands wait.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, PointOf(x01, 0));
    EXPECT_FALSE(editor->SelectedOperand().IsValid());
    EXPECT_FALSE(Enabled(kIdForceOn));
    // ExecuteCommand still returns true, since the editor knows the command even when there is no
    // operand for it. The unchanged step is what shows that no force was started.
    const quint32 step = f.link.onlineStep;
    ASSERT_TRUE(editor->ExecuteCommand(kIdForceOn));
    EXPECT_EQ(f.link.onlineStep, step);
}

TEST_F(ILOnlineMonitorTest, TheOnlineMenuEnablesWhatTheOperandAllows) {
    GoOnline();
    Cycle();
    // Fills a fresh menu for the operand picked at the moment and records the enabled state by
    // command number. Entries without data, such as separators, are left out.
    const auto states = [this] {
        QMenu menu;
        editor->FillOnlineMenu(menu);
        QMap<int, bool> enabled;
        // A lambda cannot name itself in its own body, so it is passed along as self to enter
        // submenus. The return type is written out because the recursive call needs it before it
        // could be deduced.
        const auto collect = [&](const QMenu& m, const auto& self) -> void {
            for (QAction* action : m.actions()) {
                if (action->menu()) self(*action->menu(), self);
                if (action->data().isValid()) enabled[action->data().toInt()] = action->isEnabled();
            }
        };
        collect(menu, collect);
        return enabled;
    };
    Pick(0, "M0.0");
    QMap<int, bool> bit = states();
    // Operator [] of the map adds false for a missing key. A true value therefore proves that the
    // command is in the menu, while a false one can mean disabled or absent.
    EXPECT_TRUE(bit[kIdSetOn] && bit[kIdSetOff]);
    EXPECT_FALSE(bit[kIdForceOn] || bit[kIdForceOff] || bit[kIdCancelForce]);
    EXPECT_FALSE(bit[kIdWriteValue] || bit[kIdDecimal] || bit[kIdHexadecimal]);
    Pick(2, "D0");
    QMap<int, bool> word = states();
    EXPECT_FALSE(word[kIdSetOn]);
    EXPECT_TRUE(word[kIdWriteValue] && word[kIdDecimal] && word[kIdHexadecimal]);
    // The constant has no device to write or to show in another form. Cancelling all forces does
    // not depend on the operand and stays enabled.
    Pick(2, "7");
    QMap<int, bool> constant = states();
    EXPECT_FALSE(constant[kIdWriteValue] || constant[kIdDecimal] || constant[kIdSetOn]);
    EXPECT_TRUE(constant[kIdCancelAllForces]);
}

TEST_F(ILOnlineMonitorTest, ScreenshotOfTheOnlineDisplay) {
    for (int g = 14; g < 20; ++g) {
        SetBit(Device(3 * g, 0), g % 2 == 0);
        SetBit(Device(3 * g + 1, 0), g % 3 == 0);
        f.plc->registers[Device(3 * g + 2, 1).GetWordAddress()] = quint16(1000 * (g - 17));
    }
    GoOnline();
    Cycle();
    // An input forced on, shown with its mark.
    const CMem& x = Device(LineOf(QStringLiteral("LD\tX0.1")), 0);
    // The force is set directly in the simulator, and the cycle below carries it to the link. The
    // bit within the first mask word is the address less 0x4700, which must be 0 to 63; the shift
    // is made on a quint64 because an int is too narrow for the upper part.
    f.plc->forceMasks[0] |= quint64(1) << (x.GetBitAddress() - 0x4700);
    SetBit(x, true);
    editor->verticalScrollBar()->setValue(int(program->GetIL().GetLineCount()) - 14);
    Cycle();
    Pick(LineOf(QStringLiteral("MOV\t7\tD19")), "D19");
    Cycle();
    EXPECT_TRUE(LinkMonitorAccess::ForDeviceMonitor().IsForced(x));
    const QString path = TestSupport::ScreenshotDir() + "/il_online_monitor.png";
    // The picture is saved and not compared with another one, so this check fails just when the
    // file cannot be written.
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

}  // namespace
