// The Download and Upload commands of the main window against the simulated
// controller: the selection dialog and the progress dialog show, the
// controller takes the sample project, and an upload into an empty Korvane
// brings the same programs back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../../core/comm/LinkFixture.h"
#include "../../core/comm/PtyPair.h"
#include "TestSupport.h"
#include "WaitFor.h"
#include "app/CMainFrame.h"
#include "app/ShellLauncher.h"
#include "comm/TransferFormat.h"
#include "comm/ui/CSelDld.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "program/CProGro.h"
#include "project/CData.h"
#include "shell/CommandId.h"
#include "shell/ui/CProgressDlg.h"

namespace {

class NoLauncher final : public ShellLauncher {
public:
    bool StartProgram(const QString&, const QStringList&) override { return false; }
    bool OpenDocument(const QString&) override { return false; }
};

// A program as the comparison sees it.
struct ProgramFacts {
    qint32 kind;
    qint32 number;
    QString name;
    qint32 language;
    QByteArray code;
    friend bool operator==(const ProgramFacts&, const ProgramFacts&) = default;
};

std::vector<ProgramFacts> Programs(const CData& data) {
    std::vector<ProgramFacts> programs;
    for (int i = 0; i < data.ProGro().GetProgramCount(); ++i) {
        const CProgram& p = *data.ProGro().GetProgramAt(i);
        programs.push_back({p.kind, p.number, p.name, p.language, p.code});
    }
    return programs;
}

void PrintTo(const ProgramFacts& p, std::ostream* os) {
    *os << p.kind << '/' << p.number << ' ' << p.name.toStdString() << " lang " << p.language
        << " code " << p.code.size();
}

// Watches the modal dialogs while a command runs: accepts the selection
// dialog (with the monitor table checked) and notes what the progress
// dialog shows.
class ModalWatch {
public:
    ModalWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(5);
    }

    void Stop() { timer_.stop(); }
    // Cancels the progress dialog once the transfer has made progress.
    bool cancel = false;

    bool selectionShown = false;
    bool monitorTableOffered = false;  // checked as the selection dialog opened
    bool progressShown = false;
    qint32 maximumPosition = 0;
    QStringList captions;
    // The percentages the title showed, and those where the bar stood apart.
    int percentsSeen = 0;
    QStringList disagreements;

private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* select = qobject_cast<CSelDld*>(modal)) {
            if (!selectionShown) monitorTableOffered = select->MonitorTableBox()->isChecked();
            selectionShown = true;
            if (!select->MonitorTableBox()->isChecked()) select->MonitorTableBox()->click();
            select->accept();
        }
        if (auto* progress = qobject_cast<CProgressDlg*>(modal)) {
            progressShown = progress->isVisible();
            maximumPosition = std::max(maximumPosition, progress->Bar()->value());
            if (cancel && progress->Bar()->value() > 0) progress->reject();
            static const QRegularExpression kTitle(QStringLiteral("^进度: (\\d+)%$"));
            const QRegularExpressionMatch title = kTitle.match(progress->windowTitle());
            const QProgressBar* bar = progress->Bar();
            if (title.hasMatch() && bar->maximum() > 0) {
                ++percentsSeen;
                const int barPercent = int(qint64(bar->value()) * 100 / bar->maximum());
                if (std::abs(title.captured(1).toInt() - barPercent) > 1)
                    disagreements.append(progress->windowTitle() +
                                         QStringLiteral(" / bar %1%").arg(barPercent));
            }
            const QString status = progress->ShownStatus();
            if (!status.isEmpty() && (captions.isEmpty() || captions.last() != status))
                captions.append(status);
        }
    }

    QTimer timer_;
};

class TransferWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = dir.filePath(QStringLiteral("sample.qproj"));
        ASSERT_TRUE(QFile::copy(
            QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR1示例.qproj")), path));
        frame.resize(1280, 800);
        frame.show();
        ASSERT_TRUE(frame.OpenProject(path)) << f.prompts.Texts().join('\n').toStdString();
        Settle();
        f.plc->series = data->model.kind;
        f.plc->model = data->model.code1;
        f.plc->version = data->model.code2;
        f.plc->running = false;
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    void Trigger(int id) {
        frame.UpdateCommandStates();
        ASSERT_TRUE(frame.Action(id)->isEnabled()) << id;
        frame.Action(id)->trigger();
        Settle();
    }

    LinkFixture f;
    ScopedGlobal<CDevLib> devLib;
    GlobalInstallation<CComCom> link{&f.link};
    ScopedGlobal<CData> data;
    ScopedGlobal<CInsLib> insLib;
    ScopedGlobal<CMemLib> memLib;
    ScopedGlobal<CKeywordLib> keywordLib;
    ScopedGlobal<OutputList> output;
    ScopedGlobal<ShellLauncher, NoLauncher> launcher;
    QTemporaryDir dir;
    CMainFrame frame;
};

TEST_F(TransferWindow, DownloadThenUploadIntoAnEmptyKorvaneGivesTheSamePrograms) {
    ModalWatch download;
    Trigger(kIdDownload);
    download.Stop();
    EXPECT_TRUE(download.selectionShown);
    EXPECT_FALSE(download.monitorTableOffered);
    EXPECT_TRUE(download.progressShown);
    EXPECT_GT(download.maximumPosition, 0);
    // The caption follows the areas (the dialog shows it every 100 ms).
    EXPECT_GE(download.captions.size(), 2) << download.captions.join('|').toStdString();
    EXPECT_TRUE(f.prompts.Texts().isEmpty()) << f.prompts.Texts().join('|').toStdString();
    ASSERT_TRUE(f.plc->downloadEnded);
    EXPECT_EQ(f.plc->checksum, data->GetProjectChecksum());
    EXPECT_EQ(f.link.operation, kCommIdle);
    EXPECT_FALSE(f.plc->IsOpen()) << "the port closes after the download";
    // The selection record carried the monitor table the dialog checked.
    ASSERT_FALSE(f.plc->records.empty());
    EXPECT_EQ(f.plc->records[0], QByteArray("\x00\x0F", 2));

    const std::vector<ProgramFacts> original = Programs(*data);
    const qsizetype monitorItems = data->memMon.items.size();
    ASSERT_GT(monitorItems, 0);

    data->modified = 0;
    Trigger(kIdFileClose);
    ASSERT_EQ(data->open, 0);
    ASSERT_EQ(data->ProGro().GetProgramCount(), 0);

    ModalWatch upload;
    Trigger(kIdUpload);
    upload.Stop();
    EXPECT_FALSE(upload.selectionShown);
    EXPECT_TRUE(upload.progressShown);
    EXPECT_GE(upload.captions.size(), 2) << upload.captions.join('|').toStdString();
    // The title and the bar follow one position against one total, also
    // after the controller gave its total.
    EXPECT_GT(upload.percentsSeen, 0);
    EXPECT_TRUE(upload.disagreements.isEmpty()) << upload.disagreements.join('|').toStdString();
    EXPECT_TRUE(download.disagreements.isEmpty()) << download.disagreements.join('|').toStdString();
    EXPECT_TRUE(f.prompts.Texts().isEmpty()) << f.prompts.Texts().join('|').toStdString();
    ASSERT_EQ(data->open, 1);
    EXPECT_EQ(data->modified, 1);
    EXPECT_TRUE(data->projectInfo.path.isEmpty());
    EXPECT_EQ(data->memMon.items.size(), monitorItems);

    // Compiled again, the uploaded programs are the original ones.
    Trigger(kIdCompileAll);
    EXPECT_EQ(Programs(*data), original);
    EXPECT_EQ(data->GetProjectChecksum(), f.plc->checksum);

    // The next download offers what the controller reported.
    ModalWatch again;
    Trigger(kIdDownload);
    EXPECT_TRUE(again.selectionShown);
    EXPECT_TRUE(again.monitorTableOffered);
    EXPECT_TRUE(f.plc->downloadEnded);
}

TEST_F(TransferWindow, CancellingTheProgressDialogEndsEitherTransferSafely) {
    ModalWatch download;
    download.cancel = true;
    Trigger(kIdDownload);
    download.Stop();
    EXPECT_FALSE(f.plc->downloadEnded);
    EXPECT_EQ(f.prompts.Texts(),
              QStringList{QStringLiteral("下载已取消, PLC中的工程不完整, 请重新下载.")});
    EXPECT_EQ(f.link.operation, kCommIdle);
    EXPECT_FALSE(f.plc->IsOpen());
    EXPECT_EQ(data->open, 1) << "the project stays";

    // The next download goes through.
    f.prompts.shown.clear();
    ModalWatch again;
    Trigger(kIdDownload);
    again.Stop();
    EXPECT_TRUE(f.plc->downloadEnded);
    EXPECT_TRUE(f.prompts.Texts().isEmpty()) << f.prompts.Texts().join('|').toStdString();

    // A cancelled upload leaves an empty project and says nothing.
    data->modified = 0;
    ModalWatch upload;
    upload.cancel = true;
    Trigger(kIdUpload);
    upload.Stop();
    EXPECT_TRUE(upload.progressShown);
    EXPECT_TRUE(f.prompts.Texts().isEmpty()) << f.prompts.Texts().join('|').toStdString();
    EXPECT_EQ(data->open, 0);
    EXPECT_EQ(data->ProGro().GetProgramCount(), 0);
    EXPECT_EQ(f.link.operation, kCommIdle);
}

TEST_F(TransferWindow, TheBoxOfAFailedTransferSaysWhy) {
    using Kind = PlcSimulator::FaultKind;
    f.link.state.retryInterval = 0;  // each retry goes at the next tick
    const auto runOutOfRetries = [this](int answered) {
        f.plc->faults.clear();
        f.plc->Inject(Kind::None, answered);
        f.plc->Inject(Kind::NoReply, 50);
        f.prompts.shown.clear();
    };

    // The retries run out in the middle of the download.
    runOutOfRetries(20);
    ModalWatch download;
    Trigger(kIdDownload);
    download.Stop();
    // The failure table's text alone, without the download's prefix.
    EXPECT_EQ(f.prompts.Texts(), QStringList{QStringLiteral("读取回复数据出错.")});
    EXPECT_FALSE(f.plc->downloadEnded);
    EXPECT_FALSE(f.plc->IsOpen());
    EXPECT_EQ(data->open, 1) << "the project stays";

    f.plc->faults.clear();
    f.prompts.shown.clear();
    ModalWatch again;
    Trigger(kIdDownload);
    again.Stop();
    ASSERT_TRUE(f.plc->downloadEnded);

    // No to stopping the running controller: "信息" captions the box.
    f.plc->running = true;
    f.prompts.shown.clear();
    f.prompts.answers = {PromptAnswer::No};
    ModalWatch declined;
    Trigger(kIdDownload);
    declined.Stop();
    ASSERT_EQ(f.prompts.shown.size(), 2) << f.prompts.Texts().join('|').toStdString();
    EXPECT_EQ(f.prompts.shown[0].icon, PromptIcon::Question);
    EXPECT_EQ(f.prompts.shown[1].text, QStringLiteral("下载失败: "));
    EXPECT_EQ(f.prompts.shown[1].caption, QStringLiteral("信息"));
    f.plc->running = false;

    // ... and in the middle of an upload, which leaves an empty project.
    data->modified = 0;
    runOutOfRetries(12);
    ModalWatch upload;
    Trigger(kIdUpload);
    upload.Stop();
    EXPECT_EQ(f.prompts.Texts(), QStringList{QStringLiteral("上载失败, 原因: 读取回复数据出错.")});
    EXPECT_EQ(data->open, 0);
    EXPECT_EQ(data->ProGro().GetProgramCount(), 0);

    // A controller that refuses the upload: the caption gives the reason.
    f.plc->faults.clear();
    f.plc->refuseUpload = true;
    f.prompts.shown.clear();
    ModalWatch refused;
    Trigger(kIdUpload);
    refused.Stop();
    ASSERT_EQ(f.prompts.shown.size(), 1);
    EXPECT_EQ(f.prompts.shown[0].text, QStringLiteral("上载失败, 原因: "));
    EXPECT_EQ(f.prompts.shown[0].caption, QStringLiteral("当前主机不允许上载"));
    EXPECT_EQ(data->open, 0);
    EXPECT_EQ(f.link.operation, kCommIdle);
}

// A comment of `length` characters that differ along it.
QString LongComment(int length) {
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("第%1行注释;").arg(i);
    return text.left(length);
}

// The comment length the properties header declares, in bytes.
int DeclaredCommentBytes(const std::vector<QByteArray>& records) {
    for (const QByteArray& r : records)
        if (r.startsWith(QByteArray("\x05\x00", 2)) && r.size() >= 9)
            return quint8(r[7]) | quint8(r[8]) << 8;
    return -1;
}

TEST_F(TransferWindow, ALongProjectCommentComesBackAsItsFirst2048Characters) {
    const QString cutLine = QStringLiteral("项目注释超过2048个字符, 只下载了前2048个字符.");
    for (const int length : {2100, 5000}) {
        SCOPED_TRACE(length);
        const QString comment = LongComment(length);
        data->projectInfo.comment = comment;
        output->Clear();
        f.prompts.shown.clear();
        ModalWatch download;
        Trigger(kIdDownload);
        download.Stop();
        ASSERT_TRUE(f.plc->downloadEnded);
        EXPECT_TRUE(f.prompts.Texts().isEmpty()) << f.prompts.Texts().join('|').toStdString();
        QStringList lines;
        for (int i = 0; i < output->Count(); ++i)
            lines.append(output->Line(i).text);
        EXPECT_EQ(lines.count(cutLine), 1) << lines.join('|').toStdString();
        // The header declares what travels, no more.
        EXPECT_EQ(DeclaredCommentBytes(f.plc->records), 2 * 2048);

        // The simulator refuses every record it was not sent: the upload
        // asks for none of them.
        data->modified = 0;
        Trigger(kIdFileClose);
        ASSERT_EQ(data->open, 0);
        ModalWatch upload;
        Trigger(kIdUpload);
        upload.Stop();
        EXPECT_TRUE(f.prompts.Texts().isEmpty()) << f.prompts.Texts().join('|').toStdString();
        ASSERT_EQ(data->open, 1);
        EXPECT_EQ(data->projectInfo.comment, comment.left(2048));
    }

    // A comment that fits travels whole and says nothing.
    data->projectInfo.comment = LongComment(2048);
    output->Clear();
    ModalWatch exact;
    Trigger(kIdDownload);
    exact.Stop();
    for (int i = 0; i < output->Count(); ++i)
        EXPECT_NE(output->Line(i).text, cutLine);
    EXPECT_EQ(DeclaredCommentBytes(f.plc->records), 2 * 2048);

    // A controller that holds a header declaring more than was sent (as a
    // download of an earlier version left it) still uploads the chunks it
    // has.
    data->projectInfo.comment = LongComment(5000);
    ModalWatch longer;
    Trigger(kIdDownload);
    longer.Stop();
    for (QByteArray& r : f.plc->records)
        if (r.startsWith(QByteArray("\x05\x00", 2))) {
            r[7] = char(10000 & 0xFF);
            r[8] = char(10000 >> 8);
        }
    data->modified = 0;
    Trigger(kIdFileClose);
    f.prompts.shown.clear();
    ModalWatch upload;
    Trigger(kIdUpload);
    upload.Stop();
    EXPECT_TRUE(f.prompts.Texts().isEmpty()) << f.prompts.Texts().join('|').toStdString();
    ASSERT_EQ(data->open, 1);
    EXPECT_EQ(data->projectInfo.comment, LongComment(2048));
}

// The checksum question of online mode: Yes downloads the project, and
// online mode starts again once the pause has passed on the link's clock.
TEST_F(TransferWindow, OnlineModeStartsAgainAPauseAfterTheChecksumQuestionsDownload) {
    f.plc->checksum = ~data->GetProjectChecksum();
    f.prompts.answers = {PromptAnswer::Yes};
    ModalWatch download;
    Trigger(kIdOnlineMode);
    // The frame's timer runs the identification, the question and the
    // download beneath its progress dialog.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return f.plc->downloadEnded && !QApplication::activeModalWidget() &&
                   f.link.operation == kCommIdle;
        },
        30000));
    download.Stop();
    ASSERT_TRUE(download.selectionShown);
    ASSERT_GE(f.prompts.shown.size(), 1);
    EXPECT_EQ(f.prompts.shown[0].text,
              QStringLiteral("线上调试失败.PC与PLC中程序不一致. 是否下载程序？"));
    EXPECT_EQ(f.plc->checksum, data->GetProjectChecksum());

    // Not before the pause has passed.
    f.clock->now += CComCom::kOnlineAgainPauseMs - 1;
    for (int i = 0; i < 3; ++i)
        f.link.OnTimerTick(1);
    EXPECT_EQ(f.link.operation, kCommIdle);
    f.clock->now += 1;
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return f.link.IsOnlineMode() && f.link.onlineStep != kStepIdentify; }, 10000));
    EXPECT_EQ(f.prompts.shown.size(), 1) << f.prompts.Texts().join('|').toStdString();
    Trigger(kIdOnlineMode);  // off line again
    EXPECT_EQ(f.link.operation, kCommIdle);
}

