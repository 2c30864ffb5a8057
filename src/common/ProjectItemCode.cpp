#include "common/ProjectItemCode.h"

namespace ItemCode {

namespace {

// Networks, CNC programs and cams: the kind code in the top byte, number + 1
// in bits 16-23, nothing below.
std::optional<int> NumberedElement(ProjectItemCode code) {
    if ((code & 0xFFFF) != 0) return std::nullopt;
    const int field = int((code >> 16) & 0xFF);
    if (field == 0 || field - 1 > kMaxElementNumber) return std::nullopt;
    return field - 1;
}

}  // namespace

Kind KindOf(ProjectItemCode code) {
    switch (code >> 28) {
        case 1:
            break;
        case 2: {
            if (code == kInstructionSet) return Kind::InstructionSet;
            if (code == kInstructionSubFolder) return Kind::InstructionSubFolder;
            if ((code >> 16) < 0x2001) return Kind::None;
            const quint32 low = code & 0xFFFF;
            if (low == 0) return Kind::InstructionCategory;
            return low == 0xFFFF ? Kind::InstructionSubFolder : Kind::Instruction;
        }
        default:
            return Kind::None;
    }
    switch (code) {
        case kProject:
            return Kind::Project;
        case kNetworkGroup:
            return Kind::NetworkGroup;
        case kHardware:
            return Kind::Hardware;
        case kDeviceComments:
            return Kind::DeviceComments;
        case kUsedDevices:
            return Kind::UsedDevices;
        case kDeviceMonitor:
            return Kind::DeviceMonitor;
        case kProgramGroup:
            return Kind::ProgramGroup;
        case kCncList:
            return Kind::CncList;
        case kCamList:
            return Kind::CamList;
        default:
            break;
    }
    switch (code >> 24) {
        case 0x11:
            return NumberedElement(code) ? Kind::Network : Kind::None;
        case 0x17:
            return NumberedElement(code) ? Kind::CncProgram : Kind::None;
        case 0x18:
            return NumberedElement(code) ? Kind::Cam : Kind::None;
        case 0x16:
            if (!ProgramListOf(code)) return Kind::None;
            if ((code & 0xFFFFF) == 0) return Kind::ProgramList;
            return NumberOf(code) ? Kind::Program : Kind::None;
        default:
            return Kind::None;
    }
}

std::optional<int> NumberOf(ProjectItemCode code) {
    switch (code >> 24) {
        case 0x11:
        case 0x17:
        case 0x18:
            return NumberedElement(code);
        case 0x16: {
            if (!ProgramListOf(code) || (code & 0xFFF) != 0) return std::nullopt;
            const int field = int((code >> 12) & 0xFF);
            if (field == 0 || field - 1 > kMaxElementNumber) return std::nullopt;
            return field - 1;
        }
        default:
            break;
    }
    if (KindOf(code) == Kind::InstructionCategory || KindOf(code) == Kind::Instruction)
        return int(code >> 16) - 0x2001;
    return std::nullopt;
}

std::optional<ProgramList> ProgramListOf(ProjectItemCode code) {
    if ((code >> 24) != 0x16) return std::nullopt;
    switch ((code >> 20) & 0xF) {
        case 1:
            return ProgramList::Main;
        case 2:
            return ProgramList::FunctionBlock;
        case 3:
            return ProgramList::Interrupt;
        default:
            return std::nullopt;
    }
}

std::optional<int> InstructionIndexOf(ProjectItemCode code) {
    if (KindOf(code) != Kind::Instruction) return std::nullopt;
    return int(code & 0xFFFF) - 1;
}

}  // namespace ItemCode
