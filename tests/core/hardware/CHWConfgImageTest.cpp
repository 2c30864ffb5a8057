/*
 * Checks the byte image that BuildImage makes of a configuration for the download, and the size
 * functions that go with it. The image is a fixed block of 128 bytes followed by the data of each
 * right module, whose form depends on the module code. The fixtures give the fields distinct
 * values, some of them too wide or not meant to be sent, and the expected bytes are written out by
 * hand. Later tests change one input at a time and look at a slice of the image by its offset, so
 * a layout change must be carried into both the hand-written block and those offsets.
 */
#include <gtest/gtest.h>

#include "HwTestSupport.h"
#include "ProgramDirFixture.h"
#include "TestSupport.h"
#include "hardware/CHWConfg.h"

using HwTest::Module;
using TestSupport::Hex;

namespace {

// An analog module whose entries 2 to 5 go into the image. The 9s in entries 0 and 1 mark places
// that must not turn up there.
ModuleRecord AnalogModule() {
    ModuleRecord m = Module(0x344, "KR2-E4A4Q");
    m.io.aiWorkMode = {9, 9, 0, 1, 2, 3};
    m.io.aiTopLimit[2] = 10000;
    m.io.aiTopLimit[3] = 16000;
    // Limits are sent as 16-bit words, low byte first, so 0x12345 appears as 45 23.
    m.io.aiTopLimit[4] = 0x12345;
    m.io.aiTopLimit[5] = 1;
    m.io.aiCorrection[2] = 0xFB;
    m.io.aiCorrection[4] = 5;
    m.io.aiCorrection[5] = 0x80;
    m.io.aiSampingTimes[2] = 8;
    m.io.aiSampingTimes[3] = 1;
    m.io.aiSampingTimes[4] = 50;
    m.io.aqWorkMode = {0, 1, 2, 3};
    m.io.aqTopLimit = {10000, 1, 16000, 0};
    m.io.aqBtmLimit = {7, 7, 7, 7};  // not sent
    return m;
}

// The module data takes four channels from each array, and the 9s after them must not appear. The
// work mode and the hold mask come from entry 0.
ModuleRecord TemperatureModule() {
    ModuleRecord m = Module(0x441, "KR1-E4TC");
    m.io.aiWorkMode[0] = 3;
    m.io.stopOutKeepY[0] = 0x0F;
    m.io.aiRes = {1, 2, 3, 4, 9, 9, 9, 9};
    m.io.aiCorrection = {0xFF, 1, 2, 3, 9};
    m.io.aiSampingTimes = {1, 0, 1, 1, 9};
    return m;
}

// A configuration whose every downloaded field holds a value of its own.
CHWConfg SampleConfig() {
    CHWConfg c;
    c.com1.Assign(2, 3, 1, 1, 0x1234, PortSettings::kComModeBits);
    // The timeout is wider than its 16-bit place, so 0x10020 is sent as 20 00.
    c.com2.Assign(5, 7, 4, 2, 0x10020, PortSettings::kComModeBits);
    c.rs232.Assign(9, 9, 9, 1, 99, PortSettings::kRs232ModeBits);  // not sent
    c.io.filterTime.fill(10);
    // A filter time is sent as its low byte, so 0x1FF becomes FF. Entry 31 has a value of its own
    // to mark the end of the 32 filters sent.
    c.io.filterTime[0] = 0x1FF;
    c.io.filterTime[31] = 7;
    c.io.filterTime[32] = 99;  // not sent
    c.cpu.Assign(1, 1, 1, 1, 500, 500);
    c.io.plusDelayTime = 10;
    c.retainStartS = 5;  // S, SM and SD are not sent
    c.retainEndSM = 6;
    c.retainEndSD = 7;
    c.retainStartT = 250;
    c.retainEndT = 255;
    c.retainStartC = 100;
    c.retainEndC = 199;
    c.retainStartC1 = 220;
    c.retainEndC1 = 255;
    c.retainStartHC = 0;
    c.retainEndHC = 3;
    c.retainStartM = 1536;
    c.retainEndM = 2047;
    c.retainStartD = 8000;
    c.retainEndD = 9999;
    c.retainStartEF = 0;
    c.retainEndEF = 31;
    // These are sent as one byte each, so 0x103 appears as 03.
    c.io.hsDI = {1, 2, 0x103, 4};
    // Five of the six values reach the image. The last byte of that part of the block stays 0.
    c.io.doGroFuncType = {1, 2, 3, 4, 5, 6};
    c.io.stopOutKeepY = {0x81, 0x42, 0x00, 0xFF};
    c.limitLevel = 2;
    c.plcPassword = QStringLiteral("Ab3xyz");
    c.plcPasswordConfirm = QStringLiteral("different");   // not sent
    c.protection.SetPassword(QStringLiteral("element"));  // not sent
    c.rightModules = {AnalogModule(), TemperatureModule()};
    c.leftModules = {Module(0x101)};  // not sent
    return c;
}

HwProjectContext SampleProject() {
    HwProjectContext project;
    project.model = HwTest::Kr2Controller();  // COM2 and QZ-CAN
    project.projectDigest = QStringLiteral("0123456789ab");
    project.compileWhileLocked = 0;
    project.qzcanSlaveCount = 3;
    return project;
}

// SampleConfig with SampleProject, byte by byte from the block's layout.
const char* const kSampleBlock =
    "01 03 02 01 34 12"                                   // 0-5 COM1
    "02 07 05 04 20 00"                                   // 6-11 COM2
    "FF 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A"     // 12-27 filters 0-15
    "0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 07"     // 28-43 filters 16-31
    "01 03 00 00 F4 01 01 0A"                             // 44-51
    "FA 00 FF 00  64 00 C7 00  DC 00 FF 00  00 00 03 00"  // 52-67 T, C, C1, HC
    "00 06 FF 07  40 1F 0F 27  00 00 1F 00"               // 68-79 M, D, EF
    "01 02 03 04"                                         // 80-83 high-speed inputs
    "01 02 03 04 05 00"                                   // 84-89 output groups
    "81 42 00 FF 02 00"                                   // 90-95 hold masks, level
    "41 62 33 78 79 7A 00 00 00 00 00 00"                 // 96-107 PLC password
    "00 00 00 00"                                         // 108-111 checksum slot
    "01 00"                                               // 112-113
    "30 31 32 33 34 35 36 37 38 39 61 62"                 // 114-125 project digest
    "02 00"                                               // 126-127 modules
    // 0x344: work modes, upper limits, corrections, samples, output modes and limits
    "00 01 02 03  10 27 80 3E 45 23 01 00  FB 00 05 80  08 01 32 00"
    "00 01 02 03  10 27 01 00 80 3E 00 00"
    // 0x441: sensor, hold mask, resolutions, corrections, channel flags
    "03 0F  01 02 03 04  FF 01 02 03  01 00 01 01";

// Starts from an empty array, so offsets in the result are offsets in the image.
QByteArray Image(const CHWConfg& config, const HwProjectContext& project) {
    QByteArray bytes;
    config.BuildImage(bytes, project);
    return bytes;
}

}  // namespace

