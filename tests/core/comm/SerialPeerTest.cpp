// The link over a real serial port: CComPort on one end of a socat
// pseudo-terminal pair, the controller simulator program or libmodbus as
// the slave on the other.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <thread>

#include "LinkFixture.h"
#include "PtyPair.h"
#include "comm/CComPort.h"
#include "comm/DeviceDataTransfer.h"
#include "comm/ProjectDownload.h"
#include "comm/ProjectUpload.h"
#include "comm/TransferLink.h"

#ifdef KORVANE_HAVE_LIBMODBUS
#include <modbus.h>
#endif

namespace {

// The link with the system's serial ports and the steady clock, set to
// COM9 at 115200 bps, "8 E 1".
void SetUpLink(CComCom& link, quint8 mode) {
    // Comes first, because the fields set below override what was loaded. The tests build their
    // PtyPair, which writes the settings file, before they call this.
    link.LoadSettings();
    link.state.comId = PtyPair::kPort;
    link.state.comAddr = 1;
    link.state.baudrate = 7;
    link.state.protocol = 1;
    link.state.comMode = mode;
    // One retry means two sends for a request, a second apart.
    link.state.retryTimes = 1;
    link.state.retryInterval = 1;
}

// Runs the simulator program on a device for the life of the object. The constructor returns once
// the program listens or the time limit is over, so a test can send at once.
class PlcSimProcess {
public:
    explicit PlcSimProcess(const QString& device, bool ascii, const QStringList& more = {}) {
        QStringList args{device, QStringLiteral("--checksum"), QStringLiteral("0xCAFEF00D")};
        args += more;
        if (ascii) args.append(QStringLiteral("--ascii"));
        process_.start(QStringLiteral(KORVANE_PLCSIM), args);
        started_ = process_.waitForStarted(20000);
        // The device opened and set up: the simulator waits for a request.
        const QDeadlineTimer limit(20000);
        // A started process has not necessarily opened its device yet, and a request sent before
        // it has set up the line could be lost. The check reads /proc, which ties these tests to
        // Linux.
        while (started_ && !HoldsOpenAndWaits(process_.processId(), device) && !limit.hasExpired())
            QThread::msleep(10);
    }
    ~PlcSimProcess() {
        // Asks the program to end first and kills it if it has not done so within 3 seconds, so
        // that no simulator outlives its test.
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
    }
    bool Started() const { return started_; }

private:
    QProcess process_;
    bool started_ = false;
};

// The simulator program on the peer's end of a pseudo-terminal pair, and the
// link with its port open on the other end.
struct SimulatorLine {
    SimulatorLine(quint8 mode, const QStringList& options)
        : plc(pty.PeerPath(), mode == 1, options) {
        SetUpLink(link, mode);
    }
    // The order matters: the port is opened after the pair and the simulator are known to be up. A
    // call opens the port, so this is more than a query.
    bool Ready() { return pty.Ready() && plc.Started() && link.OpenPort(); }

    // Declared first because plc needs the peer's path when it is built. Destruction runs the
    // other way: the link goes first, then the simulator, and socat last, so neither end loses its
    // line while in use.
    PtyPair pty;
    PlcSimProcess plc;
    CComCom link;
};

TEST(SerialPeer, OnlineModeAgainstTheSimulatorProgram) {
    // A missing socat skips the test; a pair that does not come up although socat is there fails
    // it.
    if (!PtyPair::HaveSocat())
        GTEST_SKIP() << "socat is not installed: the serial path is not tested";
    for (quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(mode));
        PtyPair pty;
        ASSERT_TRUE(pty.Ready());
        PlcSimProcess plc(pty.PeerPath(), mode == 1);
        ASSERT_TRUE(plc.Started());
        ScriptedPrompts prompts;
        FakeOnlineHost host;
        // The first row watches register 0. The second watches register 5 and carries 0x1234, the
        // value that the write step further down sends.
        host.rows = {{OnlineHost::Slice::Words, 0}, {OnlineHost::Slice::Words, 5, 0, 0x1234}};
        host.lastMonitorIndex = 1;
        // Declared after the prompts and the host, so it is destroyed before the objects it works
        // with.
        CComCom link;
        SetUpLink(link, mode);
        link.SetOnlineHost(&host);
        link.StartOnline();
        ASSERT_EQ(link.operation, kCommOnline) << prompts.Texts().join('|').toStdString();
        // Several ticks, because one tick does not cover the whole way from identification to the
        // polls that fill the rows.
        for (int i = 0; i < 12; ++i)
            link.OnTimerTick(1);
        EXPECT_EQ(link.operation, kCommOnline) << prompts.Texts().join('|').toStdString();
        EXPECT_EQ(link.state.plcSeries, 0x12);
        EXPECT_EQ(link.state.scanMax, 42);
        EXPECT_NE(host.rows[0].value, 0u) << "the simulator counts in register 0";
        // A word write goes out and the next poll reads it back.
        host.selectedRow = 1;
        // The step writes the row chosen by selectedRow, so the row has to be set before the step.
        link.SetOnlineStep(kStepWriteWord);
        link.OnTimerTick(1);
        for (int i = 0; i < 12; ++i)
            link.OnTimerTick(1);
        EXPECT_EQ(host.rows[1].value, 0x1234u);
        EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join('|').toStdString();
        link.StartOnline();  // stops
        EXPECT_EQ(link.operation, kCommIdle);
    }
}

