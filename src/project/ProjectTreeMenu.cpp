#include "project/ProjectTreeMenu.h"

#include "network/CNetGro.h"
#include "program/CProGro.h"
#include "project/CData.h"
#include "project/ProjectTreeBuilder.h"

QList<int> TreePopupEntries(TreePopup popup) {
    switch (popup) {
        case TreePopup::Project:
            return {kTreeCompile, kMenuSeparator, kTreeProperties};
        case TreePopup::NHCM:
            return {kTreeExport, kTreeImport};
        case TreePopup::Program:
            return {kTreeCompile, kMenuSeparator, kTreeImport};
        case TreePopup::ProgramGroup:
            return {kTreeNewProgram};
        case TreePopup::ProgramItem:
            return {kTreeCompile,    kMenuSeparator,    kTreeDelete,      kTreeExport,
                    kMenuSeparator,  kMenuConvertBegin, kTreeConvertToLd, kTreeConvertToIl,
                    kMenuConvertEnd, kTreeProperties,   kMenuSeparator,   kTreePrint};
        case TreePopup::CamGroup:
            return {kTreeNewCam};
        case TreePopup::CncGroup:
            return {kTreeNewCnc};
        case TreePopup::Cam:
        case TreePopup::Cnc:
            return {kTreeDelete, kMenuSeparator, kTreeExport,
                    kTreeImport, kMenuSeparator, kTreeProperties};
    }
    return {};
}

namespace {

// Export and import of an element with a file of its own.
TreeMenu FileMenu(bool locked, bool online) {
    TreeMenu menu{TreePopup::NHCM, {}};
    if (locked)
        menu.disabled = {kTreeExport, kTreeImport};
    else if (online)
        menu.disabled = {kTreeImport};
    return menu;
}

TreeMenu ProgramMenu(const CProgram& program, bool online) {
    TreeMenu menu{TreePopup::ProgramItem, {}};
    QList<int>& off = menu.disabled;
    if (program.GetKind() == PK_MAIN && program.number == 0) off.append(kTreeDelete);
    if (program.IsLocked() || (program.language != PL_LADDER && program.language != PL_IL)) {
        off.append({kTreeConvertToLd, kTreeConvertToIl});
    } else if (program.language == PL_IL) {
        off.append(kTreeConvertToIl);
    } else {
        off.append(kTreeConvertToLd);
    }
    if (online)
        off.append(
            {kTreeCompile, kTreeDelete, kTreeConvertToLd, kTreeConvertToIl, kTreeProperties});
    // Each entry once, in the order of the popup.
    QList<int> ordered;
    for (int entry : TreePopupEntries(TreePopup::ProgramItem))
        if (off.contains(entry) && !ordered.contains(entry)) ordered.append(entry);
    off = ordered;
    return menu;
}

}  // namespace

std::optional<TreeMenu> MenuForTreeNode(const CData& data, ProjectItemCode code, bool online) {
    switch (ItemCode::KindOf(code)) {
        case ItemCode::Kind::Project: {
            TreeMenu menu{TreePopup::Project, {}};
            const bool mayCompile =
                data.IsLocked() ? data.projectInfo.compileWhileLocked != 0 : !online;
            if (!mayCompile) menu.disabled = {kTreeCompile};
            return menu;
        }
        case ItemCode::Kind::Hardware:
        case ItemCode::Kind::DeviceComments:
        case ItemCode::Kind::DeviceMonitor:
            return FileMenu(IsTreeElementLocked(data, code), online);
        case ItemCode::Kind::Network: {
            const CNetGro& group = data.NetGro();
            for (int i = 0; i < group.Count(); ++i)
                if (const CNet* net = group.At(i); net && net->GetItemCode() == code)
                    return FileMenu(IsTreeElementLocked(data, code), online);
            return std::nullopt;
        }
        case ItemCode::Kind::ProgramGroup: {
            TreeMenu menu{TreePopup::Program, {}};
            if (online && data.ProGro().GetProgramCount() > 0)
                menu.disabled = {kTreeCompile, kTreeImport};
            return menu;
        }
        case ItemCode::Kind::ProgramList: {
            TreeMenu menu{TreePopup::ProgramGroup, {}};
            if (online) menu.disabled = {kTreeNewProgram};
            return menu;
        }
        case ItemCode::Kind::Program: {
            const CProgram* program = data.ProGro().GetProgramByCode(code);
            if (!program) return std::nullopt;
            return ProgramMenu(*program, online);
        }
        case ItemCode::Kind::CamList: {
            TreeMenu menu{TreePopup::CamGroup, {}};
            if (data.camGro.IsLocked() || online) menu.disabled = {kTreeNewCam};
            return menu;
        }
        case ItemCode::Kind::CncList: {
            TreeMenu menu{TreePopup::CncGroup, {}};
            if (data.cncGro.protection.IsLocked() || online) menu.disabled = {kTreeNewCnc};
            return menu;
        }
        case ItemCode::Kind::Cam:
        case ItemCode::Kind::CncProgram: {
            TreeMenu menu{
                ItemCode::KindOf(code) == ItemCode::Kind::Cam ? TreePopup::Cam : TreePopup::Cnc,
                {}};
            if (online) menu.disabled = {kTreeDelete, kTreeImport, kTreeProperties};
            return menu;
        }
        default:
            return std::nullopt;
    }
}