TEST(CHWConfgImage, SampleBlockHoldsEveryFieldInItsPlace) {
    const QByteArray expected = Hex(kSampleBlock);
    // The terms are the fixed block, the 32 bytes of the analog module and the 14 bytes of the
    // temperature module.
    ASSERT_EQ(expected.size(), 128 + 32 + 14);
    // Comparing as hex text makes a failure readable, since the differing byte can be found in the
    // printed strings.
    EXPECT_EQ(Image(SampleConfig(), SampleProject()).toHex(' '), expected.toHex(' '));
    // GetImageSize counts four more bytes for each module than BuildImage writes, giving 182
    // against 174. The two numbers are therefore not interchangeable.
    EXPECT_EQ(SampleConfig().GetImageSize(), 128u + 36 + 18);

    // The block is appended to what the vector already holds.
    QByteArray bytes("xy");
    SampleConfig().BuildImage(bytes, SampleProject());
    EXPECT_EQ(bytes, QByteArray("xy") + expected);
}

// The configuration still holds COM2 settings and the project still counts three slaves. The model
// alone decides that these places are sent as zeros, and the bytes after them do not move up.
TEST(CHWConfgImage, ModelWithoutCom2OrQzcanSendsZerosThere) {
    HwProjectContext project = SampleProject();
    project.model = HwTest::Kr1Controller();
    const QByteArray bytes = Image(SampleConfig(), project);
    EXPECT_EQ(bytes.mid(6, 6), QByteArray(6, '\0'));
    EXPECT_EQ(bytes.at(45), '\0');
    EXPECT_EQ(bytes.left(6), Hex("01 03 02 01 34 12"));
}

