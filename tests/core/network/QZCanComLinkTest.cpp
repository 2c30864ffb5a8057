/*
 * Runs a CComCom link against a simulated controller and checks how QZCanComLink fits parameter
 * and servo requests into the online polling. A request only sets up the next step; the frame goes
 * out when OnTimerTick runs on the link, and the first tick after StartOnline identifies the
 * controller and brings online mode. At the bottom, the port answers servo commands itself, hands
 * other frames to the simulator and keeps a record of what passed. The tests judge the bytes in
 * that record and the order of jogs and status polls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../comm/LinkFixture.h"
#include "common/ModbusChecks.h"
#include "network/QZCanComLink.h"
#include "network/ServoJog.h"

namespace {

// The controller with servo drives behind it: servo commands (function 0x42,
// kind 9) are answered as accepted and recorded, everything else goes to
// the controller simulator. RTU framing only.
class ServoBusPort final : public LinkPort {
public:
    ServoBusPort() : plc(new PlcSimulator) {}

    bool Open(int port, quint32 baud, int parity, quint8 dataBits, int stopBits) override {
        return plc->Open(port, baud, parity, dataBits, stopBits);
    }
    bool IsOpen() const override { return plc->IsOpen(); }
    void Close() override { plc->Close(); }
    void SetChannel(quint32 channel) override { plc->SetChannel(channel); }

    // An unread reply is dropped first, so the answer to an earlier servo command cannot be read
    // as the answer to this frame. A servo command stops here and its answer waits in reply_ until
    // Read fetches it.
    int Write(std::span<const quint8> frame) override {
        reply_.clear();
        const QByteArray bytes(reinterpret_cast<const char*>(frame.data()),
                               qsizetype(frame.size()));
        if (bytes.size() >= 5 && quint8(bytes[1]) == 0x42 && quint8(bytes[2]) == 9) {
            // Cutting the two CRC bytes and then the address and function leaves a record that
            // starts at the kind: 01 42 09 05 07 01 plus CRC is kept as 09 05 07 01.
            const QByteArray body = bytes.chopped(2);
            servoCommands.append(body.mid(2));
            sent.append(QStringLiteral("servo"));
            // The answer carries address 1, so it fits only a link whose comAddr is 1, as the
            // fixture sets it.
            reply_ = QByteArray::fromHex("0142") + char(9) + char(0);
            const quint16 crc = Crc16Modbus(reply_);
            // Modbus RTU sends the low byte of the CRC first.
            reply_.append(char(crc & 0xFF)).append(char(crc >> 8));
            return int(frame.size());
        }
        // A status poll is only noted; it still goes on to the simulator, which answers it.
        if (bytes.size() >= 3 && quint8(bytes[1]) == 0x43 && quint8(bytes[2]) == 0)
            sent.append(QStringLiteral("status"));
        return plc->Write(frame);
    }
    int Read(std::span<quint8> buffer) override {
        // An empty reply_ means the last frame went to the simulator, so its answer is there.
        if (reply_.isEmpty()) return plc->Read(buffer);
        const int n = int(std::min<std::size_t>(buffer.size(), std::size_t(reply_.size())));
        std::copy_n(reply_.constData(), n, reinterpret_cast<char*>(buffer.data()));
        // The whole reply is dropped even if the buffer took just part of it; a second Read then
        // goes to the simulator.
        reply_.clear();
        return n;
    }

    std::unique_ptr<PlcSimulator> plc;
    QList<QByteArray> servoCommands;  // kind, station, code, values
    QStringList sent;                 // "servo" and "status" in order

private:
    QByteArray reply_;
};

// Members are built in the order they are declared: port must be set before link takes ownership
// of it, and link must exist before qzcan is bound to it. host comes before link and so outlives
// it, which the address given to SetOnlineHost relies on.
struct ServoLinkFixture {
    ServoLinkFixture()
        : port(new ServoBusPort),
          link(std::unique_ptr<LinkPort>(port), std::make_unique<FakeLinkClock>()),
          qzcan(link) {
        link.state.comAddr = 1;
        link.state.comId = 3;
        link.state.baudrate = 7;
        link.state.protocol = 1;
        link.state.retryTimes = 1;
        link.state.retryInterval = 2;
        link.SetOnlineHost(&host);
    }

    ScriptedPrompts prompts;
    FakeOnlineHost host;
    ServoBusPort* port;  // owned by the link
    CComCom link;
    QZCanComLink qzcan;
};

}  // namespace

TEST(QZCanComLink, ParameterReadAndWriteReachTheController) {
    ServoLinkFixture f;
    // Nothing is queued before online mode.
    f.qzcan.RequestWriteParam(3, 17, 0x1234);
    EXPECT_EQ(f.link.onlineStep, kStepNone);
    f.link.StartOnline();
    f.link.OnTimerTick(1);
    ASSERT_TRUE(f.qzcan.IsOnlineMode());
    EXPECT_FALSE(f.qzcan.IsDeviceMonitorMode());
    f.qzcan.RequestWriteParam(3, 17, 0x1234);
    f.link.OnTimerTick(1);
    EXPECT_EQ(f.port->plc->nodeParams[17], 0x1234);
    f.qzcan.RequestReadParam(3, 17);
    f.link.OnTimerTick(1);
    EXPECT_EQ(f.link.state.paramValue, 0x1234);
    EXPECT_TRUE(f.prompts.shown.isEmpty());
}

TEST(QZCanComLink, HeldJogSendsThePackedCommandWhilePollingKeepsItsTurn) {
    ServoLinkFixture f;
    f.link.StartOnline();
    f.link.OnTimerTick(1);  // identify
    ASSERT_TRUE(f.qzcan.IsOnlineMode());

    // The page's timer and the link's timer interleave; the jog is asked for
    // on every page tick while the button is held.
    ServoJog jog;
    // The jog's first held tick returns no command, so the first round requests nothing from the
    // link.
    auto pageTick = [&](bool held) {
        const auto out = jog.Tick(f.qzcan.IsOnlineMode(), held, false, u"10000", u"100000");
        if (out.command)
            f.qzcan.RequestJog(5, out.command->direction, out.command->speed, out.command->ramp);
    };
    for (int i = 0; i < 40; ++i) {
        pageTick(true);
        f.link.OnTimerTick(1);
    }
    // The counts are lower bounds, as the link and not the page decides which tick carries a jog.
    const int jogs = int(f.port->servoCommands.size());
    const int statuses = int(f.port->sent.count(QStringLiteral("status")));
    EXPECT_GE(jogs, 5);
    EXPECT_GE(statuses, 5) << "the status poll keeps its turn while the button is held";
    // Every jog frame: kind 9, station 5, code 8, direction, speed and ramp
    // low byte first.
    const QByteArray packed = QByteArray::fromHex("090508") + char(0) +
                              QByteArray::fromHex("10270000") + QByteArray::fromHex("a0860100");
    for (const QByteArray& command : f.port->servoCommands)
        EXPECT_EQ(command.toHex(), packed.toHex());
    // No two jogs without a status poll between them.
    for (qsizetype i = 1; i < f.port->sent.size(); ++i)
        EXPECT_FALSE(f.port->sent[i] == "servo" && f.port->sent[i - 1] == "servo") << i;

    // Released: nothing more is sent, and polling goes on.
    for (int i = 0; i < 20; ++i) {
        pageTick(false);
        f.link.OnTimerTick(1);
    }
    EXPECT_EQ(int(f.port->servoCommands.size()), jogs);
    EXPECT_GT(int(f.port->sent.count(QStringLiteral("status"))), statuses + 3);
    EXPECT_TRUE(f.prompts.shown.isEmpty());
}

TEST(QZCanComLink, JogNeverReplacesAPendingCommandOrAPoll) {
    ServoLinkFixture f;
    f.link.StartOnline();
    f.link.OnTimerTick(1);
    ASSERT_EQ(f.link.onlineStep, kStepStatus);
    f.qzcan.RequestJog(5, 0, 1, 1);
    EXPECT_EQ(f.link.onlineStep, kStepStatus);
    // The step is forced by hand to show that a poll of the servo state also blocks a jog.
    f.link.onlineStep = kStepServoState;
    EXPECT_FALSE(f.qzcan.JogMayTakeTurn());
    // From this step a command may be queued. Code 7 is queued first, so the jog, which would be
    // code 8, must leave it alone.
    f.link.onlineStep = kStepBits;
    f.qzcan.RequestServoCommand(5, 7, {1});  // servo enable
    f.qzcan.RequestJog(5, 0, 1, 1);
    EXPECT_EQ(f.link.state.paramSub, 7) << "the button's command keeps its place";
    f.link.OnTimerTick(1);
    ASSERT_EQ(f.port->servoCommands.size(), 1);
    EXPECT_EQ(f.port->servoCommands[0].toHex(), QByteArray("09050701"));
}
