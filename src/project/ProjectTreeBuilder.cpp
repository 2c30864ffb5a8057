/*
 * Turns a project and an instruction library into two trees of plain nodes, each holding a label,
 * an image, an item code and its children. The project branch asks for the lock state as it goes:
 * a locked element keeps its node but shows the locked image, and locked lists and groups get no
 * children. The instruction branch walks the library in order and sorts mnemonics into sub-folders
 * by a fixed rule table. Nothing here changes the project, so a tree is a snapshot that must be
 * built again after a change. Item codes link nodes back to their elements, and FindTreeNode
 * searches by them.
 */
#include "project/ProjectTreeBuilder.h"

#include <QStringList>

#include "model/CInsLib.h"
#include "model/DevTypeInfo.h"
#include "network/CNetGro.h"
#include "program/CProGro.h"
#include "project/CData.h"
#include "project/ProjectElements.h"
#include "project/ProjectTexts.h"

namespace {

ProjectTreeNode MakeNode(QStringView label, int image, ProjectItemCode code) {
    return ProjectTreeNode{label.toString(), image, code, {}};
}

// A node whose image turns to the locked one while its element is locked.
ProjectTreeNode ElementNode(const CData& data, QStringView label, int image, ProjectItemCode code) {
    return MakeNode(label, IsTreeElementLocked(data, code) ? int(kImgLocked) : image, code);
}

// A code that carries no number, or a number the group does not hold, counts as not locked. The
// index is tested before At uses it.
bool IsCncLocked(const CData& data, ProjectItemCode code) {
    const std::optional<int> number = ItemCode::NumberOf(code);
    if (!number) return false;
    const int index = data.cncGro.FindByNumber(quint32(*number));
    return index >= 0 && data.cncGro.At(index).protection.IsLocked();
}

bool IsCamLocked(const CData& data, ProjectItemCode code) {
    const std::optional<int> number = ItemCode::NumberOf(code);
    if (!number) return false;
    const int index = data.camGro.FindByNumber(quint32(*number));
    return index >= 0 && data.camGro.At(size_t(index)).IsLocked();
}

// A rule fires when its mnemonic turns up in its category. The folder it opens takes that
// instruction and the ones after it, until another rule opens the next folder.
struct SubFolderRule {
    // The position of the group in the instruction library, as BuildInstructionBranch counts it.
    int category;
    const char16_t* mnemonic;
    const char16_t* label;
    int level;  // 1 in the category, 2 inside the current first-level folder
};

// A first-level rule with a second-level label opens both at once.
struct SubFolderOpen {
    QString first;
    QString second;
};

// The table depends on the library's group numbers and on the order inside each group. Two
// mnemonics with one label, such as PLSY and PLSYP, let either of them open the folder; when both
// occur in a row, the second finds its folder already open. MC_ServoOn has a row for each level
// and so opens a folder and a sub-folder inside it.
const SubFolderRule kSubFolders[] = {
    {0, u"LD", u"基础接点开关", 1},
    {0, u"LD&", u"逻辑接点开关", 1},
    {0, u"BLD", u"字装置的位接点开关", 1},
    {0, u"FLD=", u"浮点数比较接点开关", 1},
    {0, u"ANB", u"多接点开关连接指令", 1},
    {3, u"CMP", u"传送比较", 1},
    {3, u"ADD", u"整型四则逻辑运算", 1},
    {3, u"ROR", u"位移指令", 1},
    {3, u"INT", u"数据处理", 1},
    {3, u"SER", u"便利指令", 1},
    {3, u"TKY", u"外部设定显示", 1},
    {3, u"DECMP", u"浮点运算", 1},
    {3, u"DSIN", u"三角函数运算", 1},
    {3, u"TCMP", u"万年历指令", 1},
    {3, u"GRY", u"格雷码转换", 1},
    {3, u"MAND", u"矩阵处理", 1},
    {3, u"DELAY", u"特殊功能指令", 1},
    {5, u"PLSY", u"基础输出", 1},
    {5, u"PLSYP", u"基础输出", 1},
    {5, u"ZRN", u"单轴控制输出", 1},
    {5, u"ZRNP", u"单轴控制输出", 1},
    {5, u"PPMR", u"双轴插补指令", 1},
    {5, u"PPMRP", u"双轴插补指令", 1},
    {6, u"RS", u"自由通讯协议指令", 1},
    {6, u"MODRD", u"MODBUS通讯协议指令", 1},
    {6, u"FWD", u"Morvik变频器控制指令", 1},
    {7, u"QZ_ReadParam", u"通用控制指令", 1},
    {7, u"MC_ServoOn", u"伺服运动控制指令", 1},
    {7, u"MC_ServoOn", u"单轴指令", 2},
    {7, u"MC_LinRela", u"多轴指令", 2},
    {7, u"SVO_SetHome", u"伺服及手轮通用控制指令", 1},
    {7, u"VFD_RunCmd", u"变频器控制指令", 1},
    {7, u"SPD_RunCmd", u"调速器控制指令", 1},
};

// The sub-folders that a mnemonic opens in a category (exact comparison).
SubFolderOpen SubFoldersOf(int category, const QString& mnemonic) {
    SubFolderOpen open;
    // The scan goes through the whole table, because a mnemonic can match one row for each level.
    // A level without a match stays an empty string, which the caller reads as nothing to open.
    for (const SubFolderRule& rule : kSubFolders) {
        if (rule.category != category || mnemonic != QStringView(rule.mnemonic)) continue;
        (rule.level == 1 ? open.first : open.second) = QString::fromUtf16(rule.label);
    }
    return open;
}

// Sub-folders all share one item code, so the label is what tells them apart.
ProjectTreeNode SubFolder(const QString& label) {
    return ProjectTreeNode{label, kImgCategory, ItemCode::kInstructionSubFolder, {}};
}

// One category but the last: each mnemonic once, in library order, inside
// the innermost sub-folder open at that point.
ProjectTreeNode BuildCategory(const InsGroup& group, int category) {
    ProjectTreeNode node{group.name, kImgCategory, ItemCode::InstructionCategory(category), {}};
    QStringList listed;
    // Folders are inserted at this position, ahead of loose instructions. If A and B come before
    // the first rule, the children grow from A, B to F1, A, B and then F1, F2, A, B. Once a folder
    // is open, no more loose instructions are added.
    int folders = 0;  // first-level folders, which lead the category
    // Indexes are kept instead of pointers because inserting into the vectors can move the nodes.
    int first = -1;   // index of the current first-level folder
    int second = -1;  // index of the current second-level folder inside it
    for (int j = 0; j < group.records.size(); ++j) {
        const QString& mnemonic = group.records[j].mnemonic;
        // END and RET get no node in these categories, and a mnemonic the library repeats is shown
        // at its first record.
        if (mnemonic == u"END" || mnemonic == u"RET" || listed.contains(mnemonic)) continue;
        listed.append(mnemonic);

        const SubFolderOpen open = SubFoldersOf(category, mnemonic);
        // Only the current folder's label is compared, so a label that comes back after another
        // folder has opened starts a second folder of the same name.
        if (!open.first.isEmpty() &&
            (first < 0 || node.children[size_t(first)].label != open.first)) {
            node.children.insert(node.children.begin() + folders, SubFolder(open.first));
            first = folders++;
            // The old value was an index into the previous folder's children and means nothing in
            // the new one.
            second = -1;
        }
        // A second-level folder needs a first-level one to hold it; without one the rule is passed
        // over.
        if (!open.second.isEmpty() && first >= 0) {
            std::vector<ProjectTreeNode>& inFirst = node.children[size_t(first)].children;
            if (second < 0 || inFirst[size_t(second)].label != open.second) {
                inFirst.push_back(SubFolder(open.second));
                second = int(inFirst.size()) - 1;
            }
        }

        // The code carries the record's index in the library, not its place in the tree, so
        // skipped records and folders do not shift it.
        ProjectTreeNode instruction{
            mnemonic, kImgInstruction, ItemCode::Instruction(category, j), {}};
        if (first < 0) {
            node.children.push_back(std::move(instruction));
        } else {
            ProjectTreeNode& folder = node.children[size_t(first)];
            if (second < 0)
                folder.children.push_back(std::move(instruction));
            else
                folder.children[size_t(second)].children.push_back(std::move(instruction));
        }
    }
    return node;
}

}  // namespace

