// A sample project goes to a controller that stores what it receives and
// comes back through an upload into an empty project: everything the
// transfer carries is rebuilt, what it does not carry keeps the model's
// defaults, and damaged uploaded records leave an empty project.
#include <tuple>
#include <utility>

#include "../comm/LinkFixture.h"
#include "ProjectFileFixture.h"
#include "comm/ProjectDownload.h"
#include "comm/ProjectUpload.h"
#include "comm/TransferFormat.h"
#include "comm/TransferLink.h"
#include "model/ModelLibraries.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "output/OutputList.h"
#include "program/CProGro.h"
#include "project/ProjectTransfer.h"

using TestSupport::Hex;

namespace {

constexpr quint8 kStation = 1;

// Takes the records of a download and answers the upload's requests with
// the stored record whose header the request names.
struct StoredController {
    DevTypeInfo model;
    quint8 protection = 0;
    std::vector<QByteArray> records;

    std::vector<quint8> Answer(const TransferRequest& request) {
        QByteArray reply;
        reply.append(char(kStation));
        reply.append(char(request.function));
        if (request.function == 17) {
            reply.append(char(0x0B));
            reply.append(char(model.kind));
            reply.append(char(0));
            reply.append(char(model.code1 & 0xFF));
            reply.append(char(model.code1 >> 8));
            reply.append(char(model.code2 & 0xFF));
            reply.append(char(model.code2 >> 8));
            reply.append(char(protection));
            reply += Hex("00 00 00 00");
        } else if (request.function == 0x41) {
            records.push_back(request.payload);
            reply += Hex("00");
        } else if (request.function == 0x42) {
            reply += request.payload == Hex("03 01") ? Hex("00 01 10 27 00 00") : Hex("00");
        } else {
            reply += Record(request.payload);
        }
        return std::vector<quint8>(reply.begin(), reply.end());
    }

    QByteArray Record(const QByteArray& header) const {
        for (const QByteArray& record : records)
            if (record.startsWith(header)) return record;
        for (const QByteArray& record : records)
            if (record.startsWith(header.chopped(1))) return header + record.mid(header.size());
        return header + QByteArray(300, '\0');
    }
};

// The records a project file holds of the project's parts, to compare two
// projects part by part.
QByteArray HardwareRecord(const CData& data) {
    CHWConfg hardware = data.hwConfig;
    DevTypeInfo model = data.model;
    return TestSupport::StoreBytes([&](Archive& ar) { hardware.Serialize(ar, model); });
}

QByteArray NetworkRecords(const CData& data) {
    return TestSupport::StoreBytes([&](Archive& ar) {
        for (int i = 0; i < data.NetGro().Count(); ++i)
            data.NetGro().At(i)->WriteRecord(ar);
    });
}

QByteArray CommentRecord(const CData& data, const CMemLib& memLib) {
    CMemCom comments = data.memCom;
    return TestSupport::StoreBytes(
        [&](Archive& ar) { comments.Serialize(ar, memLib, data.model); });
}

QByteArray MonitorRecord(const CData& data) {
    CMemMon monitor = data.memMon;
    return TestSupport::StoreBytes([&](Archive& ar) { monitor.Serialize(ar); });
}

// A program as far as the transfer carries it, once compiled again.
struct ProgramFacts {
    qint32 kind;
    qint32 number;
    QString name;
    QString comment;
    qint32 language;
    QString digest;
    QByteArray code;
    QByteArray variables;
    QStringList bodyComments;
    friend bool operator==(const ProgramFacts&, const ProgramFacts&) = default;
};

void PrintTo(const ProgramFacts& p, std::ostream* os) {
    *os << p.kind << '/' << p.number << ' ' << p.name.toStdString() << " ("
        << p.comment.toStdString() << ") lang " << p.language << " digest "
        << p.digest.toStdString() << " code " << p.code.toHex(' ').toStdString() << " variables "
        << p.variables.toHex(' ').toStdString() << " comments "
        << p.bodyComments.join('|').toStdString();
}

std::vector<ProgramFacts> Programs(const CData& data) {
    std::vector<ProgramFacts> programs;
    for (int i = 0; i < data.ProGro().GetProgramCount(); ++i) {
        const CProgram& p = *data.ProGro().GetProgramAt(i);
        QStringList comments;
        for (int c = 0; c < p.GetCommentCount(); ++c)
            comments << p.GetCommentText(c);
        // Which rows are selected is the variable pane's state.
        QList<VarRecord> vars = p.GetVarList().GetCurrentVars();
        for (VarRecord& var : vars)
            var.selected = false;
        const QByteArray variables =
            TestSupport::StoreBytes([&](Archive& ar) { CVarList::WriteRecords(ar, vars); });
        programs.push_back({p.kind, p.number, p.name, p.comment, p.language, p.protection.digest,
                            p.code, variables, comments});
    }
    return programs;
}

template <typename Session>
typename Session::State RunToEnd(Session& session, StoredController& plc) {
    for (int limit = 0; limit < 200000; ++limit) {
        const std::optional<TransferRequest> request = session.Next();
        if (!request) break;
        session.HandleReply(plc.Answer(*request));
    }
    return session.GetState();
}

std::vector<QByteArray> Frames(const TransferProject& project) {
    std::vector<QByteArray> frames;
    for (const TransferFrame& frame : TransferFormat::BuildDownloadFrames(project))
        frames.push_back(frame.payload);
    return frames;
}

class ProjectTransfer : public ProjectFileTest {
protected:
    void SetUp() override {
        BuildSample(original, QStringLiteral("KR2-24T"));
        ASSERT_TRUE(Compile(original));
        plc.model = original.model;
    }

