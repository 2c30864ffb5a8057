/*
 * Checks how a hardware configuration is stored in and read from a project record, in the current
 * form (tag 35) and in the older forms with tags 32 to 34. Expected and input records are built
 * byte by byte, so the reader and the writer are checked against a layout and not merely against
 * each other. Reading is all or nothing: a wrong tag, a short stream or an impossible module count
 * must return a message and leave the caller's configuration and model as they were. Older records
 * are read into the same structures, with defaults for what they lack, and are written back in the
 * current form.
 */
#include <gtest/gtest.h>

#include "HwTestSupport.h"
#include "TestSupport.h"
#include "common/CommonTexts.h"
#include "hardware/CHWConfg.h"

using HwTest::Bytes;
using HwTest::LoadConfig;
using HwTest::Module;
using HwTest::StoreConfig;
using TestSupport::Hex;

namespace {

// The two messages are compared as whole strings. The first belongs to the tag of the record, the
// second to the tags of modules and of I/O blocks, including the CPU's own I/O block.
const QString kRecordError = QStringLiteral("读取硬件配置数据出错.");
const QString kModuleError = QStringLiteral("读取硬件扩展模块数据出错.");

DevTypeInfo SmallModel() {
    return MakeDevTypeInfo(1, QStringLiteral("K"), QStringLiteral("F"), 5, 0x0100, 1);
}

// Fields not set here keep their initial values, and those are part of the expected bytes in
// SmallRecord. A change to either function needs the matching change in the other.
CHWConfg SmallConfig() {
    CHWConfg config;
    config.rs232.Assign(1, 7, 1, 0, 20, PortSettings::kRs232ModeBits);
    config.com1.Assign(2, 3, 1, 1, 30, PortSettings::kComModeBits);
    config.cpu.Assign(1, 0, 1, 0, 200, 10);
    config.retainEndD = 9999;
    config.io.diNum = 14;
    config.io.doNum = 10;
    config.io.filterTime.fill(10);
    config.io.aiTopLimit[2] = 10000;
    config.limitLevel = 1;
    config.plcPassword = QStringLiteral("abc");
    config.plcPasswordConfirm = QStringLiteral("abc");
    return config;
}

// SmallConfig with SmallModel, written by hand from the record layout.
QByteArray SmallRecord() {
    QByteArray filter;
    // Each of the 64 filter times takes four bytes, low byte first, so 10 is 0A 00 00 00.
    for (int i = 0; i < 64; ++i)
        filter += Hex("0A 00 00 00");
    const QByteArray z = QByteArray(1, '\0');
    // The leading 23 00 is the record tag 35. A string is stored as FF FE FF, its length in
    // characters and then two bytes for each character, so an empty one takes four bytes. The
    // upper limits begin with 8 zero bytes for entries 0 and 1, then hold 10000 as 10 27 00 00 and
    // zeros for the other eight entries. The last four bytes are the module count.
    return Hex("23 00"
               "FF FE FF 00"  // digest
               "FF FE FF 00"  // element password text
               "20 00  FF FE FF 01 4B 00  01  FF FE FF 01 46 00  05 00  00 01  01 00 00 00"
               "01 00 00 00  07 00 00 00  01 00 00 00  00 00 00 00  14 00 00 00"     // rs232
               "02 00 00 00  03 00 00 00  01 00 00 00  01 00 00 00  1E 00 00 00") +  // com1
           z.repeated(20) +                                                          // com2
           Hex("01 00 00 00  00 00 00 00  01 00 00 00  00 00 00 00  C8 00 00 00  0A 00 00 00") +
           z.repeated(30) + Hex("0F 27") + z.repeated(8) +        // retentive bounds, D end 9999
           Hex("23 00  0E 0A 00 00") + filter +                   // I/O block: counts, filters
           z.repeated(16 + 6) + Hex("0A") + z.repeated(4) +       // hsDI, groups, delay, hold masks
           z.repeated(24 + 44) +                                  // work modes, lower limits
           z.repeated(8) + Hex("10 27 00 00") + z.repeated(32) +  // upper limits
           z.repeated(8 + 11 + 11 + 16 + 1 + 16 + 16) +           // aiRes .. aqTopLimit
           Hex("01  FF FE FF 03 61 00 62 00 63 00  FF FE FF 03 61 00 62 00 63 00"
               "00 00 00 00");
}

// Adds a digest and three modules of different kinds to SmallConfig, so that a record read only in
// part differs from a complete one.
CHWConfg FullConfig() {
    CHWConfg config = SmallConfig();
    config.protection.SetPassword(QStringLiteral("secret"));
    config.retainStartS = 1;
    config.retainEndC1 = 255;
    config.io.hsDI = {1, 2, 3, 4};
    config.io.aiRes = {1, 2, 3, 4, 5, 6, 7, 8};
    config.io.aiWorkMode = {1, 2, 3, 4, 5, 6};
    config.io.aqWorkMode = {0, 1, 2, 3};
    ModuleRecord analog = Module(0x344, "KR2-E4A4Q");
    analog.io.aiTopLimit[3] = 16000;
    analog.io.aiCorrection[2] = 0xFB;
    ModuleRecord temperature = Module(0x441, "KR1-E4TC");
    temperature.io.aiRes = {1, 1, 2, 2, 0, 0, 0, 0};
    config.rightModules = {analog, temperature, Module(0x101, "KR1-E8YT")};
    return config;
}

// The I/O block of an older form, with every value distinct: the counts
// 1..4, then each further value numbered on from 10.
QByteArray OldIoBlock(quint16 tag) {
    Bytes b;
    b.U16(tag).U8(1).U8(2).U8(3).U8(4);
    if (tag == 32) {
        // Tag 32 holds a single filter time, followed by 17 bytes that have no place in the
        // current structure. The reader must still consume them, or everything behind them would
        // shift.
        b.U32(10).U8(0xEE).U32s(4, 0xEEEEEEEE);  // filter 0, then dropped flags
    } else {
        for (int i = 0; i < 64; ++i)
            b.U32(100 + i);
        b.U32(11).U32(12).U32(13).U32(14);  // hsDI
    }
    b.U8(21).U8(22).U8(23).U8(24).U8(25).U8(26);  // output groups
    b.U8(31).U8(32).U8(33).U8(34);                // hold masks
    const bool full = tag == 34;
    // Tag 34 stores all 11 analog channels and six work modes. The older forms start at channel 2,
    // so they hold 9 channels and four modes, and their first value belongs to entry 2.
    const int channels = full ? 11 : 9;
    for (int i = 0; i < (full ? 6 : 4); ++i)
        b.U32(40 + i);
    for (int i = 0; i < channels; ++i)
        b.U32(1000 + i);
    for (int i = 0; i < channels; ++i)
        b.U32(2000 + i);
    if (full)
        for (int i = 0; i < 8; ++i)
            b.U8(50 + i);
    // The sampling times have 11 entries in all three forms, unlike the limits and corrections
    // around them.
    for (int i = 0; i < 11; ++i)
        b.U8(60 + i);
    for (int i = 0; i < channels; ++i)
        b.U8(80 + i);
    b.U32(0).U32(1).U32(2).U32(3).U8(0x0F);
    for (int i = 0; i < 4; ++i)
        b.U32(3000 + i);
    for (int i = 0; i < 4; ++i)
        b.U32(4000 + i);
    return b.Get();
}

// A whole record of an older form with one module of that form.
QByteArray OldRecord(quint16 tag) {
    // The older forms differ outside the I/O block too. None of them has the second string after
    // the digest, tag 32 gives the model without a type byte or folder, and RS232 settings appear
    // from tag 34 on.
    Bytes b;
    b.U16(tag).Text("0123456789ab");
    if (tag == 32)
        b.Text8("OLD").U16(5).U16(0x0102).U32(1);
    else
        b.U16(0x20).Text("OLD").U8(1).Text("KR1").U16(5).U16(0x0102).U32(1);
    if (tag == 34) b.U32(3).U32(4).U32(2).U32(1).U32(50);  // rs232
    b.U32(2).U32(3).U32(1).U32(1).U32(30);                 // com1
    b.U32(4).U32(5).U32(0).U32(2).U32(40);                 // com2
    b.U32(1).U32(1).U32(0).U32(1).U32(300).U32(20);        // cpu
    // The twenty bounds are numbered 100 to 119, so the first and the last show whether the whole
    // run was read in step.
    for (int i = 0; i < 20; ++i)
        b.U16(100 + i);
    b.Raw(OldIoBlock(tag == 34 ? 34 : tag));
    b.U8(3).Text("pw1").Text("pw1");
    b.U32(1);
    // Modules have a tag of their own that does not follow the record tag: it is 33 for records 33
    // and 34 alike. Only the I/O block inside the module takes the record's tag.
    const quint16 moduleTag = tag == 32 ? 32 : 33;
    b.U16(moduleTag);
    if (moduleTag == 32)
        b.Text8("E8").U16(0x101).U16(0x100).U32(0);
    else
        b.U16(0x20).Text("E8").U8(0).Text("KR1").U16(0x101).U16(0x100).U32(0);
    b.Raw(OldIoBlock(tag == 34 ? 34 : tag));
    return b.Get();
}

}  // namespace

