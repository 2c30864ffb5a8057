// Download and upload sessions over the link to the simulated controller:
// the controller stores what the download sends and gives it back to an
// upload, in both framings, and faults on the line end in a failure that the
// retry rule decides, never in a success.
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "TestSupport.h"
#include "comm/ProjectDownload.h"
#include "comm/ProjectUpload.h"
#include "comm/TransferFormat.h"
#include "comm/TransferLink.h"
#include "common/ProgramPaths.h"

namespace {

TransferProject SmallProject() {
    TransferProject project;
    project.selection = 0x0F;
    project.hardwareBlock = QByteArray(128, '\0');
    project.mainBitTemps = 1;
    TransferProgram main;
    main.name = QStringLiteral("主程序");
    main.comment = QString(40, u'注');
    main.code = TestSupport::Hex("10 00 20 00 FF FF");
    main.variables << TransferVariable{QStringLiteral("t"), QStringLiteral("临时")};
    TransferProgram block;
    block.kind = TransferProgram::kFunctionBlock;
    block.number = 2;
    block.name = QStringLiteral("FB2");
    block.code = TestSupport::Hex("03 04 FF 06");
    project.programs << main << block;
    project.comments << TransferComment{QStringLiteral("X0"), QStringLiteral("启动按钮")};
    project.properties.name = QStringLiteral("示例");
    project.monitorItems << TransferMonitorItem{9, 1, 0xFEDCBA98, QStringLiteral("D200")};
    return project;
}

// The small project with what the other areas carry: two right expansion
// modules (block byte 126) and a QZ-CAN network (block byte 45) of a servo
// axis module and a plain module.
TransferProject FullProject() {
    TransferProject project = SmallProject();
    project.hardwareBlock[126] = 2;
    project.hardwareBlock[45] = 2;
    project.modules << TransferModule{0x101, TestSupport::Hex("05 00")}
                    << TransferModule{0x344, QByteArray(32, '\x07')};
    project.hasQZCan = true;
    TransferSlave axis;
    axis.station = 1;
    axis.typeCode = 1;
    axis.ndNumbers = TestSupport::Hex("00 00 01 00");
    axis.objectIndexes = TestSupport::Hex("40 60 41 60");
    axis.axisRecord = QByteArray(11, 'a');
    axis.axisGearRecord = QByteArray(14, 'g');
    TransferSlave io;
    io.station = 2;
    io.typeCode = 2;
    io.offlineAction = 1;
    io.ndNumbers = TestSupport::Hex("0A 00");
    io.objectIndexes = TestSupport::Hex("00 60");
    project.slaves << axis << io;
    return project;
}

struct TransferRun {
    LinkFixture f;
    TransferLink::Tick last = TransferLink::Tick::Waiting;

    explicit TransferRun(quint8 mode = 0, quint8 retries = 3) : f(mode, retries, 1) {
        f.plc->running = false;
        EXPECT_TRUE(f.link.OpenPort());
    }

    // Ticks until the session ends, moving the clock over every retry wait.
    void Run(TransferLink& transfer) {
        for (int i = 0; i < 100000; ++i) {
            last = transfer.RunTick();
            if (last == TransferLink::Tick::Ended || last == TransferLink::Tick::GaveUp) return;
            if (last == TransferLink::Tick::Waiting) f.clock->AdvanceSeconds(1);
        }
    }

    ProjectDownload::State Download(const TransferProject& project, quint32 total = 4321) {
        ProjectDownload download(
            project, {f.plc->series, f.plc->model, f.plc->version}, total, 1,
            {[this] { return AskPassword(); }, [] { return true; }, [] { return false; }});
        TransferLink transfer(
            f.link, {[&] { return download.Next(); },
                     [&](std::span<const quint8> reply) { download.HandleReply(reply); }});
        Run(transfer);
        failure = download.FailureMessage();
        return download.GetState();
    }