    ModelLibraries Libs() { return {*memLib, *insLib, *keywordLib}; }
    ProjectLibraries Libraries() { return {*insLib, *memLib, *keywordLib}; }

    bool Compile(CData& data) {
        int errors = 0;
        int warnings = 0;
        quint32 size = 0;
        return data.CompileAll(errors, warnings, size, Libs(), out);
    }

    void Download(const TransferProject& project) {
        const ProjectDownload::ModelIdentity identity{original.model.kind, original.model.code1,
                                                      original.model.code2};
        ProjectDownload download(
            project, identity, 1000, kStation,
            {[] { return std::optional<QString>(); }, [] { return true; }, [] { return false; }});
        ASSERT_EQ(RunToEnd(download, plc), ProjectDownload::State::Done)
            << download.FailureMessage().toStdString();
    }

    // Uploads into `uploaded`, adopting the model when the controller agrees.
    ProjectUpload::State Upload() {
        ProjectUpload::Hooks hooks;
        hooks.knowsModel = [](quint8, quint16, quint16) { return true; };
        hooks.askPassword = [] { return std::optional<QString>(); };
        hooks.adoptModel = [this] {
            static_cast<void>(
                AdoptUploadedModel(uploaded, plc.model, Libraries(), Context().loadLibraries));
            const bool qzcan = uploaded.model.GetIniInt(QStringLiteral("NwConfig"),
                                                        QStringLiteral("IsSptQZCAN")) != 0;
            return ProjectUpload::ModelFacts{qzcan, 32};
        };
        ProjectUpload upload(kStation, hooks);
        const ProjectUpload::State state = RunToEnd(upload, plc);
        received = upload.Result();
        return state;
    }

    // Downloads `sent`, uploads it back and rebuilds the project in `uploaded`.
    void RoundTrip(const TransferProject& sent, QStringList* messages) {
        Download(sent);
        ASSERT_EQ(Upload(), ProjectUpload::State::Done);
        QString error;
        ASSERT_TRUE(
            ApplyUploadedProject(uploaded, received, Libraries(), devLib, out, messages, &error))
            << error.toStdString();
    }