// Writing is compared with the hand-made record first. The same bytes are then read back, so a
// mistake made alike in the reader and the writer cannot hide.
TEST(CHWConfgRecord, CurrentRecordIsWrittenAsTheLayoutGives) {
    EXPECT_EQ(StoreConfig(SmallConfig(), SmallModel()).toHex(' '), SmallRecord().toHex(' '));

    CHWConfg read;
    DevTypeInfo model;
    ASSERT_EQ(LoadConfig(SmallRecord(), read, model), QString());
    EXPECT_EQ(model, SmallModel());
    EXPECT_EQ(read.io, SmallConfig().io);
    EXPECT_EQ(read.com1, SmallConfig().com1);
    EXPECT_EQ(read.plcPassword, QStringLiteral("abc"));
}

// The sum is 2 for the tag, 4 counts, 256 for filters, 16 + 6 + 1 + 4 up to the hold masks, 24 +
// 44 + 44 for modes and limits, 8 + 11 + 11 for the byte arrays and 16 + 1 + 16 + 16 for the
// outputs, which makes 480.
TEST(CHWConfgRecord, IoBlockIs480Bytes) {
    IoSettings io;
    EXPECT_EQ(HwTest::Store([&](Archive& ar) { CHWConfg::SerializeIo(ar, io); }).size(), 480);
}

