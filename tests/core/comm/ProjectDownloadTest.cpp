// The download road against a controller that answers at the payload level:
// the order of the requests, the questions, and the failures.
#include <gtest/gtest.h>

#include <deque>

#include "TestSupport.h"
#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/ProjectDownload.h"
#include "comm/TransferTexts.h"

namespace {

// Both the download and the fake use this station by default, so replies match the address asked
// for. The mismatch case swaps in 7 on the fake's side alone.
constexpr quint8 kStation = 1;

// Answers each request as a controller of series 2, model 0x0105, version
// 0x0100 would; queued exception codes answer the next requests instead.
struct FakeController {
    bool running = false;
    quint8 protection = 0;
    quint8 station = kStation;
    quint8 series = 2;
    // Taken from the front, one per request, whatever that request is. A test therefore pushes a
    // code right before the exchange it should hit.
    std::deque<quint8> exceptions;
    std::vector<QByteArray> records;   // 0x41 payloads
    std::vector<QByteArray> controls;  // 0x42 payloads

    // Builds the reply as station, function and data, with no checksum or framing. A queued
    // exception is handled first, so a refused request is neither recorded nor acted on. That is
    // why a busy stop request leaves `running` and `controls` unchanged.
    std::vector<quint8> Answer(const TransferRequest& request) {
        if (!exceptions.empty()) {
            const quint8 code = exceptions.front();
            exceptions.pop_front();
            // An exception reply carries the function with its top bit set, so a refused 0x41
            // comes back as 0xC1.
            return {station, quint8(request.function | 0x80), code};
        }
        // The 11 counts the bytes after it: series, run state, two for the model, two for the
        // version, protection and four zeros. Words go low byte first, so 05 01 is model 0x0105
        // and 00 01 is version 0x0100.
        if (request.function == 17)
            return {station, 17,   11,   series, quint8(running ? 0xFF : 0),
                    0x05,    0x01, 0x00, 0x01,   protection,
                    0,       0,    0,    0};
        if (request.function == 0x41) records.push_back(request.payload);
        if (request.function == 0x42) {
            controls.push_back(request.payload);
            // Whole payloads are compared, so the closing 01 02 00 with its four extra bytes is
            // recorded but does not change the run state.
            if (request.payload == TestSupport::Hex("01 01 00")) running = false;
            if (request.payload == TestSupport::Hex("01 02 FF")) running = true;
        }
        return {station, request.function, 0};
    }
};

// Scripted answers to the three questions, with counters showing how often the download asked
// them.
struct Questions {
    // An empty optional stands for a password question that was cancelled.
    std::optional<QString> password = QStringLiteral("1234");
    bool stop = true;
    bool run = true;
    int passwordAsked = 0;
    int stopAsked = 0;
    int runAsked = 0;