    CData original;
    CData uploaded;
    OutputList out;
    StoredController plc;
    TransferProject received;
};

TEST_F(ProjectTransfer, TheBlockCarriesTheChecksumAndTheProgramsGoInGlobalOrder) {
    const TransferProject project =
        BuildTransferProject(original, TransferSelection::kComments, *memLib);
    EXPECT_EQ(project.selection, 0x07);
    ASSERT_EQ(project.hardwareBlock.size(), 128);
    const quint32 checksum = original.GetProjectChecksum();
    EXPECT_EQ(project.hardwareBlock.mid(108, 4),
              QByteArray::fromRawData(reinterpret_cast<const char*>(&checksum), 4));
    ASSERT_EQ(project.modules.size(), original.hwConfig.rightModules.size());
    QByteArray image;
    original.hwConfig.BuildImage(image, original.HardwareContext());
    QByteArray moduleData;
    for (const TransferModule& module : project.modules)
        moduleData += module.data;
    EXPECT_EQ(moduleData, image.mid(128));
    ASSERT_EQ(project.programs.size(), original.ProGro().GetProgramCount());
    for (int i = 0; i < project.programs.size(); ++i) {
        const CProgram& program = *original.ProGro().GetProgramAt(i);
        EXPECT_EQ(project.programs[i].code, program.code);
        EXPECT_EQ(project.programs[i].name, program.name);
    }
    // A ladder program sends its network titles with their positions.
    ASSERT_TRUE(project.programs[0].ladder);
    ASSERT_EQ(project.programs[0].bodyComments.size(), 3);
    EXPECT_EQ(project.programs[0].bodyComments[2].position, 2);
    EXPECT_EQ(project.programs[0].bodyComments[2].text, QStringLiteral("网络3"));
    // Only the first main program carries the shared table.
    EXPECT_FALSE(project.programs[0].variables.isEmpty());
    EXPECT_TRUE(project.programs[1].variables.isEmpty());
    EXPECT_FALSE(project.comments.isEmpty());
    EXPECT_FALSE(project.monitorItems.isEmpty());
}

TEST_F(ProjectTransfer, AnUploadAfterADownloadRebuildsWhatTheTransferCarries) {
    const TransferProject sent = BuildTransferProject(
        original, TransferSelection::kComments | TransferSelection::kMonitorTable, *memLib);
    QStringList messages;
    ASSERT_NO_FATAL_FAILURE(RoundTrip(sent, &messages));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(uploaded.modified, 1);
    EXPECT_EQ(uploaded.open, 1);
    EXPECT_TRUE(uploaded.projectInfo.path.isEmpty());

    ASSERT_TRUE(Compile(uploaded)) << out.Line(out.Count() - 1).text.toStdString();
    // Sent again, the rebuilt project gives the controller the same records:
    // code, headers, texts, hardware, network, comments and monitor table.
    const TransferProject again = BuildTransferProject(
        uploaded, TransferSelection::kComments | TransferSelection::kMonitorTable, *memLib);
    // Every record but the program texts is the same; a ladder program comes
    // back with the networks its conversion makes, so its network comments
    // are compared apart.
    const auto withoutProgramTexts = [](const TransferProject& project) {
        std::vector<QByteArray> frames;
        for (const QByteArray& frame : Frames(project))
            if (frame.isEmpty() || frame[0] != 4) frames.push_back(frame);
        return frames;
    };
    EXPECT_EQ(withoutProgramTexts(again), withoutProgramTexts(sent));
    ASSERT_EQ(again.programs.size(), sent.programs.size());
    for (qsizetype i = 0; i < sent.programs.size(); ++i) {
        SCOPED_TRACE(i);
        const TransferProgram& a = again.programs[i];
        const TransferProgram& b = sent.programs[i];
        EXPECT_EQ(a.code, b.code);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.comment, b.comment);
        {
            ASSERT_EQ(a.bodyComments.size(), b.bodyComments.size());
            for (qsizetype c = 0; c < b.bodyComments.size(); ++c)
                EXPECT_EQ(a.bodyComments[c].text, b.bodyComments[c].text);
        }
        // A main program's table travels as its VAR_TEMP counts only.
        if (b.kind == TransferProgram::kMain) continue;
        ASSERT_EQ(a.variables.size(), b.variables.size());
        for (qsizetype v = 0; v < b.variables.size(); ++v) {
            EXPECT_EQ(a.variables[v].name, b.variables[v].name);
            EXPECT_EQ(a.variables[v].comment, b.variables[v].comment);
        }
    }
    EXPECT_EQ(uploaded.GetProjectChecksum(), original.GetProjectChecksum());
    for (int i = 0; i < original.ProGro().GetProgramCount(); ++i)
        EXPECT_EQ(uploaded.ProGro().GetProgramAt(i)->language,
                  original.ProGro().GetProgramAt(i)->language);
    EXPECT_EQ(uploaded.memMon.items.size(), original.memMon.items.size());
    EXPECT_EQ(uploaded.hwConfig.rightModules, original.hwConfig.rightModules);
}

