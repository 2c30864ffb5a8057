#include <gtest/gtest.h>

#include "LinkFixture.h"

namespace {

// The standard Modbus functions through the common transaction, in both
// framings, against the simulated controller.
class StandardFunctions : public ::testing::TestWithParam<quint8> {
protected:
    StandardFunctions() : f(GetParam()) { EXPECT_TRUE(f.link.OpenPort()); }

    CComCom::Attempt Send(quint8 function, quint16 reg, std::initializer_list<int> data,
                          quint32 replyData) {
        int n = 0;
        for (int byte : data)
            f.link.state.payload[n++] = quint8(byte);
        return f.link.Transact(function, reg, true, n, 0, replyData);
    }

    LinkFixture f;
};

TEST_P(StandardFunctions, ReadAndWriteRegistersAndCoils) {
    using A = CComCom::Attempt;
    // 6: write one register; the reply echoes address and value.
    ASSERT_EQ(Send(6, 0x0010, {0x12, 0x34}, 4), A::Good);
    EXPECT_EQ(f.plc->registers[0x10], 0x1234);
    EXPECT_EQ(f.link.replyFrame[2], 0x00);
    EXPECT_EQ(f.link.replyFrame[3], 0x10);
    // 16: two registers.
    ASSERT_EQ(Send(16, 0x0011, {0x00, 0x02, 0x04, 0xAB, 0xCD, 0x00, 0x07}, 4), A::Good);
    EXPECT_EQ(f.plc->registers[0x11], 0xABCD);
    EXPECT_EQ(f.plc->registers[0x12], 0x0007);
    // 3: read them back, high byte first after the byte count.
    ASSERT_EQ(Send(3, 0x0010, {0x00, 0x03}, 7), A::Good);
    EXPECT_EQ(f.link.replyLength(), GetParam() == 0 ? 11 : 10);
    const std::array<quint8, 9> expected{0x01, 0x03, 0x06, 0x12, 0x34, 0xAB, 0xCD, 0x00, 0x07};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), f.link.replyFrame.begin()));
    // 5 and 15: coils.
    ASSERT_EQ(Send(5, 0x0003, {0xFF, 0x00}, 4), A::Good);
    EXPECT_EQ(f.plc->bytes[0], 0x08);
    ASSERT_EQ(Send(15, 0x0008, {0x00, 0x0A, 0x02, 0xCD, 0x01}, 4), A::Good);
    EXPECT_EQ(f.plc->bytes[1], 0xCD);
    EXPECT_EQ(f.plc->bytes[2], 0x01);
}

TEST_P(StandardFunctions, ExceptionRepliesAreAcceptedForTheirHandler) {
    // Past the last holding register of the controller.
    ASSERT_EQ(Send(3, 13250, {0x00, 0x10}, 33), CComCom::Attempt::Good);
    EXPECT_TRUE(f.link.IsExceptionReply());
    EXPECT_EQ(f.link.replyFrame[1], 0x83);
    EXPECT_EQ(f.link.replyFrame[2], 0x02);
    EXPECT_TRUE(f.link.state.IsRetryPending() == false);
}

TEST_P(StandardFunctions, AShortReplyThatPassesItsCheckIsNoGoodReply) {
    // A controller that answers a register read with a well-formed frame of
    // the exception length that is no exception: too short to be read.
    f.plc->registers[0] = 0;
    ASSERT_EQ(Send(3, 0x0000, {0x00, 0x01}, 3), CComCom::Attempt::Good);
    // Ask for more than the reply carries: the count differs from both lengths.
    EXPECT_EQ(Send(3, 0x0000, {0x00, 0x01}, 5), CComCom::Attempt::Failed);
    EXPECT_EQ(f.link.replyLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(RtuAndAscii, StandardFunctions, ::testing::Values(quint8(0), quint8(1)));

}  // namespace
