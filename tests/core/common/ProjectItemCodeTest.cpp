#include <gtest/gtest.h>

#include "common/ProjectItemCode.h"

using ItemCode::Kind;
using ItemCode::ProgramList;

namespace {

struct CodeCase {
    ProjectItemCode code;
    Kind kind;
    std::optional<int> number;
};

}  // namespace

TEST(ProjectItemCode, BuildersGiveTheCodesOfTheTable) {
    EXPECT_EQ(ItemCode::Network(0), 0x11010000u);
    EXPECT_EQ(ItemCode::Network(254), 0x11FF0000u);
    EXPECT_EQ(ItemCode::Program(ProgramList::Main, 0), 0x16101000u);
    EXPECT_EQ(ItemCode::Program(ProgramList::Main, 19), 0x16114000u);
    EXPECT_EQ(ItemCode::Program(ProgramList::FunctionBlock, 3), 0x16204000u);
    EXPECT_EQ(ItemCode::Program(ProgramList::Interrupt, 5), 0x16306000u);
    EXPECT_EQ(ItemCode::Program(ProgramList::Main, 7), ProjectItemCode(0x16101 + 7) << 12);
    EXPECT_EQ(ItemCode::CncProgram(2), 0x17030000u);
    EXPECT_EQ(ItemCode::Cam(7), 0x18080000u);
    EXPECT_EQ(ItemCode::InstructionCategory(0), 0x20010000u);
    EXPECT_EQ(ItemCode::Instruction(1, 0), 0x20020001u);
}

TEST(ProjectItemCode, KindAndNumberFollowTheLayout) {
    const CodeCase cases[] = {
        {0x10000000, Kind::Project, std::nullopt},
        {0x11000000, Kind::NetworkGroup, std::nullopt},
        {0x11010000, Kind::Network, 0},
        {0x11FF0000, Kind::Network, 254},
        {0x11010001, Kind::None, std::nullopt},
        {0x12000000, Kind::Hardware, std::nullopt},
        {0x13000000, Kind::DeviceComments, std::nullopt},
        {0x14000000, Kind::UsedDevices, std::nullopt},
        {0x15000000, Kind::DeviceMonitor, std::nullopt},
        {0x16000000, Kind::ProgramGroup, std::nullopt},
        {0x16100000, Kind::ProgramList, std::nullopt},
        {0x16200000, Kind::ProgramList, std::nullopt},
        {0x16300000, Kind::ProgramList, std::nullopt},
        {0x16400000, Kind::None, std::nullopt},
        {0x16101000, Kind::Program, 0},
        {0x16213000, Kind::Program, 18},
        {0x161FF000, Kind::Program, 254},
        {0x16101001, Kind::None, std::nullopt},
        {0x17000000, Kind::CncList, std::nullopt},
        {0x17010000, Kind::CncProgram, 0},
        {0x18000000, Kind::CamList, std::nullopt},
        {0x18090000, Kind::Cam, 8},
        {0x19000000, Kind::None, std::nullopt},
        {0x20000000, Kind::InstructionSet, std::nullopt},
        {0x20010000, Kind::InstructionCategory, 0},
        {0x20050007, Kind::Instruction, 4},
        {0x2001FFFF, Kind::InstructionSubFolder, std::nullopt},
        {0x00000000, Kind::None, std::nullopt},
        {0x30000000, Kind::None, std::nullopt},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.code);
        EXPECT_EQ(ItemCode::KindOf(c.code), c.kind);
        EXPECT_EQ(ItemCode::NumberOf(c.code), c.number);
    }
}

TEST(ProjectItemCode, ProgramCodesRoundTripThroughListAndNumber) {
    for (ProgramList list :
         {ProgramList::Main, ProgramList::FunctionBlock, ProgramList::Interrupt}) {
        for (int n : {0, 1, 19, 59, 254}) {
            const ProjectItemCode code = ItemCode::Program(list, n);
            EXPECT_EQ(ItemCode::ProgramListOf(code), list);
            EXPECT_EQ(ItemCode::NumberOf(code), n);
            // The list is the code with its low 20 bits cleared.
            EXPECT_EQ(code & 0xFFF00000u, ItemCode::ListCode(list));
        }
    }
    EXPECT_EQ(ItemCode::InstructionIndexOf(ItemCode::Instruction(3, 41)), 41);
    EXPECT_EQ(ItemCode::InstructionIndexOf(ItemCode::InstructionCategory(3)), std::nullopt);
}
