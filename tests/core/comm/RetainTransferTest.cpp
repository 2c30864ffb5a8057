// The retentive-data read and write over the link's tick against the
// simulated controller: the requests each area takes, the values that come
// back, a saved and reloaded file written back into a cleared controller,
// bytes at odd numbers, identity and password checks and failures.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LinkFixture.h"
#include "TestSupport.h"
#include "comm/CommTexts.h"
#include "comm/DeviceDataTransfer.h"
#include "comm/RetainAreas.h"
#include "comm/RetainDataFile.h"
#include "comm/RetainTexts.h"
#include "comm/RetainTransfer.h"

namespace {

using Areas = std::array<std::pair<quint16, quint16>, 7>;

// Areas with no devices: last number one below the first.
constexpr Areas kNoAreas{{{242, 241}, {1, 0}, {200, 199}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}};

// One link with its simulated controller, and what the tests need around a transfer. Read and
// Write start the transfer with the two callbacks and hand over to Run, which ticks the link until
// it is idle again; the results are then in messages, in data and in the requests the controller
// received.
struct RetainRun {
    LinkFixture f;
    // Refers to the link's own retentive data, so a test that fills it prepares a write and sees
    // the result of a read. It must stay declared after f, because members are initialised in this
    // order.
    RetainData& data;
    std::optional<QString> password = QStringLiteral("secret");
    // What the end of the transfer told.
    int finished = 0;
    QStringList messages;

    explicit RetainRun(quint8 mode = 0) : f(mode, 2, 1), data(f.link.retain) {
        // 1024 registers of two bytes each hold M0 to M2047, so register 1023 is M2046 and M2047.
        f.plc->byteWords = 1024;
    }