// A reply that comes after the port gave up waiting for it is stale: the
// next request clears it from the line and reads its own reply.
TEST(SerialPeer, ALateReplyIsClearedBeforeTheNextRequest) {
    if (!PtyPair::HaveSocat())
        GTEST_SKIP() << "socat is not installed: the serial path is not tested";
    for (quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(mode));
        // Every second request is answered late; each answer carries the
        // count of requests the simulator has read.
        SimulatorLine line(mode, {QStringLiteral("--delay-every"), QStringLiteral("2")});
        ASSERT_TRUE(line.Ready());
        CComCom& link = line.link;
        auto readCount = [&] {
            // The two payload bytes are the quantity, high byte first: one register. The reply
            // then has a byte count and two data bytes, which are the 1 and the 2 at the end of
            // the call.
            link.state.payload[0] = 0;
            link.state.payload[1] = 1;
            return link.Transact(3, 0, true, 2, 1, 2);
        };
        ASSERT_EQ(readCount(), CComCom::Attempt::Good);
        // Station, function, byte count and high byte come before it, so index 4 is the low byte
        // of the count.
        const quint8 first = link.replyFrame[4];
        EXPECT_EQ(readCount(), CComCom::Attempt::Failed) << "answered after the time-out";
        QThread::msleep(1500);  // the late reply has come
        ASSERT_EQ(readCount(), CComCom::Attempt::Good);
        // With a first count of n, the late answer carries n + 1 and the third request reads n +
        // 2. A stale reply left on the line would therefore show as first + 1. The cast lets the
        // byte wrap from 255 to 0.
        EXPECT_EQ(link.replyFrame[4], quint8(first + 2)) << "not the late reply";
        link.EndOperation();
    }
}

TEST(SerialPeer, RetentiveDataThroughTheSimulatorProgram) {
    if (!PtyPair::HaveSocat())
        GTEST_SKIP() << "socat is not installed: the serial path is not tested";
    PtyPair pty;
    ASSERT_TRUE(pty.Ready());
    PlcSimProcess plc(pty.PeerPath(), false);
    ASSERT_TRUE(plc.Started());
    ScriptedPrompts prompts;
    CComCom link;
    SetUpLink(link, 0);
    QStringList messages;
    // Runs one whole read or write. No password callback is given, since this simulator is started
    // without a password. The ASSERT inside leaves the lambda and not the test, and the limit of
    // 500 ticks keeps a stuck transfer from hanging it.
    auto run = [&](bool read) {
        const auto finished = [&](const DeviceDataTransfer& t) { messages << t.Message(); };
        ASSERT_TRUE(read ? link.StartRetainRead({}, finished)
                         : link.StartRetainWrite({}, finished));
        for (int i = 0; i < 500 && link.operation != kCommIdle; ++i)
            link.OnTimerTick(1);
        EXPECT_EQ(link.operation, kCommIdle);
    };
    run(true);
    ASSERT_EQ(link.retain.areas.size(), 7u);
    const std::size_t sizes[] = {6, 100, 16, 4, 100, 100, 32};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(link.retain.areas[i].size(), sizes[i]) << i;
    // Values changed here come back from the controller.
    link.retain.areas[2][3].value = 0x89ABCDEF;
    // One value of each width: four bytes, one byte and two bytes. The last one is the final entry
    // of 100, so it travels in the last chunk of its area.
    link.retain.areas[4][7].value = 0x5A;
    link.retain.areas[5][99].value = 0x4321;
    // Copied before the next read replaces link.retain; otherwise the comparison would set the
    // data against itself.
    const RetainData written = link.retain;
    run(false);
    run(true);
    EXPECT_EQ(link.retain.areas[2], written.areas[2]);
    EXPECT_EQ(link.retain.areas[4][7].value, 0x5Au);
    EXPECT_EQ(link.retain.areas[5], written.areas[5]);
    // Empty messages are collected too, so three empty texts show that all three transfers ended,
    // and without a failure.
    EXPECT_EQ(messages, (QStringList{QString(), QString(), QString()}));
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join('|').toStdString();
}