ProjectTreeModelFlags ReadProjectTreeModelFlags(const DevTypeInfo& model) {
    ProjectTreeModelFlags flags;
    // An empty name makes BuildProjectBranch hang the networks directly under the project.
    flags.networkGroupName = CNetGro::LoadName(model);
    flags.supportsCnc = model.GetIniInt(QStringLiteral("CNC"), QStringLiteral("isSptCnc")) != 0;
    flags.supportsCam = model.GetIniInt(QStringLiteral("CAM"), QStringLiteral("isSptCam")) != 0;
    return flags;
}

// Handles the CNC and cam lists and their entries here and leaves the other kinds to
// IsElementLocked. The tree builders ask this function, so a new kind with its own lock belongs in
// this switch.
bool IsTreeElementLocked(const CData& data, ProjectItemCode code) {
    switch (ItemCode::KindOf(code)) {
        case ItemCode::Kind::CncList:
            return data.cncGro.protection.IsLocked();
        case ItemCode::Kind::CncProgram:
            return IsCncLocked(data, code);
        case ItemCode::Kind::CamList:
            return data.camGro.IsLocked();
        case ItemCode::Kind::Cam:
            return IsCamLocked(data, code);
        default:
            return IsElementLocked(data, code);
    }
}

int ProgramImage(qint32 language, bool locked) {
    // The lock wins over the language. Language 1 has no case of its own and gets the instruction
    // list image, as does an unknown value.
    if (locked) return kImgLocked;
    switch (language) {
        case 0:
            return kImgLadder;
        case 2:
            return kImgLanguage2;
        case 3:
            return kImgLanguage3;
        case 4:
            return kImgLanguage4;
        case 5:
            return kImgLanguage5;
        default:
            return kImgInstructionList;
    }
}