TEST(CHWConfgRecord, WriteReadWriteGivesTheSameBytes) {
    const QByteArray first = StoreConfig(FullConfig(), HwTest::Kr2Controller());
    CHWConfg read;
    DevTypeInfo model;
    ASSERT_EQ(LoadConfig(first, read, model), QString());
    EXPECT_EQ(model, HwTest::Kr2Controller());
    EXPECT_EQ(read.rightModules, FullConfig().rightModules);
    // Comparing the bytes of a second write covers the stored fields that have no check of their
    // own here.
    EXPECT_EQ(StoreConfig(read, model), first);
}

TEST(CHWConfgRecord, LoadingLocksAProtectedConfigurationAndDropsWhatIsNotStored) {
    CHWConfg protectedConfig = FullConfig();
    // The clear text is set in memory as it would be after the user typed it, so the test can see
    // that storing leaves it out.
    protectedConfig.protection.passwordText = QStringLiteral("secret");
    const QByteArray bytes = StoreConfig(protectedConfig, SmallModel());
    // The element password itself never reaches the record.
    EXPECT_FALSE(bytes.contains(QByteArray("s\0e\0c\0r\0e\0t\0", 12)));

    CHWConfg live;
    // Left modules are not part of the record, so loading must remove them and not leave those of
    // the previous project.
    live.leftModules = {Module(0x120)};
    live.selectedTab = 5;
    live.selectedRow = 2;
    DevTypeInfo model;
    ASSERT_EQ(LoadConfig(bytes, live, model), QString());
    EXPECT_EQ(live.protection.digest, protectedConfig.protection.digest);
    EXPECT_TRUE(live.protection.IsLocked());
    EXPECT_TRUE(live.protection.passwordText.isEmpty());
    EXPECT_TRUE(live.leftModules.isEmpty());
    EXPECT_EQ(live.rightModules.size(), 3);
    // The selection is the window's and survives a project load.
    EXPECT_EQ(live.selectedTab, 5u);
    EXPECT_EQ(live.selectedRow, 2u);

    // Without a digest the configuration is open.
    ASSERT_EQ(LoadConfig(SmallRecord(), live, model), QString());
    EXPECT_FALSE(live.protection.IsLocked());
    EXPECT_TRUE(live.rightModules.isEmpty());
}