TEST_F(TransferWindow, AProjectNameNoAsciiFrameCarriesIsRefusedBeforeThePortOpens) {
    f.link.state.comMode = 1;
    f.plc->mode = 1;
    const int most = TransferFormat::kFramedTextCharacters;
    data->projectInfo.name = QString(most + 1, u'名');
    const int opens = f.plc->opens;
    ModalWatch refused;
    Trigger(kIdDownload);
    refused.Stop();
    EXPECT_EQ(f.prompts.Texts(), QStringList{QStringLiteral(
                                     "下载失败: 项目名称超过了当前通讯方式一帧能传送的121个字符, "
                                     "请缩短后再下载.")});
    EXPECT_EQ(f.plc->opens, opens) << "the port was not opened";
    EXPECT_TRUE(f.plc->records.empty());

    // At the limit the name travels whole in one ASCII frame.
    data->projectInfo.name = QString(most, u'名');
    f.prompts.shown.clear();
    ModalWatch download;
    Trigger(kIdDownload);
    download.Stop();
    EXPECT_TRUE(f.prompts.Texts().isEmpty()) << f.prompts.Texts().join('|').toStdString();
    ASSERT_TRUE(f.plc->downloadEnded);
    const auto name = std::find_if(f.plc->records.begin(), f.plc->records.end(),
                                   [](const QByteArray& r) { return r.startsWith("\x05\x01"); });
    ASSERT_NE(name, f.plc->records.end());
    EXPECT_EQ(quint8(name->at(2)), 2 * most);
    EXPECT_EQ(name->size(), 3 + 2 * most);
}

