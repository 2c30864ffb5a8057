#include "project/ProjectElements.h"

#include "cnc/CCam.h"
#include "cnc/CCnc.h"
#include "network/CNetGro.h"
#include "program/CProGro.h"
#include "project/CData.h"
#include "project/ProjectTexts.h"

namespace {

const CNet* FindNetwork(const CData& data, ProjectItemCode code) {
    const CNetGro& group = data.NetGro();
    for (int i = 0; i < group.Count(); ++i)
        if (const CNet* net = group.At(i); net && net->GetItemCode() == code) return net;
    return nullptr;
}

std::optional<ElementViewKind> KindOfElement(const CData& data, ProjectItemCode code) {
    switch (ItemCode::KindOf(code)) {
        case ItemCode::Kind::Hardware:
            return ElementViewKind::Hardware;
        case ItemCode::Kind::DeviceComments:
            return ElementViewKind::DeviceComments;
        case ItemCode::Kind::UsedDevices:
            return ElementViewKind::UsedDevices;
        case ItemCode::Kind::DeviceMonitor:
            return ElementViewKind::DeviceMonitor;
        case ItemCode::Kind::Network: {
            const CNet* net = FindNetwork(data, code);
            if (!net) return std::nullopt;
            switch (net->kind) {
                case CNet::kMotion:
                    return ElementViewKind::MotionNetwork;
                case CNet::kCanopen:
                    return ElementViewKind::Bus;
                case CNet::kQZCan:
                    return ElementViewKind::QZCanNetwork;
                default:
                    return std::nullopt;
            }
        }
        case ItemCode::Kind::Program: {
            const CProgram* program = data.ProGro().GetProgramByCode(code);
            if (!program) return std::nullopt;
            if (program->language == PL_LADDER) return ElementViewKind::Ladder;
            if (program->language == PL_IL) return ElementViewKind::InstructionList;
            return std::nullopt;
        }
        case ItemCode::Kind::CncProgram: {
            const std::optional<int> number = ItemCode::NumberOf(code);
            if (!number || data.cncGro.FindByNumber(quint32(*number)) < 0) return std::nullopt;
            return ElementViewKind::CncProgram;
        }
        case ItemCode::Kind::Cam: {
            const std::optional<int> number = ItemCode::NumberOf(code);
            if (!number || data.camGro.FindByNumber(quint32(*number)) < 0) return std::nullopt;
            return ElementViewKind::Cam;
        }
        default:
            return std::nullopt;
    }
}

const CCnc* FindCnc(const CData& data, ProjectItemCode code) {
    const std::optional<int> number = ItemCode::NumberOf(code);
    const int index = number ? data.cncGro.FindByNumber(quint32(*number)) : -1;
    return index < 0 ? nullptr : &data.cncGro.At(index);
}

const CCam* FindCam(const CData& data, ProjectItemCode code) {
    const std::optional<int> number = ItemCode::NumberOf(code);
    const int index = number ? data.camGro.FindByNumber(quint32(*number)) : -1;
    return index < 0 ? nullptr : &data.camGro.At(size_t(index));
}

}  // namespace

std::optional<ElementViewKind> ElementViewKindOf(const CData& data, ProjectItemCode code) {
    const std::optional<ElementViewKind> kind = KindOfElement(data, code);
    if (!kind || FirstLockOf(data, code)) return std::nullopt;
    return kind;
}

QList<ProjectItemCode> StandardElementCodes(const CData& data) {
    QList<ProjectItemCode> candidates{ItemCode::kHardware};
    const CNetGro& networks = data.NetGro();
    for (int i = 0; i < networks.Count(); ++i)
        if (const CNet* net = networks.At(i)) candidates.append(net->GetItemCode());
    candidates.append(
        {ItemCode::kDeviceComments, ItemCode::kUsedDevices, ItemCode::kDeviceMonitor});
    for (int i = 0; i < data.cncGro.Count(); ++i)
        candidates.append(ItemCode::CncProgram(int(data.cncGro.At(i).number)));
    for (size_t i = 0; i < data.camGro.Count(); ++i)
        candidates.append(ItemCode::Cam(int(data.camGro.At(i).number)));
    for (ProgramKind kind : {PK_MAIN, PK_FUNCTION_BLOCK, PK_INTERRUPT})
        for (const auto& program : data.ProGro().GetList(kind))
            candidates.append(program->GetItemCode());

    QList<ProjectItemCode> codes;
    for (ProjectItemCode code : candidates)
        if (ElementViewKindOf(data, code)) codes.append(code);
    return codes;
}

