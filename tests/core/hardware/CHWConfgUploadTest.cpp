// The upload reads the hardware block and module data back: every field the
// download sends comes back, the rest keeps the model's defaults.
#include <gtest/gtest.h>

#include "HwTestSupport.h"
#include "TestSupport.h"
#include "hardware/CHWConfg.h"

using HwTest::Module;

namespace {

// Values differ between neighbouring fields, so data read from the wrong place shows up as a
// mismatch. The two ports, for example, share only the last Assign argument.
CHWConfg SentConfig() {
    CHWConfg c;
    c.com1.Assign(2, 3, 1, 1, 0x1234, PortSettings::kComModeBits);
    c.com2.Assign(5, 7, 4, 2, 0x0020, PortSettings::kComModeBits);
    // Filters get 1 to 32 by position, so a table read back one entry too early or too late fails
    // at once.
    for (int i = 0; i < 32; ++i)
        c.io.filterTime[std::size_t(i)] = quint32(i + 1);
    c.cpu.Assign(1, 1, 1, 0, 500, 20);
    c.io.plusDelayTime = 12;
    c.retainStartT = 250;
    c.retainEndT = 255;
    c.retainStartC1 = 220;
    c.retainEndC1 = 255;
    c.retainStartD = 8000;
    c.retainEndD = 9999;
    c.io.hsDI = {1, 2, 3, 4};
    c.io.doGroFuncType = {1, 2, 3, 4, 5, 0};
    c.io.stopOutKeepY = {0x81, 0x42, 0x00, 0xFF};
    c.limitLevel = 2;
    c.plcPassword = QStringLiteral("Ab3xyz");
    // The confirmation has to equal the password here, because the upload is expected to fill both
    // texts with the same "Ab3xyz".
    c.plcPasswordConfirm = c.plcPassword;

    // Each of the first four analog fields is set on a different channel (2, 3, 4 and 5), which
    // exposes both a swapped field and a swapped channel.
    ModuleRecord analog = Module(0x344, "KR2-E4A4Q");
    analog.io.aiWorkMode[2] = 1;
    analog.io.aiTopLimit[3] = 16000;
    analog.io.aiCorrection[4] = 0xFB;
    analog.io.aiSampingTimes[5] = 8;
    analog.io.aqWorkMode = {0, 1, 2, 3};
    analog.io.aqTopLimit = {10000, 1, 16000, 0};
    ModuleRecord outputs = Module(0x101, "KR2-E8YT");
    outputs.io.stopOutKeepY[0] = 0x0F;
    // The order counts: module data is read back by position, the analog module at index 0 and the
    // output module at index 1.
    c.rightModules = {analog, outputs};
    return c;
}

HwProjectContext Project() {
    HwProjectContext project;
    project.model = HwTest::Kr2Controller();
    project.projectDigest = QStringLiteral("0123456789ab");
    project.compileWhileLocked = 0;
    project.qzcanSlaveCount = 3;
    return project;
}

TEST(CHWConfgUpload, TheBlockAndModuleDataComeBackAsTheySent) {
    const CHWConfg sent = SentConfig();
    QByteArray image;
    sent.BuildImage(image, Project());

    CHWConfg back;
    // Loading the defaults first gives the fields that the block does not carry a defined value.
    back.LoadDefaults(Project().model.GetIniPath());
    HwUploadedBlock project;
    // The first 128 bytes of the image are the hardware block; module data starts behind them.
    ASSERT_TRUE(back.ApplyUploadedBlock(image.left(128), Project().model, project));
    EXPECT_EQ(project.slaveCount, 3);
    EXPECT_EQ(project.compileWhileLocked, 0u);
    EXPECT_EQ(project.projectDigest, QStringLiteral("0123456789ab"));
    EXPECT_EQ(project.moduleCount, 2);

    EXPECT_EQ(back.com1, sent.com1);
    EXPECT_EQ(back.com2, sent.com2);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(back.io.filterTime[std::size_t(i)], sent.io.filterTime[std::size_t(i)]);
    EXPECT_EQ(back.cpu.isClrNonretainMem, sent.cpu.isClrNonretainMem);
    EXPECT_EQ(back.cpu.timeoutScanTime, sent.cpu.timeoutScanTime);
    EXPECT_EQ(back.cpu.isSoftSwitchValid, sent.cpu.isSoftSwitchValid);
    EXPECT_EQ(back.io.plusDelayTime, 12);
    EXPECT_EQ(back.retainStartT, 250);
    EXPECT_EQ(back.retainEndC1, 255);
    EXPECT_EQ(back.retainEndD, 9999);
    EXPECT_EQ(back.io.hsDI, sent.io.hsDI);
    EXPECT_EQ(back.io.doGroFuncType, sent.io.doGroFuncType);
    EXPECT_EQ(back.io.stopOutKeepY, sent.io.stopOutKeepY);
    EXPECT_EQ(back.limitLevel, 2);
    EXPECT_EQ(back.plcPassword, QStringLiteral("Ab3xyz"));
    EXPECT_EQ(back.plcPasswordConfirm, QStringLiteral("Ab3xyz"));
    // The block alone already creates both module entries. The check must stop the test on
    // failure, since the code below indexes entries 0 and 1.
    ASSERT_EQ(back.rightModules.size(), 2);

    // Module data lies back to back after the block without separators, so the start of the second
    // module is 128 plus the length that the first module's code gives.
    qsizetype at = 128;
    for (qsizetype k = 0; k < 2; ++k) {
        const ModuleRecord& module = sent.rightModules[k];
        const quint32 length = CHWConfg::ModuleDataLength(module.ModuleCode());
        ASSERT_TRUE(back.ApplyUploadedModule(k, module.device, image.mid(at, length)));
        at += length;
    }
    const IoSettings& analog = back.rightModules[0].io;
    EXPECT_EQ(analog.aiWorkMode[2], 1);
    EXPECT_EQ(analog.aiTopLimit[3], 16000u);
    EXPECT_EQ(analog.aiCorrection[4], 0xFB);
    EXPECT_EQ(analog.aiSampingTimes[5], 8);
    EXPECT_EQ(analog.aqWorkMode, sent.rightModules[0].io.aqWorkMode);
    EXPECT_EQ(analog.aqTopLimit, sent.rightModules[0].io.aqTopLimit);
    EXPECT_EQ(back.rightModules[0].device.code1, 0x344);
    EXPECT_EQ(back.rightModules[1].io.stopOutKeepY[0], 0x0F);
    // Byte 1 was not set before sending, so a zero here shows that 0x0F did not spill into the
    // next byte.
    EXPECT_EQ(back.rightModules[1].io.stopOutKeepY[1], 0);
}

TEST(CHWConfgUpload, WhatNoDownloadSendsIsRefusedAndChangesNothing) {
    QByteArray image;
    SentConfig().BuildImage(image, Project());
    QByteArray block = image.left(128);
    // Only this byte differs from a block that is accepted further down with level 2, so the
    // refusal comes from the value 4.
    block[94] = 4;  // protection level
    CHWConfg back;
    const CHWConfg before = back;
    HwUploadedBlock project;
    EXPECT_FALSE(back.ApplyUploadedBlock(block, Project().model, project));
    // The second refusal is about length: 100 bytes are less than the 128 of a block.
    EXPECT_FALSE(back.ApplyUploadedBlock(image.left(100), Project().model, project));
    EXPECT_EQ(back.limitLevel, before.limitLevel);
    EXPECT_EQ(back.com1, before.com1);

    // A good block must be applied first, because it creates the two module entries. Index 2 is
    // then one past the end, while index 0 exists and is refused for its two bytes of data.
    ASSERT_TRUE(back.ApplyUploadedBlock(image.left(128), Project().model, project));
    EXPECT_FALSE(back.ApplyUploadedModule(2, Module(0x101).device, QByteArray(2, '\0')));
    EXPECT_FALSE(back.ApplyUploadedModule(0, Module(0x344).device, QByteArray(2, '\0')));
}

// The image is built for one controller and applied for another, so it carries a second port and a
// slave count of 3 that the receiving model must ignore.
TEST(CHWConfgUpload, AModelWithoutCom2OrTheBusKeepsItsDefaults) {
    QByteArray image;
    SentConfig().BuildImage(image, Project());
    CHWConfg back;
    back.LoadDefaults(HwTest::Kr1Controller().GetIniPath());
    const PortSettings defaultCom2 = back.com2;
    // Starting from 1 proves that the 0 checked at the end was written by the upload and was not
    // there before.
    back.cpu.isFixScanTime = 1;
    HwUploadedBlock project;
    ASSERT_TRUE(back.ApplyUploadedBlock(image.left(128), HwTest::Kr1Controller(), project));
    EXPECT_EQ(back.com2, defaultCom2);
    EXPECT_EQ(project.slaveCount, 0);
    EXPECT_EQ(back.cpu.isFixScanTime, 0);
}

}  // namespace
