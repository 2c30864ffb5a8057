/*
 * Checks which project elements are opened as standard, in what order, which kind of view each
 * code gets and which lock keeps an element shut. The first tests use an empty CData, and the
 * later ones a built sample whose parts are locked one by one. StandardElementCodes,
 * ElementViewKindOf and FirstLockOf are held against each other: an element behind a lock has no
 * view kind and is missing from the standard list.
 */
#include <gtest/gtest.h>

#include "project/CData.h"
#include "project/ProjectElements.h"

namespace {

// An empty project has no networks or programs, so four fixed elements remain. A password digest
// with unlocked at 0 hides them; with unlocked at 1 they return although the digest is still set.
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
    // An empty optional marks a code that must give no view. The loop prints a failing code in
    // hexadecimal, the form used in the table.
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

#include "ProjectFileFixture.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CncLineStores.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "program/CProGro.h"

namespace {

// Keeps the KR2-24T sample in data. Tests lock its parts by writing the protection fields
// directly, so a lock can be placed at one level without touching the others.
class ProjectElementLocks : public ProjectFileTest {
protected:
    void SetUp() override { BuildSample(data, QStringLiteral("KR2-24T")); }

    // The digest is a fixed text and not made from a password, so records locked this way are for
    // tests that do not unlock them again.
    static void Lock(ProtectionRecord& record) {
        record.digest = QStringLiteral("0123456789ab");
        record.unlocked = false;
    }

    // The project keeps its lock in projectInfo and not in a ProtectionRecord, hence the separate
    // helper with a numeric flag.
    static void LockProject(CData& d) {
        d.projectInfo.passwordDigest = QStringLiteral("0123456789ab");
        d.projectInfo.unlocked = 0;
    }

    // Asks the first network for its code, so the sample must contain at least one.
    ProjectItemCode Network() const { return data.NetGro().At(0)->GetItemCode(); }