    std::function<std::optional<QString>()> Ask() {
        // The password is looked up when the link asks, not when the transfer starts, so a test
        // may change or reset it between runs. An empty optional stands for a cancelled question.
        return [this] { return password; };
    }
    CComCom::DeviceDataFinished Finished() {
        return [this](const DeviceDataTransfer& transfer) {
            ++finished;
            if (!transfer.Message().isEmpty()) messages << transfer.Message();
            // The link must be idle before it reports the end, not after the callback returns.
            EXPECT_EQ(f.link.operation, kCommIdle);
        };
    }
    // Ticks until the transfer ends, moving the clock over every retry wait.
    void Run() {
        // The limit turns a transfer that never ends into a failed count of finished below instead
        // of a hanging test. One second per tick equals the retry interval set in the constructor.
        for (int i = 0; i < 100000 && f.link.operation != kCommIdle; ++i) {
            f.Tick();
            f.clock->AdvanceSeconds(1);
        }
        EXPECT_EQ(finished, 1);
    }
    void Read() {
        ASSERT_TRUE(f.link.StartRetainRead(Ask(), Finished()));
        Run();
    }
    void Write() {
        // Forgets an earlier transfer on the same link: Run expects exactly one finish, and
        // Requests should list those of this write alone.
        f.plc->received.clear();
        finished = 0;
        messages.clear();
        ASSERT_TRUE(f.link.StartRetainWrite(Ask(), Finished()));
        Run();
    }
    quint32 Progress() const { return f.link.DeviceData()->BytesDone(); }
    quint32 Total() const { return f.link.DeviceData()->TotalBytes(); }
    // The requests after identification (and password): function, then
    // register or service and quantity as the frame carries them.
    QStringList Requests() const {
        QStringList lines;
        for (const QByteArray& r : f.plc->received) {
            // Byte 0 is the station, byte 1 the function. The casts to quint8 matter because char
            // may be signed: a byte such as 0xBE would otherwise become negative and spoil the
            // register number put together below.
            const quint8 function = quint8(r[1]);
            if (function == 17 || function == 0x42) continue;
            if (function == 0x43)
                lines << QStringLiteral("43 s%1 n%2").arg(quint8(r[2])).arg(quint8(r[3]));
            else
                lines << QStringLiteral("%1 @%2 q%3")
                             .arg(function)
                             .arg(quint8(r[2]) << 8 | quint8(r[3]))
                             .arg(quint8(r[4]) << 8 | quint8(r[5]));
        }
        return lines;
    }
};

TEST(RetainReadTest, ReadsEachAreaInChunksOfItsKind) {
    RetainRun run;
    run.f.plc->SetRetainAreas(
        {{{250, 251}, {5, 6}, {200, 215}, {0, 1}, {0, 99}, {0, 29}, {31, 31}}});
    PlcSimulator& plc = *run.f.plc;
    plc.registers[1314 + 250] = 0x1111;      // T250
    plc.registers[1570 + 6] = 0x2222;        // C6
    plc.registers[1370 + 2 * 215] = 0x5678;  // C215 low half
    plc.registers[1371 + 2 * 215] = 0x1234;  // C215 high half
    plc.registers[1882 + 2] = 0xBEEF;        // HC1
    plc.registers[1883 + 2] = 0xDEAD;
    plc.bytes[99] = 0xA5;                      // M99
    plc.HoldingRegister(2914 + 29) = 0x0D29;   // D29
    plc.HoldingRegister(12914 + 31) = 0x0E31;  // E31
    run.Read();

    EXPECT_TRUE(run.messages.isEmpty()) << run.messages.join(u'\n').toStdString();
    EXPECT_EQ(run.f.link.operation, kCommIdle);
    EXPECT_FALSE(run.f.plc->IsOpen());
    // The first request fetches the seven first and last numbers, 14 in all. Registers then come
    // at most 26 at a time and M bytes at most 26 at a time. C200 to C215 take two registers each,
    // 32 in all, from 1370 + 2 * 200 = 1770: 26, then 6 from 1796. M0 to M99 take 26 + 26 + 26 +
    // 22 bytes, and E31 is the single register 12914 + 31 = 12945.
    EXPECT_EQ(run.Requests(),
              (QStringList{"43 s2 n14", "3 @1564 q2", "3 @1575 q2", "3 @1770 q26", "3 @1796 q6",
                           "3 @1882 q4", "43 s3 n26", "43 s3 n26", "43 s3 n26", "43 s3 n22",
                           "3 @2914 q26", "3 @2940 q4", "3 @12945 q1"}));

    const RetainData& data = run.data;
    EXPECT_EQ(data.identity, (DeviceDataIdentity{plc.series, plc.model, plc.version}));
    ASSERT_EQ(data.areas.size(), 7u);
    const std::size_t sizes[] = {2, 2, 16, 2, 100, 30, 1};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(data.areas[i].size(), sizes[i]) << i;
    EXPECT_EQ(data.areas[0][0], (RetainEntry{7, 250, 0x1111}));
    EXPECT_EQ(data.areas[1][1], (RetainEntry{8, 6, 0x2222}));
    EXPECT_EQ(data.areas[2][15], (RetainEntry{8, 215, 0x12345678}));
    EXPECT_EQ(data.areas[3][1], (RetainEntry{9, 1, 0xDEADBEEF}));
    EXPECT_EQ(data.areas[4][99], (RetainEntry{3, 99, 0xA5}));
    EXPECT_EQ(data.areas[5][29], (RetainEntry{5, 29, 0x0D29}));
    EXPECT_EQ(data.areas[6][0], (RetainEntry{13, 31, 0x0E31}));
    // Counted in value bytes, not entries or registers: 4 + 4 + 64 + 8 + 100 + 60 + 2 = 242.
    EXPECT_EQ(run.Total(), 2u * 2 + 2 * 2 + 16 * 4 + 2 * 4 + 100 + 30 * 2 + 2);
    EXPECT_EQ(run.Progress(), run.Total());
}

TEST(RetainReadTest, AreasWithoutDevicesAreAskedNothing) {
    RetainRun run;
    Areas areas = kNoAreas;
    areas[1] = {5, 2};  // last well below first: still no devices
    run.f.plc->SetRetainAreas(areas);
    run.Read();
    EXPECT_EQ(run.Requests(), QStringList{"43 s2 n14"});
    // Empty areas keep their place, since the position in the list tells which area it is.
    ASSERT_EQ(run.data.areas.size(), 7u);
    for (const RetainData::Area& area : run.data.areas)
        EXPECT_TRUE(area.empty());
}

TEST(RetainReadTest, OnlyTheDevicesOfAnAreasTabAreRead) {
    RetainRun run;
    // Zeroed area words: every area from 0 to 0, and T has no T0.
    run.Read();
    // C0 is likewise outside the third area, which starts at C200. The other five areas hold
    // device 0, and HC0 takes two registers because its value has 32 bits.
    EXPECT_EQ(run.Requests(), (QStringList{"43 s2 n14", "3 @1570 q1", "3 @1882 q2", "43 s3 n1",
                                           "3 @2914 q1", "3 @12914 q1"}));
    EXPECT_TRUE(run.data.areas[0].empty());
    EXPECT_TRUE(run.data.areas[2].empty());

    RetainRun wide;
    wide.f.plc->SetRetainAreas(
        {{{0, 243}, {150, 250}, {1, 0}, {1, 0}, {2040, 65535}, {1, 0}, {30, 40}}});
    wide.Read();
    // The controller's ranges are cut to the numbers the area may hold: T0 to T243 leaves T242 and
    // T243, from register 1314 + 242 = 1556. C150 to C250 leaves C150 to C199, 50 registers read
    // as 26 and 24. M2040 to 65535 ends at M2047, which makes 8 bytes.
    EXPECT_EQ(wide.Requests(), (QStringList{"43 s2 n14", "3 @1556 q2", "3 @1720 q26", "3 @1746 q24",
                                            "43 s3 n8", "3 @12944 q2"}));
    EXPECT_EQ(wide.data.areas[0].front().number, 242u);
    EXPECT_EQ(wide.data.areas[1].back().number, 199u);
    EXPECT_EQ(wide.data.areas[4].back().number, 2047u);
}

TEST(RetainReadTest, FailuresLeaveNoData) {
    struct Case {
        const char* name;
        std::function<void(RetainRun&)> arrange;
        QString message;
    };
    const Case cases[] = {
        {"refused chunk",
         [](RetainRun& r) {
             Areas areas = kNoAreas;
             areas[5] = {0, 3};
             r.f.plc->SetRetainAreas(areas);
             // Faults are used up one per request and an empty one means a normal answer.
             // Identification and the area ranges get through, so the refusal hits the first chunk
             // of D values.
             r.f.plc->faults = {{}, {}, {PlcSimulator::FaultKind::Exception, 2}};
         },
         CommTexts::kExIllegalAddress.toString()},
        {"wrong station",
         [](RetainRun& r) { r.f.plc->Inject(PlcSimulator::FaultKind::WrongStation); },
         CommTexts::kWrongStation.toString()},
        {"silent controller",
         [](RetainRun& r) { r.f.plc->Inject(PlcSimulator::FaultKind::NoReply, 10); },
         CommTexts::kReplyError.toString()},
        {"password cancelled",
         [](RetainRun& r) {
             r.f.plc->protection = 1;
             r.password.reset();
         },
         RetainTexts::kReadFailed.toString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RetainRun run;
        run.data.areas.resize(3);  // left over from before: a failed read drops it
        c.arrange(run);
        run.Read();
        // Exactly one message, even for the silent controller, whose request is sent several times
        // before the link gives up.
        EXPECT_EQ(run.messages, QStringList{c.message});
        EXPECT_FALSE(run.data.HasAreas());
        EXPECT_EQ(run.f.link.operation, kCommIdle);
        EXPECT_FALSE(run.f.plc->IsOpen());
    }
}

TEST(RetainReadTest, BusyControllerIsAskedAgainAndPasswordIsSent) {
    RetainRun run;
    Areas areas = kNoAreas;
    areas[6] = {0, 1};
    run.f.plc->SetRetainAreas(areas);
    run.f.plc->protection = 1;
    run.f.plc->password = "secret";
    // Identification, password and area ranges are answered; the fourth request, the chunk of E
    // values, gets exception 6, the Modbus code for a busy device. Unlike exception 2 above, this
    // does not end the read: the same chunk is sent again.
    run.f.plc->faults = {{}, {}, {}, {PlcSimulator::FaultKind::Exception, 6}};
    run.Read();
    EXPECT_TRUE(run.messages.isEmpty());
    EXPECT_EQ(run.Requests(), (QStringList{"43 s2 n14", "3 @12914 q2", "3 @12914 q2"}));
    EXPECT_EQ(run.data.areas[6].size(), 2u);
}

TEST(RetainTransferTest, SavedFileWrittenBackFillsAClearedController) {
    constexpr Areas kFull{{{242, 255}, {0, 199}, {200, 255}, {0, 3}, {0, 99}, {0, 9999}, {0, 31}}};
    for (const quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(mode);
        RetainRun run(mode);
        PlcSimulator& plc = *run.f.plc;
        // Starts above the 1024 registers that hold the M bytes, which get their own pattern
        // below. Both patterns depend on the address, so a value taken from a wrong place shows.
        for (int w = 1024; w < PlcSimulator::kHoldingRegisters; ++w)
            plc.SetWord(w, quint16(w * 7 + 3));
        for (std::size_t i = 0; i < 2048; ++i)
            plc.bytes[i] = quint8(i * 13 + 1);
        plc.SetRetainAreas(kFull);
        run.Read();
        ASSERT_TRUE(run.messages.isEmpty()) << run.messages.join(u'\n').toStdString();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plc.retain"));
        QString error;
        ASSERT_TRUE(RetainDataFile::Save(path, run.data, &error)) << error.toStdString();
        RetainData loaded;
        ASSERT_TRUE(RetainDataFile::Load(path, &loaded, &error)) << error.toStdString();
        EXPECT_EQ(loaded, run.data);

        // A cleared controller takes the file back.
        plc.registers.fill(0);
        plc.upperRegisters.fill(0);
        plc.bytes.fill(0);
        plc.SetRetainAreas(kFull);
        run.data = RetainData();
        run.data = loaded;
        run.Write();
        EXPECT_TRUE(run.messages.isEmpty()) << run.messages.join(u'\n').toStdString();
        const QStringList requests = run.Requests();
        // M0..M99: 26 and 24 registers from word 0.
        EXPECT_TRUE(requests.contains(QStringLiteral("16 @0 q26")));
        EXPECT_TRUE(requests.contains(QStringLiteral("16 @26 q24")));
        EXPECT_EQ(run.Progress(), run.Total());

        // Each value is checked twice: against the file entry and against the pattern its address
        // had before the clearing. Without the second check, a read and a write that used the same
        // wrong address would agree with each other. A 32-bit value has its low half in the lower
        // register.
        int compared = 0;
        for (const RetainData::Area& area : loaded.areas)
            for (const RetainEntry& e : area) {
                ++compared;
                if (e.kind == 3) {
                    EXPECT_EQ(plc.bytes[e.number], e.value) << "M" << e.number;
                    EXPECT_EQ(e.value, quint8(e.number * 13 + 1));
                    continue;
                }
                const int word = RetainAreas::WordAddress(e.kind, e.number);
                const bool wide = RetainAreas::ValueWidth(e.kind, e.number) == 4;
                const quint32 value =
                    wide ? quint32(plc.Word(word + 1)) << 16 | plc.Word(word) : plc.Word(word);
                EXPECT_EQ(value, e.value)
                    << RetainAreas::DeviceText(e.kind, e.number).toStdString();
                EXPECT_EQ(plc.Word(word), quint16(word * 7 + 3));
            }
        EXPECT_EQ(compared, 14 + 200 + 56 + 4 + 100 + 10000 + 32);
        // Nothing beyond the retentive bytes was touched.
        EXPECT_EQ(plc.bytes[100], 0);
    }
}

TEST(RetainWriteTest, BytesAtOddNumbersLandOnTheirOwnBytes) {
    struct Case {
        quint32 first;
        std::size_t count;
        QStringList requests;
    };
    // Two bytes that share a register go with function 16 at register number / 2; a lone byte at
    // either end goes with function 15 as eight coils from number * 8, which leaves its neighbour
    // alone. M3 to M8 thus becomes coils 24 to 31 for M3, registers 2 and 3 for M4 to M7 and coils
    // 64 to 71 for M8. M1 to M55 leaves 27 registers after M1, sent as 26 and 1.
    const Case cases[] = {
        {4, 4, {"16 @2 q2"}},
        {3, 1, {"15 @24 q8"}},
        {4, 1, {"15 @32 q8"}},
        {3, 6, {"15 @24 q8", "16 @2 q2", "15 @64 q8"}},
        {0, 5, {"16 @0 q2", "15 @32 q8"}},
        {1, 55, {"15 @8 q8", "16 @1 q26", "16 @27 q1"}},
        {2046, 2, {"16 @1023 q1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "M" << c.first << " x" << c.count);
        RetainRun run;
        // A filler that none of the written values, 1 to 55, can equal, so a write that spilled
        // over the range shows in the bytes beside it.
        run.f.plc->bytes.fill(0xEE);
        RetainData& data = run.data;
        // The identity must be the controller's own, or the write is refused before the first
        // value.
        data = {{run.f.plc->series, run.f.plc->model, run.f.plc->version}, {}};
        data.areas.resize(5);
        for (std::size_t i = 0; i < c.count; ++i)
            data.areas[4].push_back({3, c.first + quint32(i), quint32(i + 1)});
        run.Write();
        EXPECT_TRUE(run.messages.isEmpty());
        EXPECT_EQ(run.Requests(), c.requests);
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(run.f.plc->bytes[c.first + i], i + 1) << i;
        if (c.first > 0) {
            EXPECT_EQ(run.f.plc->bytes[c.first - 1], 0xEE);
        }
        if (c.first + c.count < 2048) {
            EXPECT_EQ(run.f.plc->bytes[c.first + c.count], 0xEE);
        }
        EXPECT_EQ(run.Progress(), c.count);
    }
}

TEST(RetainWriteTest, AnotherControllerIsRefusedBeforeAnyValue) {
    struct Case {
        const char* name;
        std::function<void(PlcSimulator&)> change;
        QString message;
    };
    const Case cases[] = {
        {"series", [](PlcSimulator& p) { p.series = 0x13; },
         RetainTexts::kSeriesMismatch.toString()},
        {"model", [](PlcSimulator& p) { p.model = 0x0204; },
         RetainTexts::kSeriesMismatch.toString()},
        {"version", [](PlcSimulator& p) { p.version = 0x0106; },
         RetainTexts::kSeriesMismatch.toString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RetainRun run;
        RetainData& data = run.data;
        // Taken before the change below, so that data and controller differ in exactly one field.
        data = {{run.f.plc->series, run.f.plc->model, run.f.plc->version}, {}};
        data.areas.push_back({{7, 242, 0x1234}});
        c.change(*run.f.plc);
        run.Write();
        EXPECT_EQ(run.messages, QStringList{c.message});
        EXPECT_TRUE(run.Requests().isEmpty());
        EXPECT_EQ(run.f.plc->registers[1314 + 242], 0);
        EXPECT_EQ(data.areas.size(), 1u);  // a write never changes the data
    }
}

TEST(RetainWriteTest, PasswordThenValuesAndCancelStops) {
    RetainRun run;
    run.f.plc->protection = 1;
    run.f.plc->password = "secret";
    RetainData& data = run.data;
    data = {{run.f.plc->series, run.f.plc->model, run.f.plc->version}, {}};
    data.areas.push_back({{7, 242, 0x1234}});
    run.Write();
    EXPECT_TRUE(run.messages.isEmpty());
    EXPECT_EQ(run.f.plc->registers[1314 + 242], 0x1234);

    // Cleared, so that a value written in spite of the cancelled password would show.
    run.f.plc->registers[1314 + 242] = 0;
    run.password.reset();
    run.Write();
    EXPECT_EQ(run.messages, QStringList{RetainTexts::kWriteFailed.toString()});
    EXPECT_EQ(run.f.plc->registers[1314 + 242], 0);
    EXPECT_EQ(run.f.link.operation, kCommIdle);
}

TEST(RetainTransferTest, DoesNotStartBesideAnotherOperationOrWithoutPort) {
    RetainRun run;
    run.data.areas.resize(2);
    // Set by hand to look like a running operation. Neither start may change it or open the port.
    run.f.link.operation = kCommOnline;
    EXPECT_FALSE(run.f.link.StartRetainRead(run.Ask(), run.Finished()));
    EXPECT_FALSE(run.f.link.StartRetainWrite(run.Ask(), run.Finished()));
    EXPECT_EQ(run.f.link.operation, kCommOnline);
    EXPECT_EQ(run.f.plc->opens, 0);
    run.f.link.operation = kCommIdle;
    run.f.plc->failOpen = true;
    EXPECT_FALSE(run.f.link.StartRetainRead(run.Ask(), run.Finished()));
    EXPECT_EQ(run.f.link.operation, kCommIdle);
    // A read that could not start keeps the old data, while one that fails on the way drops it.
    EXPECT_EQ(run.data.areas.size(), 2u);
}

}  // namespace