std::vector<ProjectTreeNode> BuildProgramListNodes(const CData& data, ProgramKind kind) {
    std::vector<ProjectTreeNode> nodes;
    // A locked list gives no entries, so its programs' titles stay hidden; the caller still shows
    // the list's own node. A lock on a single program changes its image but does not hide it.
    if (IsTreeElementLocked(data, ProgramListItemCode(kind))) return nodes;
    for (const auto& program : data.ProGro().GetList(kind)) {
        // A number the item code cannot carry names no node.
        if (program->number < 0 || program->number > ItemCode::kMaxElementNumber) continue;
        nodes.push_back({program->GetTitle(),
                         ProgramImage(program->language, program->IsLocked()),
                         program->GetItemCode(),
                         {}});
    }
    return nodes;
}

std::vector<ProjectTreeNode> BuildCncListNodes(const CData& data) {
    std::vector<ProjectTreeNode> nodes;
    if (IsTreeElementLocked(data, ItemCode::kCncList)) return nodes;
    for (int i = 0; i < data.cncGro.Count(); ++i) {
        const CCnc& cnc = data.cncGro.At(i);
        // The number is compared while still unsigned, so a large one is skipped before the cast
        // to int could change it.
        if (cnc.number > quint32(ItemCode::kMaxElementNumber)) continue;
        nodes.push_back({ProjectTexts::kTreeCncEntry.toString().arg(cnc.number).arg(cnc.name),
                         cnc.protection.IsLocked() ? int(kImgLocked) : int(kImgCncProgram),
                         ItemCode::CncProgram(int(cnc.number)),
                         {}});
    }
    return nodes;
}

std::vector<ProjectTreeNode> BuildCamListNodes(const CData& data) {
    std::vector<ProjectTreeNode> nodes;
    if (IsTreeElementLocked(data, ItemCode::kCamList)) return nodes;
    for (size_t i = 0; i < data.camGro.Count(); ++i) {
        const CCam& cam = data.camGro.At(i);
        // Skipped for the same reason as in the CNC list: the item code could not carry the
        // number.
        if (cam.number > quint32(ItemCode::kMaxElementNumber)) continue;
        nodes.push_back({ProjectTexts::kTreeCamEntry.toString().arg(cam.number).arg(cam.name),
                         cam.IsLocked() ? int(kImgLocked) : int(kImgCam),
                         ItemCode::Cam(int(cam.number)),
                         {}});
    }
    return nodes;
}