TEST(CHWConfgRecord, Tag32RecordReadsTheOldModelAndDefaultsRs232) {
    CHWConfg config;
    DevTypeInfo model;
    ASSERT_EQ(LoadConfig(OldRecord(32), config, model), QString());
    // Tag 32 stores neither type nor folder, so the reader supplies 0 and FA. The same holds for
    // the module further down.
    EXPECT_EQ(model, MakeDevTypeInfo(0, QStringLiteral("OLD"), QStringLiteral("FA"), 5, 0x0102, 1));
    EXPECT_EQ(config.protection.digest, QStringLiteral("0123456789ab"));
    EXPECT_TRUE(config.protection.IsLocked());
    // The record has no RS232 part, so the reader must supply these fixed settings.
    PortSettings rs232;
    rs232.Assign(1, 7, 1, 0, 20, PortSettings::kRs232ModeBits);
    EXPECT_EQ(config.rs232, rs232);
    EXPECT_EQ(config.com1.timeout, 30u);
    EXPECT_EQ(config.com2.mode, 2);
    EXPECT_EQ(config.cpu.timeoutScanTime, 300);
    EXPECT_EQ(config.cpu.fixScanTime, 20);
    EXPECT_EQ(config.retainStartS, 100);
    EXPECT_EQ(config.retainEndC1, 119);
    // The tag-32 I/O block: one filter time, analog inputs 2..10 only.
    EXPECT_EQ(config.io.diNum, 1);
    EXPECT_EQ(config.io.filterTime[0], 10u);
    EXPECT_EQ(config.io.filterTime[1], 0u);
    EXPECT_EQ(config.io.hsDI[0], 0u);
    EXPECT_EQ(config.io.doGroFuncType[5], 26);
    // The old block has no pulse delay, so the initial value of 10 remains.
    EXPECT_EQ(config.io.plusDelayTime, 10);
    EXPECT_EQ(config.io.stopOutKeepY[3], 34);
    EXPECT_EQ(config.io.aiWorkMode[0], 0);
    // The first stored mode lands in entry 2 and the fourth in entry 5. The limits run likewise
    // from 1000 in entry 2 to 1008 in entry 10.
    EXPECT_EQ(config.io.aiWorkMode[2], 40);
    EXPECT_EQ(config.io.aiWorkMode[5], 43);
    EXPECT_EQ(config.io.aiBtmLimit[2], 1000u);
    EXPECT_EQ(config.io.aiBtmLimit[10], 1008u);
    EXPECT_EQ(config.io.aiTopLimit[10], 2008u);
    EXPECT_EQ(config.io.aiSampingTimes[0], 60);
    EXPECT_EQ(config.io.aiCorrection[1], 0);
    // The first stored correction belongs to entry 2, while the sampling times above start at
    // entry 0.
    EXPECT_EQ(config.io.aiCorrection[2], 80);
    EXPECT_EQ(config.io.aqWorkMode[3], 3);
    EXPECT_EQ(config.io.stopOutKeepAQ03, 0x0F);
    EXPECT_EQ(config.io.aqTopLimit[3], 4003u);
    EXPECT_EQ(config.limitLevel, 3);
    EXPECT_EQ(config.plcPassword, QStringLiteral("pw1"));
    ASSERT_EQ(config.rightModules.size(), 1);
    EXPECT_EQ(config.rightModules[0].device,
              MakeDevTypeInfo(0, QStringLiteral("E8"), QStringLiteral("FA"), 0x101, 0x100, 0));
    EXPECT_EQ(config.rightModules[0].io.aiWorkMode[2], 40);
}

