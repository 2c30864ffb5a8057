// The upload road against a controller that holds what a download sent: the
// project comes back as it went, the protection levels decide the road, and
// replies that no download could have produced end the upload cleanly.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "comm/ProjectUpload.h"
#include "comm/TransferFormat.h"
#include "comm/TransferTexts.h"

using TestSupport::Hex;

namespace {

// Put into the replies and given to each upload, so the station check passes throughout.
constexpr quint8 kStation = 1;

// Holds the records of a download and answers upload requests with the
// record whose header the request names.
struct StoredController {
    // Payloads in the order the download sends them. The lookup returns the first match, so that
    // order matters when two records share a prefix.
    std::vector<QByteArray> records;
    quint8 protection = 0;
    // Makes the start request be answered with zeros instead of an acceptance.
    bool refuseStart = false;
    int identifications = 0;
    int requests = 0;
    // Receives the whole reply, station and function included, so payload byte n sits at index n +
    // 2. It runs on every record reply, so the function itself has to pick out the one to change.
    std::function<void(QByteArray&)> damage;  // applied to one record's reply

    // The records are built once, here. A test that wants another selection must set it on the
    // project before creating the controller.
    explicit StoredController(const TransferProject& project) {
        for (const TransferFrame& frame : TransferFormat::BuildDownloadFrames(project))
            records.push_back(frame.payload);
    }

    // Identification and control requests get fixed replies; anything else is treated as a request
    // for a record. Only that last kind passes through `damage`, so damaged data cannot upset the
    // opening exchanges.
    std::vector<quint8> Answer(const TransferRequest& request) {
        ++requests;
        QByteArray reply;
        reply.append(char(kStation));
        reply.append(char(request.function));
        if (request.function == 17) {
            ++identifications;
            // The count 0B covers 11 bytes: these six (series 2, stopped, model 0x0105, version
            // 0x0100), the protection level and four zeros. Words are low byte first.
            reply += Hex("0B 02 00 05 01 00 01");
            reply.append(char(protection));
            reply += Hex("00 00 00 00");
        } else if (request.function == 0x42) {
            // An accepted start has 01 as its second byte and then the total, low byte first: 10
            // 27 00 00 is 0x2710, or 10000. A refusal is a normal reply full of zeros, not an
            // exception.
            reply += request.payload == Hex("03 01")
                         ? (refuseStart ? Hex("00 00 00 00 00 00") : Hex("00 01 10 27 00 00"))
                         : Hex("00");
        } else {
            reply += Record(request.payload);
            if (damage) damage(reply);
        }
        return std::vector<quint8>(reply.begin(), reply.end());
    }

    // Finds the record in two passes. The exact header is tried against all records first, because
    // the looser second pass ignores the last header byte and could otherwise pick a wrong record
    // too early.
    QByteArray Record(const QByteArray& header) const {
        for (const QByteArray& record : records)
            if (record.startsWith(header)) return record;
        // A text frame whose length byte the upload asks differently.
        for (const QByteArray& record : records)
            if (record.startsWith(header.chopped(1))) return header + record.mid(header.size());
        // A header without a record gets its echo and zeros, so a count read from it is 0 instead
        // of the request failing.
        return header + QByteArray(300, '\0');
    }
};

// Scripted replies to the upload's hooks. `known` decides whether the model is accepted, and
// `adopted` counts how often the upload took the model over.
struct Answers {
    std::optional<QString> password = QStringLiteral("pw");
    int passwordAsked = 0;
    int adopted = 0;
    bool known = true;
    bool hasQZCan = true;