    // `qzcan`: the adopted model has the bus, so the slave data are asked for.
    ProjectUpload::State Upload(bool qzcan = false) {
        ProjectUpload::Hooks hooks;
        hooks.knowsModel = [](quint8, quint16, quint16) { return true; };
        hooks.askPassword = [this] { return AskPassword(); };
        hooks.adoptModel = [qzcan] { return ProjectUpload::ModelFacts{qzcan, 8}; };
        ProjectUpload upload(1, hooks);
        TransferLink transfer(f.link,
                              {[&] { return upload.Next(); },
                               [&](std::span<const quint8> reply) { upload.HandleReply(reply); }});
        Run(transfer);
        failure = upload.FailureMessage();
        failureCaption = upload.FailureCaption();
        result = upload.Result();
        return upload.GetState();
    }

    std::optional<QString> AskPassword() {
        ++passwordPrompts;
        return password;
    }

    // What the PLC password prompt answers (none: cancelled).
    std::optional<QString> password;
    int passwordPrompts = 0;
    QString failure;
    QString failureCaption;
    TransferProject result;
};

TEST(TransferLink, TheControllerStoresTheDownloadAndGivesItBackInBothFramings) {
    for (const quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(mode));
        TransferRun run(mode);
        const TransferProject project = FullProject();
        ASSERT_EQ(run.Download(project), ProjectDownload::State::Done) << run.failure.toStdString();
        std::vector<QByteArray> expected;
        for (const TransferFrame& frame : TransferFormat::BuildDownloadFrames(project))
            expected.push_back(frame.payload);
        EXPECT_EQ(run.f.plc->records, expected);
        EXPECT_TRUE(run.f.plc->downloadEnded);
        EXPECT_EQ(run.f.plc->downloadTotal, 4321u);

        ASSERT_EQ(run.Upload(true), ProjectUpload::State::Done) << run.failure.toStdString();
        EXPECT_EQ(run.result.hardwareBlock, project.hardwareBlock);
        ASSERT_EQ(run.result.modules.size(), 2);
        for (qsizetype m = 0; m < 2; ++m) {
            EXPECT_EQ(run.result.modules[m].code, project.modules[m].code);
            EXPECT_EQ(run.result.modules[m].data, project.modules[m].data);
        }
        ASSERT_EQ(run.result.slaves.size(), 2);
        for (qsizetype k = 0; k < 2; ++k) {
            const TransferSlave& back = run.result.slaves[k];
            const TransferSlave& sent = project.slaves[k];
            EXPECT_EQ(back.station, sent.station);
            EXPECT_EQ(back.typeCode, sent.typeCode);
            EXPECT_EQ(back.offlineAction, sent.offlineAction);
            EXPECT_EQ(back.ndNumbers + back.objectIndexes + back.axisRecord + back.axisGearRecord,
                      sent.ndNumbers + sent.objectIndexes + sent.axisRecord + sent.axisGearRecord);
        }
        ASSERT_EQ(run.result.programs.size(), 2);
        EXPECT_EQ(run.result.programs[0].code, project.programs[0].code);
        EXPECT_EQ(run.result.programs[0].comment, project.programs[0].comment);
        EXPECT_EQ(run.result.programs[1].code, project.programs[1].code);
        ASSERT_EQ(run.result.comments.size(), 1);
        EXPECT_EQ(run.result.comments[0].comment, QStringLiteral("启动按钮"));
        ASSERT_EQ(run.result.monitorItems.size(), 1);
        EXPECT_EQ(run.result.monitorItems[0].setValue, 0xFEDCBA98u);
        EXPECT_EQ(run.result.properties.name, QStringLiteral("示例"));
    }
}

// Whether `log` shows any three consecutive bytes of `secret`, as the bytes
// of an RTU frame or as the characters of an ASCII frame.
bool LogShowsAnyOf(const QByteArray& log, const QByteArray& secret) {
    for (qsizetype k = 0; k + 3 <= secret.size(); ++k) {
        const QByteArray bytes = secret.mid(k, 3);
        const QByteArray rtu = bytes.toHex(' ').toUpper() + ' ';
        const QByteArray ascii = bytes.toHex().toUpper().toHex(' ').toUpper() + ' ';
        if (log.contains(rtu) || log.contains(ascii)) return true;
    }
    return false;
}

