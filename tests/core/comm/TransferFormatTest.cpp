// The project transfer format as literal bytes: the records of each area,
// their order and the progress each adds.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "comm/TransferFormat.h"

using TestSupport::Hex;
using TransferFormat::BuildDownloadFrames;

namespace {

// Copies the matching frames and keeps their order, so index k in a test means the k-th frame of
// that stage, whatever other stages surround it. The result is the caller's own vector, free to be
// trimmed.
std::vector<TransferFrame> FramesOf(const std::vector<TransferFrame>& frames, TransferStage stage) {
    std::vector<TransferFrame> out;
    for (const TransferFrame& frame : frames)
        if (frame.stage == stage) out.push_back(frame);
    return out;
}

// Each hardware byte holds its own offset, so an expected payload shows which part of the block it
// was cut from. The tests change this base project before building, so its contents also fix
// frames they don't mention, such as those of the one main program.
TransferProject MinimalProject() {
    TransferProject project;
    project.hardwareBlock = QByteArray(128, '\0');
    // The offsets stop at 127, so each fits a char whether or not char is signed.
    for (int k = 0; k < 128; ++k)
        project.hardwareBlock[k] = char(k);
    TransferProgram main;
    main.code = Hex("01 02 03 04");
    main.name = QStringLiteral("主程序");
    project.programs << main;
    return project;
}

TEST(TransferFormat, HardwareBlockTravelsInFiveFramesAndModulesWithTheirData) {
    TransferProject project = MinimalProject();
    std::vector<TransferFrame> frames =
        FramesOf(BuildDownloadFrames(project), TransferStage::Hardware);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].payload, Hex("01 00 00 00 01 02 03 04 05 06 07 08 09 0A 0B"));
    EXPECT_EQ(frames[0].progress, 12u);
    // Data bytes per hardware frame. They add up to 128, so the frames start at offsets 0, 12, 44,
    // 80 and 94 and cover the block without gap or overlap.
    const quint32 sizes[] = {12, 32, 36, 14, 34};
    for (int k = 0; k < 5; ++k) {
        // Progress counts data bytes alone; the payload is three bytes longer because of its
        // header, whose third byte is the frame number.
        EXPECT_EQ(frames[k].progress, sizes[k]);
        EXPECT_EQ(frames[k].payload.size(), 3 + int(sizes[k]));
        EXPECT_EQ(frames[k].payload[2], char(k));
    }
    // 0x7F is offset 127, so the last frame reaches the end of the block.
    EXPECT_EQ(frames[4].payload.right(1), Hex("7F"));
    EXPECT_TRUE(FramesOf(BuildDownloadFrames(project), TransferStage::Modules).empty());

    // A module without data sends an empty data frame; 0x101 sends its
    // first data byte followed by 0.
    project.modules << TransferModule{0x0300, {}} << TransferModule{0x0101, Hex("5A A5")};
    frames = FramesOf(BuildDownloadFrames(project), TransferStage::Modules);
    ASSERT_EQ(frames.size(), 4u);
    // Modules are numbered from 1 in the second byte, and the third tells the header frame (0)
    // from the data frame (1). The code goes low byte first: 0x0300 becomes 00 03.
    EXPECT_EQ(frames[0].payload, Hex("01 01 00 00 03 00 00"));
    EXPECT_EQ(frames[1].payload, Hex("01 01 01 00"));
    EXPECT_EQ(frames[1].progress, 0u);
    EXPECT_EQ(frames[2].payload, Hex("01 02 00 01 01 01 00"));
    EXPECT_EQ(frames[3].payload, Hex("01 02 01 02 5A 00"));
    // The 0 that replaces A5 counts as data, so progress is 2.
    EXPECT_EQ(frames[3].progress, 2u);
}