    // The lambdas capture `this`, so the object has to outlive the download, and an answer changed
    // later is seen by hooks already handed out. Order matters: stop and run both return bool, so
    // swapping them would still compile.
    ProjectDownload::Hooks Hooks() {
        return {[this] {
                    ++passwordAsked;
                    return password;
                },
                [this] {
                    ++stopAsked;
                    return stop;
                },
                [this] {
                    ++runAsked;
                    return run;
                }};
    }
};

// The smallest project these tests need: one program and one device comment, with Chinese texts so
// that non-ASCII characters go through the records too.
TransferProject SmallProject() {
    TransferProject project;
    project.hardwareBlock = QByteArray(128, '\x01');
    TransferProgram main;
    main.code = TestSupport::Hex("10 00 FF FF");
    main.name = QStringLiteral("主程序");
    project.programs << main;
    project.comments << TransferComment{QStringLiteral("X0"), QStringLiteral("启动")};
    return project;
}

// Plays both sides until the download has no further request. The limit turns an endless repeat
// into a wrong state that the caller's check reports, instead of a hanging test.
ProjectDownload::State RunToEnd(ProjectDownload& download, FakeController& plc, int limit = 1000) {
    while (limit-- > 0) {
        const std::optional<TransferRequest> request = download.Next();
        if (!request) break;
        const std::vector<quint8> reply = plc.Answer(*request);
        download.HandleReply(reply);
    }
    return download.GetState();
}

// Matches the identification the fake gives by default: series, model, version.
const ProjectDownload::ModelIdentity kModel{2, 0x0105, 0x0100};

TEST(ProjectDownload, AStoppedUnprotectedPlcTakesEveryRecordWithoutAQuestion) {
    FakeController plc;
    Questions questions;
    const TransferProject project = SmallProject();
    ProjectDownload download(project, kModel, 4321, kStation, questions.Hooks());
    ASSERT_EQ(RunToEnd(download, plc), ProjectDownload::State::Done);

    // The expected records come from the same frame builder, so this checks that nothing is lost,
    // repeated or reordered, not how a record is encoded.
    std::vector<QByteArray> expected;
    for (const TransferFrame& frame : TransferFormat::BuildDownloadFrames(project))
        expected.push_back(frame.payload);
    EXPECT_EQ(plc.records, expected);
    ASSERT_EQ(plc.controls.size(), 2u);
    EXPECT_EQ(plc.controls[0], TestSupport::Hex("01 01 00"));
    // The 4321 given to the constructor returns in the last four bytes, low byte first: 4321 is
    // 0x10E1, hence E1 10 00 00.
    EXPECT_EQ(plc.controls[1], TestSupport::Hex("01 02 00 E1 10 00 00"));
    // The counters only grow from zero, so a sum of 0 proves that none of the questions was asked.
    EXPECT_EQ(questions.passwordAsked + questions.stopAsked + questions.runAsked, 0);
    EXPECT_TRUE(download.DownloadDone());
}

TEST(ProjectDownload, ARunningPlcIsAskedOnceToStopAndAtTheEndToRun) {
    FakeController plc;
    plc.running = true;
    Questions questions;
    ProjectDownload download(SmallProject(), kModel, 0, kStation, questions.Hooks());
    // Identification passes; the stop request is refused once as busy.
    std::optional<TransferRequest> request = download.Next();
    download.HandleReply(plc.Answer(*request));
    // Queued only after identification has been answered, so that it meets the request that
    // follows.
    plc.exceptions.push_back(6);
    request = download.Next();
    download.HandleReply(plc.Answer(*request));
    ASSERT_EQ(RunToEnd(download, plc), ProjectDownload::State::Done);
    // The refused request was sent again, yet the user was asked just once.
    EXPECT_EQ(questions.stopAsked, 1);
    EXPECT_EQ(questions.runAsked, 1);
    EXPECT_EQ(plc.controls.back(), TestSupport::Hex("01 02 FF"));
    // The fake clears the flag on the stop request and sets it on the run request, so true here
    // means the restart got through.
    EXPECT_TRUE(plc.running);

    // No to running: the download is done all the same, and no run request.
    FakeController again;
    again.running = true;
    // The same `Questions` object serves the second download, and its counters carry on from the
    // first, so they are not checked again.
    questions.run = false;
    ProjectDownload second(SmallProject(), kModel, 0, kStation, questions.Hooks());
    ASSERT_EQ(RunToEnd(second, again), ProjectDownload::State::Done);
    EXPECT_TRUE(second.DownloadDone());
    // Only the first three bytes are compared because four more follow them. The third byte is 00
    // here and FF in a run request.
    EXPECT_EQ(again.controls.back().left(3), TestSupport::Hex("01 02 00"));
}

TEST(ProjectDownload, RefusalsEndBeforeAnyProjectDataIsSent) {
    {
        FakeController plc;
        // Level 1 is enough to make a download need the password, whereas an upload passes it
        // without asking.
        plc.protection = 1;
        Questions questions;
        questions.password.reset();
        ProjectDownload download(SmallProject(), kModel, 0, kStation, questions.Hooks());
        EXPECT_EQ(RunToEnd(download, plc), ProjectDownload::State::Failed);
        // A cancelled password gives the bare failure text with no reason attached.
        EXPECT_EQ(download.FailureMessage(), TransferTexts::kDownloadFailed.toString());
        EXPECT_TRUE(plc.records.empty());
        // Not even the stop request may go out before the password question is settled.
        EXPECT_TRUE(plc.controls.empty());
    }
    {
        FakeController plc;
        plc.running = true;
        Questions questions;
        questions.stop = false;
        ProjectDownload download(SmallProject(), kModel, 0, kStation, questions.Hooks());
        EXPECT_EQ(RunToEnd(download, plc), ProjectDownload::State::Failed);
        // Declining to stop is the user's own choice, so the failure is flagged as information.
        EXPECT_TRUE(download.FailureIsInformation());
        EXPECT_TRUE(plc.records.empty());
    }
}

TEST(ProjectDownload, ThePasswordTravelsOnceAndAWrongOneEndsTheDownload) {
    FakeController plc;
    plc.protection = 2;
    Questions questions;
    ProjectDownload download(SmallProject(), kModel, 0, kStation, questions.Hooks());
    // The identification exchange is done by hand so that the next request, the one with the
    // password, can be inspected before it is answered.
    download.HandleReply(plc.Answer(*download.Next()));
    const std::optional<TransferRequest> request = download.Next();
    ASSERT_TRUE(request);
    // One leading 00, then "1234" as 31 32 33 34, filled with zeros to 12 bytes: 13 bytes in all.
    EXPECT_EQ(request->payload, TestSupport::Hex("00 31 32 33 34 00 00 00 00 00 00 00 00"));
    // The secret range is half open: bytes 1 to 12 hold the password and its padding, and byte 0
    // stays outside.
    EXPECT_EQ(request->secretFrom, 1);
    EXPECT_EQ(request->secretTo, 13);
    plc.exceptions.push_back(9);
    download.HandleReply(plc.Answer(*request));
    ASSERT_EQ(download.GetState(), ProjectDownload::State::Failed);
    QString text;
    // Only the text written through the pointer is needed, so the return value is dropped on
    // purpose.
    static_cast<void>(CComCom::GetExceptionText(9, &text, false));
    EXPECT_EQ(download.FailureMessage(), TransferTexts::kDownloadFailed.toString() + text);
    EXPECT_EQ(questions.passwordAsked, 1);
}

TEST(ProjectDownload, IdentityAndStationMismatchesFail) {
    struct Case {
        quint8 series;
        quint8 station;
        QStringView reason;
    };
    // Each case departs from the matching setup in one value: series 3 instead of 2, or replies
    // from station 7 to requests for station 1.
    for (const Case& c : {Case{3, kStation, TransferTexts::kSeriesMismatch},
                          Case{2, 7, CommTexts::kWrongStation}}) {
        FakeController plc;
        plc.series = c.series;
        plc.station = c.station;
        Questions questions;
        ProjectDownload download(SmallProject(), kModel, 0, kStation, questions.Hooks());
        EXPECT_EQ(RunToEnd(download, plc), ProjectDownload::State::Failed);
        EXPECT_EQ(download.FailureMessage(),
                  TransferTexts::kDownloadFailed.toString() + c.reason.toString());
    }
    FakeController plc;
    Questions questions;
    // Series and model agree here; only the expected version, 0x0200 against the fake's 0x0100,
    // differs.
    ProjectDownload download(SmallProject(), {2, 0x0105, 0x0200}, 0, kStation, questions.Hooks());
    EXPECT_EQ(RunToEnd(download, plc), ProjectDownload::State::Failed);
    EXPECT_EQ(download.FailureMessage(),
              TransferTexts::kDownloadFailed.toString() + TransferTexts::kModelMismatch.toString());
}

TEST(ProjectDownload, BusyRepeatsTheSameRecordAndOtherExceptionsEndIt) {
    FakeController plc;
    Questions questions;
    ProjectDownload download(SmallProject(), kModel, 0, kStation, questions.Hooks());
    // Four answered exchanges take the download past identification before a refusal is tried.
    for (int k = 0; k < 4; ++k)
        download.HandleReply(plc.Answer(*download.Next()));
    // `Next` is called several times between replies, so the test relies on it handing out the
    // pending request again; only `HandleReply` moves the download on.
    const QByteArray before = download.Next()->payload;
    // Code 5 counts as busy here, as 6 does for the stop request above, while 2 below ends the
    // download.
    plc.exceptions.push_back(5);
    download.HandleReply(plc.Answer(*download.Next()));
    EXPECT_EQ(download.Next()->payload, before);
    plc.exceptions.push_back(2);
    download.HandleReply(plc.Answer(*download.Next()));
    EXPECT_EQ(download.GetState(), ProjectDownload::State::Failed);
    EXPECT_FALSE(download.Next());
    EXPECT_FALSE(download.DownloadDone());
}

}  // namespace