TEST_F(ProjectTransfer, WhatTheTransferCannotCarryIsExactlyWhatDiffersAfterARoundTrip) {
    // Main programs hold internal variables only, which is all a transfer
    // carries of them.
    for (const VarRecord& var :
         original.ProGro().GetProgram(0, PK_MAIN)->GetVarList().GetCurrentVars())
        ASSERT_FALSE(var.IsIo());
    // Every field that the transfer does not carry gets a value that the
    // model's defaults do not give.
    CHWConfg& hardware = original.hwConfig;
    hardware.rs232.id = 9;
    hardware.rs232.baudrate = 2;
    hardware.retainStartS = 5;
    hardware.retainEndS = 9;
    hardware.retainStartSM = 1;
    hardware.retainEndSM = 2;
    hardware.retainStartSD = 3;
    hardware.retainEndSD = 4;
    hardware.cpu.isFixScanTime = 1;
    hardware.cpu.isStopWhenWarn = 1;
    hardware.cpu.fixScanTime = 25;
    hardware.io.doGroFuncType[5] = 2;
    for (std::size_t i = 32; i < 64; ++i)
        hardware.io.filterTime[i] = 3;
    hardware.leftModules << CHWConfg::MakeModule(
        devLib.At(devLib.FindByName(QStringLiteral("KR2-C485"))));
    hardware.protection.SetPassword(QStringLiteral("hw123"));
    ASSERT_NE(original.NetGro().FindQZCan(), nullptr);
    original.NetGro().FindQZCan()->protection.SetPassword(QStringLiteral("net123"));
    original.memCom.protection.SetPassword(QStringLiteral("com123"));
    original.memMon.protection.SetPassword(QStringLiteral("mon123"));
    original.ProGro().groupProtection.SetPassword(QStringLiteral("grp123"));
    original.ProGro().listProtection[PK_FUNCTION_BLOCK].SetPassword(QStringLiteral("fb123"));
    original.projectInfo.path = QStringLiteral("/projects/sample.qproj");
    original.projectInfo.autoSave = 1;
    original.projectInfo.autoSaveMinutes = 9;
    ASSERT_TRUE(Compile(original));
    ASSERT_GT(original.memUse.GetCount(), 0);

    QStringList messages;
    ASSERT_NO_FATAL_FAILURE(RoundTrip(
        BuildTransferProject(
            original, TransferSelection::kComments | TransferSelection::kMonitorTable, *memLib),
        &messages));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();

    // What a project that adopts the model holds: the values the uploaded
    // project keeps for what the transfer does not carry.
    CData adopted;
    static_cast<void>(
        AdoptUploadedModel(adopted, original.model, Libraries(), Context().loadLibraries));
    const CHWConfg& defaults = adopted.hwConfig;
    CHWConfg& back = uploaded.hwConfig;
    const auto keepsTheDefault = [](const char* what, const auto& value, const auto& modelDefault,
                                    const auto& sent) {
        SCOPED_TRACE(what);
        EXPECT_EQ(value, modelDefault);
        EXPECT_NE(value, sent) << "the field must differ for the test to see it";
    };
    keepsTheDefault("RS232", back.rs232, defaults.rs232, hardware.rs232);
    keepsTheDefault("retentive S", std::pair(back.retainStartS, back.retainEndS),
                    std::pair(defaults.retainStartS, defaults.retainEndS),
                    std::pair(hardware.retainStartS, hardware.retainEndS));
    keepsTheDefault("retentive SM", std::pair(back.retainStartSM, back.retainEndSM),
                    std::pair(defaults.retainStartSM, defaults.retainEndSM),
                    std::pair(hardware.retainStartSM, hardware.retainEndSM));
    keepsTheDefault("retentive SD", std::pair(back.retainStartSD, back.retainEndSD),
                    std::pair(defaults.retainStartSD, defaults.retainEndSD),
                    std::pair(hardware.retainStartSD, hardware.retainEndSD));
    keepsTheDefault("isFixScanTime", back.cpu.isFixScanTime, defaults.cpu.isFixScanTime,
                    hardware.cpu.isFixScanTime);
    keepsTheDefault("isStopWhenWarn", back.cpu.isStopWhenWarn, defaults.cpu.isStopWhenWarn,
                    hardware.cpu.isStopWhenWarn);
    const auto highFilters = [](const CHWConfg& h) {
        return std::vector<quint32>(h.io.filterTime.begin() + 32, h.io.filterTime.begin() + 64);
    };
    keepsTheDefault("filter times 32-63", highFilters(back), highFilters(defaults),
                    highFilters(hardware));
    keepsTheDefault("left modules", back.leftModules, defaults.leftModules, hardware.leftModules);
    keepsTheDefault("hardware password", back.protection.digest, QString(),
                    hardware.protection.digest);
    ASSERT_EQ(uploaded.NetGro().Count(), 1);
    keepsTheDefault("network password", uploaded.NetGro().At(0)->protection.digest, QString(),
                    original.NetGro().FindQZCan()->protection.digest);
    keepsTheDefault("comment table password", uploaded.memCom.protection.digest, QString(),
                    original.memCom.protection.digest);
    keepsTheDefault("monitor table password", uploaded.memMon.protection.digest, QString(),
                    original.memMon.protection.digest);
    keepsTheDefault("program group password", uploaded.ProGro().groupProtection.digest, QString(),
                    original.ProGro().groupProtection.digest);
    keepsTheDefault("function block list password",
                    uploaded.ProGro().listProtection[PK_FUNCTION_BLOCK].digest, QString(),
                    original.ProGro().listProtection[PK_FUNCTION_BLOCK].digest);
    keepsTheDefault("used devices", uploaded.memUse.GetCount(), 0, original.memUse.GetCount());
    keepsTheDefault("path", uploaded.projectInfo.path, QString(), original.projectInfo.path);
    keepsTheDefault("auto-save",
                    std::pair(uploaded.projectInfo.autoSave, uploaded.projectInfo.autoSaveMinutes),
                    std::pair(adopted.projectInfo.autoSave, adopted.projectInfo.autoSaveMinutes),
                    std::pair(original.projectInfo.autoSave, original.projectInfo.autoSaveMinutes));

    // The block carries zeros where the upload reads the fixed scan time
    // (bytes 46-47) and the function of output group 6 (byte 89): these two
    // come back as 0 rather than as the model's defaults.
    EXPECT_EQ(back.cpu.fixScanTime, 0);
    EXPECT_EQ(back.io.doGroFuncType[5], 0);

    // Nothing else differs: with those fields as the original has them, every
    // part of the uploaded project is the original's.
    back.cpu.fixScanTime = hardware.cpu.fixScanTime;
    back.io.doGroFuncType[5] = hardware.io.doGroFuncType[5];
    back.rs232 = hardware.rs232;
    back.retainStartS = hardware.retainStartS;
    back.retainEndS = hardware.retainEndS;
    back.retainStartSM = hardware.retainStartSM;
    back.retainEndSM = hardware.retainEndSM;
    back.retainStartSD = hardware.retainStartSD;
    back.retainEndSD = hardware.retainEndSD;
    back.cpu.isFixScanTime = hardware.cpu.isFixScanTime;
    back.cpu.isStopWhenWarn = hardware.cpu.isStopWhenWarn;
    back.io.filterTime = hardware.io.filterTime;
    back.leftModules = hardware.leftModules;
    back.protection = hardware.protection;
    uploaded.NetGro().At(0)->protection = original.NetGro().FindQZCan()->protection;
    uploaded.memCom.protection = original.memCom.protection;
    uploaded.memMon.protection = original.memMon.protection;
    uploaded.ProGro().groupProtection = original.ProGro().groupProtection;
    for (int kind = 0; kind < 3; ++kind)
        uploaded.ProGro().listProtection[kind] = original.ProGro().listProtection[kind];
    EXPECT_EQ(HardwareRecord(uploaded), HardwareRecord(original));
    EXPECT_EQ(back.rightModules, hardware.rightModules);
    EXPECT_EQ(NetworkRecords(uploaded), NetworkRecords(original));
    EXPECT_EQ(CommentRecord(uploaded, *memLib), CommentRecord(original, *memLib));
    EXPECT_EQ(MonitorRecord(uploaded), MonitorRecord(original));
    EXPECT_EQ(uploaded.model.name, original.model.name);
    const ProjectInfo& info = uploaded.projectInfo;
    const ProjectInfo& sentInfo = original.projectInfo;
    EXPECT_EQ(info.name, sentInfo.name);
    EXPECT_EQ(info.version, sentInfo.version);
    EXPECT_EQ(info.company, sentInfo.company);
    EXPECT_EQ(info.designer, sentInfo.designer);
    EXPECT_EQ(info.comment, sentInfo.comment);
    EXPECT_EQ(info.creationText, sentInfo.creationText);
    EXPECT_EQ(std::tuple(info.creationYear, info.creationMonth, info.creationDay, info.creationHour,
                         info.creationMinute, info.creationSecond),
              std::tuple(sentInfo.creationYear, sentInfo.creationMonth, sentInfo.creationDay,
                         sentInfo.creationHour, sentInfo.creationMinute, sentInfo.creationSecond));
    EXPECT_EQ(info.passwordDigest, sentInfo.passwordDigest);
    EXPECT_EQ(info.compileWhileLocked, sentInfo.compileWhileLocked);
    // The programs compile to the same code and keep their texts.
    ASSERT_TRUE(Compile(uploaded)) << out.Line(out.Count() - 1).text.toStdString();
    EXPECT_EQ(Programs(uploaded), Programs(original));
    EXPECT_EQ(uploaded.GetProjectChecksum(), original.GetProjectChecksum());
}