// The PLC password lies in the hardware block (bytes 96-107, in its fifth
// record): it reaches the controller and comes back whole, but neither the
// download's request nor the upload's reply shows it in the logs.
TEST(TransferLink, ThePlcPasswordInTheHardwareBlockNeverReachesTheLogs) {
    const QByteArray password("Zq9#Lm4!Wx7%", 12);
    TransferProject project = SmallProject();
    project.hardwareBlock.replace(96, 12, password);
    for (const quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(mode));
        TransferRun run(mode);
        run.f.link.StartLog(u"downTest.txt");
        ASSERT_EQ(run.Download(project), ProjectDownload::State::Done) << run.failure.toStdString();
        run.f.link.StartLog(u"uploadTest.txt");
        ASSERT_EQ(run.Upload(), ProjectUpload::State::Done) << run.failure.toStdString();
        run.f.link.EndOperation();
        EXPECT_EQ(run.result.hardwareBlock, project.hardwareBlock) << "hidden in the log only";

        for (const char* name : {"downTest.txt", "uploadTest.txt"}) {
            SCOPED_TRACE(name);
            const QByteArray log =
                TestSupport::ReadAll(ProgramPaths::UserFile(QString::fromLatin1(name)));
            ASSERT_FALSE(log.isEmpty());
            EXPECT_FALSE(LogShowsAnyOf(log, password)) << log.constData();
            // The record is logged, its password bytes as "** ".
            EXPECT_TRUE(log.contains(QByteArray("** ").repeated(mode == 0 ? 12 : 24)))
                << log.constData();
        }
    }
}

