#include <gtest/gtest.h>

#include "project/CData.h"
#include "project/ProjectElements.h"

namespace {

TEST(ProjectElements, StandardElementsOpenInOrderAndNoneWhileLocked) {
    CData data;
    EXPECT_EQ(StandardElementCodes(data),
              (QList<ProjectItemCode>{0x12000000, 0x13000000, 0x14000000, 0x15000000}));
    data.projectInfo.passwordDigest = QStringLiteral("0123456789ab");
    data.projectInfo.unlocked = 0;
    EXPECT_TRUE(StandardElementCodes(data).isEmpty());
    data.projectInfo.unlocked = 1;
    EXPECT_EQ(StandardElementCodes(data).size(), 4);
}

TEST(ProjectElements, ViewKindFollowsTheElementCode) {
    const CData data;
    const struct {
        ProjectItemCode code;
        std::optional<ElementViewKind> kind;
    } cases[] = {
        {0x12000000, ElementViewKind::Hardware},
        {0x13000000, ElementViewKind::DeviceComments},
        {0x14000000, ElementViewKind::UsedDevices},
        {0x15000000, ElementViewKind::DeviceMonitor},
        {0x10000000, std::nullopt},  // the project node has no window
        {0x16000000, std::nullopt},  // nor the program branch
        {0x16101000, std::nullopt},  // a program the project does not hold
        {0x20010001, std::nullopt},  // an instruction
        {0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementViewKindOf(data, c.code), c.kind) << std::hex << c.code;
}

}  // namespace