TEST(CHWConfgImage, PasswordAndDigestBytesFollowTheLevelAndTheProject) {
    CHWConfg config = SampleConfig();
    HwProjectContext project = SampleProject();
    config.limitLevel = 0;
    project.projectDigest.clear();
    // Any nonzero value is sent as 1, so 5 gives the 01 in the second byte of the pair at 112.
    project.compileWhileLocked = 5;
    const QByteArray open = Image(config, project);
    EXPECT_EQ(open.mid(96, 12), QByteArray(12, '\0'));  // level 0 sends no password
    EXPECT_EQ(open.mid(112, 14), Hex("00 01") + QByteArray(12, '\0'));

    // A password longer than 12 characters sends its first 12; the low byte
    // of each character.
    config.limitLevel = 1;
    config.plcPassword = QString::fromUtf16(u"abcdefghijklmnop\u4E2D");
    EXPECT_EQ(Image(config, project).mid(96, 12), QByteArray("abcdefghijkl"));
    // U+4E2D is cut to 2D and the x after it is 78. The rest of the 12 bytes is filled with zeros.
    config.plcPassword = QString::fromUtf16(u"\u4E2Dx");
    EXPECT_EQ(Image(config, project).mid(96, 12), Hex("2D 78") + QByteArray(10, '\0'));
}

// All cases share the same I/O values, so differences in the data come from the code alone. The
// code is matched as a whole: 0x345, one above the analog code, sends nothing.
TEST(CHWConfgImage, ModuleDataFollowsTheModuleCode) {
    struct Case {
        quint16 code;
        const char* data;
    };
    ModuleRecord base = Module(0);
    base.io.stopOutKeepY = {0x11, 0x22, 0x33, 0x44};
    // The two bytes differ, so the expected 05 proves that the low one is sent.
    base.io.filterTime.fill(0x0205);
    for (const Case& c :
         {Case{0x101, "11 22"}, Case{0x102, "11 22"}, Case{0x111, "05 11"}, Case{0x211, "05 11"},
          Case{0x120, "05 00"}, Case{0x601, ""}, Case{0x0344 + 1, ""}}) {
        SCOPED_TRACE(c.code);
        CHWConfg config;
        ModuleRecord module = base;
        module.device.code1 = c.code;
        config.rightModules = {module};
        const QByteArray data = Image(config, SampleProject()).mid(128);
        EXPECT_EQ(data, Hex(c.data));
        // GetModuleImageExtra gives the data bytes alone. The four bytes per module are added by
        // GetImageSize.
        EXPECT_EQ(config.GetModuleImageExtra(0), quint32(data.size()));
        EXPECT_EQ(config.GetImageSize(), 128u + 4 + quint32(data.size()));
    }
    ModuleRecord temperature = TemperatureModule();
    // This code shares the 14-byte form of 0x441.
    temperature.device.code1 = 0x541;
    CHWConfg config;
    config.rightModules = {temperature};
    EXPECT_EQ(Image(config, SampleProject()).mid(128),
              Hex("03 0F 01 02 03 04 FF 01 02 03 01 00 01 01"));
    // An index outside the list gives 0, on either side.
    EXPECT_EQ(config.GetModuleImageExtra(1), 0u);
    EXPECT_EQ(config.GetModuleImageExtra(-1), 0u);
}

TEST(CHWConfgImage, SizesCountBlockHeadersAndData) {
    CHWConfg config;
    EXPECT_EQ(config.GetImageSize(), 128u);
    EXPECT_EQ(Image(config, SampleProject()).size(), 128);
    config.rightModules = {AnalogModule()};
    // 128 for the block, 4 for the module and 32 for its data make 164, while the image itself has
    // 160 bytes.
    EXPECT_EQ(config.GetImageSize(), 164u);
    EXPECT_EQ(Image(config, SampleProject()).size(), 160);
    // A module with an unknown code adds no data, so the image stays at 160 bytes. It is still
    // counted in the size, which rises by 4, and in the module count at offset 126.
    config.rightModules.append(Module(0x999));
    EXPECT_EQ(config.GetImageSize(), 168u);
    EXPECT_EQ(Image(config, SampleProject()).size(), 160);
    EXPECT_EQ(Image(config, SampleProject()).at(126), 2);
    // Left modules take no part.
    config.leftModules = {AnalogModule()};
    EXPECT_EQ(config.GetImageSize(), 168u);
}