TEST(SerialPeer, DetectionFindsTheSimulatorProgram) {
    if (!PtyPair::HaveSocat())
        GTEST_SKIP() << "socat is not installed: the serial path is not tested";
    PtyPair pty;
    ASSERT_TRUE(pty.Ready());
    PlcSimProcess plc(pty.PeerPath(), true);
    ASSERT_TRUE(plc.Started());
    CComCom link;
    SetUpLink(link, 0);
    // The settings start in RTU mode while the simulator talks ASCII, so detection has to change
    // the mode. It writes what it found back into s.
    CComCom::DetectSettings s{PtyPair::kPort, 7, 0, 0, 1};
    int probes = 0;
    const CComCom::DetectProgress progress{[&](const QString&) { ++probes; }, [] { return false; }};
    // RTU formats 0-2, then ASCII: the first ASCII probe answers.
    ASSERT_TRUE(link.AutoDetect(CComCom::DetectSwitches{false, false, true, false}, &s, progress));
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(s.format, 0);
    EXPECT_EQ(probes, 2);
}

// Runs a download or upload session over the link until it ends, waiting
// out the retry rule's pauses.
template <typename Session>
TransferLink::Tick RunTransfer(CComCom& link, Session& session) {
    // The session supplies requests and takes replies; the transfer link does the sending and the
    // retries. Both lambdas hold references, so the session must outlive this call.
    TransferLink transfer(link,
                          {[&] { return session.Next(); },
                           [&](std::span<const quint8> reply) { session.HandleReply(reply); }});
    for (int i = 0; i < 20000; ++i) {
        const TransferLink::Tick tick = transfer.RunTick();
        if (tick == TransferLink::Tick::Ended || tick == TransferLink::Tick::GaveUp) return tick;
        // The retry pause runs on the real clock, so the loop sleeps instead of using up its
        // rounds: a pause of one second takes about 100 of the 20000.
        if (tick == TransferLink::Tick::Waiting) QThread::msleep(10);
    }
    // The rounds ran out. Callers compare with Ended, so this counts as a failure.
    return TransferLink::Tick::Waiting;
}

