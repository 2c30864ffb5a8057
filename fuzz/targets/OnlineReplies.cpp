// Replies of a controller to the online operation's steps, driven through
// the port interface. A simulated controller keeps the link going; the input
// decides, request by request, whether its reply goes out as it is, with its
// data replaced by input bytes in a correct frame, or whether raw input bytes
// go out in its place. Some input bytes issue
// the operator's commands instead, so that their steps meet replies too.
#include <span>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "common/ModbusChecks.h"
#include "core/comm/LinkFixture.h"

namespace {

// The input, consumed from the front.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool Done() const { return at >= size; }
    quint8 Byte() { return at < size ? data[at++] : 0; }
    QByteArray Bytes(std::size_t count) {
        count = std::min(count, size - std::min(at, size));
        QByteArray bytes(reinterpret_cast<const char*>(data + at), qsizetype(count));
        at += count;
        return bytes;
    }
};

class FuzzedPort final : public LinkPort {
public:
    FuzzedPort(Input& input, quint8 mode) : input_(input), mode_(mode) { plc_.mode = mode; }

    [[nodiscard]] bool Open(int port, quint32 baud, int parity, quint8 dataBits,
                            int stopBits) override {
        return plc_.Open(port, baud, parity, dataBits, stopBits);
    }
    bool IsOpen() const override { return plc_.IsOpen(); }
    void Close() override { plc_.Close(); }
    void SetChannel(quint32 channel) override { plc_.SetChannel(channel); }

    int Write(std::span<const quint8> frame) override {
        const int written = plc_.Write(frame);
        std::array<quint8, 1024> reply{};
        const int count = plc_.Read(reply);
        pending_ = QByteArray(reinterpret_cast<const char*>(reply.data()), count);
        if (input_.Done()) return written;
        const quint8 choice = input_.Byte();
        switch (choice % 3) {
            case 0:
                break;
            case 1: {
                // The controller's reply with its data replaced by input
                // bytes, in a correct frame of the same length.
                QByteArray binary = Binary(pending_);
                if (binary.size() < 2) break;
                const QByteArray replaced = input_.Bytes(std::size_t(binary.size() - 2));
                binary.replace(2, replaced.size(), replaced);
                pending_ = Frame(binary);
                break;
            }
            default:
                pending_ = input_.Bytes(input_.Byte());
                break;
        }
        return written;
    }

    int Read(std::span<quint8> buffer) override {
        const int count = int(std::min<std::size_t>(buffer.size(), std::size_t(pending_.size())));
        std::copy_n(pending_.constData(), count, reinterpret_cast<char*>(buffer.data()));
        pending_.clear();
        return count;
    }

private:
    // The station, function and data of a framed reply.
    QByteArray Binary(const QByteArray& framed) const {
        if (mode_ == 0) return framed.size() < 2 ? QByteArray() : framed.first(framed.size() - 2);
        if (framed.size() < 5) return {};
        QByteArray binary = QByteArray::fromHex(framed.mid(1, framed.size() - 3));
        binary.chop(1);
        return binary;
    }

    QByteArray Frame(const QByteArray& binary) const {
        if (mode_ == 0) {
            const quint16 crc = Crc16Modbus(binary);
            return binary + char(crc & 0xFF) + char(crc >> 8);
        }
        return ':' + (binary + char(ModbusLrc(binary))).toHex().toUpper() + "\r\n";
    }

    Input& input_;
    quint8 mode_;
    PlcSimulator plc_;
    QByteArray pending_;
};

}  // namespace

KORVANE_FUZZ_TARGET(OnlineReplies) {
    FuzzWorld::Get();
    Input input{data, size};
    const quint8 setup = input.Byte();
    const quint8 mode = setup & 1;
    ScriptedPrompts prompts;
    FakeOnlineHost host;
    using S = OnlineHost::Slice;
    if ((setup & 2) != 0) {
        host.rows = {{S::Bits, 3},   {S::Bytes, 100}, {S::Words, 7}, {S::Words, 9, 0, 0, true},
                     {S::IoVars, 1}, {S::TempVars, 2}};
        host.lastMonitorIndex = int(host.rows.size()) - 1;
    }
    if ((setup & 4) != 0) {
        host.slaveStations = {2, 3};
        host.sdoPageNode = 2;
        host.debugPageNode = 3;
    }
    auto* clock = new FakeLinkClock;
    CComCom link(std::make_unique<FuzzedPort>(input, mode), std::unique_ptr<LinkClock>(clock));
    link.state.comMode = mode;
    link.state.comAddr = 1;
    link.state.comId = 3;
    link.state.baudrate = 7;
    link.state.protocol = 1;
    link.state.retryTimes = 1;
    link.state.retryInterval = 1;
    link.channel = 0;
    link.SetOnlineHost(&host);
    (setup & 8) != 0 ? link.StartDeviceMonitor() : link.StartOnline();
    for (int tick = 0; tick < 400 && !input.Done() && link.operation == kCommOnline; ++tick) {
        const quint8 command = input.Byte();
        switch (command) {
            case 0xF0:
                link.RequestRunStop((input.Byte() & 1) != 0);
                break;
            case 0xF1:
                link.RequestSetClock();
                break;
            case 0xF2:
                link.RequestReadParam(input.Byte(), 17);
                break;
            case 0xF3:
                link.RequestWriteParam(input.Byte(), 17, 0x1234);
                break;
            case 0xF4:
                link.RequestCancelForces();
                break;
            case 0xF5:
                link.RequestClearRetain();
                break;
            case 0xF6:
                link.RequestWriteParams(1, input.Byte(), 2, {1, 2, 3});
                break;
            case 0xF7:
                host.selectedRow = input.Byte() % 6;
                break;
            default:
                break;
        }
        clock->now += 100 * (command & 0x1F);
        link.OnTimerTick(1);
    }
    return 0;
}
