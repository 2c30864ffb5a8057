/*
 * Drives the ladder window against an in-process controller and checks what the view shows and
 * what reaches the controller's memory. The fixture turns a small instruction list into a ladder
 * program, compiles it and opens it in a window whose callbacks lead back to the fixture's project
 * and link. A test writes controller memory directly or issues a view command, then ticks the link
 * so that polls and requested steps take effect, and only then compares. View commands act on the
 * ladder's last hit, so a click or a hand-set hit comes before them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMap>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../../core/comm/LinkFixture.h"
#include "CatalogueLibrary.h"
#include "LadderQueries.h"
#include "Screenshots.h"
#include "TestSupport.h"
#include "comm/CommTexts.h"
#include "comm/ui/CommCommands.h"
#include "comm/ui/LinkMonitorAccess.h"
#include "common/ValueText.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdConduction.h"
#include "ladder/LdDeviceCommands.h"
#include "ladder/ui/CViewLD.h"
#include "ladder/ui/LadderWindow.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "model/ModelLibraries.h"
#include "output/OutputList.h"
#include "program/CProGro.h"
#include "project/CData.h"
#include "project/ProGroMonitorRows.h"
#include "project/ProjectOnline.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"

namespace {

// The link as the application gives it to the ladder view, with the
// set-value dialog scripted.
class ScriptedLink final : public MonitorLink {
public:
    // Online state, forces and steps go through the real link access, so commands take the same
    // path as in the application; only the dialog below is replaced.
    bool IsOnline() const override { return link_.IsOnline(); }
    bool IsForced(const CMem& device) const override { return link_.IsForced(device); }
    void RequestOnlineStep(int step) override { link_.RequestOnlineStep(step); }
    void RequestCancelForces() override { link_.RequestCancelForces(); }
    void SetSelectedMonitorRow(int row) override { link_.SetSelectedMonitorRow(row); }
    // Stands in for the modal dialog, which would block the test. It records the question as
    // device text, space, type name, for example "D11 INT16", and hands back the scripted answer.
    std::optional<QString> AskSetValue(const QString& deviceText, DataType type,
                                       DisplayFormat) override {
        asked.append(deviceText + u' ' + DataTypeName(type));
        return answer;
    }

    // Stays in place until a test replaces it, so repeated writes get the same reply. Without a
    // value it returns nullopt.
    std::optional<QString> answer;
    // Grows with each question and is not cleared between commands.
    QStringList asked;

private:
    LinkMonitorAccess link_;
};

// A project with one ladder program in a window, and the link's commands
// over the in-process controller, wired as the application wires them.
class LadderOnlineTest : public ::testing::Test {
protected:
    // The order matters: device kinds are loaded before any device text is parsed, the program is
    // converted before it is compiled, and the window is opened last on the finished ladder.
    void SetUp() override {
        // The device kinds of the sample controller KR1-24T.
        memLib_->Load(TestSupport::DataDir() + QStringLiteral("/KR1/KR1-24T.ini"));
        // The project takes its model from the simulated controller, so both name the same series,
        // model and version when the link connects.
        data_->model.kind = f.plc->series;
        data_->model.code1 = f.plc->model;
        data_->model.code2 = f.plc->version;
        NewProgramSettings settings;
        settings.name = QStringLiteral("MAIN");
        settings.language = PL_IL;
        CProgram* program = data_->ProGro().CreateProgram(PK_MAIN, settings, insLib_, nullptr);
        ASSERT_NE(program, nullptr);
        code_ = ProjectItemCode(program->GetItemCode());
        CILData& il = program->GetIL();
        il.InitEmpty();
        // Four rungs: X0.0 or Y0.0 with X0.1 clear drives Y0.0, X0.2 moves D10 to D11, and D12 >=
        // 100 drives Y0.1. The tests find elements by these operands, so changing one here means
        // changing the lookups too.
        il.InsertTextAtCaret({"LD\tX0.0", "OR\tY0.0", "ANI\tX0.1", "OUT\tY0.0", "LD\tX0.2",
                              "MOV\tD10\tD11", "LD>=\tD12\t100", "OUT\tY0.1"});
        const ModelLibraries libs{*memLib_, insLib_, keywords_};
        QString error;
        ASSERT_TRUE(program->ConvertILToLD({libs, nullptr, out_}, &error)) << error.toStdString();
        // Switched only after the conversion has filled the ladder from the instruction list; the
        // compile that follows then handles it as a ladder program.
        program->language = PL_LADDER;
        data_->CompileProgramAndReport(*program, libs, out_);
        ASSERT_GT(out_.Count(), 0);
        // The compile report ends with its error count, so the last output line tells whether the
        // program compiled.
        const QString last = out_.Line(out_.Count() - 1).text;
        ASSERT_TRUE(last.contains(u"0个错误")) << last.toStdString();

        CommCommandContext context;
        context.compileAll = [] { return true; };
        // Returns the controller's own checksum, so project and controller count as holding the
        // same program.
        context.projectChecksum = [this] { return f.plc->checksum; };
        // The window does not exist yet when this is registered. The pointer is read when the
        // callback runs, so commands may be executed only after SetUp has created the window.
        context.reactivateActiveView = [this] {
            window_->StartMonitoring(TheComCom().IsOnlineMode());
        };
        context.programs = &rows_;
        RegisterCommCommands(table_, std::move(context));

        window_ = std::make_unique<LadderWindow>(code_, Context());
        window_->resize(900, 600);
        window_->show();
        QApplication::setActiveWindow(window_.get());
    }
    // The window goes before the fixture's members, because its callbacks still reach the project,
    // the instruction library and the link.
    void TearDown() override { window_.reset(); }

    LadderViewContext Context() {
        LadderViewContext context;
        // Looks the program up by code on each call instead of keeping a pointer in the window.
        context.program = [this](ProjectItemCode code) {
            return data_->ProGro().GetProgramByCode(code);
        };
        context.insLib = [this]() -> const CInsLib& { return insLib_; };
        context.isOnline = [] { return TheComCom().IsOnlineMode(); };
        context.link = [this]() -> MonitorLink* { return &link_; };
        context.monitorRowBase = [](const CProgram& program) {
            return OnlineProgramRowBase(program);
        };
        return context;
    }

    // A failed assertion here leaves only this helper; the test itself goes on, which is why
    // GoOnline checks the mode afterwards.
    void Run(int id) { ASSERT_TRUE(table_.Execute(id)); }
    CViewLD& View() { return *window_->View(); }
    CLadder& Ladder() { return data_->ProGro().GetProgramByCode(code_)->GetLadder(); }
    // The network and element that show an operand text.
    std::pair<LdNetwork*, LdElement*> Find(const char* text) {
        // Takes the first match in network order. Any operand identifies the element: "D10" finds
        // the MOV, whose operand 1 is then D11. A miss records a failure and returns null
        // pointers, so check the element before using it.
        for (const auto& network : Ladder().Networks())
            if (LdElement* element =
                    LadderQueries::FindByOperand(*network, QString::fromLatin1(text)))
                return {network.get(), element};
        ADD_FAILURE() << text;
        return {nullptr, nullptr};
    }
    // A document point in the view's coordinates.
    QPoint ToView(const QPoint& doc) {
        // Scroll positions count units, not pixels. With a unit of 20 and a vertical position of
        // 3, a point at document y 100 lies at y 40 in the view.
        const LdMetrics& m = Ladder().Metrics();
        return doc - QPoint(Ladder().Scroll().horizontalPosition * m.unit,
                            Ladder().Scroll().verticalPosition * m.unit);
    }
    std::size_t IndexOf(const LdNetwork* network) {
        // The network must belong to this ladder, since finding it is what ends the loop.
        std::size_t index = 0;
        while (Ladder().Networks()[index].get() != network)
            ++index;
        return index;
    }
    // The middle of the first operand's line of the element showing `text`.
    QPoint FirstOperandPoint(const char* text) {
        const auto [network, element] = Find(text);
        const LdMetrics& m = Ladder().Metrics();
        // With device comments shown, a comment line sits above the operand line and moves it down
        // by one unit. With a unit of 20 the point is 10 pixels below the element's top without
        // comments and 30 with them.
        const qint32 k = m.deviceCommentsShown ? 2 : 1;
        return ToView(QPoint(m.leftMargin + element->column * m.cellWidth + m.cellWidth / 2,
                             Ladder().ElementTop(IndexOf(network)) + element->row * m.cellHeight +
                                 (k - 1) * m.unit + m.unit / 2));
    }
    // A point inside the online box between a contact's two bars.
    QPoint ContactBoxPoint(const char* text) {
        const auto [network, element] = Find(text);
        const LdMetrics& m = Ladder().Metrics();
        // The symbol lies one line below the operand, hence k units here against k - 1 in
        // FirstOperandPoint.
        const qint32 k = m.deviceCommentsShown ? 2 : 1;
        // The left bar stands a third of the way into the element. A contact one cell wide with
        // 90-pixel cells has it 30 pixels in, and the returned point is 4 pixels further right,
        // clear of the bar and of the centred text.
        const qint32 x1 =
            m.leftMargin + element->column * m.cellWidth + element->width * m.cellWidth / 3;
        const qint32 w = Ladder().ElementTop(IndexOf(network)) + element->row * m.cellHeight +
                         k * m.unit + m.unit / 2;
        return ToView(QPoint(x1 + 4, w - m.unit / 2 + 3));
    }
    // The entries of the context menu that a right click at `at` opens, by
    // text (submenus included); `choose` is chosen, else the menu is closed.
    struct MenuEntry {
        bool enabled = false;
        bool checked = false;
    };
    QMap<QString, MenuEntry> ContextMenuAt(const QPoint& at, const QString& choose = {}) {
        QMap<QString, MenuEntry> entries;
        // The click below returns only once the menu has closed, so the menu has to be read and
        // closed from inside its own event loop. The timer is therefore started before the click.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // The popup may not be up at the first timeouts; the timer keeps firing until it is.
            if (menu == nullptr) return;
            watch.stop();
            QAction* chosen = nullptr;
            std::function<void(QMenu*)> collect = [&](QMenu* from) {
                for (QAction* action : from->actions()) {
                    // A submenu contributes its entries but not its own title. Entries share one
                    // flat map, so of two with the same text the later one counts.
                    if (action->menu() != nullptr) collect(action->menu());
                    if (action->isSeparator() || action->menu() != nullptr) continue;
                    entries.insert(action->text(), {action->isEnabled(), action->isChecked()});
                    if (action->text() == choose) chosen = action;
                }
            };
            collect(menu);
            // Closed before triggering, so the chosen command runs without a popup open, yet still
            // before control returns to the code that opened the menu.
            menu->close();
            if (chosen != nullptr) chosen->trigger();
        });
        watch.start(0);
        QTest::mouseClick(View().viewport(), Qt::RightButton, {}, at);
        return entries;
    }
    // A click on the symbol of the element that shows `text`.
    void ClickElement(const char* text) {
        const auto [network, element] = Find(text);
        ASSERT_NE(element, nullptr);
        std::size_t index = 0;
        while (Ladder().Networks()[index].get() != network)
            ++index;
        const LdMetrics& m = Ladder().Metrics();
        // Aims at the symbol's line, k units down, and not at the operand text above it, which
        // would give a hit on the operand.
        const qint32 k = m.deviceCommentsShown ? 2 : 1;
        const QPoint doc(
            m.leftMargin + element->column * m.cellWidth + m.cellWidth / 2,
            Ladder().ElementTop(index) + element->row * m.cellHeight + k * m.unit + m.unit / 2);
        const QPoint at = doc - QPoint(Ladder().Scroll().horizontalPosition * m.unit,
                                       Ladder().Scroll().verticalPosition * m.unit);
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, at);
        // Later commands use this hit, so a click that landed elsewhere must fail here rather than
        // act on another device.
        ASSERT_EQ(Ladder().LastHit().element, element) << text;
    }
    // The last click as a click on operand `operand` of the element.
    void ClickOperand(const char* text, LdHitKind kind, qint32 operand) {
        const auto [network, element] = Find(text);
        ASSERT_NE(element, nullptr);
        // Sets the hit without any mouse event. It is cleared first so that nothing of the
        // previous click remains, and the index counts from zero: 1 on the MOV is D11.
        LdHit& hit = Ladder().LastHit();
        hit = {};
        hit.kind = kind;
        hit.network = network;
        hit.element = element;
        hit.operandIndex = operand;
    }
    bool Enabled(int id) {
        CommandState state;
        // False both when the view does not know the command and when it knows it but has it
        // disabled.
        return View().QueryCommand(id, &state) && state.enabled;
    }
    bool PlcBit(const char* text) {
        CMem device;
        EXPECT_TRUE(device.Parse(QString::fromLatin1(text), nullptr, *memLib_));
        // Bits are packed eight to a byte, lowest first: bit address 19 is bit 3 of byte 2.
        const quint16 bit = device.GetBitAddress();
        return (f.plc->bytes[bit / 8] >> (bit % 8)) & 1;
    }
    // Whether the controller holds the input relay forced.
    bool PlcForced(const char* text) {
        CMem device;
        EXPECT_TRUE(device.Parse(QString::fromLatin1(text), nullptr, *memLib_));
        // Reads the controller's force masks, not the link's view of them, so it shows that a
        // force really arrived.
        return device.IsForced(f.plc->forceMasks);
    }
    void SetPlcBit(const char* text) {
        CMem device;
        QString error;
        ASSERT_TRUE(device.Parse(QString::fromLatin1(text), &error, *memLib_))
            << error.toStdString();
        const quint16 bit = device.GetBitAddress();
        // Changes the controller's memory behind the link's back; the view learns of it at the
        // next poll. Bit address 19 sets 0x08 in byte 2 and leaves its neighbours alone.
        f.plc->bytes[bit / 8] |= quint8(1 << (bit % 8));
    }
    void ClearPlcBit(const char* text) {
        CMem device;
        ASSERT_TRUE(device.Parse(QString::fromLatin1(text), nullptr, *memLib_));
        const quint16 bit = device.GetBitAddress();
        f.plc->bytes[bit / 8] &= quint8(~(1u << (bit % 8)));
    }
    quint16& PlcWord(const char* text) {
        CMem device;
        EXPECT_TRUE(device.Parse(QString::fromLatin1(text), nullptr, *memLib_));
        // Returns a reference, so the same helper reads and writes a register. The address wraps
        // at 4096 to stay inside the range: 4100 would select register 4.
        return f.plc->registers[device.GetWordAddress() % 4096];
    }
    // Goes online and lets the link finish a whole cycle.
    void GoOnline() {
        Run(kIdOnlineMode);
        ASSERT_TRUE(f.link.IsOnlineMode());
        f.Tick(30);
    }

    // Declared first because the next member takes the address of its link; members are built in
    // this order and destroyed in reverse.
    LinkFixture f;
    // Makes the fixture's link the one TheComCom() returns for the lifetime of the test.
    GlobalInstallation<CComCom> installedLink_{&f.link};
    ScopedGlobal<CMemLib> memLib_;
    ScopedGlobal<CData> data_;
    CInsLib insLib_{CatalogueLibrary()};
    CKeywordLib keywords_;
    OutputList out_;
    // The project is fetched on each call, so the rows hold no reference of their own to it.
    ProGroMonitorRows rows_{[this]() -> CProGro& { return data_->ProGro(); }};
    ScriptedLink link_;
    CommandTable table_;
    ProjectItemCode code_ = 0;
    std::unique_ptr<LadderWindow> window_;
};

TEST_F(LadderOnlineTest, OnlineModeShowsTheControllersValuesAndConduction) {
    // Memory is filled before going online, so the first full cycle already brings these values.
    SetPlcBit("X0.0");
    SetPlcBit("Y0.0");
    PlcWord("D12") = 1234;
    PlcWord("D11") = 7;
    GoOnline();
    EXPECT_TRUE(View().Editor()->IsOnline());

    const auto [n0, start] = Find("X0.0");
    const auto [n1, stop] = Find("X0.1");
    // The element pointers stay in use across later ticks: a poll updates the operand values in
    // place.
    const auto [n2, compare] = Find("D12");
    const auto [n3, mov] = Find("D10");
    ASSERT_NE(compare, nullptr);
    ASSERT_NE(mov, nullptr);
    // X0.0 is set and conducts as a normally open contact; X0.1 is clear and conducts because ANI
    // inverts it.
    EXPECT_TRUE(IsConducting(*start));
    EXPECT_TRUE(IsConducting(*stop)) << "ANI of a clear bit";
    EXPECT_EQ(compare->operands[0].value1, 1234u);
    EXPECT_TRUE(IsConducting(*compare)) << "1234 >= 100";
    EXPECT_EQ(OnlineValueText(mov->operands[1]), "7");

    // The program's rows follow the device monitor table's.
    EXPECT_EQ(OnlineProgramRowBase(*data_->ProGro().GetProgramByCode(code_)),
              data_->memMon.GetVisibleCount());

    // New values arrive with the next cycle.
    PlcWord("D12") = 50;
    f.Tick(30);
    EXPECT_EQ(compare->operands[0].value1, 50u);
    EXPECT_FALSE(IsConducting(*compare));

    // The display shows them beside the operands, checked by eye.
    PlcWord("D12") = 1234;
    f.Tick(30);
    QApplication::processEvents();
    const QImage image = View().grab().toImage();
    EXPECT_TRUE(image.save(TestSupport::ScreenshotDir() + "/ladder_online.png"));
    EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('|').toStdString();
}

TEST_F(LadderOnlineTest, ScrollingRepublishesOnlyTheNetworksOnScreen) {
    GoOnline();
    // Counted at the full 600-pixel height, as the figure the smaller window has to stay below.
    const int all = View().MonitorList().Count();
    ASSERT_GT(all, 0);
    // A view one network high shows fewer rows and the link polls only those.
    window_->resize(900, Ladder().NetworkTop(1) + 20);
    QApplication::processEvents();
    const int some = View().MonitorList().Count();
    EXPECT_LT(some, all);
    EXPECT_EQ(data_->ProGro().GetProgramByCode(code_)->GetMonitor().ItemCount(), some);
    // No tick may come between the resize and this check, or the link would already have moved on
    // from the requested step.
    EXPECT_EQ(f.link.onlineStep, kStepStatus) << "a refresh is asked at once";
}

TEST_F(LadderOnlineTest, DeviceCommandsReachTheControllersMemory) {
    GoOnline();

    // Set ON on the coil's body writes its bit.
    ClickElement("Y0.1");
    ASSERT_TRUE(Enabled(kIdSetOn));
    EXPECT_FALSE(Enabled(kIdForceOn)) << "Y is no input";
    EXPECT_FALSE(Enabled(kIdWriteValue));
    ASSERT_TRUE(View().ExecuteCommand(kIdSetOn));
    // The command only requests the step; the bit changes in the controller when the next tick
    // carries it out. The force and word writes below follow the same pattern.
    EXPECT_EQ(f.link.onlineStep, kStepWriteBit);
    f.Tick();
    EXPECT_TRUE(PlcBit("Y0.1"));

    // Force ON on an input contact.
    ClickElement("X0.1");
    ASSERT_TRUE(Enabled(kIdForceOn));
    ASSERT_TRUE(View().ExecuteCommand(kIdForceOn));
    EXPECT_EQ(f.link.onlineStep, kStepForce);
    EXPECT_GE(data_->selectedMonitorRow, 0);
    f.Tick();
    EXPECT_TRUE(PlcForced("X0.1"));
    ASSERT_TRUE(View().ExecuteCommand(kIdCancelForce));
    f.Tick();
    EXPECT_FALSE(PlcForced("X0.1"));
    // Cancel all forces needs no click.
    ASSERT_TRUE(View().ExecuteCommand(kIdForceOn));
    f.Tick();
    ASSERT_TRUE(PlcForced("X0.1"));
    // With no hit left, the command cannot depend on a selected device.
    Ladder().LastHit() = {};
    ASSERT_TRUE(Enabled(kIdCancelAllForces));
    ASSERT_TRUE(View().ExecuteCommand(kIdCancelAllForces));
    f.Tick();
    EXPECT_FALSE(PlcForced("X0.1"));

    // Write value on the box output, typed in the set-value dialog.
    ClickOperand("D10", LdHitKind::BoxOutput, 1);
    ASSERT_TRUE(Enabled(kIdWriteValue));
    // The 16# prefix makes this hexadecimal although the operand is shown in decimal; D11 receives
    // 31.
    link_.answer = QStringLiteral("16#1F");
    ASSERT_TRUE(View().ExecuteCommand(kIdWriteValue));
    EXPECT_EQ(link_.asked, QStringList{"D11 INT16"});
    EXPECT_EQ(f.link.onlineStep, kStepWriteWord);
    f.Tick();
    EXPECT_EQ(PlcWord("D11"), 0x1F);

    // A value outside the type is refused with its range and sends nothing.
    link_.answer = QStringLiteral("70000");
    // Still returns true, because the command was handled even though 70000 exceeds 32767. D11
    // keeps its 0x1F through a whole further cycle.
    ASSERT_TRUE(View().ExecuteCommand(kIdWriteValue));
    EXPECT_EQ(f.Messages(),
              QStringList{QStringLiteral("数值超出范围: INT16的取值范围为-32768 ~ 32767.")});
    f.Tick(30);
    EXPECT_EQ(PlcWord("D11"), 0x1F);

    // Hexadecimal display of that operand alone.
    ASSERT_TRUE(View().ExecuteCommand(CViewLD::kIdHexadecimal));
    f.Tick(30);
    const auto [network, mov] = Find("D10");
    EXPECT_EQ(OnlineValueText(mov->operands[1]), FormatValueText(DT_INT16, DF_HEX, 0x1F));
    EXPECT_EQ(OnlineValueText(mov->operands[0]),
              FormatValueText(DT_INT16, DF_DECIMAL, mov->operands[0].value1))
        << "D10 stays decimal";

    // Shown in hexadecimal, the operand takes hexadecimal digits as typed
    // and names its range in hexadecimal.
    link_.answer = QStringLiteral("0xFFFF");
    ASSERT_TRUE(View().ExecuteCommand(kIdWriteValue));
    f.Tick();
    EXPECT_EQ(PlcWord("D11"), 0xFFFF);
    // Drops the earlier range message, so the next comparison sees only the new one.
    f.prompts.shown.clear();
    // Read as hexadecimal this is 65536, one above FFFF. Read as decimal it would be 10000 and
    // fit, so the refusal also shows which base was used.
    link_.answer = QStringLiteral("1_0000");
    ASSERT_TRUE(View().ExecuteCommand(kIdWriteValue));
    EXPECT_EQ(f.Messages(),
              QStringList{QStringLiteral("数值超出范围: INT16的取值范围为16#0000 ~ 16#FFFF.")});
    f.Tick(30);
    EXPECT_EQ(PlcWord("D11"), 0xFFFF);
}

TEST_F(LadderOnlineTest, DeviceMonitorModeShowsNothingAndRefusesWrites) {
    Run(kIdDeviceMonitor);
    ASSERT_TRUE(f.link.IsDeviceMonitorMode());
    // Device monitor mode is not online mode, so the window is told false, the same value the
    // reactivation callback would pass.
    window_->StartMonitoring(false);
    f.Tick(30);
    EXPECT_FALSE(View().Editor()->IsOnline());
    EXPECT_EQ(data_->ProGro().GetProgramByCode(code_)->GetMonitor().ItemCount(), 0);

    ClickElement("Y0.1");
    EXPECT_FALSE(Enabled(kIdSetOn));
    EXPECT_FALSE(Enabled(kIdCancelAllForces));
    // Executed although it is disabled: the command checks the mode itself, reports the reason and
    // still counts as handled.
    ASSERT_TRUE(View().ExecuteCommand(kIdSetOn));
    EXPECT_EQ(f.Messages(), QStringList{QString(CommTexts::kMonitorModeReadOnly.toString())});
    // A full cycle passes before the bit is read, so a write left pending would show up.
    f.Tick(30);
    EXPECT_FALSE(PlcBit("Y0.1"));
}

TEST_F(LadderOnlineTest, DisplayFormatIsCheckedInTheMenuAndTheOnlinePopup) {
    GoOnline();
    const QString decimal = LadderTexts::kMenuDecimal.toString();
    const QString hexadecimal = LadderTexts::kMenuHexadecimal.toString();
    // Asks the window, as the main menu does, whereas ContextMenuAt reads the popup. The answer
    // concerns the operand of the last hit, so a click has to come first.
    const auto menuChecks = [this](int id) {
        CommandState state;
        EXPECT_TRUE(window_->QueryCommand(id, &state));
        EXPECT_TRUE(state.checkable) << id;
        return state.enabled && state.checked;
    };
    // The compare's D12 shows in decimal at first.
    QMap<QString, MenuEntry> entries = ContextMenuAt(FirstOperandPoint("D12"));
    // The right click also sets the hit, which makes the menu checks below speak about D12.
    ASSERT_EQ(Ladder().LastHit().kind, LdHitKind::FirstOperand);
    ASSERT_TRUE(entries.contains(decimal));
    EXPECT_TRUE(entries[decimal].enabled);
    EXPECT_TRUE(entries[decimal].checked);
    EXPECT_FALSE(entries[hexadecimal].checked);
    EXPECT_TRUE(menuChecks(CViewLD::kIdDecimal));
    EXPECT_FALSE(menuChecks(CViewLD::kIdHexadecimal));

    // Hexadecimal chosen in the popup: both menus follow.
    (void)ContextMenuAt(FirstOperandPoint("D12"), hexadecimal);
    f.Tick(30);
    const auto [network, compare] = Find("D12");
    EXPECT_EQ(OnlineValueText(compare->operands[0]),
              FormatValueText(DT_INT16, DF_HEX, compare->operands[0].value1));
    EXPECT_FALSE(menuChecks(CViewLD::kIdDecimal));
    EXPECT_TRUE(menuChecks(CViewLD::kIdHexadecimal));
    entries = ContextMenuAt(FirstOperandPoint("D12"));
    EXPECT_FALSE(entries[decimal].checked);
    EXPECT_TRUE(entries[hexadecimal].checked);

    // A contact's body offers no display format and checks none.
    entries = ContextMenuAt(ContactBoxPoint("X0.0"));
    EXPECT_FALSE(entries[decimal].enabled);
    EXPECT_FALSE(entries[decimal].checked || entries[hexadecimal].checked);
}

TEST_F(LadderOnlineTest, ContactsFollowTheValueShownOnEveryRefreshAndForcesAreMarked) {
    GoOnline();
    const auto [network, start] = Find("X0.0");
    ASSERT_NE(start, nullptr);
    // The exact fill colour of a conducting contact's box; the pixel comparison below allows no
    // tolerance.
    const QColor conducting(0, 255, 0);
    // The bit changes on every poll; each drawing shows what its text says.
    for (int poll = 0; poll < 6; ++poll) {
        // Even polls set the bit and odd ones clear it, so each drawing must differ from the
        // previous one and a stale picture fails at the next step.
        if (poll % 2 == 0)
            SetPlcBit("X0.0");
        else
            ClearPlcBit("X0.0");
        f.Tick(30);
        const bool on = poll % 2 == 0;
        ASSERT_EQ(start->operands[0].value1 != 0, on) << poll;
        EXPECT_EQ(OnlineValueText(start->operands[0]), FormatValueText(DT_BOOL, DF_DECIMAL, on))
            << poll;
        // The viewport is grabbed, not the whole view, because the helper points are viewport
        // coordinates.
        const QImage image = View().viewport()->grab().toImage();
        EXPECT_EQ(image.pixelColor(ContactBoxPoint("X0.0")) == conducting, on) << poll;
    }

    // A forced input carries the force mark beside its value, until the
    // force is cancelled.
    const auto redPixels = [this] {
        const QImage image = View().viewport()->grab().toImage();
        // Searches one unit above and below the operand line and two cells to each side, wide
        // enough for a mark beside the text. Pixels beyond the image's edge are skipped.
        const QPoint centre = FirstOperandPoint("X0.1");
        const LdMetrics& m = Ladder().Metrics();
        int red = 0;
        for (int y = centre.y() - m.unit; y <= centre.y() + m.unit; ++y)
            for (int x = centre.x() - 2 * m.cellWidth; x <= centre.x() + 2 * m.cellWidth; ++x)
                if (image.valid(x, y) && image.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
        return red;
    };
    // Shows that nothing red lies in this area beforehand, so a later count above zero can only
    // come from the force.
    EXPECT_EQ(redPixels(), 0);
    ClickElement("X0.1");
    ASSERT_TRUE(View().ExecuteCommand(kIdForceOn));
    f.Tick(30);
    ASSERT_TRUE(PlcForced("X0.1"));
    EXPECT_GT(redPixels(), 0);
    const QImage shot = View().grab().toImage();
    EXPECT_TRUE(shot.save(TestSupport::ScreenshotDir() + "/ladder_online_forced.png"));
    // Uses the hit left by the click before the force; grabbing images does not change it.
    ASSERT_TRUE(View().ExecuteCommand(kIdCancelForce));
    f.Tick(30);
    EXPECT_FALSE(PlcForced("X0.1"));
    EXPECT_EQ(redPixels(), 0);
}

}  // namespace
