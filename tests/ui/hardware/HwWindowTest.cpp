/*
 * Drives the hardware window over a real device catalogue and an in-memory configuration, and
 * checks what each action leaves in that configuration. Selecting a row in the module list decides
 * which tabs and page appear, and values typed into a page go back through the callbacks of the
 * edit context, which also count modifications and collect messages. Row 0 is the CPU when no left
 * modules are set, and right modules follow in order. A model has to be chosen before modules are
 * added, because choosing one replaces the configuration.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <memory>

#include "SampleModel.h"
#include "Screenshots.h"
#include "hardware/CHWConfg.h"
#include "hardware/ui/CHwWindow.h"
#include "hardware/ui/CSelModDlg.h"
#include "hardware/ui/CViewDev.h"
#include "hardware/ui/CViewHw.h"
#include "hardware/ui/HardwareViews.h"
#include "hardware/ui/HwPage.h"
#include "model/CDevLib.h"
#include "project/ui/ElementViewFactories.h"
#include "shell/CommandId.h"

using HwTabSets::PageKind;

namespace {

using TestSupport::ScreenshotDir;

// Handling one event can post others, such as layout and paint requests, so the queue is processed
// several times.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Commits a typed value the way leaving the field does.
void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    // setText clears the modified flag, so it is set again to make the text count as typed by the
    // user.
    edit->setModified(true);
    emit edit->returnPressed();
}

// The search is recursive and follows the order of the child tree, so the indexes used by the
// tests depend on how a page creates its fields.
QList<QLineEdit*> Edits(QWidget* page) {
    return page->findChildren<QLineEdit*>();
}

// A controller of the sample data with its defaults, the catalogue, and a
// hardware window on them that records messages and the modified flag.
class HwWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Everything below looks models up by name, so an empty catalogue ends the test here with
        // the loader's own error.
        ASSERT_GT(devLib.Count(), 0) << qPrintable(devLib.GetLoadError());
        UseModel("KR2-24T");
    }

    void UseModel(const QString& name) {
        model = devLib.At(devLib.FindByName(name));
        // Starts from a fresh object so that nothing set for an earlier model survives into the
        // new defaults.
        config = CHWConfg();
        config.LoadDefaults(model.GetIniPath());
    }

    ModuleRecord Module(const QString& name) {
        const int entry = devLib.FindByName(name);
        // The function returns a value, so a fatal ASSERT cannot be used here; an unknown name is
        // reported and the test runs on.
        EXPECT_GE(entry, 0) << qPrintable(name);
        return CHWConfg::MakeModule(devLib.At(entry));
    }

    // The callbacks capture the fixture, so a window built on this context must not outlive it.
    // The tests keep their windows local to the test body for that reason.
    HwEditContext Context() {
        HwEditContext context;
        // The explicit reference return types matter: without them the lambdas would return
        // copies, and edits made by the window would never reach the fixture's configuration.
        context.config = [this]() -> CHWConfg& { return config; };
        context.model = [this]() -> const DevTypeInfo& { return model; };
        context.devLib = [this]() -> const CDevLib& { return devLib; };
        context.markModified = [this] { ++modified; };
        context.showMessage = [this](const QString& text) { messages.append(text); };
        return context;
    }

    CDevLib devLib;
    DevTypeInfo model;
    CHWConfg config;
    // Counts the calls rather than keeping a flag, so a test can tell one edit from several.
    int modified = 0;
    QStringList messages;
};

}  // namespace

TEST_F(HwWindowTest, OpensWithTheCpuSelectedAndItsTabs) {
    // Set before the window is built, so the list is filled with them on opening. The first
    // module's 16 inputs fill two bytes, X2 and X3, which is why its range ends at X3.7.
    config.rightModules = {Module("KR2-E16X8YR"), Module("KR2-E4A4Q")};
    CHwWindow window(Context());
    EXPECT_EQ(window.ItemCode(), ItemCode::kHardware);
    QTableWidget* list = window.ModuleList()->List();
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->item(0, 0)->text(), "主机");
    EXPECT_EQ(list->item(1, 0)->text(), "右侧模块1");
    EXPECT_EQ(list->item(1, 2)->text(), "X2.0 - X3.7");  // the CPU's 14 inputs take 2 bytes
    EXPECT_EQ(list->item(2, 4)->text(), "AI1 - AI4");    // after the CPU's one channel
    EXPECT_EQ(window.ModuleList()->SelectedRow(), 0);
    EXPECT_EQ(window.Pages()->Tabs()->count(), 9);
    EXPECT_EQ(window.Pages()->CurrentKind(), PageKind::Rs485);
}

TEST_F(HwWindowTest, RegisteredAsTheHardwareView) {
    ElementViewFactories factories;
    RegisterHardwareViews(factories, Context());
    ASSERT_TRUE(factories.Get(ElementViewKind::Hardware));
    // Created without a parent, so the unique_ptr is the sole owner.
    std::unique_ptr<QWidget> widget(
        factories.Get(ElementViewKind::Hardware)(ItemCode::kHardware, nullptr));
    auto* window = dynamic_cast<CHwWindow*>(widget.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ItemCode(), ItemCode::kHardware);
}

// Walks from the CPU to three modules with different tab sets. The CPU's index 8 does not carry
// over: the first module lands on index 1, the second has a single tab, and the third leaves no
// tabs and no page.
TEST_F(HwWindowTest, TabChoiceFollowsTheRow) {
    config.rightModules = {Module("KR2-E16X8YR"), Module("KR1-E8YT"), Module("KR1-C485")};
    config.selectedTab = 8;
    CHwWindow window(Context());
    CViewHw* pages = window.Pages();
    pages->ShowPage(0, int(config.selectedTab));
    EXPECT_EQ(pages->CurrentKind(), PageKind::Protect);
    window.ModuleList()->List()->selectRow(1);  // 0x211: the second tab
    EXPECT_EQ(pages->CurrentKind(), PageKind::Module8yDo);
    EXPECT_EQ(pages->Tabs()->currentIndex(), 1);
    window.ModuleList()->List()->selectRow(2);  // 0x101: its only tab
    EXPECT_EQ(pages->CurrentKind(), PageKind::Module8yDo);
    EXPECT_EQ(pages->Tabs()->count(), 1);
    window.ModuleList()->List()->selectRow(3);  // no page for this code
    EXPECT_EQ(pages->CurrentKind(), PageKind::None);
    EXPECT_EQ(pages->Tabs()->count(), 0);
}

TEST_F(HwWindowTest, ModuleCommandsEditTheConfiguration) {
    CHwWindow window(Context());
    CViewDev* list = window.ModuleList();
    // Stands in for running the dialog: it names the chosen device in deviceName and returns true
    // to accept. Since the dialog is never shown, the list is filled by hand before it is
    // inspected.
    window.ModuleList()->chooseModule = [](CSelModDlg& dialog) {
        dialog.Fill();
        // The right side of the KR2 folder offers its modules and no CPU.
        EXPECT_GT(dialog.List()->rowCount(), 0);
        for (int r = 0; r < dialog.List()->rowCount(); ++r)
            EXPECT_NE(dialog.List()->item(r, 1)->text(), "KR2-24T");
        dialog.deviceName = "KR2-E4A4Q";
        return true;
    };
    list->AddRightModule();
    ASSERT_EQ(config.rightModules.size(), 1);
    EXPECT_EQ(config.rightModules[0].ModuleCode(), 0x344);
    EXPECT_EQ(list->SelectedRow(), 1);
    EXPECT_EQ(window.Pages()->CurrentKind(), PageKind::Module4Ai4Aq);
    EXPECT_EQ(modified, 1);
    // It is the first module on its side, and it cannot move past the CPU.
    EXPECT_FALSE(list->CanMoveUp());
    CommandState state;
    ASSERT_TRUE(window.QueryCommand(kIdEditDelete, &state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(window.ExecuteCommand(kIdEditDelete));
    EXPECT_TRUE(config.rightModules.isEmpty());
    EXPECT_EQ(list->SelectedRow(), 0);
    // The query still succeeds on the CPU row because the window knows the command; only the
    // enabled state says that it cannot run.
    ASSERT_TRUE(window.QueryCommand(kIdEditDelete, &state));
    EXPECT_FALSE(state.enabled);  // the CPU row stays
}

TEST_F(HwWindowTest, FullSideShowsItsMessage) {
    UseModel("KR1-14T");
    config.leftModules = {Module("KR2-E4A4Q")};  // this model takes no left module
    CHwWindow window(Context());
    bool opened = false;
    // Assigns and returns true in one step, so if the dialog were reached, the flag would record
    // it and the choice would count as accepted.
    window.ModuleList()->chooseModule = [&](CSelModDlg&) { return opened = true; };
    window.ModuleList()->AddLeftModule();
    // The limit is checked before any dialog opens, so the user is not asked for a module that
    // cannot be added.
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages, QStringList{"左侧模块已达到最大数目或者主机不支持左侧模块!"});
    EXPECT_EQ(config.leftModules.size(), 1);
}

TEST_F(HwWindowTest, CpuPagesStoreWhatTheyShow) {
    CHwWindow window(Context());
    CViewHw* pages = window.Pages();
    pages->ShowPage(0, 1);
    ASSERT_EQ(pages->CurrentKind(), PageKind::Cpu);
    QLineEdit* timeout = Edits(pages->CurrentPage()).at(0);
    Type(timeout, "300");  // within the label's 5ms-6000ms
    EXPECT_EQ(config.cpu.timeoutScanTime, 300);
    // One above the upper limit: the stored 300 stays, and the field goes back to showing it.
    Type(timeout, "6001");
    EXPECT_EQ(config.cpu.timeoutScanTime, 300);
    EXPECT_EQ(timeout->text(), "300");
    // Only one value was stored, yet the count is at least two, so do not read it as the number of
    // accepted values.
    EXPECT_GE(modified, 2);

    pages->ShowPage(0, 5);
    ASSERT_EQ(pages->CurrentKind(), PageKind::OutputSet);  // KR2-24T has code1 3
    QLineEdit* delay = Edits(pages->CurrentPage()).at(0);
    Type(delay, "15");
    EXPECT_EQ(config.io.plusDelayTime, 15);
    EXPECT_EQ(delay->text(), "15");
    Type(delay, "21");
    EXPECT_EQ(config.io.plusDelayTime, 15);
    // Two values were refused on these pages, 6001 and 21, but only one message came, so one of
    // the refusals is silent.
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(HwWindowTest, ModulePagesCheckTheirRanges) {
    config.rightModules = {Module("KR2-E4A4Q"), Module("KR1-E4TC"), Module("KR1-E8YT")};
    CHwWindow window(Context());
    CViewHw* pages = window.Pages();
    window.ModuleList()->List()->selectRow(1);
    ASSERT_EQ(pages->CurrentKind(), PageKind::Module4Ai4Aq);
    const QList<QLineEdit*> edits = Edits(pages->CurrentPage());
    // Per input: lower, upper, offset, samples.
    Type(edits.at(1), "20000");
    // An upper limit that is too large is cut to 10000 rather than refused, and the field shows
    // the cut value. The first input's settings are stored at array index 2.
    EXPECT_EQ(config.rightModules[0].io.aiTopLimit[2], 10000u);
    EXPECT_EQ(edits.at(1)->text(), "10000");
    Type(edits.at(2), "200");  // not cut to -56
    EXPECT_EQ(config.rightModules[0].io.aiCorrection[2], 0);
    Type(edits.at(2), "-56");
    // The offset is kept as one byte in two's complement: -56 + 256 = 200 = 0xC8. A typed 200
    // would give the same byte, so it has to be refused before it is narrowed.
    EXPECT_EQ(config.rightModules[0].io.aiCorrection[2], 0xC8);
    EXPECT_EQ(edits.at(2)->text(), "-56");
    Type(edits.at(3), "257");  // not stored as 1
    EXPECT_EQ(config.rightModules[0].io.aiSampingTimes[2], 8);
    // Three entries were out of range, 20000, 200 and 257, but only two of them produced a
    // message.
    EXPECT_EQ(messages.size(), 2);

    window.ModuleList()->List()->selectRow(2);
    ASSERT_EQ(pages->CurrentKind(), PageKind::Module4Tc);
    // Written behind the page's back while it is on screen, so the click is tested against a mode
    // the page did not set.
    config.rightModules[1].io.aiWorkMode[0] = 0;
    QCheckBox* channel = pages->CurrentPage()->findChildren<QCheckBox*>().at(0);
    channel->click();
    EXPECT_EQ(config.rightModules[1].io.aiWorkMode[0], 4);  // "K热电偶" whatever was stored

    // After a CPU with 10 outputs and the analog and temperature modules
    // (which have none), the 8-output module begins at Y2.0.
    window.ModuleList()->List()->selectRow(3);
    // This module has a single tab, so index 1 lies past its end, and its page must still come up.
    pages->ShowPage(3, 1);
    ASSERT_EQ(pages->CurrentKind(), PageKind::Module8yDo);
    const QList<QCheckBox*> boxes = pages->CurrentPage()->findChildren<QCheckBox*>();
    // Outputs are assigned in whole bytes: the CPU's 10 outputs occupy Y0 and Y1, which leaves Y2
    // as the next free byte.
    EXPECT_EQ(boxes.at(0)->text(), "Y2");
    EXPECT_EQ(boxes.at(1)->text(), "Y2.0");
    // The first box stands for the whole byte, so one click sets all eight bits and the next
    // clears them.
    boxes.at(0)->click();
    EXPECT_EQ(config.rightModules[2].io.stopOutKeepY[0], 0xFF);
    boxes.at(0)->click();
    EXPECT_EQ(config.rightModules[2].io.stopOutKeepY[0], 0x00);
}

// Renders the window with every kind of page to build/<kind>/screenshots.
TEST_F(HwWindowTest, Screenshots) {
    struct Shot {
        const char* model;
        // 0 is the CPU, and 1 to 6 are the right modules in the order the loop below adds them.
        qsizetype row;
        int tab;
        const char* file;
    };
    // Tab 5 is taken with three models because the page behind it depends on the model.
    const Shot shots[] = {
        {"KR2-24T", 0, 0, "hw-cpu-rs485"},   {"KR2-24T", 0, 1, "hw-cpu-system"},
        {"KR2-24T", 0, 2, "hw-cpu-retain"},  {"KR2-24T", 0, 3, "hw-cpu-filter"},
        {"KR2-24T", 0, 4, "hw-cpu-hsinput"}, {"KR2-24T", 0, 5, "hw-cpu-output"},
        {"KR1-14T", 0, 5, "hw-cpu-output2"}, {"KR1-24T", 0, 5, "hw-cpu-empty"},
        {"KR2-24T", 0, 6, "hw-cpu-freeze"},  {"KR2-24T", 0, 7, "hw-cpu-analog"},
        {"KR2-24T", 0, 8, "hw-cpu-protect"}, {"KR2-24T", 1, 0, "hw-mod-di"},
        {"KR2-24T", 2, 0, "hw-mod-8ydo"},    {"KR2-24T", 3, 0, "hw-mod-16ydo"},
        {"KR2-24T", 4, 0, "hw-mod-4ai4aq"},  {"KR2-24T", 5, 0, "hw-mod-4tc"},
        {"KR2-24T", 6, 0, "hw-mod-rtd"},
    };
    for (const Shot& shot : shots) {
        UseModel(shot.model);
        config.rightModules = {Module("KR1-E16X"),  Module("KR1-E8YT"), Module("KR1-E16YR"),
                               Module("KR2-E4A4Q"), Module("KR1-E4TC"), Module("KR2-E4RTD")};
        CHwWindow window(Context());
        window.resize(1100, 760);
        window.show();
        window.ModuleList()->List()->selectRow(int(shot.row));
        // Comes after the row selection, which picks a tab of its own and would otherwise override
        // the requested one.
        window.Pages()->ShowPage(shot.row, shot.tab);
        Settle();
        // A missing page is reported but its picture is still written, whereas a failed save ends
        // the test.
        EXPECT_NE(window.Pages()->CurrentPage(), nullptr) << shot.file;
        const QString path = ScreenshotDir() + "/" + shot.file + ".png";
        ASSERT_TRUE(window.grab().save(path)) << qPrintable(path);
    }
}