// The road of a user with the simulator program: a download to a protected,
// running controller (password, stop question), then an upload of what it
// holds, over the serial port in both framings.
TEST(SerialPeer, DownloadAndUploadThroughTheSimulatorProgram) {
    if (!PtyPair::HaveSocat())
        GTEST_SKIP() << "socat is not installed: the serial path is not tested";
    TransferProject project;
    project.hardwareBlock = QByteArray(128, '\0');
    // The text is 12 characters long and replaces 12 bytes, which keeps the block at 128.
    project.hardwareBlock.replace(0, 12, "hardware....");
    TransferProgram main;
    main.name = QStringLiteral("主程序");
    // Characters outside ASCII take more than one byte, so the byte length of this comment is not
    // its 65 characters.
    main.comment = QString(65, u'注');
    main.code = QByteArray::fromHex("1000200030004000FFFF");
    main.bodyComments << TransferBodyComment{0, QStringLiteral("启动")};
    project.programs << main;
    project.comments << TransferComment{QStringLiteral("X0"), QStringLiteral("启动按钮")};
    project.properties.name = QStringLiteral("示例");
    for (quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(mode));
        ScriptedPrompts prompts;
        SimulatorLine line(mode, {QStringLiteral("--password"), QStringLiteral("secret")});
        ASSERT_TRUE(line.Ready());
        CComCom& link = line.link;
        int questions = 0;
        ProjectDownload download(project, {0x12, 0x0203, 0x0105}, 1234, 1,
                                 {[] { return std::optional<QString>(QStringLiteral("secret")); },
                                  [&] { return ++questions > 0; }, [] { return false; }});
        EXPECT_EQ(RunTransfer(link, download), TransferLink::Tick::Ended);
        ASSERT_EQ(download.GetState(), ProjectDownload::State::Done)
            << download.FailureMessage().toStdString();
        EXPECT_EQ(questions, 1) << "the simulator runs: the stop question";

        ProjectUpload::Hooks hooks;
        // Accepts just the identity that the download was made for.
        hooks.knowsModel = [](quint8 series, quint16 model, quint16 version) {
            return series == 0x12 && model == 0x0203 && version == 0x0105;
        };
        hooks.askPassword = [] { return std::optional<QString>(QStringLiteral("secret")); };
        hooks.adoptModel = [] { return ProjectUpload::ModelFacts{false, 8}; };
        ProjectUpload upload(1, hooks);
        // The same simulator process is still running, so this reads back what the download stored
        // in it.
        EXPECT_EQ(RunTransfer(link, upload), TransferLink::Tick::Ended);
        ASSERT_EQ(upload.GetState(), ProjectUpload::State::Done)
            << upload.FailureMessage().toStdString();
        const TransferProject& back = upload.Result();
        // The number handed to the download has been kept by the controller and comes back with
        // the project.
        EXPECT_EQ(upload.Total(), 1234u);
        EXPECT_EQ(back.hardwareBlock, project.hardwareBlock);
        ASSERT_EQ(back.programs.size(), 1);
        EXPECT_EQ(back.programs[0].code, main.code);
        EXPECT_EQ(back.programs[0].comment, main.comment);
        ASSERT_EQ(back.programs[0].bodyComments.size(), 1);
        EXPECT_EQ(back.programs[0].bodyComments[0].text, QStringLiteral("启动"));
        ASSERT_EQ(back.comments.size(), 1);
        EXPECT_EQ(back.comments[0].comment, QStringLiteral("启动按钮"));
        EXPECT_EQ(back.properties.name, QStringLiteral("示例"));
        EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join('|').toStdString();
    }
}

#ifdef KORVANE_HAVE_LIBMODBUS