bool IsElementLocked(const CData& data, ProjectItemCode code) {
    switch (ItemCode::KindOf(code)) {
        case ItemCode::Kind::Project:
            return data.IsLocked();
        case ItemCode::Kind::Hardware:
            return data.hwConfig.protection.IsLocked();
        case ItemCode::Kind::NetworkGroup:
            return data.NetGro().protection.IsLocked();
        case ItemCode::Kind::Network: {
            const CNet* net = FindNetwork(data, code);
            return net && !net->IsUnlocked();
        }
        case ItemCode::Kind::DeviceComments:
            return data.memCom.protection.IsLocked();
        case ItemCode::Kind::UsedDevices:
            return data.memUse.protection.IsLocked();
        case ItemCode::Kind::DeviceMonitor:
            return data.memMon.protection.IsLocked();
        case ItemCode::Kind::ProgramGroup:
            return data.ProGro().groupProtection.IsLocked();
        case ItemCode::Kind::ProgramList: {
            const std::optional<ItemCode::ProgramList> list = ItemCode::ProgramListOf(code);
            return list && data.ProGro().listProtection[int(*list)].IsLocked();
        }
        case ItemCode::Kind::Program: {
            const CProgram* program = data.ProGro().GetProgramByCode(code);
            return program && !IsProgramUnlocked(*program);
        }
        case ItemCode::Kind::CncList:
            return data.cncGro.protection.IsLocked();
        case ItemCode::Kind::CncProgram: {
            const CCnc* cnc = FindCnc(data, code);
            return cnc && cnc->protection.IsLocked();
        }
        case ItemCode::Kind::CamList:
            return data.camGro.protection.IsLocked();
        case ItemCode::Kind::Cam: {
            const CCam* cam = FindCam(data, code);
            return cam && cam->protection.IsLocked();
        }
        default:
            return false;
    }
}

QList<ProjectItemCode> LockChainOf(ProjectItemCode code) {
    QList<ProjectItemCode> chain{ItemCode::kProject};
    switch (ItemCode::KindOf(code)) {
        case ItemCode::Kind::Network:
            chain.append({ItemCode::kNetworkGroup, code});
            break;
        case ItemCode::Kind::Program:
            chain.append({ItemCode::kProgramGroup, code & 0xFFF00000u, code});
            break;
        case ItemCode::Kind::ProgramList:
            chain.append({ItemCode::kProgramGroup, code});
            break;
        case ItemCode::Kind::CncProgram:
            chain.append({ItemCode::kCncList, code});
            break;
        case ItemCode::Kind::Cam:
            chain.append({ItemCode::kCamList, code});
            break;
        case ItemCode::Kind::Project:
            break;
        default:
            chain.append(code);
            break;
    }
    return chain;
}

std::optional<ProjectItemCode> FirstLockOf(const CData& data, ProjectItemCode code) {
    for (ProjectItemCode link : LockChainOf(code))
        if (IsElementLocked(data, link)) return link;
    return std::nullopt;
}

QString ElementWindowTitle(const CData& data, ProjectItemCode code) {
    switch (ItemCode::KindOf(code)) {
        case ItemCode::Kind::Hardware:
            return ProjectTexts::kTitleHardware.toString();
        case ItemCode::Kind::DeviceComments:
            return ProjectTexts::kTitleComments.toString();
        case ItemCode::Kind::UsedDevices:
            return ProjectTexts::kTitleUsedDevices.toString();
        case ItemCode::Kind::DeviceMonitor:
            return ProjectTexts::kTitleMonitor.toString();
        case ItemCode::Kind::Network: {
            const CNet* net = FindNetwork(data, code);
            return net ? net->GetDisplayName() : QString();
        }
        case ItemCode::Kind::CncProgram: {
            const CCnc* cnc = FindCnc(data, code);
            return cnc ? ProjectTexts::kTitleCnc.toString().arg(cnc->number).arg(cnc->name)
                       : QString();
        }
        case ItemCode::Kind::Cam: {
            const CCam* cam = FindCam(data, code);
            return cam ? ProjectTexts::kTitleCam.toString().arg(cam->number).arg(cam->name)
                       : QString();
        }
        case ItemCode::Kind::Program: {
            const CProgram* program = data.ProGro().GetProgramByCode(code);
            if (!program) return QString();
            QStringView format = ProjectTexts::kTitleMainProgram;
            if (program->GetKind() == PK_FUNCTION_BLOCK) format = ProjectTexts::kTitleFunctionBlock;
            if (program->GetKind() == PK_INTERRUPT) format = ProjectTexts::kTitleInterrupt;
            return format.toString().arg(program->number).arg(program->name);
        }
        default:
            return QString();
    }
}

bool IsProgramUnlocked(const CProgram& program) {
    return !program.IsLocked();
}