// Both records are read into the same object, so the second load must also replace what the first
// one left.
TEST(CHWConfgRecord, Tag33And34RecordsReadTheirForms) {
    CHWConfg config;
    DevTypeInfo model;
    ASSERT_EQ(LoadConfig(OldRecord(33), config, model), QString());
    EXPECT_EQ(model,
              MakeDevTypeInfo(1, QStringLiteral("OLD"), QStringLiteral("KR1"), 5, 0x0102, 1));
    PortSettings rs232;
    rs232.Assign(1, 7, 1, 0, 20, PortSettings::kRs232ModeBits);
    EXPECT_EQ(config.rs232, rs232);
    EXPECT_EQ(config.io.filterTime[63], 163u);
    EXPECT_EQ(config.io.hsDI[3], 14u);
    // Tag 33 already has all filter times and the high-speed inputs, but its analog values still
    // start at entry 2.
    EXPECT_EQ(config.io.aiWorkMode[1], 0);
    EXPECT_EQ(config.io.aiWorkMode[2], 40);
    EXPECT_EQ(config.io.aiRes[0], 0);
    EXPECT_EQ(config.io.plusDelayTime, 10);
    EXPECT_EQ(config.rightModules[0].device.folder, QStringLiteral("KR1"));

    ASSERT_EQ(LoadConfig(OldRecord(34), config, model), QString());
    // Tag 34 brings its own RS232 settings, so the fixed ones must no longer be used.
    rs232.Assign(3, 4, 2, 1, 50, PortSettings::kRs232ModeBits);
    EXPECT_EQ(config.rs232, rs232);
    EXPECT_EQ(config.io.aiWorkMode[0], 40);
    EXPECT_EQ(config.io.aiBtmLimit[0], 1000u);
    // With all 11 channels stored, entry 10 holds the eleventh value, 1010, where tag 32 gave
    // 1008.
    EXPECT_EQ(config.io.aiBtmLimit[10], 1010u);
    EXPECT_EQ(config.io.aiRes[7], 57);
    EXPECT_EQ(config.io.aiCorrection[0], 80);
    EXPECT_EQ(config.io.plusDelayTime, 10);  // first stored by tag 35
    // Each older form is written back in the current form.
    CHWConfg again;
    DevTypeInfo againModel;
    ASSERT_EQ(LoadConfig(StoreConfig(config, model), again, againModel), QString());
    EXPECT_EQ(again.io, config.io);
    EXPECT_EQ(again.rs232, config.rs232);
}

// SerializeIo is called directly on a structure filled with 7s. It writes the fields the block has
// and leaves the rest, so whoever reads an old block must set the defaults beforehand.
TEST(CHWConfgRecord, OlderIoBlockLeavesTheFieldsItLacks) {
    IoSettings io;
    io.hsDI = {7, 7, 7, 7};
    io.aiRes.fill(7);
    io.plusDelayTime = 7;
    io.filterTime.fill(7);
    io.aiWorkMode.fill(7);
    io.aiBtmLimit.fill(7);
    io.aiTopLimit.fill(7);
    io.aiCorrection.fill(7);
    HwTest::Load(OldIoBlock(32), [&](Archive& ar) { CHWConfg::SerializeIo(ar, io); });
    EXPECT_EQ(io.hsDI, (std::array<quint32, 4>{7, 7, 7, 7}));
    EXPECT_EQ(io.aiRes[0], 7);
    EXPECT_EQ(io.plusDelayTime, 7);
    EXPECT_EQ(io.filterTime[0], 10u);
    EXPECT_EQ(io.filterTime[1], 7u);
    EXPECT_EQ(io.filterTime[63], 7u);
    // Entries 0 and 1 have no place in the tag-32 block for these four arrays and must keep their
    // 7.
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(io.aiWorkMode[i], 7);
        EXPECT_EQ(io.aiBtmLimit[i], 7u);
        EXPECT_EQ(io.aiTopLimit[i], 7u);
        EXPECT_EQ(io.aiCorrection[i], 7);
    }
    EXPECT_EQ(io.aiWorkMode[2], 40);
}

// Tags 31 and 36 lie just outside the accepted range of 32 to 35, for the record as well as for
// the I/O block. A module tag of 34 is refused although a record may have it.
TEST(CHWConfgRecord, UnknownTagsFailWithTheirMessageAndChangeNothing) {
    const CHWConfg before = FullConfig();
    const DevTypeInfo beforeModel = HwTest::Kr2Controller();
    const QByteArray good = StoreConfig(SmallConfig(), SmallModel());
    // Offset of the I/O block's tag in SmallRecord: 2 + 4 + 4 + 23 + 60 + 24 + 40.
    constexpr int kIoTag = 157;
    ASSERT_EQ(good.mid(kIoTag, 2), Hex("23 00"));

    QByteArray modules = StoreConfig(FullConfig(), SmallModel());
    // The third module record starts where the record holding two modules ends.
    CHWConfg two = FullConfig();
    two.rightModules.removeLast();
    const qsizetype third = StoreConfig(two, SmallModel()).size();
    // The count word stays 3 in `modules`; the first two records are the same.
    ASSERT_EQ(modules.mid(third, 2), Hex("21 00"));

    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    QByteArray tag31 = good, tag36 = good, ioTag36 = good, ioTag31 = good, module34 = modules;
    // Tags are stored low byte first, so changing one byte is enough to change the tag.
    tag31[0] = 31;
    tag36[0] = 36;
    ioTag31[kIoTag] = 31;
    ioTag36[kIoTag] = 36;
    module34[third] = 34;
    for (const Case& c :
         {Case{"record tag 31", tag31, kRecordError}, Case{"record tag 36", tag36, kRecordError},
          Case{"I/O tag 31", ioTag31, kModuleError}, Case{"I/O tag 36", ioTag36, kModuleError},
          Case{"third module tag 34", module34, kModuleError}}) {
        SCOPED_TRACE(c.name);
        CHWConfg config = before;
        DevTypeInfo model = beforeModel;
        EXPECT_EQ(LoadConfig(c.bytes, config, model), c.message);
        // Storing both sides compares all stored fields at once. In the last case two modules have
        // already been read when the error comes, so a reader that filled the caller's object as
        // it went would fail here.
        EXPECT_EQ(StoreConfig(config, model), StoreConfig(before, beforeModel));
        EXPECT_EQ(config.rightModules.size(), 3);
    }
}

