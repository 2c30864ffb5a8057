/*
 * Checks the two tree builders by comparing the nodes they return, field by field or flattened to
 * text. BuildProjectBranch gets a sample CData plus ProjectTreeModelFlags and returns a root that
 * holds its children by value; BuildInstructionBranch does the same for a CInsLib filled by hand.
 * The project tests change locks, flags or entries in the fixture's data and then build a new
 * tree. Many checks address children by index, so an element added to or dropped from a branch
 * shifts the expectations behind it.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "InstructionGroups.h"
#include "ProjectFileFixture.h"
#include "cnc/CCamGro.h"
#include "cnc/CCncGro.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CncLineStores.h"
#include "model/CInsLib.h"
#include "network/CNetGro.h"
#include "program/CProGro.h"
#include "project/CData.h"
#include "project/ProjectTreeBuilder.h"

namespace {

// Flattens one level without descending into children, so a single list comparison covers both the
// count and the order.
QStringList Labels(const std::vector<ProjectTreeNode>& nodes) {
    QStringList labels;
    for (const ProjectTreeNode& node : nodes)
        labels.append(node.label);
    return labels;
}

// Also one level deep. Comparing codes apart from labels shows whether an element is misplaced or
// only its caption differs.
QList<ProjectItemCode> Codes(const std::vector<ProjectTreeNode>& nodes) {
    QList<ProjectItemCode> codes;
    for (const ProjectTreeNode& node : nodes)
        codes.append(node.code);
    return codes;
}

// Writes the locked state straight into the record instead of calling SetPassword. The tests need
// both parts: a digest that is present and unlocked set to false.
void Lock(ProtectionRecord& record) {
    record.digest = QStringLiteral("0123456789ab");
    record.unlocked = false;
}

class ProjectTreeBranch : public ProjectFileTest {
protected:
    void SetUp() override { BuildSample(data, QStringLiteral("KR2-24T")); }

    // The defaults give a named network group with CNC and cam support off, so a test passes only
    // the flag it is about.
    ProjectTreeNode Build(const QString& groupName = QStringLiteral("网络配置"), bool cnc = false,
                          bool cam = false) const {
        return BuildProjectBranch(data, ProjectTreeModelFlags{groupName, cnc, cam});
    }

    // GoogleTest creates a fresh fixture for each test, so locks and removals made in one test do
    // not reach the next.
    CData data;
};

TEST_F(ProjectTreeBranch, ShowsEveryElementInOrderWithItsLabelImageAndCode) {
    const ProjectTreeNode root = Build();
    EXPECT_EQ(root.label, data.projectInfo.name);
    EXPECT_EQ(root.image, kImgProject);
    EXPECT_EQ(root.code, ItemCode::kProject);
    EXPECT_EQ(Codes(root.children),
              (QList<ProjectItemCode>{ItemCode::kHardware, ItemCode::kNetworkGroup,
                                      ItemCode::kDeviceComments, ItemCode::kUsedDevices,
                                      ItemCode::kDeviceMonitor, ItemCode::kProgramGroup}));
    EXPECT_EQ(Labels(root.children), (QStringList{u"硬件配置"_qs, u"网络配置"_qs, u"装置注释"_qs,
                                                  u"已使用装置"_qs, u"装置监控"_qs, u"程序"_qs}));
    // Index 1 is the network group in the order checked above; its single member is the sample's
    // one network.
    const ProjectTreeNode& networks = root.children[1];
    ASSERT_EQ(networks.children.size(), 1u);
    EXPECT_EQ(networks.children[0].label, data.NetGro().At(0)->GetDisplayName());
    EXPECT_EQ(networks.children[0].image, kImgNetwork);

    const ProjectTreeNode& programs = root.children.back();
    EXPECT_EQ(Codes(programs.children),
              (QList<ProjectItemCode>{0x16100000, 0x16200000, 0x16300000}));
    EXPECT_EQ(Labels(programs.children), (QStringList{u"主程序"_qs, u"功能块"_qs, u"中断程序"_qs}));
    const ProjectTreeNode& mains = programs.children[0];
    ASSERT_EQ(mains.children.size(), 2u);
    EXPECT_EQ(mains.children[0].label, data.ProGro().GetProgram(0, PK_MAIN)->GetTitle());
    EXPECT_EQ(mains.children[0].image, kImgLadder);
    // A program's code is its list's code plus 0x1000 times its index plus one: main program 0
    // gives 0x16101000 and main program 1 gives 0x16102000. The offset of one keeps the first
    // program's code apart from the list's own 0x16100000.
    EXPECT_EQ(mains.children[0].code, 0x16101000u);
    EXPECT_EQ(mains.children[1].image, kImgInstructionList);
    EXPECT_EQ(mains.children[1].code, 0x16102000u);
    EXPECT_EQ(programs.children[1].children[0].code, 0x16201000u);
    EXPECT_EQ(programs.children[2].children[0].code, 0x16301000u);
    // Only the first four characters are compared, which ties the test to the block's number but
    // not to its name.
    EXPECT_EQ(programs.children[1].children[0].label.left(4), u"FB0:"_qs);
}

TEST_F(ProjectTreeBranch, LockedProjectShowsOnlyItsRootWithTheLockedImage) {
    // The project keeps its lock in projectInfo as a digest and an integer flag, not in a
    // ProtectionRecord, so Lock does not apply here.
    data.projectInfo.passwordDigest = QStringLiteral("0123456789ab");
    data.projectInfo.unlocked = 0;
    // CNC and cam support are switched on to show that the project lock wins over the model flags.
    const ProjectTreeNode root = Build(QStringLiteral("网络配置"), true, true);
    EXPECT_EQ(root.image, kImgLocked);
    EXPECT_TRUE(root.children.empty());
    // The digest stays in place: a project that has a password but is unlocked shows the ordinary
    // image again.
    data.projectInfo.unlocked = 1;
    EXPECT_EQ(Build().image, kImgProject);
}

TEST_F(ProjectTreeBranch, NetworkGroupNodeOnlyWithAName) {
    // With a null group name there is no group node. The sample's one network then hangs directly
    // under the root at index 1, and the device comments still follow at index 2.
    const ProjectTreeNode direct = Build(QString());
    EXPECT_EQ(direct.children[1].code, data.NetGro().At(0)->GetItemCode());
    EXPECT_EQ(direct.children[1].image, kImgNetwork);
    EXPECT_EQ(direct.children[2].code, ItemCode::kDeviceComments);

    // The opposite case: a group name is given but there is nothing to group, so the node is left
    // out and the device comments move up from index 2 to 1.
    data.NetGro().RemoveAll();
    const ProjectTreeNode none = Build();
    EXPECT_EQ(none.children[1].code, ItemCode::kDeviceComments);
}

TEST_F(ProjectTreeBranch, LockedGroupsShowTheLockedImageAndHideTheirMembers) {
    // Four locks at different levels are set before one build: a whole group, one program list, a
    // single program and the hardware configuration. The checks below then show that each affects
    // its own node without spreading to siblings.
    Lock(data.NetGro().protection);
    Lock(data.ProGro().listProtection[PK_FUNCTION_BLOCK]);
    Lock(data.ProGro().GetProgram(1, PK_MAIN)->protection);
    Lock(data.hwConfig.protection);
    ProjectTreeNode root = Build();
    EXPECT_EQ(root.children[0].image, kImgLocked);
    EXPECT_EQ(root.children[1].image, kImgLocked);
    EXPECT_TRUE(root.children[1].children.empty());
    const ProjectTreeNode& programs = root.children.back();
    // Main program 1 has its own lock, so it stays visible under the open main list and only its
    // image changes.
    EXPECT_EQ(programs.children[0].children[1].image, kImgLocked);
    EXPECT_EQ(programs.children[1].image, kImgLocked);
    EXPECT_TRUE(programs.children[1].children.empty());
    // The interrupt list was not locked and keeps its one program, although the function block
    // list beside it is closed.
    EXPECT_EQ(programs.children[2].children.size(), 1u);

    Lock(data.ProGro().groupProtection);
    // Assigning to root replaces its children, so the programs reference taken above must not be
    // used from here on; the checks fetch the group again through root.
    root = Build();
    EXPECT_EQ(root.children.back().image, kImgLocked);
    EXPECT_TRUE(root.children.back().children.empty());
}

TEST_F(ProjectTreeBranch, CncAndCamListsFollowTheModelOrTheirEntries) {
    CncLineStores cncStores;
    CamCurveStores camStores;
    // The expected result is supported or hasEntry: a model without CNC or cam support still shows
    // the lists once the project contains entries, and a supporting model shows them even when
    // empty.
    const struct {
        bool supported;
        bool hasEntry;
        bool shown;
    } cases[] = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        // Each case starts from empty groups, so an entry created by an earlier case cannot make
        // the lists appear.
        data.cncGro.RemoveAll();
        data.camGro.RemoveAll(camStores);
        if (c.hasEntry) {
            ASSERT_TRUE(data.cncGro.NewCnc({QStringLiteral("3"), QStringLiteral("铣削"), {}, {}},
                                           cncStores));
            CamDialogValues cam;
            cam.number = 2;
            ASSERT_TRUE(data.camGro.NewCam(cam, camStores));
        }
        const ProjectTreeNode root = Build(QStringLiteral("网络配置"), c.supported, c.supported);
        const ProjectTreeNode* cnc = FindTreeNode(root, ItemCode::kCncList);
        const ProjectTreeNode* cams = FindTreeNode(root, ItemCode::kCamList);
        EXPECT_EQ(cnc != nullptr, c.shown) << c.supported << c.hasEntry;
        EXPECT_EQ(cams != nullptr, c.shown) << c.supported << c.hasEntry;
        if (cnc && c.hasEntry) {
            ASSERT_EQ(cnc->children.size(), 1u);
            EXPECT_EQ(cnc->children[0].label, u"CNC3: 铣削"_qs);
            // The code comes from the entry's number, not its position: number 3 gives (3 + 1) *
            // 0x10000 on top of 0x17000000, although the entry is first in its list. Cam 2 gives
            // 0x18030000 in the same way.
            EXPECT_EQ(cnc->children[0].code, 0x17040000u);
            EXPECT_EQ(cnc->children[0].image, kImgCncProgram);
            EXPECT_EQ(cams->children[0].label, u"CAM2: CAM"_qs);
            EXPECT_EQ(cams->children[0].code, 0x18030000u);
        }
        if (cnc) {
            // Between the networks and the device comments, CNC before cam.
            EXPECT_EQ(root.children[2].code, ItemCode::kCncList);
            EXPECT_EQ(root.children[3].code, ItemCode::kCamList);
        }
    }
    // The last case of the loop left one CNC program in the group, so the empty child list below
    // proves that the lock hides members rather than that there were none.
    data.cncGro.protection.SetPassword(QStringLiteral("abc"));
    data.cncGro.protection.unlocked = false;
    const ProjectTreeNode locked = Build(QStringLiteral("网络配置"), true, true);
    EXPECT_EQ(FindTreeNode(locked, ItemCode::kCncList)->image, kImgLocked);
    EXPECT_TRUE(FindTreeNode(locked, ItemCode::kCncList)->children.empty());
    // The stores are locals and are destroyed before the fixture's data, so the cam entries are
    // removed while their store still exists.
    data.camGro.RemoveAll(camStores);
    cncStores.RemoveAll();
}

TEST_F(ProjectTreeBranch, ModelIniDecidesTheNetworkCaptionAndTheCncAndCamLists) {
    // Here the flags are read from the model instead of being set by hand, which links the model's
    // settings to the branch the other tests build.
    const ProjectTreeModelFlags kr2 = ReadProjectTreeModelFlags(data.model);
    EXPECT_EQ(kr2.networkGroupName, u"网络配置"_qs);
    EXPECT_TRUE(kr2.supportsCnc);
    EXPECT_TRUE(kr2.supportsCam);

    CData kr1;
    BuildSample(kr1, QStringLiteral("KR1-24T"));
    const ProjectTreeModelFlags flags = ReadProjectTreeModelFlags(kr1.model);
    EXPECT_FALSE(flags.supportsCnc);
    EXPECT_FALSE(flags.supportsCam);
    // The tree is a temporary that ends with this statement, so the pointer found in it may be
    // compared but not kept.
    EXPECT_EQ(FindTreeNode(BuildProjectBranch(kr1, flags), ItemCode::kCncList), nullptr);
}

TEST(ProgramImages, FollowTheLanguageUnlessLocked) {
    // The array index is the language number: 0 is ladder and 1 is instruction list. Reordering
    // either side breaks the mapping.
    const int expected[] = {kImgLadder,    kImgInstructionList, kImgLanguage2,
                            kImgLanguage3, kImgLanguage4,       kImgLanguage5};
    for (int language = 0; language < 6; ++language) {
        EXPECT_EQ(ProgramImage(language, false), expected[language]) << language;
        EXPECT_EQ(ProgramImage(language, true), kImgLocked) << language;
    }
}

// --- the instruction-set branch ---------------------------------------------

// A node written as "label" or "label[child, child...]".
QString Shape(const ProjectTreeNode& node) {
    // A node without children prints as its bare label, so an empty folder would look the same as
    // an instruction. A folder A holding B and C prints as "A[B, C]".
    if (node.children.empty()) return node.label;
    QStringList children;
    for (const ProjectTreeNode& child : node.children)
        children.append(Shape(child));
    return node.label + u'[' + children.join(u", "_qs) + u']';
}

TEST(InstructionBranch, ListsEachMnemonicOnceWithoutEndAndRetInItsSubFolders) {
    CInsLib lib;
    // Nine records shrink to five entries: the LDs at indexes 1 and 6 repeat index 0, and END and
    // RET are left out. "LD&" opens the second folder and "ANB" the third. "ld" differs by case,
    // so it is kept and falls into the folder open at that point.
    lib.AppendGroup(MakeInsGroup(u"触点"_qs, {u"LD"_qs, u"LD"_qs, u"LDI"_qs, u"END"_qs, u"LD&"_qs,
                                              u"RET"_qs, u"LD"_qs, u"ANB"_qs, u"ld"_qs}));
    lib.AppendGroup(MakeInsGroup(u"输出"_qs, {u"OUT"_qs, u"OUT"_qs, u"OUT"_qs, u"SET"_qs}));
    // These fillers occupy categories 2 to 6, which puts the next group at index 7, the category
    // whose folders are tested below.
    for (int i = 2; i < 7; ++i)
        lib.AppendGroup(MakeInsGroup(QStringLiteral("G%1").arg(i), {u"NOP"_qs}));
    lib.AppendGroup(MakeInsGroup(u"总线"_qs, {u"QZ_Start"_qs, u"QZ_ReadParam"_qs, u"QZ_Write"_qs,
                                              u"MC_ServoOn"_qs, u"MC_Home"_qs, u"MC_LinRela"_qs,
                                              u"MC_CirAbs"_qs, u"SVO_SetHome"_qs, u"SVO_Jog"_qs}));
    lib.AppendGroup(MakeInsGroup(u"功能块"_qs, {u"FB0"_qs, u"FB3"_qs}));

    const ProjectTreeNode root = BuildInstructionBranch(lib);
    EXPECT_EQ(root.label, u"指令集"_qs);
    EXPECT_EQ(root.image, kImgInstructionSet);
    EXPECT_EQ(root.code, ItemCode::kInstructionSet);
    // Two groups, five fillers and two more groups make nine. The assertion stops the test before
    // indexes 7 and 8 are used on a shorter list.
    ASSERT_EQ(root.children.size(), 9u);

    // Category 0: first-level folders lead the category; "ld" is no "LD".
    EXPECT_EQ(Shape(root.children[0]),
              u"触点[基础接点开关[LD, LDI], 逻辑接点开关[LD&], 多接点开关连接指令[ANB, ld]]"_qs);
    // An overloaded mnemonic once, with the index of its first record.
    EXPECT_EQ(Shape(root.children[1]), u"输出[OUT, SET]"_qs);
    EXPECT_EQ(root.children[1].children[0].code, ItemCode::Instruction(1, 0));
    // SET is the second child but carries index 3, because the three OUT records before it still
    // count. An item code therefore leads back to the library record, not to the row in the tree.
    EXPECT_EQ(root.children[1].children[1].code, ItemCode::Instruction(1, 3));
    EXPECT_EQ(root.children[1].children[1].image, kImgInstruction);
    // Category 7: instructions before the first folder stay directly in the
    // category, after the folders; "多轴指令" nests in "伺服运动控制指令".
    EXPECT_EQ(Shape(root.children[7]),
              u"总线[通用控制指令[QZ_ReadParam, QZ_Write], 伺服运动控制指令[单轴指令[MC_ServoOn, "
              u"MC_Home], 多轴指令[MC_LinRela, MC_CirAbs]], 伺服及手轮通用控制指令[SVO_SetHome, "
              u"SVO_Jog], QZ_Start]"_qs);
    const ProjectTreeNode& folder = root.children[7].children[0];
    EXPECT_EQ(folder.code, ItemCode::kInstructionSubFolder);
    EXPECT_EQ(folder.image, kImgCategory);
    // QZ_Start is record 0 even though it is shown last, so the first instruction inside the first
    // folder has index 1.
    EXPECT_EQ(folder.children[0].code, ItemCode::Instruction(7, 1));
    // The last category: the function blocks.
    EXPECT_EQ(root.children[8].image, kImgFunctionBlockCategory);
    EXPECT_EQ(root.children[8].code, ItemCode::InstructionCategory(8));
    EXPECT_EQ(Shape(root.children[8]), u"功能块[FB0, FB3]"_qs);
    // Blocks use the instruction list image where the other categories' entries use
    // kImgInstruction.
    EXPECT_EQ(root.children[8].children[1].image, kImgInstructionList);
    EXPECT_EQ(root.children[8].children[1].code, ItemCode::Instruction(8, 1));
    EXPECT_EQ(root.children[0].image, kImgCategory);
}

TEST(InstructionBranch, SameFolderLabelOpensNoSecondFolder) {
    CInsLib lib;
    for (int i = 0; i < 5; ++i)
        lib.AppendGroup(MakeInsGroup(QStringLiteral("G%1").arg(i),
                                     i == 5 ? QStringList{} : QStringList{u"NOP"_qs}));
    // With five groups in front, this one becomes category 5. PLSY opens the first folder and
    // PLSYP joins it; ZRN opens the second and ZRNP joins that. A second folder with the same
    // label would show up in the printed shape.
    lib.AppendGroup(MakeInsGroup(u"高速"_qs, {u"PLSY"_qs, u"PLSYP"_qs, u"ZRN"_qs, u"ZRNP"_qs}));
    // An empty group takes the last place, which the previous test shows is the function block
    // category, so the group under test is not treated as one.
    lib.AppendGroup(MakeInsGroup(u"功能块"_qs, {}));
    const ProjectTreeNode root = BuildInstructionBranch(lib);
    EXPECT_EQ(Shape(root.children[5]), u"高速[基础输出[PLSY, PLSYP], 单轴控制输出[ZRN, ZRNP]]"_qs);
}

}  // namespace
