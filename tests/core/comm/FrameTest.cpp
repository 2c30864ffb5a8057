#include <gtest/gtest.h>

#include <vector>

#include "FakeLinkClock.h"
#include "TestSupport.h"
#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/LinkPort.h"

namespace {

std::vector<quint8> Bytes(std::initializer_list<int> values) {
    std::vector<quint8> out;
    for (int v : values)
        out.push_back(quint8(v));
    return out;
}

std::vector<quint8> Chars(const char* text) {
    return std::vector<quint8>(text, text + std::strlen(text));
}

std::vector<quint8> Build(quint8 mode, quint8 function, quint16 reg, bool hasReg,
                          const std::vector<quint8>& data) {
    std::array<quint8, CComCom::kFrameSize> out{};
    const int n = CComCom::BuildFrame(1, mode, function, reg, hasReg, data, out);
    return std::vector<quint8>(out.begin(), out.begin() + n);
}

TEST(Frames, BuildsRequestsInBothFramings) {
    // Identify station 1.
    EXPECT_EQ(Build(0, 17, 0, false, {}), Bytes({0x01, 0x11, 0xC0, 0x2C}));
    EXPECT_EQ(Build(1, 17, 0, false, {}), Chars(":0111EE\r\n"));
    // Read ten holding registers from 0: register field high byte first.
    EXPECT_EQ(Build(0, 3, 0x0000, true, Bytes({0x00, 0x0A})),
              Bytes({0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xC5, 0xCD}));
    EXPECT_EQ(Build(1, 3, 0x0000, true, Bytes({0x00, 0x0A})), Chars(":01030000000AF2\r\n"));
    // Write register 1 (0x0001) with 0x0003.
    EXPECT_EQ(Build(0, 6, 0x0001, true, Bytes({0x00, 0x03})),
              Bytes({0x01, 0x06, 0x00, 0x01, 0x00, 0x03, 0x98, 0x0B}));
    EXPECT_EQ(Build(1, 0x43, 0, false, Bytes({0x00})), Chars(":014300BC\r\n"));
}

TEST(Frames, RefusesRequestsThatDoNotFitTheBuffer) {
    std::array<quint8, 8> small{};
    const std::vector<quint8> data(10, 0x55);
    EXPECT_EQ(CComCom::BuildFrame(1, 0, 0x42, 0, false, data, small), 0);
    EXPECT_EQ(CComCom::BuildFrame(1, 1, 0x42, 0, false, data, small), 0);
    std::array<quint8, CComCom::kFrameSize> big{};
    const std::vector<quint8> tooLongForTheCrc(260, 0);
    EXPECT_EQ(CComCom::BuildFrame(1, 0, 0x42, 0, false, tooLongForTheCrc, big), 0);
    const std::vector<quint8> tooLongForAscii(250, 0);
    EXPECT_EQ(CComCom::BuildFrame(1, 1, 0x42, 0, false, tooLongForAscii, big), 0);
}

TEST(Frames, ChecksRtuReplies) {
    EXPECT_TRUE(CComCom::CheckResponse(0, Bytes({0x01, 0x11, 0xC0, 0x2C})));
    EXPECT_FALSE(CComCom::CheckResponse(0, Bytes({0x01, 0x11, 0xC0, 0x2D})));
    EXPECT_FALSE(CComCom::CheckResponse(0, Bytes({0x01, 0x11, 0xC0})));
    EXPECT_FALSE(CComCom::CheckResponse(0, Bytes({0xC0, 0x2C})));
    EXPECT_FALSE(CComCom::CheckResponse(0, {}));
    // An exception reply: function 3 with bit 7, code 2.
    EXPECT_TRUE(CComCom::CheckResponse(0, Bytes({0x01, 0x83, 0x02, 0xC0, 0xF1})));
}

TEST(Frames, ChecksAndDecodesAsciiReplies) {
    struct Case {
        const char* frame;
        bool good;
    };
    const Case cases[] = {
        {":01030000000AF2\r\n", true},
        {":01030000000af2\r\n", true},  // lower-case digits
        {"\x7F\x10:0111EE\r\n", true},  // noise before the colon is skipped
        {":0111EE\r", false},           // no LF
        {":0111EE\n", false},           // no CR
        {":0111EE", false},             // no line end
        {":0111EF\r\n", false},         // wrong LRC
        {"0111EE\r\n", false},          // no colon
        {":\r\n", false},               // nothing between
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CComCom::CheckResponse(1, Chars(c.frame)), c.good) << c.frame;

    std::vector<quint8> reply = Chars(":0103040a0B00ffE4\r\n");
    ASSERT_TRUE(CComCom::CheckResponse(1, reply));
    const int n = CComCom::AsciiToBinary(reply);
    ASSERT_EQ(n, 8);
    EXPECT_EQ(std::vector<quint8>(reply.begin(), reply.begin() + n),
              Bytes({0x01, 0x03, 0x04, 0x0A, 0x0B, 0x00, 0xFF, 0xE4}));
}

TEST(Frames, RejectsOverlongAsciiReplies) {
    std::vector<quint8> frame = Chars(":");
    for (int i = 0; i < 300; ++i)
        frame.push_back('0');
    for (quint8 c : Chars("00\r\n"))
        frame.push_back(c);
    EXPECT_FALSE(CComCom::CheckResponse(1, frame));
    // Conversion of any input stays within the buffer it was given.
    std::vector<quint8> garbage(600, '7');
    garbage[0] = ':';
    EXPECT_LE(CComCom::AsciiToBinary(garbage), 300);
    std::vector<quint8> colonOnly = Chars(":");
    EXPECT_EQ(CComCom::AsciiToBinary(colonOnly), 0);
}

// A line that answers every request with the same bytes.
class FixedReplyPort final : public LinkPort {
public:
    explicit FixedReplyPort(std::vector<quint8> reply) : reply_(std::move(reply)) {}
    [[nodiscard]] bool Open(int, quint32, int, quint8, int) override { return true; }
    bool IsOpen() const override { return true; }
    void Close() override {}
    int Write(std::span<const quint8> bytes) override { return int(bytes.size()); }
    int Read(std::span<quint8> buffer) override {
        const std::size_t n = std::min(buffer.size(), reply_.size());
        std::copy_n(reply_.begin(), n, buffer.begin());
        return int(n);
    }
    void SetChannel(quint32) override {}

private:
    std::vector<quint8> reply_;
};

// A reply is good only when it decodes to the bytes its length promises: a
// frame one byte short that noise or a trailer pads to the expected count
// passes its check but is no reply.
TEST(Frames, AReplyIsGoodOnlyWhenItsBytesAreAsManyAsItsLengthPromises) {
    struct Case {
        const char* what;
        quint8 mode;
        std::vector<quint8> reply;  // to a status request with 4 data bytes
        bool good;
    };
    const Case cases[] = {
        {"RTU whole", 0, Bytes({0x01, 0x43, 0x00, 0x11, 0x22, 0x33, 0x4C, 0xB5}), true},
        {"RTU exception", 0, Bytes({0x01, 0xC3, 0x02, 0xF1, 0x31}), true},
        {"RTU short with a trailer", 0, Bytes({0x01, 0x43, 0x00, 0x11, 0x22, 0x80, 0x0D, 0x7F}),
         false},
        {"ASCII whole", 1, Chars(":01430011223356\r\n"), true},
        {"ASCII exception", 1, Chars(":01C3023A\r\n"), true},
        {"ASCII short after noise", 1, Chars("\x10\x7F:014300112289\r\n"), false},
        {"ASCII short before a trailer", 1, Chars(":014300112289\r\n\r\n"), false},
        {"ASCII exception without a code after noise", 1, Chars("\x10\x7F:01C33C\r\n"), false},
        {"ASCII with its line end inside a pair after noise", 1, Chars("\x10:01FFF\r\n00000000"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t size = c.reply.size();
        ASSERT_TRUE(size == std::size_t(CComCom::GetResponseLength(c.mode, 0x43, 0, 4)) ||
                    size == std::size_t(CComCom::ExceptionLength(c.mode)))
            << "as long as a reply the link reads";
        CComCom link(std::make_unique<FixedReplyPort>(c.reply), std::make_unique<FakeLinkClock>());
        link.state.comMode = c.mode;
        link.state.comAddr = 1;
        link.state.payload[0] = 0;
        const CComCom::Attempt attempt = link.Transact(0x43, 0, false, 1, 0, 4);
        EXPECT_EQ(attempt == CComCom::Attempt::Good, c.good);
        EXPECT_EQ(link.replyLength() > 0, c.good);
    }
}

TEST(Frames, ExpectedReplyLengths) {
    struct Case {
        quint8 mode, function, extra;
        quint32 data;
        int length;
    };
    const Case cases[] = {
        {0, 17, 1, 11, 16}, {1, 17, 1, 11, 33}, {0, 0x43, 0, 19, 23}, {1, 0x43, 0, 19, 47},
        {0, 3, 0, 21, 25},  {0, 5, 0, 4, 8},    {0, 6, 0, 4, 8},      {0, 15, 0, 4, 8},
        {0, 16, 0, 4, 8},   {0, 0x41, 0, 1, 5}, {0, 0x42, 0, 1, 5},   {1, 0x44, 0, 1, 11},
        {0, 1, 0, 4, 0},    {0, 4, 0, 4, 0},    {1, 0x45, 0, 4, 0},   {0, 0x43, 0, 100000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CComCom::GetResponseLength(c.mode, c.function, c.extra, c.data), c.length)
            << int(c.function) << " mode " << int(c.mode);
    EXPECT_EQ(CComCom::ExceptionLength(0), 5);
    EXPECT_EQ(CComCom::ExceptionLength(1), 11);
}

TEST(Frames, ExceptionTable) {
    struct Case {
        quint8 code;
        const char* online;
        bool endsOnline;
        const char* other;
        bool endsOther;
    };
    const Case cases[] = {
        {1, "不支持的功能码.", true, "不支持的功能码.", true},
        {2, "非法的数据地址.", false, "非法的数据地址.", true},
        {3, "", false, "非法的数据值.", true},
        {4, "PLC设备故障.", true, "PLC设备故障.", true},
        {5, "", false, "", false},
        {6, "", false, "", false},
        {7, "不在下载状态中，无法执行存储下载数据请求", true,
         "不在下载状态中，无法执行存储下载数据请求", true},
        {8, "没有权限执行请求动作", true, "没有权限执行请求动作", true},
        {9, "密码错误，请重新输入.", false, "密码错误，请重新输入.", true},
        {10, "PLC等待超时", true, "PLC等待超时", true},
        {11, "没有程序", true, "没有程序", true},
        {0, "未知错误.", true, "未知错误.", true},
        {12, "未知错误.", true, "未知错误.", true},
        {255, "未知错误.", true, "未知错误.", true},
    };
    for (const Case& c : cases) {
        QString text = QStringLiteral("stale");
        EXPECT_EQ(CComCom::GetExceptionText(c.code, &text, true, kStepStatus), c.endsOnline);
        EXPECT_EQ(text, QString::fromUtf8(c.online)) << int(c.code);
        EXPECT_EQ(CComCom::GetExceptionText(c.code, &text, false), c.endsOther);
        EXPECT_EQ(text, QString::fromUtf8(c.other)) << int(c.code);
    }
    QString text;
    EXPECT_TRUE(CComCom::GetExceptionText(7, &text, true, kStepWriteParam));
    EXPECT_EQ(text, QStringLiteral("写入参数值失败."));
}

}  // namespace
