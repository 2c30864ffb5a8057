/*
 * Checks which popup a tree node gets and which of its entries are greyed out. MenuForTreeNode
 * takes the project, an item code and the online state and returns an optional TreeMenu with a
 * popup kind and a list of disabled entry ids. TreePopupEntries separately gives the fixed
 * contents of a popup. The tests start from one sample project with a CNC program and a cam added,
 * then vary link state, locks and program language. The id lists are compared as ordered lists, so
 * the order in which entries are disabled counts too.
 */
#include <gtest/gtest.h>

#include "ProjectFileFixture.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CncLineStores.h"
#include "network/CNetGro.h"
#include "program/CProGro.h"
#include "project/CData.h"
#include "project/ProjectTreeMenu.h"

namespace {

// Lives in the unnamed namespace, so the helper of the same name in another test source does not
// clash with it. It sets both fields that make a record count as locked.
void Lock(ProtectionRecord& record) {
    record.digest = QStringLiteral("0123456789ab");
    record.unlocked = false;
}

// In the sample, main program 0 is a ladder and main program 1 an instruction list, which gives
// the conversion entries one program of each kind.
const ProjectItemCode kMain0 = ItemCode::Program(ItemCode::ProgramList::Main, 0);
const ProjectItemCode kMain1 = ItemCode::Program(ItemCode::ProgramList::Main, 1);
const ProjectItemCode kBlock0 = ItemCode::Program(ItemCode::ProgramList::FunctionBlock, 0);

class ProjectTreeMenuTable : public ProjectFileTest {
protected:
    // CNC program 0 and cam 0 are added so that the codes for these numbers lead to real elements.
    // A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override {
        BuildSample(data, QStringLiteral("KR2-24T"));
        ASSERT_TRUE(data.cncGro.NewCnc({QStringLiteral("0"), QStringLiteral("c"), {}, {}}, cnc));
        CamDialogValues values;
        values.number = 0;
        ASSERT_TRUE(data.camGro.NewCam(values, cams));
    }
    // Removes the cam entries while the store they were created with still exists.
    void TearDown() override { data.camGro.RemoveAll(cams); }

    // An empty optional means the node has no context menu; callers must check that before reading
    // popup or disabled.
    std::optional<TreeMenu> Menu(ProjectItemCode code, bool online) const {
        return MenuForTreeNode(data, code, online);
    }

    // Members are destroyed in reverse order, so declaring the stores before data keeps them alive
    // until the project is gone.
    CncLineStores cnc;
    CamCurveStores cams;
    CData data;
};

using Ids = QList<int>;

TEST_F(ProjectTreeMenuTable, PopupAndDisabledEntriesFollowNodeAndLink) {
    // The code is taken from the sample's network itself, so the table does not depend on which
    // number that network has.
    const ProjectItemCode network = data.NetGro().At(0)->GetItemCode();
    // Going online only adds disabled entries in this table. Main program 1 has just the
    // conversion to its own language disabled when offline; online it also loses compile, delete,
    // the other conversion and properties.
    const struct {
        ProjectItemCode code;
        bool online;
        TreePopup popup;
        Ids disabled;
    } cases[] = {
        {ItemCode::kProject, false, TreePopup::Project, {}},
        {ItemCode::kProject, true, TreePopup::Project, {kTreeCompile}},
        {ItemCode::kHardware, false, TreePopup::NHCM, {}},
        {ItemCode::kHardware, true, TreePopup::NHCM, {kTreeImport}},
        {network, true, TreePopup::NHCM, {kTreeImport}},
        {ItemCode::kDeviceComments, true, TreePopup::NHCM, {kTreeImport}},
        {ItemCode::kDeviceMonitor, false, TreePopup::NHCM, {}},
        {ItemCode::kProgramGroup, false, TreePopup::Program, {}},
        {ItemCode::kProgramGroup, true, TreePopup::Program, {kTreeCompile, kTreeImport}},
        {ItemCode::kMainProgramList, false, TreePopup::ProgramGroup, {}},
        {ItemCode::kInterruptProgramList, true, TreePopup::ProgramGroup, {kTreeNewProgram}},
        // Main program 0 (ladder) is never deleted and converts only to IL.
        {kMain0, false, TreePopup::ProgramItem, {kTreeDelete, kTreeConvertToLd}},
        {kMain1, false, TreePopup::ProgramItem, {kTreeConvertToIl}},
        {kMain1,
         true,
         TreePopup::ProgramItem,
         {kTreeCompile, kTreeDelete, kTreeConvertToLd, kTreeConvertToIl, kTreeProperties}},
        {kBlock0, false, TreePopup::ProgramItem, {kTreeConvertToIl}},
        {ItemCode::kCamList, false, TreePopup::CamGroup, {}},
        {ItemCode::kCamList, true, TreePopup::CamGroup, {kTreeNewCam}},
        {ItemCode::kCncList, true, TreePopup::CncGroup, {kTreeNewCnc}},
        {ItemCode::Cam(0), false, TreePopup::Cam, {}},
        {ItemCode::Cam(0), true, TreePopup::Cam, {kTreeDelete, kTreeImport, kTreeProperties}},
        {ItemCode::CncProgram(0),
         true,
         TreePopup::Cnc,
         {kTreeDelete, kTreeImport, kTreeProperties}},
    };
    for (const auto& c : cases) {
        const std::optional<TreeMenu> menu = Menu(c.code, c.online);
        // The assertion comes first because the next two lines dereference the optional.
        ASSERT_TRUE(menu) << std::hex << c.code;
        EXPECT_EQ(menu->popup, c.popup) << std::hex << c.code << " online " << c.online;
        EXPECT_EQ(menu->disabled, c.disabled) << std::hex << c.code << " online " << c.online;
    }
}