TEST_F(ProjectTransfer, TheSimulatorStoresASmallProjectAsTheFormatSaysByteForByte) {
    // A new KR2-24T project: one expansion module and one bus node, a main
    // program of two lines with one temporary variable, a device comment,
    // the project properties and one monitor row.
    CData small;
    small.model = devLib.At(devLib.FindByName(QStringLiteral("KR2-24T")));
    QStringList messages;
    Context().loadLibraries(small.model, Libraries(), &messages);
    messages += small.InitNewProject(*memLib, *insLib);
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    small.hwConfig.rightModules << CHWConfg::MakeModule(
        devLib.At(devLib.FindByName(QStringLiteral("KR2-E16X8YR"))));
    ASSERT_TRUE(small.NetGro()
                    .FindQZCan()
                    ->AddNode(QStringLiteral("KRIO-1616"), false, devLib, nullptr)
                    .modified);
    CProgram& main = *small.ProGro().GetProgram(0, PK_MAIN);
    main.language = PL_IL;
    main.name = QStringLiteral("主程序");
    main.comment = QStringLiteral("启停");
    main.GetIL().InitEmpty();
    main.GetIL().InsertLine(0, QStringLiteral("LD\tX0.0"));
    main.GetIL().InsertLine(1, QStringLiteral("OUT\tY0.0"));
    QString error;
    ASSERT_TRUE(main.GetVarList().AddVar(VC_INTERNAL, &error)) << error.toStdString();
    main.GetVarList().SetVarName(QStringLiteral("t"), 0);
    main.GetVarList().SetVarComment(QStringLiteral("临时"), 0);
    CMem x0;
    ASSERT_TRUE(x0.Parse(u"X0.0", nullptr, *memLib));
    small.memCom.SetComment(CommentEntry{x0, QStringLiteral("启动")});
    CMem d0;
    ASSERT_TRUE(d0.Parse(u"D0", nullptr, *memLib));
    MonitorItem item = MonitorItem::ForDevice(d0);
    item.SetDataType(2);
    item.SetDisplayFormat(1);
    item.setValue = 0x12345678;
    small.memMon.items << item;
    small.projectInfo.name = QStringLiteral("示例");
    small.projectInfo.version = 0x0102;
    small.projectInfo.company = QStringLiteral("K");
    small.projectInfo.designer.clear();
    small.projectInfo.comment = QStringLiteral("说明");
    small.projectInfo.SetCreationTime(QDateTime(QDate(2026, 1, 15), QTime(9, 30, 0)));
    ASSERT_TRUE(Compile(small)) << out.Line(out.Count() - 1).text.toStdString();

    LinkFixture f;
    f.plc->series = small.model.kind;
    f.plc->model = small.model.code1;
    f.plc->version = small.model.code2;
    f.plc->running = false;
    ASSERT_TRUE(f.link.OpenPort());
    const TransferProject project = BuildTransferProject(
        small, TransferSelection::kComments | TransferSelection::kMonitorTable, *memLib);
    ProjectDownload download(project, {small.model.kind, small.model.code1, small.model.code2},
                             small.GetDownloadSize(true, true, *memLib), 1, {});
    TransferLink transfer(f.link,
                          {[&] { return download.Next(); },
                           [&](std::span<const quint8> reply) { download.HandleReply(reply); }});
    for (int i = 0; i < 1000 && transfer.RunTick() == TransferLink::Tick::Sent; ++i) {
    }
    ASSERT_EQ(download.GetState(), ProjectDownload::State::Done)
        << download.FailureMessage().toStdString();
    EXPECT_TRUE(f.plc->downloadEnded);
    // The controller's checksum, from block bytes 108-111, is the project's.
    const quint32 checksum = small.GetProjectChecksum();
    EXPECT_EQ(f.plc->checksum, checksum);

    // The records by area, from the model's defaults (ini section HwConfig)
    // and the project above; "CK" stands for the checksum bytes.
    QString ck;
    for (int i = 0; i < 4; ++i)
        ck += QStringLiteral("%1 ").arg((checksum >> (8 * i)) & 0xFF, 2, 16, QChar(u'0'));
    const auto zeros = [](int n) { return QStringLiteral("00 ").repeated(n); };
    const std::vector<std::pair<const char*, QStringList>> areas = {
        {"selection: configuration, program, comments, monitor table", {"00 0F"}},
        {"hardware block and module",
         {
             // COM1 and COM2: mode 0, 9600, station 1, 8E1, 20 x 10 ms.
             "01 00 00  00 03 01 01 14 00  00 03 01 01 14 00",
             // Filter times 0-31: 10 ms.
             "01 00 01 " + QStringLiteral("0A ").repeated(32),
             // Clear non-retentive, one bus node, 0 0, scan time-out 200,
             // soft switch 0, pulse delay 10, then the retentive ranges of T,
             // C, C1, HC, M, D and EF.
             "01 00 02  01 01 00 00 C8 00 00 0A  FA 00 FF 00  64 00 C7 00  DC 00 FF 00"
             "  00 00 03 00  00 06 FF 07  40 1F 0F 27  00 00 1F 00",
             // High-speed inputs, output groups 1-5, 0, outputs kept at stop.
             "01 00 03 " + zeros(14),
             // Protection level 0, no PLC password, the checksum, no project
             // password, compile while locked, no digest, one right module.
             "01 00 04  00 00 " + zeros(12) + ck + "00 01 " + zeros(12) + "01 00",
             // Module 0x211, one word: its filter time 10 ms, output kept 0.
             "01 01 00  11 02 01 00",
             "01 01 01  02  0A 00",
         }},
        {"programs, code and the bus node",
         {
             // One main program with one BOOL temporary, no blocks, no interrupts.
             "02 00  01 01 00 00 00 00",
             "02 01 00 00  00 00",
             // Header: no digest, instruction list, 12 zeros, 3 words of code.
             "02 01 00 01 10  00 00 " + zeros(12) + "03 00",
             // LD X0.0, OUT Y0.0 and the terminator, each word's bytes exchanged.
             "02 02 00 00 06  00 27 00 A6 FF FF",
             // KRIO-1616 at station 1, plain module, offline error, two
             // mapped parameters: ND0 and ND1, objects 0x6000 and 0x6200.
             "02 03 00 00  01 02 00 02",
             "02 03 00 01  00 00 01 00",
             "02 03 00 02  00 60 00 62",
         }},
        {"device comments",
         {
             "03 00 00  01 00", "03 01 00 00  08 00 04 00",
             "03 01 00 01 08  58 00 30 00 2E 00 30 00",  // X0.0
             "03 01 00 02 04  2F 54 A8 52",              // 启动
         }},
        {"program texts",
         {
             // Name 6 bytes, no body comment, comment 4 bytes, one variable.
             "04 00 00  06 00 00 00 04 00 01 00",
             "04 00 01 00 06  3B 4E 0B 7A 8F 5E",  // 主程序
             "04 00 01 01 04  2F 54 5C 50",        // 启停
             "04 00 03 00 00 00  02 00 04 00",
             "04 00 03 00 00 01 02  74 00",        // t
             "04 00 03 00 00 02 04  34 4E F6 65",  // 临时
         }},
        {"project properties",
         {
             // Version 1.2, name 4, designer 0, company 2, comment 4 bytes,
             // 2026-01-15 09:30:00.
             "05 00  01 02  04 00 02  04 00  EA 07 01 0F 09 1E 00 00",
             "05 01 04  3A 79 8B 4F",     // 示例
             "05 03 02  4B 00",           // K
             "05 04 00 04  F4 8B 0E 66",  // 说明
         }},
        {"monitor table",
         {
             "06 00  01 00",
             // Type 2, format 1, set value 0x12345678, device text 4 bytes.
             "06 01 00 00 00  02 01 78 56 34 12 04",
             "06 01 00 00 01 04  44 00 30 00",  // D0
         }},
    };
    std::size_t at = 0;
    for (const auto& [what, records] : areas) {
        SCOPED_TRACE(what);
        for (const QString& record : records) {
            ASSERT_LT(at, f.plc->records.size());
            EXPECT_EQ(f.plc->records[at].toHex(' ').toUpper(),
                      Hex(record.toLatin1().constData()).toHex(' ').toUpper());
            ++at;
        }
    }
    EXPECT_EQ(at, f.plc->records.size()) << "no record beyond those";
}