TEST(TransferLink, FaultsOnTheLineAreRetriedOrEndTheTransferAsAFailure) {
    using Kind = PlcSimulator::FaultKind;
    struct Case {
        const char* what;
        int atRequest;  // requests answered before the fault
        Kind kind;
        int times;
        quint8 code;
        bool done;
    };
    const Case cases[] = {
        {"one lost reply at identification", 0, Kind::NoReply, 1, 0, true},
        {"one bad check in the records", 5, Kind::BadCheck, 1, 0, true},
        {"one short reply at the end", 14, Kind::ShortReply, 1, 0, true},
        {"busy controller", 6, Kind::Exception, 2, 6, true},
        {"no reply at all", 4, Kind::NoReply, 50, 0, false},
        {"bad checks at identification", 0, Kind::BadCheck, 50, 0, false},
        {"illegal address", 7, Kind::Exception, 1, 2, false},
        {"wrong station", 3, Kind::WrongStation, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransferRun run;
        for (int i = 0; i < c.atRequest; ++i)
            run.f.plc->Inject(Kind::None);
        run.f.plc->Inject(c.kind, c.times, c.code);
        const ProjectDownload::State state = run.Download(SmallProject());
        if (c.done) {
            EXPECT_EQ(state, ProjectDownload::State::Done) << run.failure.toStdString();
            EXPECT_TRUE(run.f.plc->downloadEnded);
            continue;
        }
        EXPECT_NE(state, ProjectDownload::State::Done);
        EXPECT_FALSE(run.f.plc->downloadEnded);
        EXPECT_TRUE(run.last == TransferLink::Tick::GaveUp || !run.failure.isEmpty());
        // The link is usable afterwards: the next download goes through.
        run.f.plc->faults.clear();
        run.f.link.ClearRetry();
        EXPECT_EQ(run.Download(SmallProject()), ProjectDownload::State::Done);
    }
}

TEST(TransferLink, FaultsDuringAnUploadEndItAsAFailure) {
    using Kind = PlcSimulator::FaultKind;
    for (const Kind kind : {Kind::NoReply, Kind::BadCheck}) {
        TransferRun run;
        ASSERT_EQ(run.Download(SmallProject()), ProjectDownload::State::Done);
        run.f.plc->Inject(Kind::None, 6);
        run.f.plc->Inject(kind, 50);
        const ProjectUpload::State state = run.Upload();
        EXPECT_NE(state, ProjectUpload::State::Done);
        EXPECT_EQ(run.last, TransferLink::Tick::GaveUp);
    }
    // The one normal reply in which the controller may refuse: the start of
    // the upload. The refusal names itself in the caption, and no record is
    // asked for.
    TransferRun refused;
    ASSERT_EQ(refused.Download(SmallProject()), ProjectDownload::State::Done);
    refused.f.plc->refuseUpload = true;
    const int before = int(refused.f.plc->received.size());
    EXPECT_EQ(refused.Upload(), ProjectUpload::State::Failed);
    EXPECT_EQ(refused.failure, QStringLiteral("上载失败, 原因: "));
    EXPECT_EQ(refused.failureCaption, QStringLiteral("当前主机不允许上载"));
    EXPECT_TRUE(refused.result.programs.isEmpty());
    for (qsizetype i = before; i < refused.f.plc->received.size(); ++i)
        EXPECT_NE(quint8(refused.f.plc->received[i][1]), 0x44) << i;
    // The link goes on: the next upload brings the project back.
    refused.f.plc->refuseUpload = false;
    EXPECT_EQ(refused.Upload(), ProjectUpload::State::Done) << refused.failure.toStdString();
}

// The first request of each area, as (area, sub-code) of its payload; the
// code chunks are area 2's sub-code 2.
struct AreaStart {
    const char* what;
    quint8 area;
    int subCode;  // -1: any
};
constexpr AreaStart kAreas[] = {
    {"selection", 0, -1},       {"hardware", 1, -1},      {"modules", 1, 1},
    {"programs", 2, 0},         {"code", 2, 2},           {"QZ-CAN", 2, 3},
    {"device comments", 3, -1}, {"program texts", 4, -1}, {"project properties", 5, -1},
    {"monitor table", 6, -1},
};

// The index in `requests` (binary, station first) of the first request of
// `function` in `start`'s area; -1 when there is none.
int FirstRequestOf(const QList<QByteArray>& requests, quint8 function, const AreaStart& start) {
    for (int i = 0; i < requests.size(); ++i) {
        const QByteArray& r = requests[i];
        if (r.size() < 3 || quint8(r[1]) != function || quint8(r[2]) != start.area) continue;
        if (start.subCode < 0 || (r.size() > 3 && quint8(r[3]) == start.subCode)) return i;
    }
    return -1;
}

TEST(TransferLink, AFaultInAnyAreaEndsTheTransferWithAMessageAndTheLinkStaysUsable) {
    using Kind = PlcSimulator::FaultKind;
    struct Fault {
        const char* what;
        Kind kind;
        int times;
        quint8 code;
        const char* reason;  // after the failure's lead text; empty: the link gave up
    };
    const Fault faults[] = {
        {"no reply", Kind::NoReply, 50, 0, ""},
        {"bad check", Kind::BadCheck, 50, 0, ""},
        {"exception", Kind::Exception, 1, 4, "PLC设备故障."},
    };
    // Where each area's first request falls, from a clean run of each way.
    const TransferProject project = FullProject();
    TransferRun clean;
    ASSERT_EQ(clean.Download(project), ProjectDownload::State::Done);
    const QList<QByteArray> downloadRequests = clean.f.plc->received;
    clean.f.plc->received.clear();
    ASSERT_EQ(clean.Upload(true), ProjectUpload::State::Done);
    const QList<QByteArray> uploadRequests = clean.f.plc->received;

    for (const AreaStart& area : kAreas) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(testing::Message() << area.what << ", " << fault.what);
            const QString reason = QString::fromUtf8(fault.reason);
            // The download.
            const int atDownload = FirstRequestOf(downloadRequests, 0x41, area);
            ASSERT_GT(atDownload, 0);
            TransferRun run;
            run.f.plc->Inject(Kind::None, atDownload);
            run.f.plc->Inject(fault.kind, fault.times, fault.code);
            EXPECT_NE(run.Download(project), ProjectDownload::State::Done);
            if (reason.isEmpty())
                EXPECT_EQ(run.last, TransferLink::Tick::GaveUp);
            else
                EXPECT_EQ(run.failure, QStringLiteral("下载失败: ") + reason);
            EXPECT_FALSE(run.f.plc->downloadEnded);
            // The upload of the project the controller holds.
            run.f.plc->faults.clear();
            run.f.link.ClearRetry();
            ASSERT_EQ(run.Download(project), ProjectDownload::State::Done);
            const int atUpload = FirstRequestOf(uploadRequests, 0x44, area);
            ASSERT_GT(atUpload, 0);
            run.f.plc->Inject(Kind::None, atUpload);
            run.f.plc->Inject(fault.kind, fault.times, fault.code);
            EXPECT_NE(run.Upload(true), ProjectUpload::State::Done);
            if (reason.isEmpty())
                EXPECT_EQ(run.last, TransferLink::Tick::GaveUp);
            else
                EXPECT_EQ(run.failure, QStringLiteral("上载失败, 原因: ") + reason);
            // The link goes on: the next upload brings the project back.
            run.f.plc->faults.clear();
            run.f.link.ClearRetry();
            ASSERT_EQ(run.Upload(true), ProjectUpload::State::Done) << run.failure.toStdString();
            EXPECT_EQ(run.result.programs.size(), 2);
            EXPECT_EQ(run.result.modules.size(), 2);
            EXPECT_EQ(run.result.slaves.size(), 2);
        }
    }
}