TEST(ProjectDownload, TextsNoFrameOfTheFramingHoldsAreRefusedBeforeAnythingIsSent) {
    // The limit is read from the format, but the expected messages spell out 121; both have to be
    // kept in step.
    const int most = TransferFormat::kFramedTextCharacters;
    struct Case {
        const char* what;
        quint8 mode;  // 0 RTU, 1 ASCII
        bool comments;
        int name, designer, company;
        const char* refusal;  // empty: every record fits
    };
    // The designer's 125 characters are what an RTU record keeps, yet still four too many for
    // ASCII. In each refused case only one text is too long, which shows that the message names
    // the right field.
    const Case cases[] = {
        {"RTU: the records cut the texts to 125", 0, true, 300, 300, 300, ""},
        {"ASCII at the limit", 1, true, most, most, most, ""},
        {"ASCII name", 1, true, most + 1, 0, 0,
         "项目名称超过了当前通讯方式一帧能传送的121个字符, 请缩短后再下载."},
        {"ASCII designer", 1, true, 20, 125, 0,
         "设计者超过了当前通讯方式一帧能传送的121个字符, 请缩短后再下载."},
        {"ASCII company", 1, true, 20, 0, 400,
         "公司超过了当前通讯方式一帧能传送的121个字符, 请缩短后再下载."},
        {"ASCII without comments: no properties travel", 1, false, 300, 300, 300, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransferProject project = SmallProject();
        // With the configuration alone selected, the properties are not sent, so their 300
        // characters cannot be refused.
        if (!c.comments) project.selection = TransferSelection::kConfiguration;
        project.properties.name = QString(c.name, u'名');
        project.properties.designer = QString(c.designer, u'设');
        project.properties.company = QString(c.company, u'司');
        QString refusal;
        // An empty expected message means the project fits, so the result must be true exactly
        // then, and the next check wants the message left empty.
        EXPECT_EQ(ProjectDownload::FitsTheFrames(project, c.mode, &refusal), *c.refusal == 0);
        EXPECT_EQ(refusal, QString::fromUtf8(c.refusal));
    }
}
