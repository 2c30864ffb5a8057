#pragma once

#include <QtGlobal>
#include <optional>

// The 32-bit code that names every element of a project and every node of
// the instruction-set branch of the project tree. The top nibble is the class
// (1 project elements, 2 instruction set); for project elements the top byte
// is the element kind. Element numbers are at most 254, so that number + 1
// fits the code's 8-bit field.
using ProjectItemCode = quint32;

namespace ItemCode {

inline constexpr ProjectItemCode kProject = 0x10000000;
inline constexpr ProjectItemCode kNetworkGroup = 0x11000000;
inline constexpr ProjectItemCode kHardware = 0x12000000;
inline constexpr ProjectItemCode kDeviceComments = 0x13000000;
inline constexpr ProjectItemCode kUsedDevices = 0x14000000;
inline constexpr ProjectItemCode kDeviceMonitor = 0x15000000;
inline constexpr ProjectItemCode kProgramGroup = 0x16000000;
inline constexpr ProjectItemCode kMainProgramList = 0x16100000;
inline constexpr ProjectItemCode kFunctionBlockList = 0x16200000;
inline constexpr ProjectItemCode kInterruptProgramList = 0x16300000;
inline constexpr ProjectItemCode kCncList = 0x17000000;
inline constexpr ProjectItemCode kCamList = 0x18000000;
inline constexpr ProjectItemCode kInstructionSet = 0x20000000;
inline constexpr ProjectItemCode kInstructionSubFolder = 0x2001FFFF;

// The highest element number a code can carry.
inline constexpr int kMaxElementNumber = 254;

// What a code names.
enum class Kind {
    None,
    Project,
    NetworkGroup,
    Network,
    Hardware,
    DeviceComments,
    UsedDevices,
    DeviceMonitor,
    ProgramGroup,
    ProgramList,
    Program,
    CncList,
    CncProgram,
    CamList,
    Cam,
    InstructionSet,
    InstructionCategory,
    Instruction,
    InstructionSubFolder,
};

// The program lists, in the order of their list codes.
enum class ProgramList { Main = 0, FunctionBlock = 1, Interrupt = 2 };

// Element codes from numbers (0 to 254).
constexpr ProjectItemCode Network(int n) {
    return ProjectItemCode(0x1101 + n) << 16;
}
constexpr ProjectItemCode CncProgram(int n) {
    return ProjectItemCode(0x1701 + n) << 16;
}
constexpr ProjectItemCode Cam(int n) {
    return ProjectItemCode(0x1801 + n) << 16;
}
constexpr ProjectItemCode ListCode(ProgramList list) {
    return kMainProgramList + (ProjectItemCode(list) << 20);
}
constexpr ProjectItemCode Program(ProgramList list, int n) {
    return ListCode(list) + (ProjectItemCode(n + 1) << 12);
}
constexpr ProjectItemCode InstructionCategory(int i) {
    return ProjectItemCode(0x2001 + i) << 16;
}
constexpr ProjectItemCode Instruction(int i, int j) {
    return InstructionCategory(i) + ProjectItemCode(j) + 1;
}

// What the code names; Kind::None for a code that names nothing.
Kind KindOf(ProjectItemCode code);

// The element number of a network, CNC program, cam or program code, the
// category of an instruction-set code; nullopt for any other code.
std::optional<int> NumberOf(ProjectItemCode code);

// The list of a program code or of a list code; nullopt for any other code.
std::optional<ProgramList> ProgramListOf(ProjectItemCode code);

// The instruction index j within its category of an instruction code.
std::optional<int> InstructionIndexOf(ProjectItemCode code);

}  // namespace ItemCode