    // The hooks capture `this`, so the object must live as long as the upload. Their order is
    // model check, password, adoption.
    ProjectUpload::Hooks Hooks() {
        return {[this](quint8, quint16, quint16) { return known; },
                [this] {
                    ++passwordAsked;
                    return password;
                },
                [this] {
                    ++adopted;
                    return ProjectUpload::ModelFacts{hasQZCan, 8};
                }};
    }
};

// The bound matters because an unknown protection level makes the upload ask for identification
// again and again, which would otherwise loop forever.
ProjectUpload::State RunToEnd(ProjectUpload& upload, StoredController& plc) {
    for (int limit = 0; limit < 100000; ++limit) {
        const std::optional<TransferRequest> request = upload.Next();
        if (!request) break;
        upload.HandleReply(plc.Answer(*request));
    }
    return upload.GetState();
}

// Fills every kind of content the round trip compares, and mixes filled entries with empty ones so
// that a missing part must come back as missing.
TransferProject FullProject() {
    TransferProject project;
    project.selection = 0x0F;
    project.hasQZCan = true;
    project.hardwareBlock = QByteArray(128, '\0');
    // This byte and byte 126 below are counts the upload depends on. They must agree with the
    // lengths of `slaves` and `modules`, or entries would be dropped or read from records that do
    // not exist.
    project.hardwareBlock[45] = 2;   // slaves
    project.hardwareBlock[126] = 2;  // right modules
    // The second module has no data on purpose; the round trip checks that it comes back empty,
    // not filled with zeros.
    project.modules << TransferModule{0x0344, QByteArray(32, '\x33')} << TransferModule{0x0300, {}};
    project.mainBitTemps = 1;
    project.mainWordTemps = 2;

    TransferProgram main0;
    main0.name = QStringLiteral("主程序");
    main0.comment = QString(45, u'注');
    main0.ladder = true;
    main0.digest = QStringLiteral("0123456789ab");
    main0.code = QByteArray(130, '\x5A');
    main0.bodyComments << TransferBodyComment{2, QStringLiteral("网络注释")};
    // One variable has a long comment and the other none, covering both ends.
    main0.variables << TransferVariable{QStringLiteral("Start"), QString(61, u'x')}
                    << TransferVariable{QStringLiteral("t"), QString()};
    TransferProgram main1;
    main1.number = 1;
    main1.name = QStringLiteral("M1");
    main1.code = Hex("01 02 FF FF");
    TransferProgram block;
    block.kind = TransferProgram::kFunctionBlock;
    // Shares number 4 with the timer interrupt below, so only the kind tells the two apart.
    block.number = 4;
    block.name = QStringLiteral("FB4");
    block.inCount = 1;
    block.outCount = 1;
    block.ioTypeMask = 0x0009;
    block.code = Hex("03 04 FF 06");
    TransferProgram timer;
    timer.kind = TransferProgram::kInterrupt;
    timer.number = 4;
    // The two interrupts differ in what they carry: this one a period and a priority, the other an
    // edge.
    timer.timerPeriod = 5000;
    timer.priority = 1;
    timer.name = QStringLiteral("INT4");
    timer.code = Hex("05 06 FF 06");
    TransferProgram input;
    input.kind = TransferProgram::kInterrupt;
    input.number = 1;
    input.edge = 1;
    input.name = QStringLiteral("INT1");
    input.code = Hex("07 08 FF 06");
    // Programs are compared by index after the upload, so the order here must be the one in which
    // they are read back. Interrupt 1 therefore precedes interrupt 4, although it is built later.
    project.programs << main0 << main1 << block << input << timer;

    TransferSlave servo;
    servo.station = 2;
    servo.typeCode = 1;
    // Two bytes per entry, two entries, matching the two in `objectIndexes`. The second slave has
    // one of each and no axis records, so the optional parts are tested both present and absent.
    servo.ndNumbers = Hex("0A 00 0B 00");
    servo.objectIndexes = Hex("00 60 01 60");
    servo.axisRecord = QByteArray(11, '\x11');
    servo.axisGearRecord = QByteArray(14, '\x22');
    TransferSlave io;
    io.station = 3;
    io.typeCode = 2;
    io.ndNumbers = Hex("0C 00");
    io.objectIndexes = Hex("00 62");
    project.slaves << servo << io;

    // D100 has an empty comment: the device must still return, with an empty text.
    project.comments << TransferComment{QStringLiteral("X0"), QStringLiteral("启动按钮")}
                     << TransferComment{QStringLiteral("D100"), QString()};
    project.properties.version = 0x0203;
    project.properties.name = QStringLiteral("示例");
    project.properties.company = QStringLiteral("K");
    project.properties.comment = QString(31, u'c');
    project.properties.creationYear = 2026;
    project.properties.creationMonth = 12;
    project.properties.creationDay = 17;
    // The set value has its top bit set, so handling it as a signed or shortened number would show
    // up.
    project.monitorItems << TransferMonitorItem{9, 1, 0xFEDCBA98, QStringLiteral("D200")};
    return project;
}

// Compares every program field the fixture sets. The size checks are ASSERTs because the loops
// index both lists; a failed one leaves only this helper, and the caller goes on with the next
// program.
void ExpectSamePrograms(const TransferProgram& a, const TransferProgram& b) {
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.ladder, b.ladder);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.inCount, b.inCount);
    EXPECT_EQ(a.outCount, b.outCount);
    EXPECT_EQ(a.ioTypeMask, b.ioTypeMask);
    EXPECT_EQ(a.priority, b.priority);
    EXPECT_EQ(a.edge, b.edge);
    EXPECT_EQ(a.timerPeriod, b.timerPeriod);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.comment, b.comment);
    ASSERT_EQ(a.bodyComments.size(), b.bodyComments.size());
    for (qsizetype k = 0; k < a.bodyComments.size(); ++k) {
        EXPECT_EQ(a.bodyComments[k].position, b.bodyComments[k].position);
        EXPECT_EQ(a.bodyComments[k].text, b.bodyComments[k].text);
    }
    ASSERT_EQ(a.variables.size(), b.variables.size());
    for (qsizetype k = 0; k < a.variables.size(); ++k) {
        EXPECT_EQ(a.variables[k].name, b.variables[k].name);
        EXPECT_EQ(a.variables[k].comment, b.variables[k].comment);
    }
}