// Tries each proper prefix of a record, the empty one included, so the stream ends once inside or
// before each field.
TEST(CHWConfgRecord, TruncationAtEveryPositionFailsAndChangesNothing) {
    const QByteArray whole = StoreConfig(FullConfig(), HwTest::Kr2Controller());
    CHWConfg before;
    // The starting configuration differs from the record in its settings, its module and its
    // model, so any part taken over from a cut record would show in the stored bytes.
    before.LoadDefaults(HwTest::Kr1Controller().GetIniPath());
    before.rightModules = {Module(0x120)};
    const DevTypeInfo beforeModel = HwTest::Kr1Controller();
    const QByteArray beforeBytes = StoreConfig(before, beforeModel);
    for (qsizetype size = 0; size < whole.size(); ++size) {
        CHWConfg config = before;
        DevTypeInfo model = beforeModel;
        // ASSERT stops at the first bad length, and the length is printed with the failure.
        // Otherwise one mistake could be reported for hundreds of positions.
        ASSERT_NE(LoadConfig(whole.left(size), config, model), QString()) << size;
        ASSERT_EQ(model, beforeModel) << size;
        ASSERT_EQ(StoreConfig(config, model), beforeBytes) << size;
    }
    // For the older forms only the refusal is checked, not the unchanged target.
    for (const quint16 tag : {32, 33, 34}) {
        const QByteArray old = OldRecord(tag);
        for (qsizetype size = 0; size < old.size(); ++size) {
            CHWConfg config = before;
            DevTypeInfo model = beforeModel;
            ASSERT_NE(LoadConfig(old.left(size), config, model), QString()) << tag << " " << size;
        }
    }
}

TEST(CHWConfgRecord, ModuleCountBeyondTheStreamIsRefusedBeforeReading) {
    QByteArray bytes = StoreConfig(SmallConfig(), SmallModel());
    // SmallConfig has no modules, so its record ends with the four-byte count. The new value is
    // 0x7FFFFFFF, far more modules than the remaining zero bytes could hold.
    bytes.replace(bytes.size() - 4, 4, Hex("FF FF FF 7F"));
    CHWConfg config;
    DevTypeInfo model;
    EXPECT_EQ(LoadConfig(bytes, config, model), CommonTexts::kBadCount.toString());
    // One module claimed but only a few bytes follow.
    bytes.replace(bytes.size() - 4, 4, Hex("01 00 00 00"));
    bytes += Hex("21 00 20 00");
    // Only a failure is required here, because which message comes first depends on where the
    // reader runs out of data.
    EXPECT_NE(LoadConfig(bytes, config, model), QString());
    EXPECT_TRUE(config.rightModules.isEmpty());
}

// A record can hold a wider number than the field it is read into, since each port value takes
// four bytes. Reading must cut it as Assign does: one bit for the RS232 mode, so 3 gives 1, and
// two bits for COM1, so 7 gives 3.
TEST(CHWConfgRecord, StoredBitFieldsAreCutOnReading) {
    QByteArray bytes = SmallRecord();
    // rs232 mode (offset 2+4+4+23+12) holds 3; com1 mode (+20) holds 7.
    bytes.replace(45, 4, Hex("03 00 00 00"));
    bytes.replace(65, 4, Hex("07 00 00 00"));
    CHWConfg config;
    DevTypeInfo model;
    ASSERT_EQ(LoadConfig(bytes, config, model), QString());
    EXPECT_EQ(config.rs232.mode, 1);
    EXPECT_EQ(config.com1.mode, 3);
}
