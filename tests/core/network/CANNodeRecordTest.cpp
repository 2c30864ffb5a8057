/*
 * Checks the two byte forms of a CAN node: the compact block sent to the controller and the
 * versioned record kept in storage. The fixture makes a node, Download or RecordOf turns it into
 * bytes, and these are compared with bytes written out by hand. In the other direction, ReadNode
 * passes bytes to CANNode::ReadRecord with the device catalogue, which yields a node, yields null
 * with a report when the device is unknown, or throws ArchiveError when the bytes are bad. ND
 * devices are stored as indexes within the station's block of ten, so the numbers shown depend on
 * the station.
 */
#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "TestSupport.h"
#include "common/ArchiveError.h"
#include "model/CMem.h"
#include "model/CMemLib.h"
#include "network/NetworkTexts.h"

using TestSupport::Hex;

namespace {

// Reads a node record; throws what the reader throws.
std::unique_ptr<CANNode> ReadNode(const QByteArray& bytes, const CDevLib& devLib,
                                  QString* dropped = nullptr) {
    // Declared outside the lambda so that the node outlives the archive that Loaded provides.
    std::unique_ptr<CANNode> node;
    Loaded(bytes, [&](Archive& ar) { node = CANNode::ReadRecord(ar, devLib, dropped); });
    return node;
}

// Returns the message of the thrown error, or a fixed text when nothing is thrown, so that an
// unexpected success shows up as a readable mismatch. Other exception types pass through and fail
// the test.
QString ReadError(const QByteArray& bytes, const CDevLib& devLib) {
    try {
        ReadNode(bytes, devLib);
    } catch (const ArchiveError& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

// The node record of the IO module at station 2 with its default mapping.
const char* const kIoRecord =
    "03 01  02 00 00 00  FE 00 00 00  00 00 00 00  FD FF 00 00  00 01 00 00  00"
    "  02 00 00 00  00 00 01 00  02 00 00 00  00 60 00 62";

// The head of the servo record at station 5 with its default mapping, up to
// the axis part.
const char* const kServoHead =
    "03 01  05 00 00 00  FE 00 00 00  00 00 00 00  FE FF 00 00  00 01 00 00  00"
    "  03 00 00 00  00 00 01 00 02 00  03 00 00 00  41 60 64 60 3F 60";
// The axis part of the default axis parameters: "", "微米", "0.1度", 50, 1.0f,
// 0, 10000, 3600, 1, 1, then the encoder flag.
const char* const kServoAxisTexts =
    "  FF FE FF 00  FF FE FF 02 AE 5F 73 7C  FF FE FF 04 30 00 2E 00 31 00 A6 5E";
// Each number takes four bytes, lowest first: 10 27 00 00 is 0x2710, or 10000, and 00 00 80 3F is
// the float 1.0. The encoder flag is not included; the test that uses this text appends it.
const char* const kServoAxisNumbers =
    "  32 00 00 00  00 00 80 3F  00 00 00 00  10 27 00 00  10 0E 00 00  01 00 00 00  01 00 00 00";

}  // namespace

TEST(CANNodeDownload, ServoWithDefaultAxisAndNoMappingIs29Bytes) {
    NetworkFixture f;
    auto node = f.MakeNode("SV", 1);
    node->ClearNdMapping();
    // The 29 bytes are a head of 4, the name in 8, homing speed 2, ramp time 1, axis type 1,
    // travel 4, unit 6, and one byte each for the two gear values and the encoder flag.
    EXPECT_EQ(node->GetDownloadSize(), 29u);
    // The ramp time is sent in tenths, so 1.0 becomes 0A. Texts shorter than their field are
    // filled up with zeros, which is why the empty name still takes eight bytes.
    EXPECT_EQ(Download(*node), Hex("01 01 00 00"
                                   "  00 00 00 00 00 00 00 00  32 00  0A"
                                   "  00  10 27 00 00  AE 5F 73 7C 00 00  01  01  01"));
}

TEST(CANNodeDownload, ServoWithThreeMappedParametersIs41Bytes) {
    NetworkFixture f;
    auto node = f.MakeNode("SV", 5);
    EXPECT_EQ(node->CountNdParams(), 3u);
    // Each mapped parameter adds four bytes, two for the ND number and two for the address: 29 + 3
    // * 4 = 41.
    EXPECT_EQ(node->GetDownloadSize(), 41u);
    // ND40 to ND42 for station 5, then the three addresses and the axis record.
    EXPECT_EQ(Download(*node), Hex("05 01 00 03  28 00 29 00 2A 00  41 60 64 60 3F 60"
                                   "  00 00 00 00 00 00 00 00  32 00  0A"
                                   "  00  10 27 00 00  AE 5F 73 7C 00 00  01  01  01"));
}

TEST(CANNodeDownload, ModulesWithoutAxisRecord) {
    NetworkFixture f;
    auto io = f.MakeNode("IO", 2);
    // There is no axis part, so the size is the head of 4 plus two mappings of 4 bytes each.
    EXPECT_EQ(io->GetDownloadSize(), 12u);
    EXPECT_EQ(Download(*io), Hex("02 02 00 02  0A 00 0B 00  00 60 00 62"));

    auto wheel = f.MakeNode("HW", 31);
    wheel->offlineAction = CANNode::kWarn;
    // Type code 3, ND300.
    EXPECT_EQ(Download(*wheel), Hex("1F 03 01 01  2C 01  00 60"));

    auto ai = f.MakeNode("AI", 4);
    // This module has no mapping by default, which leaves just the head: station, type code,
    // offline action and a count of zero.
    EXPECT_EQ(Download(*ai), Hex("04 04 00 00"));
}

TEST(CANNodeDownload, RotaryAxisSendsRotaryValuesAndNamesAreCut) {
    NetworkFixture f;
    auto node = f.MakeNode("SV", 1);
    node->ClearNdMapping();
    // Axis type 1 selects the rotary travel and unit for the download. The linear pair keeps its
    // defaults and must not appear in the bytes.
    node->axis.axisType = 1;
    node->axis.axisName = QStringLiteral("ABCDEF");  // cut to four in the download
    node->axis.rotaryTravelPerRev = 0x12345678;
    node->axis.rotaryUnit = QStringLiteral("wxyz");  // cut to three
    node->axis.homingSpeed = 0x10203;                // low 16 bits
    node->axis.homingRampTime = 2.57f;               // 25.7 cut to 25
    node->axis.gearIn = 0x105;                       // low bytes
    node->axis.gearOut = 7;
    node->axis.autoEncoderType = false;
    // The block is still 29 bytes long, because values too large for their field are cut and never
    // widen it: 0x10203 is sent as 03 02 and 0x105 as 05.
    EXPECT_EQ(Download(*node), Hex("01 01 00 00"
                                   "  41 00 42 00 43 00 44 00  03 02  19"
                                   "  01  78 56 34 12  77 00 78 00 79 00  05  07  00"));
    // The node record keeps the whole name.
    const auto read = ReadNode(RecordOf(*node), *f.devLib);
    // ReadRecord can return null without throwing, so the pointer is checked before it is used.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->axis.axisName, "ABCDEF");
}

// Bytes written by hand pin the format itself. A round trip alone would not notice a mistake made
// alike in writing and reading.
TEST(CANNodeRecord, RecordsMatchHandWrittenBytes) {
    NetworkFixture f;
    EXPECT_EQ(RecordOf(*f.MakeNode("IO", 2)), Hex(kIoRecord));
    EXPECT_EQ(RecordOf(*f.MakeNode("SV", 5)),
              Hex((QByteArray(kServoHead) + kServoAxisTexts + kServoAxisNumbers + "  01").data()));
}

TEST(CANNodeRecord, WriteReadWriteIsIdentical) {
    NetworkFixture f;
    auto servo = f.MakeNode("SV", 7);
    servo->offlineAction = CANNode::kWarn;
    servo->ClearNdMapping();
    // SetNdIndex takes the full ND number, while the record stores its place in the station's
    // block: 66 - 60 = 6.
    servo->SetNdIndex(0x6081, 66);  // not mapped by default: index 6 at station 7
    // Each value differs from its default, so a field that was skipped in both writing and reading
    // would show up in the axis comparison below.
    servo->axis = AxisParams{"X1", "mm", "deg", 120, 0.5f, 1, 2000, 360, 3, 4, false};
    std::vector<std::unique_ptr<CANNode>> nodes;
    nodes.push_back(std::move(servo));
    nodes.push_back(f.MakeNode("IO", 3));
    nodes.push_back(f.MakeNode("HW", 31));
    nodes.push_back(f.MakeNode("AI", 30));
    for (const auto& node : nodes) {
        const QByteArray first = RecordOf(*node);
        const auto read = ReadNode(first, *f.devLib);
        ASSERT_TRUE(read);
        EXPECT_EQ(RecordOf(*read), first);
        // Equal bytes prove only that the written fields survive. Comparing the members as well
        // catches a field that never reaches the record.
        EXPECT_EQ(read->name, node->name);
        EXPECT_EQ(read->station, node->station);
        EXPECT_EQ(read->offlineAction, node->offlineAction);
        EXPECT_EQ(read->GetNdDeviceTexts(), node->GetNdDeviceTexts());
        EXPECT_EQ(read->axis, node->axis);
    }
}

TEST(CANNodeRecord, OlderVersionsLeaveUnreadAxisFieldsAtTheirDefaults) {
    NetworkFixture f;
    // The first two bytes are the version, 03 01 for 259. They are cut off so that each case can
    // put its own version before the same head.
    const QByteArray head = Hex(kServoHead).mid(2);
    // 256: no axis part at all.
    auto v256 = ReadNode(Hex("00 01") + head, *f.devLib);
    ASSERT_TRUE(v256);
    EXPECT_EQ(v256->axis, AxisParams());
    EXPECT_EQ(v256->CountNdParams(), 3u);

    // 257: name and linear unit, then seven fields; no rotary unit, no flag.
    const QByteArray fields =
        Hex("  07 00 00 00  00 00 00 40  01 00 00 00  05 00 00 00"
            "  06 00 00 00  02 00 00 00  03 00 00 00");
    // A stored text is FF FE FF, a length in characters, then two bytes for each character, so FF
    // FE FF 01 4E 00 is "N".
    auto v257 = ReadNode(Hex("01 01") + head + Hex("FF FE FF 01 4E 00  FF FE FF 01 6D 00") + fields,
                         *f.devLib);
    ASSERT_TRUE(v257);
    EXPECT_EQ(v257->axis.axisName, "N");
    EXPECT_EQ(v257->axis.linearUnit, "m");
    EXPECT_EQ(v257->axis.rotaryUnit, "0.1度");
    // The integers in the record all differ from each other, so two fields read in the wrong order
    // cannot go unnoticed.
    EXPECT_EQ(v257->axis.homingSpeed, 7u);
    EXPECT_EQ(v257->axis.homingRampTime, 2.0f);
    EXPECT_EQ(v257->axis.axisType, 1u);
    EXPECT_EQ(v257->axis.linearTravelPerRev, 5u);
    EXPECT_EQ(v257->axis.rotaryTravelPerRev, 6u);
    EXPECT_EQ(v257->axis.gearIn, 2u);
    EXPECT_EQ(v257->axis.gearOut, 3u);
    EXPECT_TRUE(v257->axis.autoEncoderType);

    // 258: the three texts; the encoder flag stays set.
    auto v258 =
        ReadNode(Hex("02 01") + head + Hex("FF FE FF 00  FF FE FF 00  FF FE FF 01 72 00") + fields,
                 *f.devLib);
    ASSERT_TRUE(v258);
    EXPECT_EQ(v258->axis.rotaryUnit, "r");
    // An empty text in the record is a real value and replaces the default unit; only fields the
    // version lacks keep their defaults.
    EXPECT_EQ(v258->axis.linearUnit, "");
    EXPECT_TRUE(v258->axis.autoEncoderType);
}

TEST(CANNodeRecord, OtherVersionsAndUnpairedListsAreRefusedWithTheMessage) {
    NetworkFixture f;
    const QByteArray io = Hex(kIoRecord);
    // Versions 256 to 259 are readable. FF 00 is 255 and 04 01 is 260, the nearest values on
    // either side.
    for (const char* version : {"FF 00", "04 01", "00 00"}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(ReadError(Hex(version) + io.mid(2), *f.devLib), "读取网络配置数据出错.");
    }
    // Two ND indexes but one address.
    const QByteArray unpaired =
        Hex("03 01  02 00 00 00  FE 00 00 00  00 00 00 00  FD FF 00 00  00 01 00 00  00"
            "  02 00 00 00  00 00 01 00  01 00 00 00  00 60");
    EXPECT_EQ(ReadError(unpaired, *f.devLib), "读取网络配置数据出错.");
}

TEST(CANNodeRecord, TruncationAtEveryPositionThrows) {
    NetworkFixture f;
    for (const QByteArray& full : {RecordOf(*f.MakeNode("SV", 5)), Hex(kIoRecord)}) {
        // The loop stops before the full length, because the whole record is valid. It starts with
        // no bytes at all and also cuts exactly between fields, where a shorter record might look
        // complete.
        for (qsizetype cut = 0; cut < full.size(); ++cut) {
            SCOPED_TRACE(cut);
            EXPECT_THROW(ReadNode(full.left(cut), *f.devLib), ArchiveError);
        }
    }
}

TEST(CANNodeRecord, HugeCountsAreRefusedBeforeAnythingIsAllocated) {
    NetworkFixture f;
    const QByteArray record =
        Hex("03 01  02 00 00 00  FE 00 00 00  00 00 00 00  FD FF 00 00  00 01 00 00  00"
            "  FF FF FF 7F  00 00");
    // The count is 0x7FFFFFFF but only two bytes follow. The expected error is ArchiveError, not a
    // failed allocation.
    EXPECT_THROW(ReadNode(record, *f.devLib), ArchiveError);
    // A negative count means none.
    const QByteArray negative =
        Hex("03 01  02 00 00 00  FE 00 00 00  00 00 00 00  FD FF 00 00  00 01 00 00  01"
            "  FF FF FF FF  00 00 00 80");
    // The two counts are -1 and the lowest 32-bit value. Both lists are therefore empty, and they
    // still count as paired although the raw counts differ.
    const auto node = ReadNode(negative, *f.devLib);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->CountNdParams(), 0u);
    EXPECT_EQ(node->offlineAction, 1);
}

TEST(CANNodeRecord, StoredMappingReplacesTheDefaultAndDropsUnknownAddresses) {
    NetworkFixture f;
    // IO at station 2: 0x1000 mapped to index 4, and an address the
    // definition lacks.
    const QByteArray record =
        Hex("03 01  02 00 00 00  FE 00 00 00  00 00 00 00  FD FF 00 00  00 01 00 00  00"
            "  02 00 00 00  04 00 09 00  02 00 00 00  00 10 99 99");
    const auto node = ReadNode(record, *f.devLib);
    ASSERT_TRUE(node);
    // Index 4 at station 2 is ND14. The default addresses 0x6000 and 0x6200 are gone, and index 9
    // disappears together with its unknown address 0x9999.
    EXPECT_EQ(node->GetNdDeviceTexts(), QStringList{"ND14"});
    // The record holds no name text, so the name has to come from the catalogue entry.
    EXPECT_EQ(node->name, "IO");
}

TEST(CANNodeRecord, DeviceMissingFromTheCatalogueIsDroppedWithAReport) {
    NetworkFixture f;
    QByteArray record = Hex(kIoRecord);
    // The class follows the version (2 bytes) and three 4-byte fields, so offset 14 is its low
    // byte, changed here from FD to 10.
    record[14] = '\x10';  // module class 0xFF10
    QString report;
    std::unique_ptr<CANNode> node;
    // The extra byte marks what would follow in a larger stream. Reading it afterwards shows that
    // the dropped node left the archive at the right position.
    QByteArray data = record + Hex("AB");
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The archive is set up by hand because it must remain usable after ReadRecord returns.
    Archive ar(buffer, Archive::Mode::Load);
    node = CANNode::ReadRecord(ar, *f.devLib, &report);
    EXPECT_FALSE(node);
    EXPECT_EQ(report,
              "站号2的节点已舍弃: 机型库中没有该总线设备(类型254, 模块类别0xFF10, 版本0x100).");
    // The whole record was consumed.
    EXPECT_EQ(ar.ReadU8(), 0xAB);
}

TEST(CANNode, NdNumbersFollowTheStation) {
    NetworkFixture f;
    auto node = f.MakeNode("IO", 3);
    node->ClearNdMapping();
    node->SetNdIndex(0x6000, 20);  // station 3 owns ND20 to ND29
    node->SetNdIndex(0x1000, 22);
    EXPECT_EQ(node->GetNdDeviceTexts(), (QStringList{"ND20", "ND22"}));
    // HasNdIndex takes the index within the station, 2, and not the number 22 given to SetNdIndex.
    EXPECT_TRUE(node->HasNdIndex(2));
    EXPECT_FALSE(node->HasNdIndex(1));
    // Assigning the station is enough to move the devices, since the numbers are worked out from
    // the stored indexes on request: (4 - 1) * 10 gives ND30.
    node->station = 4;
    EXPECT_EQ(node->GetNdDeviceTexts(), (QStringList{"ND30", "ND32"}));
}

TEST(CANNode, RemoveNdCommentsHandsOverEveryMappedDevice) {
    NetworkFixture f;
    // The devices handed to the callback are formatted through CMem, so the model's kind table is
    // loaded first.
    ScopedGlobal<CMemLib> memLib;
    memLib->Load(f.model.GetIniPath());
    auto node = f.MakeNode("SV", 2);
    QStringList removed;
    // The callback receives the devices one at a time in mapping order; here it merely collects
    // their texts.
    node->RemoveNdComments([&](const CMem& device) { removed.append(device.Format()); });
    EXPECT_EQ(removed, (QStringList{"ND10", "ND11", "ND12"}));
}