TEST(ProjectUpload, WhatADownloadSentComesBackRecordForRecord) {
    const TransferProject original = FullProject();
    StoredController plc(original);
    Answers answers;
    ProjectUpload upload(kStation, answers.Hooks());
    // `Result` is looked at only after Done; on failure the message is printed, as the state alone
    // would not tell where the upload stopped.
    ASSERT_EQ(RunToEnd(upload, plc), ProjectUpload::State::Done)
        << upload.FailureMessage().toStdString();
    EXPECT_EQ(answers.adopted, 1);
    // The total comes from the start reply, 0x2710, not from counting the records.
    EXPECT_EQ(upload.Total(), 10000u);

    const TransferProject& back = upload.Result();
    EXPECT_EQ(back.selection, original.selection);
    EXPECT_EQ(back.hardwareBlock, original.hardwareBlock);
    ASSERT_EQ(back.modules.size(), 2);
    EXPECT_EQ(back.modules[0].code, 0x0344);
    EXPECT_EQ(back.modules[0].data, original.modules[0].data);
    EXPECT_TRUE(back.modules[1].data.isEmpty());
    EXPECT_EQ(back.mainBitTemps, 1);
    EXPECT_EQ(back.mainWordTemps, 2);
    ASSERT_EQ(back.programs.size(), original.programs.size());
    for (qsizetype k = 0; k < back.programs.size(); ++k) {
        // The index is added to failures reported inside the helper, which would otherwise not say
        // which program differs.
        SCOPED_TRACE(k);
        ExpectSamePrograms(back.programs[k], original.programs[k]);
    }
    ASSERT_EQ(back.slaves.size(), 2);
    EXPECT_EQ(back.slaves[0].ndNumbers, original.slaves[0].ndNumbers);
    EXPECT_EQ(back.slaves[0].axisGearRecord, original.slaves[0].axisGearRecord);
    EXPECT_EQ(back.slaves[1].objectIndexes, original.slaves[1].objectIndexes);
    EXPECT_TRUE(back.slaves[1].axisRecord.isEmpty());
    ASSERT_EQ(back.comments.size(), 2);
    EXPECT_EQ(back.comments[0].device, QStringLiteral("X0"));
    EXPECT_EQ(back.comments[0].comment, QStringLiteral("启动按钮"));
    EXPECT_EQ(back.comments[1].comment, QString());
    EXPECT_EQ(back.properties.version, 0x0203);
    EXPECT_EQ(back.properties.name, QStringLiteral("示例"));
    // The fixture sets no designer, so the text between two filled ones must stay empty without
    // shifting the company into its place.
    EXPECT_EQ(back.properties.designer, QString());
    EXPECT_EQ(back.properties.company, QStringLiteral("K"));
    EXPECT_EQ(back.properties.comment, original.properties.comment);
    EXPECT_EQ(back.properties.creationDay, 17);
    ASSERT_EQ(back.monitorItems.size(), 1);
    EXPECT_EQ(back.monitorItems[0].setValue, 0xFEDCBA98u);
    EXPECT_EQ(back.monitorItems[0].device, QStringLiteral("D200"));
}