TEST_F(ProjectTreeMenuTable, NodesWithoutAMenu) {
    // The last two codes are well formed but name elements the sample lacks: it has main programs
    // 0 and 1 and a single network. Such a code gives no menu rather than a default one.
    for (ProjectItemCode code :
         {ItemCode::kUsedDevices, ItemCode::kNetworkGroup, ItemCode::kInstructionSet,
          ItemCode::Instruction(0, 0), ItemCode::kInstructionSubFolder,
          ItemCode::Program(ItemCode::ProgramList::Main, 9), ItemCode::Network(7)})
        EXPECT_FALSE(Menu(code, false)) << std::hex << code;
}

TEST_F(ProjectTreeMenuTable, LocksDisableTheirEntries) {
    // The locks add up through this test, but each check looks at a node with its own protection
    // record, so the earlier ones do not disturb it.
    Lock(data.hwConfig.protection);
    EXPECT_EQ(Menu(ItemCode::kHardware, false)->disabled, (Ids{kTreeExport, kTreeImport}));
    Lock(data.memMon.protection);
    // This check runs online, and import is still listed only once.
    EXPECT_EQ(Menu(ItemCode::kDeviceMonitor, true)->disabled, (Ids{kTreeExport, kTreeImport}));
    Lock(data.ProGro().GetProgram(1, PK_MAIN)->protection);
    // Unlocked and offline, this program has only the conversion to IL disabled; its lock takes
    // away both.
    EXPECT_EQ(Menu(kMain1, false)->disabled, (Ids{kTreeConvertToLd, kTreeConvertToIl}));
    Lock(data.camGro.protection);
    EXPECT_EQ(Menu(ItemCode::kCamList, false)->disabled, (Ids{kTreeNewCam}));
    Lock(data.cncGro.protection);
    EXPECT_EQ(Menu(ItemCode::kCncList, false)->disabled, (Ids{kTreeNewCnc}));
}

TEST_F(ProjectTreeMenuTable, LockedProjectCompilesOnlyWithItsPermission) {
    data.projectInfo.passwordDigest = QStringLiteral("0123456789ab");
    data.projectInfo.unlocked = 0;
    data.projectInfo.compileWhileLocked = 1;
    // With the permission set, compile stays enabled even online, unlike the unlocked project in
    // the table above. Without it, compile is disabled even offline.
    EXPECT_EQ(Menu(ItemCode::kProject, true)->disabled, Ids{});
    data.projectInfo.compileWhileLocked = 0;
    EXPECT_EQ(Menu(ItemCode::kProject, false)->disabled, Ids{kTreeCompile});
}

TEST_F(ProjectTreeMenuTable, OtherLanguagesConvertToNeither) {
    // Each conversion is offered only from the other of the two languages, so a program in a third
    // one has both disabled.
    data.ProGro().GetProgram(1, PK_MAIN)->language = PL_ST;
    EXPECT_EQ(Menu(kMain1, false)->disabled, (Ids{kTreeConvertToLd, kTreeConvertToIl}));
}

TEST(TreePopups, HoldTheirEntriesInOrder) {
    // Separators are entries in the list, so their places are checked as well. In the program
    // popup, kMenuConvertBegin and kMenuConvertEnd enclose the two conversions.
    EXPECT_EQ(TreePopupEntries(TreePopup::Project),
              (Ids{kTreeCompile, kMenuSeparator, kTreeProperties}));
    EXPECT_EQ(TreePopupEntries(TreePopup::ProgramItem),
              (Ids{kTreeCompile, kMenuSeparator, kTreeDelete, kTreeExport, kMenuSeparator,
                   kMenuConvertBegin, kTreeConvertToLd, kTreeConvertToIl, kMenuConvertEnd,
                   kTreeProperties, kMenuSeparator, kTreePrint}));
    EXPECT_EQ(TreePopupEntries(TreePopup::Cnc),
              (Ids{kTreeDelete, kMenuSeparator, kTreeExport, kTreeImport, kMenuSeparator,
                   kTreeProperties}));
}

}  // namespace
