/*
 * Checks the bytes that a group of programs contributes to a download: headers, checksum info
 * records, sizes and the running checksum. The fixture's constructor moves five programs into
 * group_ and keeps raw pointers to them, so a test can read or alter a program in place and then
 * ask the group for its totals. The expected records are spelled out by hand, compared directly in
 * one test and joined in another as input to an independent CRC.
 */
#include <QByteArray>

#include "CompileFixture.h"
#include "TestSupport.h"
#include "program/CProGro.h"

namespace {

using TestSupport::Hex;

QByteArray Bytes(const char* hex) {
    return QByteArray::fromHex(hex);
}

// The same CRC as the project checksum, written out bit by bit.
quint32 BitwiseCrc(const QByteArray& data, quint32 value) {
    for (const char c : data) {
        // Without the cast a byte such as 0x80 could be sign-extended where char is signed, and
        // would disturb the upper 24 bits of the CRC too.
        value ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0x82608EDBu : value >> 1;
    }
    return value;
}

// A group with one program of every header form.
class DownloadDataTest : public CompileTest {
protected:
    // The interrupts go in as INT4, INT0, INT5 although the group lists them by number, which lets
    // the index tests tell sorting from insertion order. Code lengths are even because the records
    // give the size in 16-bit words: 100 bytes become 50, stored low byte first as 3200.
    DownloadDataTest() {
        auto main = NewProgram(PK_MAIN, 3);
        main->language = PL_LADDER;
        main->protection.digest = QStringLiteral("0123456789ab");
        main->code = QByteArray(100, '\x11');
        AddVar(*main, VC_INTERNAL, DT_BOOL, QStringLiteral("B1"));
        AddVar(*main, VC_INTERNAL, DT_BOOL, QStringLiteral("B2"));
        AddVar(*main, VC_INTERNAL, DT_INT16, QStringLiteral("W1"));
        main_ = Insert(std::move(main));

        auto block = NewProgram(PK_FUNCTION_BLOCK, 7);
        AddVar(*block, VC_INPUT, DT_BOOL, QStringLiteral("I1"));
        AddVar(*block, VC_INPUT, DT_INT16, QStringLiteral("I2"));
        AddVar(*block, VC_INOUT, DT_INT32, QStringLiteral("IO"));
        AddVar(*block, VC_OUTPUT, DT_BOOL, QStringLiteral("O1"));
        AddVar(*block, VC_INTERNAL, DT_BOOL, QStringLiteral("T1"));
        AddVar(*block, VC_INTERNAL, DT_INT32, QStringLiteral("T2"));
        AddVar(*block, VC_INTERNAL, DT_INT32, QStringLiteral("T3"));
        block->code = QByteArray(10, '\x22');
        block_ = Insert(std::move(block));

        auto timer = NewProgram(PK_INTERRUPT, 4);
        timer->interruptEnabled = 1;
        timer->priority = 2;
        timer->timerPeriod = 5000;
        AddVar(*timer, VC_INTERNAL, DT_INT16, QStringLiteral("C"));
        timer->code = QByteArray(4, '\x33');
        timer_ = Insert(std::move(timer));

        auto input = NewProgram(PK_INTERRUPT, 0);
        input->edge = 1;  // falling
        input->code = Bytes("ff06");
        input_ = Insert(std::move(input));

        auto counter = NewProgram(PK_INTERRUPT, 5);
        counter->interruptEnabled = 1;
        counter->protection.digest = QStringLiteral("abcdef012345");
        counter->code = Bytes("ff06");
        counter_ = Insert(std::move(counter));
    }

    // Ownership moves to the group and the returned pointer only observes. EXPECT is used because
    // ASSERT cannot appear in a function that returns a value.
    CProgram* Insert(std::unique_ptr<CProgram> program) {
        QString refusal;
        CProgram* inserted = group_.InsertProgram(std::move(program), &refusal);
        EXPECT_NE(inserted, nullptr);
        return inserted;
    }