TEST(ProjectUpload, WithoutCommentsOrMonitorTableOnlyTheProgramsAndConfigurationTravel) {
    TransferProject original = FullProject();
    // Set before the controller is created, since that is when the records are built.
    original.selection = TransferSelection::kConfiguration | TransferSelection::kProgram;
    StoredController plc(original);
    Answers answers;
    ProjectUpload upload(kStation, answers.Hooks());
    ASSERT_EQ(RunToEnd(upload, plc), ProjectUpload::State::Done);
    const TransferProject& back = upload.Result();
    EXPECT_EQ(back.programs[0].code, original.programs[0].code);
    // The code arrives but the name does not: program names travel with the comments, not with the
    // program part.
    EXPECT_TRUE(back.programs[0].name.isEmpty());
    EXPECT_TRUE(back.comments.isEmpty());
    EXPECT_TRUE(back.monitorItems.isEmpty());
}

TEST(ProjectUpload, ProtectionLevelsDecideTheRoad) {
    struct Case {
        quint8 level;
        ProjectUpload::State state;
        int passwordAsked;
    };
    // Levels 0 and 1 upload freely, 2 asks for the password once, and 3 refuses outright without
    // asking.
    for (const Case& c :
         {Case{0, ProjectUpload::State::Done, 0}, Case{1, ProjectUpload::State::Done, 0},
          Case{2, ProjectUpload::State::Done, 1}, Case{3, ProjectUpload::State::Failed, 0}}) {
        SCOPED_TRACE(int(c.level));
        StoredController plc(FullProject());
        plc.protection = c.level;
        Answers answers;
        ProjectUpload upload(kStation, answers.Hooks());
        EXPECT_EQ(RunToEnd(upload, plc), c.state);
        EXPECT_EQ(answers.passwordAsked, c.passwordAsked);
        if (c.level == 3) {
            EXPECT_EQ(upload.FailureMessage(), TransferTexts::kUploadFailed.toString() +
                                                   TransferTexts::kUploadForbidden.toString());
            // The refusal must come before the model is adopted, so that the caller's own project
            // is not touched by an upload that cannot run.
            EXPECT_EQ(answers.adopted, 0);
        }
    }
    // An unknown level asks again.
    StoredController plc(FullProject());
    plc.protection = 9;
    Answers answers;
    ProjectUpload upload(kStation, answers.Hooks());
    // Driven by hand for three exchanges, because running to the end would only exhaust the limit.
    // All three must be identifications, with the upload still running.
    for (int k = 0; k < 3; ++k)
        upload.HandleReply(plc.Answer(*upload.Next()));
    EXPECT_EQ(plc.identifications, 3);
    EXPECT_EQ(upload.GetState(), ProjectUpload::State::Running);
}