TEST_F(ProjectTransfer, NetworkTitlesOutliveAConversionThatMakesFewerNetworks) {
    // The code carries no network bounds: the conversion back may make fewer
    // networks than the program was downloaded with. Here the main program
    // went with six networks, titled at positions 0, 1, 3 and 5, and its code
    // converts back into three.
    TransferProject sent = BuildTransferProject(original, TransferSelection::kComments, *memLib);
    ASSERT_TRUE(sent.programs[0].ladder);
    ASSERT_EQ(sent.programs[0].bodyComments.size(), 3);
    sent.programs[0].bodyComments.removeLast();
    sent.programs[0].bodyComments << TransferBodyComment{3, QStringLiteral("网络4")}
                                  << TransferBodyComment{5, QStringLiteral("网络6")};
    QStringList messages;
    ASSERT_NO_FATAL_FAILURE(RoundTrip(sent, &messages));
    const CProgram& back = *uploaded.ProGro().GetProgram(0, PK_MAIN);
    ASSERT_EQ(back.language, PL_LADDER);
    const LdNetworkList& made = back.GetLadder().Networks();
    ASSERT_EQ(made.size(), 3u);
    // The titles go by position; those without a network join the last one.
    EXPECT_EQ(made[0]->title, QStringLiteral("网络1"));
    EXPECT_EQ(made[1]->title, QStringLiteral("网络2"));
    EXPECT_EQ(made[2]->title, QStringLiteral("网络4; 网络6"));
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "MPG0: 转换后的网络少于下载时的网络, 多出的网络注释已附加到网络3.")});
    // The other ladder program kept its networks and titles, without a message.
    const CProgram& interrupt = *uploaded.ProGro().GetProgram(0, PK_INTERRUPT);
    ASSERT_EQ(interrupt.GetLadder().Networks().size(), 2u);
    EXPECT_EQ(interrupt.GetLadder().Networks()[1]->title, QStringLiteral("网络2"));
}