// The road of the README: the simulator program on a socat pseudo-terminal
// pair, the link on COM9 (pinned to the other end), a running controller
// that is stopped for the download and run again after it, and an upload
// into an empty Korvane.
TEST_F(TransferWindow, TheSampleGoesToTheSimulatorProgramAndComesBack) {
    if (!PtyPair::HaveSocat()) GTEST_SKIP() << "socat is not installed";
    // The link with the default settings, as Korvane's first start copies
    // them; then the pair pins COM9 and the user chooses it.
    CComCom serial;
    PtyPair pty;
    ASSERT_TRUE(pty.Ready());
    QProcess plcsim;
    plcsim.start(
        QStringLiteral(KORVANE_PLCSIM),
        {pty.PeerPath(), QStringLiteral("--series"), QStringLiteral("1"), QStringLiteral("--model"),
         QStringLiteral("5"), QStringLiteral("--version"), QStringLiteral("0x100")});
    ASSERT_TRUE(plcsim.waitForStarted(5000));
    // The simulator has opened its device and waits for the first request.
    ASSERT_TRUE(TestSupport::WaitFor([&] { return pty.PeerOpenedBy(plcsim.processId()); }));
    serial.state.comId = PtyPair::kPort;
    GlobalInstallation<CComCom> line(&serial);

    ModalWatch download;
    Trigger(kIdDownload);
    download.Stop();
    EXPECT_TRUE(download.progressShown);
    EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('|').toStdString();
    // The stop question before, the run question after.
    EXPECT_EQ(f.prompts.Texts().size(), 2) << f.prompts.Texts().join('|').toStdString();
    const std::vector<ProgramFacts> original = Programs(*data);
    const quint32 checksum = data->GetProjectChecksum();

    data->modified = 0;
    Trigger(kIdFileClose);
    ASSERT_EQ(data->open, 0);
    ModalWatch upload;
    Trigger(kIdUpload);
    upload.Stop();
    EXPECT_TRUE(upload.progressShown);
    EXPECT_TRUE(f.Messages().isEmpty()) << f.Messages().join('|').toStdString();
    ASSERT_EQ(data->open, 1);
    Trigger(kIdCompileAll);
    EXPECT_EQ(Programs(*data), original);
    EXPECT_EQ(data->GetProjectChecksum(), checksum);
    plcsim.terminate();
    plcsim.waitForFinished(3000);
}

}  // namespace