    static QByteArray Header(const CProgram& program) {
        QByteArray bytes;
        program.BuildDownloadHeader(bytes);
        return bytes;
    }
    static QByteArray Info(const CProgram& program) {
        QByteArray bytes;
        program.BuildInfoRecord(bytes);
        return bytes;
    }

    CProGro group_;
    CProgram* main_ = nullptr;
    CProgram* block_ = nullptr;
    CProgram* timer_ = nullptr;
    CProgram* input_ = nullptr;
    CProgram* counter_ = nullptr;

    // Written by hand from the record layouts.
    const QByteArray groupRecord_ = Bytes("010201000103");
    const QByteArray mainHeader_ = Bytes(
        "0101"
        "303132333435363738396162"
        "3200");
    const QByteArray mainInfo_ = Bytes(
        "000301"
        "303132333435363738396162"
        "3200");
    // Inputs BOOL and INT16, in-out INT32, output BOOL: mask 01 | 2<<2 | 3<<4 | 1<<6.
    const QByteArray blockHeader_ = Bytes(
        "0000"
        "000000000000000000000000"
        "0500"
        "020101"
        "010002"
        "7900");
    const QByteArray blockInfo_ = Bytes(
        "010700"
        "000000000000000000000000"
        "0500"
        "020101"
        "010002"
        "7900");
    // The period 5000 is 0x1388 and closes the record as 8813. The three bytes after the enable
    // byte count the internal variables by width, here one INT16, and a program with no digest set
    // carries twelve zero bytes in its place.
    const QByteArray timerHeader_ = Bytes(
        "01"
        "000100"
        "00"
        "02"
        "000000000000000000000000"
        "00"
        "00"
        "0200"
        "8813");
    const QByteArray timerInfo_ = Bytes(
        "0204"
        "01"
        "000100"
        "00"
        "02"
        "000000000000000000000000"
        "0200"
        "8813");
    // INT0 ends with an edge word where INT4 has its period; the falling edge, stored as 1,
    // appears here as 0.
    const QByteArray inputHeader_ = Bytes(
        "00"
        "000000"
        "00"
        "00"
        "000000000000000000000000"
        "00"
        "00"
        "0100"
        "0000");
    const QByteArray inputInfo_ = Bytes(
        "0200"
        "00"
        "000000"
        "00"
        "00"
        "000000000000000000000000"
        "0100"
        "0000");
    // INT5 has neither a period nor an edge word, so this header is 22 bytes long rather than 24.
    const QByteArray counterHeader_ = Bytes(
        "01"
        "000000"
        "01"
        "00"
        "616263646566303132333435"
        "00"
        "00"
        "0100");
    const QByteArray counterInfo_ = Bytes(
        "0205"
        "01"
        "000000"
        "01"
        "00"
        "616263646566303132333435"
        "0100");
};

TEST_F(DownloadDataTest, HeadersAndChecksumRecordsByteForByte) {
    QByteArray group;
    group_.BuildGroupInfoRecord(group);
    EXPECT_EQ(Hex(group), Hex(groupRecord_));
    EXPECT_EQ(Hex(Header(*main_)), Hex(mainHeader_));
    EXPECT_EQ(Hex(Info(*main_)), Hex(mainInfo_));
    EXPECT_EQ(Hex(Header(*block_)), Hex(blockHeader_));
    EXPECT_EQ(Hex(Info(*block_)), Hex(blockInfo_));
    EXPECT_EQ(Hex(Header(*timer_)), Hex(timerHeader_));
    EXPECT_EQ(Hex(Info(*timer_)), Hex(timerInfo_));
    EXPECT_EQ(Hex(Header(*input_)), Hex(inputHeader_));
    EXPECT_EQ(Hex(Info(*input_)), Hex(inputInfo_));
    EXPECT_EQ(Hex(Header(*counter_)), Hex(counterHeader_));
    EXPECT_EQ(Hex(Info(*counter_)), Hex(counterInfo_));

    // Changed last because inputHeader_ describes the falling edge. Byte 22 is the low byte of the
    // final word.
    input_->edge = 0;
    EXPECT_EQ(Header(*input_).at(22), '\x01') << "a rising edge is sent as 1";
}

TEST_F(DownloadDataTest, HeaderSizesFollowTheGlobalOrder) {
    // MPG3, FB7, INT0, INT4, INT5.
    const int sizes[] = {16, 24, 24, 24, 22, 0};
    // Index 5 is one past the last program: its size is 0, and building its header fails.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(group_.GetProgramHeaderSize(i), sizes[i]) << i;
    QByteArray header;
    ASSERT_TRUE(group_.BuildProgramHeader(2, header));
    EXPECT_EQ(Hex(header), Hex(inputHeader_));
    EXPECT_FALSE(group_.BuildProgramHeader(5, header));
}

TEST_F(DownloadDataTest, CodeSizeCountsAnnouncementHeaderAndCode) {
    // The sum is 6 + 118 + 36 + 28 + 30 + 26 = 244: each program adds two bytes besides its header
    // and its code.
    EXPECT_EQ(group_.GetCodeSize(),
              6u + (2 + 16 + 100) + (2 + 24 + 10) + (2 + 24 + 2) + (2 + 24 + 4) + (2 + 22 + 2));

    CProGro single;
    auto main = NewProgram(PK_MAIN, 0);
    main->code = QByteArray(100, '\0');
    QString refusal;
    ASSERT_NE(single.InsertProgram(std::move(main), &refusal), nullptr);
    EXPECT_EQ(single.GetCodeSize(), 124u);
}

// All info records come before any code, both in group order, so INT0 precedes INT4. The second
// start value shows that the caller's value feeds the CRC instead of a fixed one.
TEST_F(DownloadDataTest, ChecksumRunsOverGroupRecordInfoRecordsThenCode) {
    const QByteArray all = groupRecord_ + mainInfo_ + blockInfo_ + inputInfo_ + timerInfo_ +
                           counterInfo_ + main_->code + block_->code + input_->code + timer_->code +
                           counter_->code;
    EXPECT_EQ(group_.AccumulateChecksum(0xFFFFFFFFu), BitwiseCrc(all, 0xFFFFFFFFu));
    EXPECT_EQ(group_.AccumulateChecksum(0x12345678u), BitwiseCrc(all, 0x12345678u));
}

TEST_F(DownloadDataTest, ProgramInfoSizeCountsTheSharedMainTableOnce) {
    main_->name = QStringLiteral("AB");
    main_->comment = QStringLiteral("xyz");
    auto second = NewProgram(PK_MAIN, 4);
    second->name = QStringLiteral("C");
    // The copied table must add nothing: with it counted once the total is 60 for names, 24 + 56
    // for the MPG and FB tables and 6 for C, which gives 146.
    second->GetVarList() = main_->GetVarList();
    Insert(std::move(second));
    const quint32 mainVars = 3 * (2 * 2 + 4);                 // B1, B2, W1
    const quint32 blockVars = 7 * (2 * 2 + 4);                // I1 ... T3
    const quint32 names = (2 * 5 + 8) + (2 * 1 + 8) + 4 * 8;  // MPG3, MPG4, FB7 and the INTs
    EXPECT_EQ(group_.GetProgramInfoSize(), names + mainVars + blockVars + (2 * 1 + 4));
    EXPECT_EQ(main_->GetInfoSize(false), 2u * 5 + 8);
}

// BOOL counts 1, INT16 2 and INT32 3, with the first pin in the lowest bits. Internal variables
// take no slot, so the main program, which has nothing else, yields 0.
TEST_F(DownloadDataTest, IoTypeMaskHoldsTwoBitsPerPinInTableOrder) {
    EXPECT_EQ(block_->GetIoTypeMask(), 0x79);
    EXPECT_EQ(main_->GetIoTypeMask(), 0);
}

}  // namespace