    CData data;
};

// The last argument is the program's number within its list: kMain1 is the program that
// GetProgram(1, PK_MAIN) returns.
const ProjectItemCode kMain0 = ItemCode::Program(ItemCode::ProgramList::Main, 0);
const ProjectItemCode kMain1 = ItemCode::Program(ItemCode::ProgramList::Main, 1);
const ProjectItemCode kBlock0 = ItemCode::Program(ItemCode::ProgramList::FunctionBlock, 0);
const ProjectItemCode kInterrupt0 = ItemCode::Program(ItemCode::ProgramList::Interrupt, 0);

TEST_F(ProjectElementLocks, EveryElementOpensInTheStandardOrderWithItsViewKind) {
    const ProjectItemCode network = Network();
    // Networks stand between the hardware and the device comments. Programs come last, grouped as
    // main, function block and interrupt, and by number within the main list.
    EXPECT_EQ(StandardElementCodes(data),
              (QList<ProjectItemCode>{ItemCode::kHardware, network, ItemCode::kDeviceComments,
                                      ItemCode::kUsedDevices, ItemCode::kDeviceMonitor, kMain0,
                                      kMain1, kBlock0, kInterrupt0}));
    EXPECT_EQ(ElementViewKindOf(data, network), ElementViewKind::QZCanNetwork);
    EXPECT_EQ(ElementViewKindOf(data, kMain0), ElementViewKind::Ladder);
    EXPECT_EQ(ElementViewKindOf(data, kMain1), ElementViewKind::InstructionList);
    // A code can be well formed and still have no view: main program 7 and network 9 are not in
    // the sample, and a program list is just a branch of the tree.
    EXPECT_EQ(ElementViewKindOf(data, ItemCode::Program(ItemCode::ProgramList::Main, 7)),
              std::nullopt);
    EXPECT_EQ(ElementViewKindOf(data, ItemCode::kMainProgramList), std::nullopt);
    EXPECT_EQ(ElementViewKindOf(data, ItemCode::Network(9)), std::nullopt);
}

TEST_F(ProjectElementLocks, CncProgramsAndCamTablesOpenBetweenTheDeviceTablesAndThePrograms) {
    CncLineStores cncStores;
    CamCurveStores camStores;
    // Created as 5, then 1, and below as cams 6, then 2. The expected order is 1, 5, 2, 6, so the
    // codes follow the numbers and not the order of creation.
    for (const char* number : {"5", "1"})
        ASSERT_NE(
            data.cncGro.NewCnc({QLatin1String(number), QStringLiteral("铣削"), {}, {}}, cncStores),
            nullptr);
    for (int number : {6, 2}) {
        CamDialogValues cam;
        cam.number = number;
        ASSERT_NE(data.camGro.NewCam(cam, camStores), nullptr);
    }
    const ProjectItemCode network = Network();
    const ProjectItemCode cnc1 = ItemCode::CncProgram(1), cnc5 = ItemCode::CncProgram(5);
    const ProjectItemCode cam2 = ItemCode::Cam(2), cam6 = ItemCode::Cam(6);
    const QList<ProjectItemCode> before{ItemCode::kHardware, network, ItemCode::kDeviceComments,
                                        ItemCode::kUsedDevices, ItemCode::kDeviceMonitor};
    const QList<ProjectItemCode> programs{kMain0, kMain1, kBlock0, kInterrupt0};
    EXPECT_EQ(StandardElementCodes(data), (before + QList{cnc1, cnc5, cam2, cam6} + programs));
    EXPECT_EQ(ElementViewKindOf(data, cnc5), ElementViewKind::CncProgram);
    EXPECT_EQ(ElementViewKindOf(data, cam2), ElementViewKind::Cam);

    // Index 1 is CNC5 although it was created first, because the group is kept in number order.
    // From here the locks add up: this one removes CNC5, the cam group's lock removes both cams,
    // and the CNC group's lock removes the CNC1 that was left.
    Lock(data.cncGro.At(1).protection);  // CNC5
    EXPECT_EQ(StandardElementCodes(data), (before + QList{cnc1, cam2, cam6} + programs));
    Lock(data.camGro.protection);
    EXPECT_EQ(StandardElementCodes(data), (before + QList{cnc1} + programs));
    Lock(data.cncGro.protection);
    EXPECT_EQ(StandardElementCodes(data), before + programs);

    // The stores are locals while data belongs to the fixture and outlives them, so both groups
    // are emptied while the stores still exist.
    data.cncGro.RemoveAll();
    data.camGro.RemoveAll(camStores);
}

TEST_F(ProjectElementLocks, TheFirstLockFoundRunsFromProjectToGroupListAndElement) {
    // One situation: lock is applied to a fresh project, code is the element asked for, and
    // blocking is the code of the lock that must be reported, or empty if the element stays open.
    // Where two locks apply, the outer one wins: with both the function block list and block 0
    // locked, the list is named. Index 1 of listProtection is that list, which is why locking it
    // leaves main program 0 open.
    struct Case {
        const char* what;
        std::function<void(CData&)> lock;
        ProjectItemCode code;
        std::optional<ProjectItemCode> blocking;
    };
    const ProjectItemCode network = Network();
    const Case cases[] = {
        {"nothing locked", [](CData&) {}, kBlock0, std::nullopt},
        {"project before list",
         [](CData& d) {
             LockProject(d);
             Lock(d.ProGro().listProtection[1]);
         },
         kBlock0, ItemCode::kProject},
        {"project over hardware", LockProject, ItemCode::kHardware, ItemCode::kProject},
        {"program group before list",
         [](CData& d) {
             Lock(d.ProGro().groupProtection);
             Lock(d.ProGro().listProtection[1]);
         },
         kBlock0, ItemCode::kProgramGroup},
        {"list before program",
         [](CData& d) {
             Lock(d.ProGro().listProtection[1]);
             Lock(d.ProGro().GetProgram(0, PK_FUNCTION_BLOCK)->protection);
         },
         kBlock0, ItemCode::kFunctionBlockList},
        {"another list", [](CData& d) { Lock(d.ProGro().listProtection[1]); }, kMain0,
         std::nullopt},
        {"program", [](CData& d) { Lock(d.ProGro().GetProgram(1, PK_MAIN)->protection); }, kMain1,
         kMain1},
        {"network group before network",
         [](CData& d) {
             Lock(d.NetGro().protection);
             Lock(d.NetGro().At(0)->protection);
         },
         network, ItemCode::kNetworkGroup},
        {"network", [](CData& d) { Lock(d.NetGro().At(0)->protection); }, network, network},
        {"hardware", [](CData& d) { Lock(d.hwConfig.protection); }, ItemCode::kHardware,
         ItemCode::kHardware},
        {"comments", [](CData& d) { Lock(d.memCom.protection); }, ItemCode::kDeviceComments,
         ItemCode::kDeviceComments},
        {"monitor", [](CData& d) { Lock(d.memMon.protection); }, ItemCode::kDeviceMonitor,
         ItemCode::kDeviceMonitor},
        {"used devices", [](CData& d) { Lock(d.memUse.protection); }, ItemCode::kUsedDevices,
         ItemCode::kUsedDevices},
    };
    for (const Case& c : cases) {
        // Every case loads its own copy from the bytes of data, which stays unlocked, so the locks
        // of one row cannot affect the next.
        CData fresh;
        QString error;
        ASSERT_TRUE(fresh.LoadBytes(data.SaveBytes(Context()), Context(), &error));
        c.lock(fresh);
        EXPECT_EQ(FirstLockOf(fresh, c.code), c.blocking) << c.what;
        // The three functions have to agree: if a lock is reported, there is no view kind and the
        // code is not in the standard list.
        EXPECT_EQ(ElementViewKindOf(fresh, c.code).has_value(), !c.blocking) << c.what;
        EXPECT_EQ(StandardElementCodes(fresh).contains(c.code), !c.blocking) << c.what;
    }
}

TEST_F(ProjectElementLocks, AnUnlockedProgramOpensAgain) {
    CProgram* program = data.ProGro().GetProgram(1, PK_MAIN);
    // A real password is set here, since Unlock has to match the digest. The flag is then cleared
    // by hand to put the program into the locked state.
    program->SetPassword(QStringLiteral("pw"));
    program->protection.unlocked = false;
    EXPECT_TRUE(IsElementLocked(data, kMain1));
    EXPECT_FALSE(ElementViewKindOf(data, kMain1));
    ASSERT_TRUE(program->protection.Unlock(QStringLiteral("pw")));
    EXPECT_EQ(ElementViewKindOf(data, kMain1), ElementViewKind::InstructionList);
}

}  // namespace