TEST(TransferFormat, ProgramHeadersOfEachKind) {
    TransferProgram main;
    main.ladder = true;
    main.digest = QStringLiteral("0123456789ab");
    main.code = QByteArray(10, '\0');
    // The digest travels as its twelve ASCII characters, and the code size in 16-bit words, low
    // byte first: 10 bytes give 05 00. That makes 16 bytes in all.
    EXPECT_EQ(TransferFormat::ProgramHeader(main),
              Hex("01 01 30 31 32 33 34 35 36 37 38 39 61 62 05 00"));

    TransferProgram block;
    block.kind = TransferProgram::kFunctionBlock;
    block.number = 3;
    block.code = QByteArray(4, '\0');
    block.inCount = 2;
    block.inOutCount = 1;
    block.outCount = 1;
    block.bitTemps = 4;
    block.wordTemps = 5;
    block.dwordTemps = 6;
    block.ioTypeMask = 0x0139;
    // An empty digest leaves twelve zero bytes. The word count (4 bytes, so 02 00) is followed by
    // the in, in-out and out counts, the three temp counts and the type mask, low byte first:
    // 0x0139 becomes 39 01.
    EXPECT_EQ(TransferFormat::ProgramHeader(block),
              Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 02 01 01 04 05 06 39 01"));

    TransferProgram interrupt;
    interrupt.kind = TransferProgram::kInterrupt;
    interrupt.code = QByteArray(6, '\0');
    interrupt.bitTemps = 1;
    interrupt.priority = 2;
    interrupt.edge = 0;
    // Both sources must give identical bytes: the number is not part of this header. Here the temp
    // counts and priority come before the digest, and edge 0 ends the header as 01 00.
    for (const quint8 source : {0, 3}) {
        interrupt.number = source;
        EXPECT_EQ(TransferFormat::ProgramHeader(interrupt),
                  Hex("01 01 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03 00 01 00"))
            << int(source);
    }
    // The edge is inverted on the line: 1 is sent as 00 00.
    interrupt.edge = 1;
    EXPECT_EQ(TransferFormat::ProgramHeader(interrupt).right(2), Hex("00 00"));
    interrupt.number = 4;
    // For source 4 the last word holds the timer period instead of the edge: 300 is 0x012C, sent
    // as 2C 01. Source 5 has no such word, so its header is two bytes shorter.
    interrupt.timerPeriod = 300;
    EXPECT_EQ(TransferFormat::ProgramHeader(interrupt).size(), 24);
    EXPECT_EQ(TransferFormat::ProgramHeader(interrupt).right(2), Hex("2C 01"));
    interrupt.number = 5;
    EXPECT_EQ(TransferFormat::ProgramHeader(interrupt).size(), 22);
}

TEST(TransferFormat, ProgramAreaOrderAndTheCodeImageInSwappedChunks) {
    TransferProject project = MinimalProject();
    project.mainBitTemps = 1;
    project.mainWordTemps = 2;
    project.mainDwordTemps = 3;
    project.programs[0].code = QByteArray();
    // 130 bytes whose values are their offsets, enough for two full chunks of 60 and a rest of 10.
    // Swapped pairs and chunk borders can then be read from the expected bytes.
    for (int k = 0; k < 130; ++k)
        project.programs[0].code.append(char(k));
    TransferProgram block;
    block.kind = TransferProgram::kFunctionBlock;
    block.number = 7;
    project.programs << block;

    const std::vector<TransferFrame> all = BuildDownloadFrames(project);
    const std::vector<TransferFrame> info = FramesOf(all, TransferStage::ProgramInfo);
    ASSERT_EQ(info.size(), 5u);
    // The main program's temp counts 1, 2 and 3 travel here, since its own 16-byte header has no
    // place for them.
    EXPECT_EQ(info[0].payload, Hex("02 00 01 01 02 03 01 00"));
    EXPECT_EQ(info[0].progress, 6u);
    // Each program takes two frames: kind and number first, then its header behind a length byte,
    // 0x10 for the main program and 0x18 for the function block.
    EXPECT_EQ(info[1].payload, Hex("02 01 00 00 00 00"));
    EXPECT_EQ(info[1].progress, 2u);
    EXPECT_EQ(info[2].payload.left(5), Hex("02 01 00 01 10"));
    EXPECT_EQ(info[2].payload.right(2), Hex("41 00"));  // 65 words
    EXPECT_EQ(info[3].payload, Hex("02 01 01 00 01 07"));
    EXPECT_EQ(info[4].payload.left(5), Hex("02 01 01 01 18"));
    EXPECT_EQ(info[4].progress, 24u);

    const std::vector<TransferFrame> code = FramesOf(all, TransferStage::ProgramCode);
    ASSERT_EQ(code.size(), 3u);
    EXPECT_EQ(code[0].payload.left(9), Hex("02 02 00 00 3C 01 00 03 02"));
    EXPECT_EQ(code[0].progress, 60u);
    // The second chunk starts at offset 60 (3C), and the swap within each word puts 3D before it.
    EXPECT_EQ(code[1].payload.left(7), Hex("02 02 01 00 3C 3D 3C"));
    EXPECT_EQ(code[2].payload, Hex("02 02 02 00 0A 79 78 7B 7A 7D 7C 7F 7E 81 80"));
    EXPECT_EQ(code[2].progress, 10u);
}

TEST(TransferFormat, QZCanSlavesOnlyWhenTheModelHasTheBus) {
    TransferProject project = MinimalProject();
    TransferSlave servo;
    servo.station = 2;
    servo.typeCode = 1;
    servo.offlineAction = 1;
    servo.ndNumbers = Hex("0A 00 0B 00");
    servo.objectIndexes = Hex("00 60 01 60");
    servo.axisRecord = QByteArray(11, '\x11');
    servo.axisGearRecord = QByteArray(14, '\x22');
    TransferSlave io;
    io.station = 3;
    io.typeCode = 2;
    project.slaves << servo << io;
    // The slaves are already in the project, so only the missing bus flag can keep their frames
    // out.
    EXPECT_TRUE(FramesOf(BuildDownloadFrames(project), TransferStage::QZCan).empty());

    project.hasQZCan = true;
    const std::vector<TransferFrame> frames =
        FramesOf(BuildDownloadFrames(project), TransferStage::QZCan);
    ASSERT_EQ(frames.size(), 8u);
    // Slaves are numbered from 0, unlike modules. The closing 02 matches the four bytes of
    // ndNumbers taken as two-byte values; the second slave, which has none, shows 0.
    EXPECT_EQ(frames[0].payload, Hex("02 03 00 00 02 01 01 02"));
    EXPECT_EQ(frames[1].payload, Hex("02 03 00 01 0A 00 0B 00"));
    EXPECT_EQ(frames[1].progress, 4u);
    EXPECT_EQ(frames[2].payload, Hex("02 03 00 02 00 60 01 60"));
    EXPECT_EQ(frames[3].payload, Hex("02 03 00 03") + QByteArray(11, '\x11'));
    EXPECT_EQ(frames[4].progress, 14u);
    EXPECT_EQ(frames[5].payload, Hex("02 03 01 00 03 02 00 00"));
    // Empty lists still go out as frames without data, but the empty axis records send nothing:
    // three frames here against five for the servo.
    EXPECT_EQ(frames[6].payload, Hex("02 03 01 01"));
    EXPECT_EQ(frames[7].payload, Hex("02 03 01 02"));
}

TEST(TransferFormat, DeviceCommentsInChunksOfThirtyCharacters) {
    TransferProject project = MinimalProject();
    // 61 characters are 122 bytes (7A), which split into chunks of 60, 60 and 2 bytes.
    project.comments << TransferComment{QStringLiteral("X0"), QString(61, u'啊')}
                     << TransferComment{QStringLiteral("D100"), QString()};
    const std::vector<TransferFrame> frames =
        FramesOf(BuildDownloadFrames(project), TransferStage::Comments);
    ASSERT_GE(frames.size(), 8u);
    EXPECT_EQ(frames[0].payload, Hex("03 00 00 02 00"));
    EXPECT_EQ(frames[0].progress, 2u);
    // Comments are numbered from 1. Part 0 gives the byte lengths of device text and comment, part
    // 1 is the device text, and the chunks count on from part 2.
    EXPECT_EQ(frames[1].payload, Hex("03 01 00 00 04 00 7A 00"));
    EXPECT_EQ(frames[2].payload, Hex("03 01 00 01 04 58 00 30 00"));
    EXPECT_EQ(frames[2].progress, 4u);
    EXPECT_EQ(frames[3].payload.left(5), Hex("03 01 00 02 3C"));
    EXPECT_EQ(frames[3].payload.mid(5, 2), Hex("4A 55"));
    EXPECT_EQ(frames[3].progress, 60u);
    EXPECT_EQ(frames[4].payload.left(5), Hex("03 01 00 03 3C"));
    EXPECT_EQ(frames[5].payload, Hex("03 01 00 04 02 4A 55"));
    // The empty comment: its header and device text, no chunk.
    EXPECT_EQ(frames[6].payload, Hex("03 02 00 00 08 00 00 00"));
    EXPECT_EQ(frames[7].payload.left(5), Hex("03 02 00 01 08"));
    EXPECT_EQ(frames[8].payload.left(3), Hex("04 00 00"));  // the program texts follow
}

TEST(TransferFormat, ProgramTextsWithBodyCommentsAndVariables) {
    TransferProject project = MinimalProject();
    TransferProgram& main = project.programs[0];
    main.name = QStringLiteral("MAIN");
    main.comment = QStringLiteral("c");
    main.bodyComments << TransferBodyComment{3, QStringLiteral("ab")};
    main.variables << TransferVariable{QStringLiteral("v"), QString()};
    TransferProgram second;
    second.number = 1;
    second.name = QStringLiteral("M1");
    project.programs << second;

    std::vector<TransferFrame> frames =
        FramesOf(BuildDownloadFrames(project), TransferStage::Comments);
    // This frame is sent even when the project has no device comments, and would shift the indexes
    // below.
    frames.erase(frames.begin());  // the comment count
    ASSERT_EQ(frames.size(), 9u);
    // The lengths are in bytes, 8 for MAIN and 2 for c; the two ones stand for the single body
    // comment and the single variable.
    EXPECT_EQ(frames[0].payload, Hex("04 00 00 08 00 01 00 02 00 01 00"));
    EXPECT_EQ(frames[0].progress, 8u);
    EXPECT_EQ(frames[1].payload, Hex("04 00 01 00 08 4D 00 41 00 49 00 4E 00"));
    EXPECT_EQ(frames[2].payload, Hex("04 00 01 01 02 63 00"));
    EXPECT_EQ(frames[3].payload, Hex("04 00 02 00 00 00 03 00 04 00"));
    EXPECT_EQ(frames[4].payload, Hex("04 00 02 00 00 01 04 61 00 62 00"));
    // The variable's name takes 2 bytes and its comment 0, so only the name frame follows.
    EXPECT_EQ(frames[5].payload, Hex("04 00 03 00 00 00 02 00 00 00"));
    EXPECT_EQ(frames[6].payload, Hex("04 00 03 00 00 01 02 76 00"));
    // A second main program declares no variables.
    EXPECT_EQ(frames[7].payload, Hex("04 01 00 04 00 00 00 00 00 00 00"));
    EXPECT_EQ(frames[8].payload, Hex("04 01 01 00 04 4D 00 31 00"));
}

TEST(TransferFormat, ProjectPropertiesCutTheirTextsAsTheHeaderSays) {
    TransferProject project = MinimalProject();
    TransferProperties& properties = project.properties;
    properties.version = 0x0102;
    properties.name = QString(30, u'N');
    properties.company = QStringLiteral("K");
    properties.comment = QString(31, u'c');
    properties.creationYear = 2026;
    properties.creationMonth = 12;
    properties.creationDay = 17;
    properties.creationHour = 8;
    properties.creationMinute = 30;
    properties.creationSecond = 5;
    const std::vector<TransferFrame> frames =
        FramesOf(BuildDownloadFrames(project), TransferStage::Properties);
    ASSERT_EQ(frames.size(), 5u);
    // The version goes high byte first, the year low byte first (2026 is 07EA). The name length is
    // given as 0x28, 40 bytes or 20 characters, while the comment's 3E 00 covers all 31
    // characters.
    EXPECT_EQ(frames[0].payload, Hex("05 00 01 02 28 00 02 3E 00 EA 07 0C 11 08 1E 05 00"));
    EXPECT_EQ(frames[0].progress, 15u);
    EXPECT_EQ(frames[1].payload.left(3), Hex("05 01 3C"));  // the name frame carries all 30
    EXPECT_EQ(frames[1].progress, 60u);
    EXPECT_EQ(frames[2].payload, Hex("05 03 02 4B 00"));  // no designer frame
    EXPECT_EQ(frames[3].payload.left(4), Hex("05 04 00 3C"));
    EXPECT_EQ(frames[4].payload, Hex("05 04 01 02 63 00"));
}

TEST(TransferFormat, SelectionDecidesTheCommentAndMonitorAreas) {
    TransferProject project = MinimalProject();
    // The item is there from the start, so the empty monitor stage below comes from the selection
    // alone.
    project.monitorItems << TransferMonitorItem{4, 1, 0x12345678, QStringLiteral("D0")};
    project.selection = TransferSelection::kConfiguration | TransferSelection::kProgram;
    std::vector<TransferFrame> frames = BuildDownloadFrames(project);
    EXPECT_EQ(frames.front().payload, Hex("00 03"));
    EXPECT_TRUE(FramesOf(frames, TransferStage::Comments).empty());
    EXPECT_TRUE(FramesOf(frames, TransferStage::Properties).empty());
    EXPECT_TRUE(FramesOf(frames, TransferStage::MonitorTable).empty());

    project.selection |= TransferSelection::kMonitorTable;
    frames = FramesOf(BuildDownloadFrames(project), TransferStage::MonitorTable);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].payload, Hex("06 00 01 00"));
    // The set value goes low byte first, and the last byte is the length of the device text D0 in
    // the next frame.
    EXPECT_EQ(frames[1].payload, Hex("06 01 00 00 00 04 01 78 56 34 12 04"));
    EXPECT_EQ(frames[1].progress, 7u);
    EXPECT_EQ(frames[2].payload, Hex("06 01 00 00 01 04 44 00 30 00"));
}

TEST(TransferFormat, ControlRequests) {
    EXPECT_EQ(TransferFormat::PasswordRequest(u"abc"),
              Hex("00 61 62 63 00 00 00 00 00 00 00 00 00"));
    // One leading byte and a fixed field of twelve: shorter passwords are filled with zeros,
    // longer ones cut.
    EXPECT_EQ(TransferFormat::PasswordRequest(u"0123456789abcdef").size(), 13);
    EXPECT_EQ(TransferFormat::StopForDownloadRequest(), Hex("01 01 00"));
    EXPECT_EQ(TransferFormat::EndOfDownloadRequest(0x00012345), Hex("01 02 00 45 23 01 00"));
    EXPECT_EQ(TransferFormat::RunAfterDownloadRequest(), Hex("01 02 FF"));
    EXPECT_EQ(TransferFormat::StartUploadRequest(), Hex("03 01"));
    // Two bytes make one character, low byte first; the odd fifth byte is dropped.
    EXPECT_EQ(TransferFormat::TextFromBytes(Hex("4A 55 41 00 42").constData(), 5),
              QStringLiteral("啊A"));
}

}  // namespace
