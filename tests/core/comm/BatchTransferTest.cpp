// Batch device data against the simulated controller: reads in chunks of 26
// registers, writes that put every value into its own register (also with
// gaps in the table), the model check before a write, the password step, and
// the failures that end a transfer.
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "comm/BatchDataFile.h"
#include "comm/BatchTransfer.h"
#include "comm/DeviceDataTransfer.h"

namespace {

// Holds one link and simulator together with what the callbacks reported. Read and Write start a
// transfer, tick it to its end and return whether it finished as Done. Results stay from one
// transfer to the next, so a test that runs several must reset what it wants to count, such as the
// received requests.
struct BatchRun {
    LinkFixture f;
    int finishedCalls = 0;
    QString message;
    DeviceDataTransfer::State state = DeviceDataTransfer::State::Running;
    int prompts = 0;
    // No value means that the user cancels the prompt; a value is handed over as typed.
    std::optional<QString> password;
    // Stays 99 until a prompt has run, then holds the link's operation as seen from inside the
    // prompt.
    quint32 operationDuringPrompt = 99;

    explicit BatchRun(quint8 mode = 0, quint8 retries = 2) : f(mode, retries, 1) {}

    // The callback captures this, as does the one from Finished, so the BatchRun must stay in
    // place while a transfer can still call them.
    std::function<std::optional<QString>()> Ask() {
        return [this] {
            ++prompts;
            operationDuringPrompt = f.link.operation;
            return password;
        };
    }
    CComCom::DeviceDataFinished Finished() {
        return [this](const DeviceDataTransfer& transfer) {
            ++finishedCalls;
            message = transfer.Message();
            state = transfer.GetState();
        };
    }
    // Ticks until the operation ends, moving the clock over retry waits.
    void Run() {
        // The limit turns a transfer that never ends into a failed expectation instead of a
        // hanging test.
        for (int i = 0; i < 10000 && f.link.operation != kCommIdle; ++i) {
            f.Tick();
            f.clock->AdvanceSeconds(1);
        }
    }
    bool Read(quint32 start, quint32 end) {
        // The range is read from the link's batch, so it has to be set before the start. Both ends
        // belong to it.
        f.link.batch.startAddress = start;
        f.link.batch.endAddress = end;
        if (!f.link.StartBatchRead(Ask(), Finished())) return false;
        Run();
        return state == DeviceDataTransfer::State::Done;
    }
    bool Write() {
        // Sends whatever entries and identity the test has put into the link's batch; the identity
        // must match the controller or the write is refused.
        if (!f.link.StartBatchWrite(Ask(), Finished())) return false;
        Run();
        return state == DeviceDataTransfer::State::Done;
    }
    // The (register, quantity) of every request of `function` the controller got.
    std::vector<std::pair<int, int>> Requests(quint8 function) const {
        std::vector<std::pair<int, int>> out;
        // Byte 1 of a request is the function, bytes 2-3 the register and bytes 4-5 the quantity,
        // high byte first: 10 14 gives 0x1014 = 4116. The casts to quint8 keep bytes from 0x80 up
        // from turning negative where char is signed. Repeated requests are listed again, which
        // lets tests count repeats.
        for (const QByteArray& r : f.plc->received)
            if (quint8(r[1]) == function && r.size() >= 6)
                out.emplace_back(quint8(r[2]) << 8 | quint8(r[3]),
                                 quint8(r[4]) << 8 | quint8(r[5]));
        return out;
    }
};

// Fills both ends inclusive with values that step by 7, so a value that lands one register off is
// noticed. Register 4149 gets 29043 + 4660 = 33703.
void Seed(PlcSimulator& plc, quint32 first, quint32 last) {
    for (quint32 a = first; a <= last; ++a)
        plc.HoldingRegister(int(a)) = quint16(a * 7 + 0x1234);
}

TEST(BatchTransfer, ReadSaveLoadAndWriteBackRestoresTheControllersRegisters) {
    for (const quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(mode);
        BatchRun run(mode);
        Seed(*run.f.plc, 4090, 4149);  // across the two register banks of the simulator
        // The 60 registers split into 26 + 26 + 8, starting at 4090, 4116 and 4142. Each register
        // counts as two bytes, which gives the 120 bytes of progress checked below.
        ASSERT_TRUE(run.Read(4090, 4149));
        EXPECT_EQ(run.message, "批量读取装置数据成功");
        EXPECT_EQ(run.finishedCalls, 1);
        EXPECT_EQ(run.Requests(3),
                  (std::vector<std::pair<int, int>>{{4090, 26}, {4116, 26}, {4142, 8}}));
        ASSERT_EQ(run.f.link.batch.entries.size(), 60u);
        EXPECT_EQ(run.f.link.batch.entries[59], (BatchEntry{4149, quint16(4149 * 7 + 0x1234)}));
        EXPECT_EQ(run.f.link.batch.identity,
                  (DeviceDataIdentity{run.f.plc->series, run.f.plc->model, run.f.plc->version}));
        EXPECT_EQ(run.f.link.DeviceData()->BytesDone(), 120u);
        EXPECT_EQ(run.f.link.DeviceData()->TotalBytes(), 120u);
        EXPECT_FALSE(run.f.plc->IsOpen());

        // Through the file into a controller whose registers were cleared.
        BatchData loaded;
        QString error;
        ASSERT_TRUE(BatchDataFile::Parse(BatchDataFile::Store(run.f.link.batch), &loaded, &error))
            << error.toStdString();
        for (quint32 a = 4090; a <= 4149; ++a)
            run.f.plc->HoldingRegister(int(a)) = 0;
        // This brings the identity back from the file as well, and the write compares it with the
        // controller's before sending values.
        run.f.link.batch = loaded;
        ASSERT_TRUE(run.Write());
        EXPECT_EQ(run.message, "批量写入装置数据成功");
        for (const BatchEntry& entry : loaded.entries)
            EXPECT_EQ(run.f.plc->HoldingRegister(int(entry.address)), entry.value) << entry.address;
        EXPECT_EQ(run.f.link.batch.entries, loaded.entries);  // a write changes no entry
        EXPECT_EQ(run.f.link.operation, kCommIdle);
    }
}

TEST(BatchTransfer, ReadChunksAreAtMost26Registers) {
    struct Case {
        quint32 start, end;
        std::vector<std::pair<int, int>> requests;
    };
    // The cases sit on the chunk limit: 26 registers fit in one request, the 27th needs a second
    // one with quantity 1, and the last case ends at the highest address.
    const Case cases[] = {
        {0, 0, {{0, 1}}},
        {0, 25, {{0, 26}}},
        {0, 26, {{0, 26}, {26, 1}}},
        {13230, 13255, {{13230, 26}}},
    };
    for (const Case& c : cases) {
        BatchRun run;
        ASSERT_TRUE(run.Read(c.start, c.end))
            << c.start << ".." << c.end << run.message.toStdString();
        EXPECT_EQ(run.Requests(3), c.requests) << c.start << ".." << c.end;
        EXPECT_EQ(run.f.link.batch.entries.size(), c.end - c.start + 1);
    }
}

TEST(BatchTransfer, WriteSendsEachRunOfConsecutiveAddressesToItsOwnStart) {
    BatchRun run;
    // The filler makes a write into a gap visible: registers 37 to 39 must still hold 0xEEEE
    // afterwards.
    for (int a = 0; a < 200; ++a)
        run.f.plc->HoldingRegister(a) = 0xEEEE;
    std::vector<BatchEntry>& entries = run.f.link.batch.entries;
    // 27 consecutive, then a gap, two more, and one far away.
    for (quint32 a = 10; a < 37; ++a)
        entries.push_back({a, a + 1});
    entries.push_back({40, 0xAAAA});
    entries.push_back({41, 0xBBBB});
    entries.push_back({150, 0x0102});
    run.f.link.batch.identity = {run.f.plc->series, run.f.plc->model, run.f.plc->version};
    ASSERT_TRUE(run.Write()) << run.message.toStdString();
    // A request ends at 26 registers or at a gap, whichever comes first. Addresses 10 to 36 are 27
    // registers, so they go as 26 from 10 and 1 from 36. The gaps then force new requests at 40
    // and 150.
    EXPECT_EQ(run.Requests(16),
              (std::vector<std::pair<int, int>>{{10, 26}, {36, 1}, {40, 2}, {150, 1}}));
    for (int a = 0; a < 200; ++a) {
        quint16 expected = 0xEEEE;
        if (a >= 10 && a < 37) expected = quint16(a + 1);
        if (a == 40) expected = 0xAAAA;
        if (a == 41) expected = 0xBBBB;
        if (a == 150) expected = 0x0102;
        EXPECT_EQ(run.f.plc->HoldingRegister(a), expected) << a;
    }
    // Progress counts the 27 + 2 + 1 = 30 values at two bytes each; the skipped registers add
    // nothing.
    EXPECT_EQ(run.f.link.DeviceData()->BytesDone(), 2 * 30u);
}

TEST(BatchTransfer, WriteToAnotherModelIsRefusedBeforeAnyValueIsSent) {
    const auto series = &DeviceDataIdentity::series;
    struct Case {
        const char* what;
        std::function<void(DeviceDataIdentity&)> change;
    };
    // Each case changes a single field by one, so leaving any of the three out of the comparison
    // would let a write through.
    const Case cases[] = {
        {"series", [series](DeviceDataIdentity& id) { id.*series += 1; }},
        {"model", [](DeviceDataIdentity& id) { id.model += 1; }},
        {"version", [](DeviceDataIdentity& id) { id.version += 1; }},
    };
    for (const Case& c : cases) {
        BatchRun run;
        run.f.link.batch.entries = {{5, 0x55}};
        DeviceDataIdentity identity{run.f.plc->series, run.f.plc->model, run.f.plc->version};
        c.change(identity);
        run.f.link.batch.identity = identity;
        EXPECT_FALSE(run.Write()) << c.what;
        EXPECT_EQ(run.message, "设备类别不一致, 批量写入装置数据未完成!") << c.what;
        EXPECT_TRUE(run.Requests(16).empty()) << c.what;
        EXPECT_EQ(run.f.plc->HoldingRegister(5), 0) << c.what;
        EXPECT_EQ(run.f.link.batch.entries.size(), 1u);
    }
}

TEST(BatchTransfer, PasswordIsAskedWithTheOperationStoppedAndCancelEndsTheTransfer) {
    BatchRun run;
    run.f.plc->protection = 1;
    run.f.plc->password = "secret";
    run.password = QStringLiteral("secret");
    Seed(*run.f.plc, 0, 3);
    ASSERT_TRUE(run.Read(0, 3)) << run.message.toStdString();
    EXPECT_EQ(run.prompts, 1);
    // The link is idle while the prompt is open, yet Run stops at an idle operation it sees
    // between ticks. The transfer therefore has to make the link busy again before the next such
    // check, or the read would not reach Done.
    EXPECT_EQ(run.operationDuringPrompt, kCommIdle);
    EXPECT_EQ(run.f.link.batch.entries.size(), 4u);

    run.password.reset();
    // Without this, the requests of the first read would still be in the list and the check for no
    // register reads would fail.
    run.f.plc->received.clear();
    EXPECT_FALSE(run.Read(0, 3));
    EXPECT_EQ(run.message, "批量读取装置数据未完成");
    // The four entries of the first read are gone: a read that has started empties the table even
    // when it is cancelled.
    EXPECT_TRUE(run.f.link.batch.entries.empty());
    EXPECT_TRUE(run.Requests(3).empty());
    EXPECT_EQ(run.f.link.operation, kCommIdle);
    EXPECT_FALSE(run.f.plc->IsOpen());

    run.f.link.batch.entries = {{1, 2}};
    // The identity matches, so the cancelled prompt and not the model check is what ends this
    // write, as its message shows.
    run.f.link.batch.identity = {run.f.plc->series, run.f.plc->model, run.f.plc->version};
    EXPECT_FALSE(run.Write());
    EXPECT_EQ(run.message, "批量写入装置数据未完成!");
    EXPECT_EQ(run.f.link.batch.entries.size(), 1u);  // a write keeps the table

    // A wrong password comes back as an exception reply and ends the read.
    run.password = QStringLiteral("wrong");
    EXPECT_FALSE(run.Read(0, 3));
    EXPECT_EQ(run.message, "密码错误，请重新输入. 批量读取装置数据未完成!");
}

TEST(BatchTransfer, FailuresEndTheTransferWithTheirTextAndEmptyARead) {
    struct Case {
        PlcSimulator::FaultKind kind;
        int times;
        quint8 code;
        const char* message;
    };
    // The wrong station and the exception are injected once, so a retry would succeed; the
    // expected failure shows that neither is retried. The missing reply is injected five times to
    // outlast the two retries this run allows.
    const Case cases[] = {
        {PlcSimulator::FaultKind::WrongStation, 1, 0,
         "回复数据中站号错误. 批量读取装置数据未完成!"},
        {PlcSimulator::FaultKind::Exception, 1, 2, "非法的数据地址. 批量读取装置数据未完成!"},
        {PlcSimulator::FaultKind::NoReply, 5, 0, "读取回复数据出错. 批量读取装置数据未完成!"},
    };
    for (const Case& c : cases) {
        BatchRun run;
        Seed(*run.f.plc, 0, 40);
        // The identify reply and the first chunk pass; the second chunk meets the fault.
        run.f.plc->Inject(PlcSimulator::FaultKind::None, 2);
        run.f.plc->Inject(c.kind, c.times, c.code);
        EXPECT_FALSE(run.Read(0, 40));
        EXPECT_EQ(run.message, c.message);
        // The first chunk, registers 0 to 25, had already arrived, but a failed read leaves no
        // partial table behind.
        EXPECT_TRUE(run.f.link.batch.entries.empty());
        EXPECT_EQ(run.f.link.operation, kCommIdle);
        // The retry state must be cleared too, or the next operation would start with a wait or a
        // failure count left from this one.
        EXPECT_FALSE(run.f.link.state.IsRetryPending());
        EXPECT_EQ(run.f.link.state.failCount, 0);
    }
}

TEST(BatchTransfer, BusyRepeatsTheSameRequestWithoutCountingAFailure) {
    // With a single retry allowed, three busy replies would end the read if each counted as a
    // failure.
    BatchRun run(0, 1);
    Seed(*run.f.plc, 0, 30);
    run.f.plc->Inject(PlcSimulator::FaultKind::None, 2);
    run.f.plc->Inject(PlcSimulator::FaultKind::Exception, 3, 6);
    ASSERT_TRUE(run.Read(0, 30)) << run.message.toStdString();
    // Register 26 is requested four times: three answers are exception 6, busy, and the fourth
    // delivers the data. The finished first chunk is not read again.
    EXPECT_EQ(run.Requests(3),
              (std::vector<std::pair<int, int>>{{0, 26}, {26, 5}, {26, 5}, {26, 5}, {26, 5}}));
    EXPECT_EQ(run.f.link.batch.entries.size(), 31u);
}

TEST(BatchTransfer, APortThatCannotOpenStartsNothing) {
    BatchRun run;
    run.f.plc->failOpen = true;
    run.f.link.batch.entries = {{1, 1}};
    EXPECT_FALSE(run.f.link.StartBatchRead(run.Ask(), run.Finished()));
    EXPECT_EQ(run.f.link.operation, kCommIdle);
    EXPECT_EQ(run.f.link.batchReadStep, 0u);
    // The entry survives because the port is tried before the table is emptied, unlike in a read
    // that fails after its start.
    EXPECT_EQ(run.f.link.batch.entries.size(), 1u);
}

}  // namespace