TEST_F(ProjectTransfer, ALadderProgramThatDoesNotConvertBackStaysInstructionListWithItsCode) {
    // The last main program comes back marked ladder with a lone load: it
    // disassembles, and its broken power flow refuses the conversion.
    for (const quint8 selection : {quint8(0), TransferSelection::kComments}) {
        SCOPED_TRACE(int(selection));
        TransferProject sent = BuildTransferProject(original, selection, *memLib);
        TransferProgram& last = sent.programs[1];
        ASSERT_EQ(last.kind, TransferProgram::kMain);
        ASSERT_EQ(last.number, 1);
        last.ladder = true;
        last.code = Hex("27 00 FF FF");
        plc.records.clear();
        QStringList messages;
        ASSERT_NO_FATAL_FAILURE(RoundTrip(sent, &messages));
        const CProgram& back = *uploaded.ProGro().GetProgram(1, PK_MAIN);
        EXPECT_EQ(back.language, PL_IL);
        EXPECT_EQ(back.code, Hex("27 00")) << "the code stays, without its terminator";
        ASSERT_EQ(back.GetIL().GetLineCount(), 1);
        EXPECT_EQ(back.GetIL().GetLine(0).text, QStringLiteral("LD\tX0.0"));
        EXPECT_EQ(messages,
                  QStringList{QStringLiteral("“%1”不能转换为梯形图, 保留为指令表程序: "
                                             "能流错误或者含有未知的指令, 不能执行转换操作.")
                                  .arg(back.GetTitle())});
        // The other ladder programs came back as ladder.
        EXPECT_EQ(uploaded.ProGro().GetProgram(0, PK_MAIN)->language, PL_LADDER);
        EXPECT_EQ(uploaded.ProGro().GetProgram(0, PK_INTERRUPT)->language, PL_LADDER);
    }
}