ProjectTreeNode BuildProjectBranch(const CData& data, const ProjectTreeModelFlags& flags) {
    ProjectTreeNode root =
        ElementNode(data, data.projectInfo.name, kImgProject, ItemCode::kProject);
    // A locked project shows its own node and nothing below it.
    if (data.IsLocked()) return root;

    root.children.push_back(
        ElementNode(data, ProjectTexts::kTreeHardware, kImgHardware, ItemCode::kHardware));

    const CNetGro& networks = data.NetGro();
    // Without networks there is no group node either, even when the model names one.
    if (networks.Count() > 0) {
        std::vector<ProjectTreeNode> nets;
        for (int i = 0; i < networks.Count(); ++i)
            if (const CNet* net = networks.At(i))
                nets.push_back(
                    ElementNode(data, net->GetDisplayName(), kImgNetwork, net->GetItemCode()));
        // A group name gives the networks a common parent, and a lock on that group hides them.
        // Without a name they become direct children of the project, each showing its own lock.
        if (flags.networkGroupName.isEmpty()) {
            for (ProjectTreeNode& net : nets)
                root.children.push_back(std::move(net));
        } else {
            ProjectTreeNode group =
                ElementNode(data, flags.networkGroupName, kImgNetwork, ItemCode::kNetworkGroup);
            if (!IsTreeElementLocked(data, ItemCode::kNetworkGroup))
                group.children = std::move(nets);
            root.children.push_back(std::move(group));
        }
    }

    // Entries already in the project keep the list visible even when the model does not support
    // them. The cam list below follows the same rule.
    if (flags.supportsCnc || data.cncGro.Count() > 0) {
        ProjectTreeNode list =
            ElementNode(data, ProjectTexts::kTreeCncList, kImgCncList, ItemCode::kCncList);
        list.children = BuildCncListNodes(data);
        root.children.push_back(std::move(list));
    }
    if (flags.supportsCam || data.camGro.Count() > 0) {
        ProjectTreeNode list =
            ElementNode(data, ProjectTexts::kTreeCamList, kImgCamList, ItemCode::kCamList);
        list.children = BuildCamListNodes(data);
        root.children.push_back(std::move(list));
    }

    root.children.push_back(ElementNode(data, ProjectTexts::kTreeDeviceComments, kImgDeviceComments,
                                        ItemCode::kDeviceComments));
    root.children.push_back(
        ElementNode(data, ProjectTexts::kTreeUsedDevices, kImgUsedDevices, ItemCode::kUsedDevices));
    root.children.push_back(ElementNode(data, ProjectTexts::kTreeDeviceMonitor, kImgDeviceMonitor,
                                        ItemCode::kDeviceMonitor));

    ProjectTreeNode programs =
        ElementNode(data, ProjectTexts::kTreePrograms, kImgPrograms, ItemCode::kProgramGroup);
    // A locked program group keeps its node but loses all three lists. When it is open, each list
    // still checks its own lock in BuildProgramListNodes.
    if (!IsTreeElementLocked(data, ItemCode::kProgramGroup)) {
        // The order of these rows is the order of the lists in the tree.
        const struct {
            ProgramKind kind;
            QStringView label;
            int image;
        } lists[] = {
            {PK_MAIN, ProjectTexts::kTreeMainPrograms, kImgMainPrograms},
            {PK_FUNCTION_BLOCK, ProjectTexts::kTreeFunctionBlocks, kImgFunctionBlocks},
            {PK_INTERRUPT, ProjectTexts::kTreeInterruptPrograms, kImgInterruptPrograms},
        };
        for (const auto& list : lists) {
            ProjectTreeNode node =
                ElementNode(data, list.label, list.image, ProgramListItemCode(list.kind));
            node.children = BuildProgramListNodes(data, list.kind);
            programs.children.push_back(std::move(node));
        }
    }
    root.children.push_back(std::move(programs));
    return root;
}

std::vector<ProjectTreeNode> BuildFbInstructionNodes(const InsGroup& group, int category) {
    std::vector<ProjectTreeNode> nodes;
    // Unlike BuildCategory this lists each record as it stands, with no folders, no skipped END or
    // RET and no check for repeats.
    for (int j = 0; j < group.records.size(); ++j)
        nodes.push_back({group.records[j].mnemonic,
                         kImgInstructionList,
                         ItemCode::Instruction(category, j),
                         {}});
    return nodes;
}

ProjectTreeNode BuildInstructionBranch(const CInsLib& insLib) {
    ProjectTreeNode root =
        MakeNode(ProjectTexts::kTreeInstructionSet, kImgInstructionSet, ItemCode::kInstructionSet);
    const QList<InsGroup>& groups = insLib.Groups();
    for (int i = 0; i < groups.size(); ++i) {
        // The last group is taken to be the function blocks, whatever its name, so groups added to
        // the library must go before it. A library with a single group shows that one as function
        // blocks, and an empty library gives just the root.
        if (i == groups.size() - 1) {
            ProjectTreeNode fb{
                groups[i].name, kImgFunctionBlockCategory, ItemCode::InstructionCategory(i), {}};
            fb.children = BuildFbInstructionNodes(groups[i], i);
            root.children.push_back(std::move(fb));
        } else {
            // The group's index doubles as the category number in the item codes and in
            // kSubFolders, so reordering the library's groups would break the folder rules.
            root.children.push_back(BuildCategory(groups[i], i));
        }
    }
    return root;
}

// Searches depth first, testing a node before its children, and returns the first match; for the
// code shared by the sub-folders that is the first one in the tree. The pointer leads into `root`
// and holds as long as the tree is left unchanged.
const ProjectTreeNode* FindTreeNode(const ProjectTreeNode& root, ProjectItemCode code) {
    if (root.code == code) return &root;
    for (const ProjectTreeNode& child : root.children)
        if (const ProjectTreeNode* found = FindTreeNode(child, code)) return found;
    return nullptr;
}