TEST(ProjectUpload, RefusalsAndUnknownModelsEndBeforeTheModelIsAdopted) {
    {
        StoredController plc(FullProject());
        plc.refuseStart = true;
        Answers answers;
        ProjectUpload upload(kStation, answers.Hooks());
        EXPECT_EQ(RunToEnd(upload, plc), ProjectUpload::State::Failed);
        // A refused start adds no reason to the message; the separate caption tells it apart from
        // other failures.
        EXPECT_EQ(upload.FailureMessage(), TransferTexts::kUploadFailed.toString());
        EXPECT_EQ(upload.FailureCaption(), TransferTexts::kUploadRefusedCaption.toString());
        EXPECT_EQ(answers.adopted, 0);
    }
    {
        StoredController plc(FullProject());
        Answers answers;
        // The controller answers normally; only the model check says no.
        answers.known = false;
        ProjectUpload upload(kStation, answers.Hooks());
        EXPECT_EQ(RunToEnd(upload, plc), ProjectUpload::State::Failed);
        EXPECT_EQ(upload.FailureMessage(), TransferTexts::kUploadFailed.toString() +
                                               TransferTexts::kUnknownModel.toString());
    }
    {
        StoredController plc(FullProject());
        plc.protection = 2;
        Answers answers;
        // Level 2 makes the upload ask, and the empty optional cancels it, which has a reason text
        // of its own here, unlike in the download.
        answers.password.reset();
        ProjectUpload upload(kStation, answers.Hooks());
        EXPECT_EQ(RunToEnd(upload, plc), ProjectUpload::State::Failed);
        EXPECT_EQ(upload.FailureMessage(), TransferTexts::kUploadFailed.toString() +
                                               TransferTexts::kUploadCancelled.toString());
    }
}

TEST(ProjectUpload, RepliesNoDownloadCouldProduceEndItWithAMessage) {
    // All the cases below must end with this one message, whichever check catches the damage.
    const QString bad =
        TransferTexts::kUploadFailed.toString() + TransferTexts::kBadUploadData.toString();
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
    };
    const std::vector<Case> cases = {
        {"an echo of another header",
         [](QByteArray& reply) {
             // Index 2 is the first header byte. Changing the one after it makes the echo differ
             // from the request while the data stay intact.
             if (reply[2] == '\x02' && reply[3] == '\x00') reply[3] = '\x07';
         }},
        {"more programs than the group holds",
         [](QByteArray& reply) {
             // The header is left alone, so the echo check passes and the count of 21 itself has
             // to be rejected.
             if (reply[2] == '\x02' && reply[3] == '\x00') reply[4] = char(21);
         }},
        {"a program of another kind",
         [](QByteArray& reply) {
             // The test on index 5 limits the change to one part of the record, where index 6
             // holds the kind.
             if (reply[2] == '\x02' && reply[3] == '\x01' && reply[5] == '\x00') reply[6] = char(2);
         }},
        {"a monitor item of an unknown type",
         [](QByteArray& reply) {
             if (reply[2] == '\x06' && reply[3] == '\x01' && reply[6] == '\x00')
                 reply[7] = char(11);
         }},
        {"an odd text length",
         [](QByteArray& reply) {
             // The size is tested before index 5 is read, and short replies are left unchanged.
             // Only the length becomes 3; the header still matches.
             if (reply[2] == '\x03' && reply.size() > 8 && reply[5] == '\x00' && reply[3] == '\x01')
                 reply[6] = char(3);
         }},
        {"too many modules",
         [](QByteArray& reply) {
             // The header takes indexes 2 to 4 and the data start at 5, so this changes data byte
             // 32 and raises the module count from 2 to 9.
             if (reply[2] == '\x01' && reply[3] == '\x00' && reply[4] == '\x04')
                 reply[5 + 32] = char(9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new controller and upload per case keep one case's damage from reaching the next.
        StoredController plc(FullProject());
        plc.damage = c.damage;
        Answers answers;
        ProjectUpload upload(kStation, answers.Hooks());
        EXPECT_EQ(RunToEnd(upload, plc), ProjectUpload::State::Failed);
        EXPECT_EQ(upload.FailureMessage(), bad);
    }
}

}  // namespace