TEST(TransferLink, TheProtectionLevelDecidesWhetherAnUploadAsksForThePassword) {
    struct Case {
        quint8 level;
        std::optional<QString> typed;
        int prompts;
        const char* failure;  // empty: the project comes back
    };
    const Case cases[] = {
        {0, std::nullopt, 0, ""},
        {1, std::nullopt, 0, ""},
        {2, QStringLiteral("secret"), 1, ""},
        {2, QStringLiteral("wrong"), 1, "上载失败, 原因: 密码错误，请重新输入."},
        {2, std::nullopt, 1, "上载失败, 原因: 操作取消 ."},
        {3, QStringLiteral("secret"), 0, "上载失败, 原因: PLC禁止上载"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << int(c.level) << " password "
                                        << c.typed.value_or(QStringLiteral("-")).toStdString());
        TransferRun run;
        ASSERT_EQ(run.Download(SmallProject()), ProjectDownload::State::Done);
        run.f.plc->protection = c.level;
        run.f.plc->password = "secret";
        run.password = c.typed;
        const int requestsBefore = run.f.plc->requests;
        const ProjectUpload::State state = run.Upload();
        EXPECT_EQ(run.passwordPrompts, c.prompts);
        if (QString::fromUtf8(c.failure).isEmpty()) {
            ASSERT_EQ(state, ProjectUpload::State::Done) << run.failure.toStdString();
            ASSERT_EQ(run.result.programs.size(), 2);
            EXPECT_EQ(run.result.programs[1].code, SmallProject().programs[1].code);
            continue;
        }
        EXPECT_EQ(state, ProjectUpload::State::Failed);
        EXPECT_EQ(run.failure, QString::fromUtf8(c.failure));
        EXPECT_TRUE(run.result.programs.isEmpty());
        // Nothing of the project was asked for: identification, the
        // password where one was typed, and no record.
        for (int i = requestsBefore; i < run.f.plc->received.size(); ++i)
            EXPECT_NE(quint8(run.f.plc->received[i][1]), 0x44) << i;
    }
}

TEST(TransferLink, ADownloadToAProtectedPlcSendsThePasswordFirst) {
    struct Case {
        std::optional<QString> typed;
        const char* failure;  // empty: the download goes through
    };
    const Case cases[] = {
        {QStringLiteral("secret"), ""},
        {QStringLiteral("wrong"), "下载失败: 密码错误，请重新输入."},
        {std::nullopt, "下载失败: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.value_or(QStringLiteral("-")).toStdString());
        TransferRun run;
        run.f.plc->protection = 1;
        run.f.plc->password = "secret";
        run.password = c.typed;
        const ProjectDownload::State state = run.Download(SmallProject());
        EXPECT_EQ(run.passwordPrompts, 1);
        if (QString::fromUtf8(c.failure).isEmpty()) {
            EXPECT_EQ(state, ProjectDownload::State::Done) << run.failure.toStdString();
            EXPECT_TRUE(run.f.plc->downloadEnded);
            // Identification, then the password: 0x42 [00] and 12 bytes.
            ASSERT_GE(run.f.plc->received.size(), 2);
            EXPECT_EQ(run.f.plc->received[1], QByteArray("\x01\x42\x00secret\0\0\0\0\0\0", 15));
            continue;
        }
        EXPECT_EQ(state, ProjectDownload::State::Failed);
        EXPECT_EQ(run.failure, QString::fromUtf8(c.failure));
        EXPECT_TRUE(run.f.plc->records.empty()) << "no project data before the password";
        EXPECT_FALSE(run.f.plc->downloadEnded);
    }
}

}  // namespace