// libmodbus as an RTU slave at station 1 on the peer's end, answering until
// stopped.
class ModbusSlave {
public:
    // Every early return leaves ready_ false and the thread unstarted; the destructor then frees
    // whatever was created up to that point.
    explicit ModbusSlave(const QString& device) {
        ctx_ = modbus_new_rtu(device.toLocal8Bit().constData(), 115200, 'E', 8, 1);
        if (!ctx_) return;
        modbus_set_slave(ctx_, 1);
        // 64 coils and 64 holding registers, numbers 0 to 63, and no inputs. The exception check
        // in the test relies on this end.
        map_ = modbus_mapping_new(64, 0, 64, 0);
        if (!map_ || modbus_connect(ctx_) != 0) return;
        // Makes modbus_receive return after 200 ms without a request, so the thread gets to look
        // at stop_. Without it, joining could wait forever on a quiet line.
        modbus_set_indication_timeout(ctx_, 0, 200000);
        map_->tab_registers[3] = 0x1234;
        map_->tab_registers[4] = 0xABCD;
        ready_ = true;
        thread_ = std::thread([this] {
            std::array<quint8, MODBUS_RTU_MAX_ADU_LENGTH> query{};
            while (!stop_) {
                const int n = modbus_receive(ctx_, query.data());
                // A negative result is a time-out or an error and 0 is a request to ignore;
                // neither gets an answer.
                if (n > 0) modbus_reply(ctx_, query.data(), n, map_);
            }
        });
    }
    ~ModbusSlave() {
        stop_ = true;
        // The thread uses the context and the mapping, so it must have ended before they are
        // freed. After Stop() it is already joined, hence the check.
        if (thread_.joinable()) thread_.join();
        if (map_) modbus_mapping_free(map_);
        if (ctx_) {
            modbus_close(ctx_);
            modbus_free(ctx_);
        }
    }
    bool Ready() const { return ready_; }
    // Read after Stop().
    modbus_mapping_t* Map() const { return map_; }
    void Stop() {
        // Once the thread is joined, nothing else touches the mapping, and the test may read it
        // without a lock.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    modbus_t* ctx_ = nullptr;
    modbus_mapping_t* map_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    bool ready_ = false;
};

TEST(SerialPeer, StandardFunctionsAgainstLibmodbus) {
    if (!PtyPair::HaveSocat())
        GTEST_SKIP() << "socat is not installed: the serial path is not tested";
    PtyPair pty;
    ASSERT_TRUE(pty.Ready());
    ModbusSlave slave(pty.PeerPath());
    ASSERT_TRUE(slave.Ready());
    ScriptedPrompts prompts;
    CComCom link;
    SetUpLink(link, 0);
    ASSERT_TRUE(link.OpenPort());
    using A = CComCom::Attempt;
    auto send = [&](quint8 function, quint16 reg, std::initializer_list<quint8> data, quint8 extra,
                    quint32 dataLength) {
        // Transact takes its data from the link's payload, so the bytes are put there first. extra
        // counts the reply bytes before the data: 1 for the byte count of a read, 0 for a write,
        // whose reply is 4 bytes of address and value or quantity.
        std::copy(data.begin(), data.end(), link.state.payload.begin());
        return link.Transact(function, reg, true, int(data.size()), extra, dataLength);
    };
    // Read holding registers 3 and 4: byte count, then each high byte first.
    ASSERT_EQ(send(3, 3, {0, 2}, 1, 4), A::Good);
    EXPECT_EQ(link.replyFrame[2], 4);
    EXPECT_EQ(link.replyFrame[3], 0x12);
    EXPECT_EQ(link.replyFrame[4], 0x34);
    EXPECT_EQ(link.replyFrame[5], 0xAB);
    EXPECT_EQ(link.replyFrame[6], 0xCD);
    // Write single coil 10 and single register 7: echoed.
    ASSERT_EQ(send(5, 10, {0xFF, 0x00}, 0, 4), A::Good);
    ASSERT_EQ(send(6, 7, {0xBE, 0xEF}, 0, 4), A::Good);
    // Bytes 2 and 3 of the echo are the register, so the value starts at index 4.
    EXPECT_EQ(link.replyFrame[4], 0xBE);
    // Write coils 20-29 and registers 30-31.
    ASSERT_EQ(send(15, 20, {0, 10, 2, 0b1010'0101, 0b10}, 0, 4), A::Good);
    ASSERT_EQ(send(16, 30, {0, 2, 4, 0x11, 0x22, 0x33, 0x44}, 0, 4), A::Good);
    // An exception reply passes our checks as one.
    ASSERT_EQ(send(3, 60, {0, 10}, 1, 20), A::Good);
    EXPECT_TRUE(link.IsExceptionReply());
    // Registers 60 to 69 reach past the last one, 63, so the slave answers with exception code 2,
    // illegal data address. The code stands where a normal reply has its byte count.
    EXPECT_EQ(link.replyFrame[2], 2);
    link.EndOperation();
    slave.Stop();
    const modbus_mapping_t* map = slave.Map();
    EXPECT_EQ(map->tab_bits[10], 1);
    EXPECT_EQ(map->tab_registers[7], 0xBEEF);
    // Coils are packed from the lowest bit up: 0b10100101 gives coils 20 to 27 as 1 0 1 0 0 1 0 1,
    // and 0b10 gives coils 28 and 29 as 0 1.
    const quint8 coils[] = {1, 0, 1, 0, 0, 1, 0, 1, 0, 1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(map->tab_bits[20 + i], coils[i]) << i;
    EXPECT_EQ(map->tab_registers[30], 0x1122);
    EXPECT_EQ(map->tab_registers[31], 0x3344);
}

#else

// Keeps the same test name in a build without the library, so the gap shows up as a skipped test.
TEST(SerialPeer, StandardFunctionsAgainstLibmodbus) {
    GTEST_SKIP() << "libmodbus is not installed: the standard functions are not checked";
}

#endif

}  // namespace