TEST_F(ProjectTransfer, WithoutCommentsTheProgramsKeepTheirDefaultNames) {
    Download(BuildTransferProject(original, 0, *memLib));
    ASSERT_EQ(Upload(), ProjectUpload::State::Done);
    QString error;
    ASSERT_TRUE(ApplyUploadedProject(uploaded, received, Libraries(), devLib, out, nullptr, &error))
        << error.toStdString();
    ASSERT_EQ(uploaded.ProGro().GetProgramCount(), original.ProGro().GetProgramCount());
    EXPECT_EQ(uploaded.ProGro().GetProgramAt(0)->name, QStringLiteral("主程序"));
    EXPECT_TRUE(uploaded.memMon.items.isEmpty());
    EXPECT_EQ(uploaded.projectInfo.name, ProjectInfo().name);
    ASSERT_TRUE(Compile(uploaded));
    for (int i = 0; i < original.ProGro().GetProgramCount(); ++i)
        EXPECT_EQ(uploaded.ProGro().GetProgramAt(i)->code, original.ProGro().GetProgramAt(i)->code);
}

TEST_F(ProjectTransfer, DamagedRecordsLeaveAnEmptyProject) {
    const TransferProject good = BuildTransferProject(
        original, TransferSelection::kComments | TransferSelection::kMonitorTable, *memLib);
    struct Case {
        const char* what;
        std::function<void(TransferProject&)> damage;
    };
    const Case cases[] = {
        {"unknown module",
         [](TransferProject& p) {
             p.modules << TransferModule{0x7FFF, {}};
         }},
        {"short block", [](TransferProject& p) { p.hardwareBlock.chop(1); }},
        {"device text",
         [](TransferProject& p) {
             p.comments << TransferComment{QStringLiteral("Q?9"), {}};
         }},
        {"monitor type",
         [](TransferProject& p) {
             p.monitorItems << TransferMonitorItem{11, 0, 0, QStringLiteral("D0")};
         }},
        {"code too short",
         [](TransferProject& p) { p.programs.last().code = QByteArray(1, '\0'); }},
        {"unknown node code", [](TransferProject& p) { p.slaves.last().typeCode = 9; }},
    };
    ASSERT_EQ(good.slaves.size(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransferProject damaged = good;
        c.damage(damaged);
        static_cast<void>(
            AdoptUploadedModel(uploaded, original.model, Libraries(), Context().loadLibraries));
        QString error;
        EXPECT_FALSE(
            ApplyUploadedProject(uploaded, damaged, Libraries(), devLib, out, nullptr, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(uploaded.ProGro().GetProgramCount(), 0);
        EXPECT_EQ(uploaded.NetGro().Count(), 0);
        EXPECT_TRUE(uploaded.memMon.items.isEmpty());
        EXPECT_EQ(uploaded.open, 0);
    }
}

}  // namespace
