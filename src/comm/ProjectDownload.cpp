/*
 * Runs a download as a chain of steps: Next() builds the request for the current step, and
 * HandleReply() checks the answer and moves the step on. The way leads through identification, a
 * password if the controller wants one, the stop, the records one by one, the end request and an
 * optional run. Next() does not advance the step itself, so asking again after a lost reply gives
 * the same request. Fail() can end the download from either side, and once state_ has left Running
 * both methods return without effect. FitsTheFrames() needs no object and tests the record sizes
 * beforehand.
 */
#include "comm/ProjectDownload.h"

#include <array>

#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/TransferTexts.h"

namespace {

// The properties records whose text has no chunks: the sub-code after the area.
constexpr quint8 kPropertiesArea = 0x05;
constexpr quint8 kNameRecord = 0x01;
constexpr quint8 kDesignerRecord = 0x02;
constexpr quint8 kCompanyRecord = 0x03;
constexpr int kTextRecordHead = 3;  // area, sub-code, length byte

QString CaptionOf(TransferStage stage) {
    switch (stage) {
        case TransferStage::Selection:
            return TransferTexts::kDownloadSelection.toString();
        case TransferStage::Hardware:
            return TransferTexts::kDownloadHardware.toString();
        case TransferStage::Modules:
            return TransferTexts::kDownloadModules.toString();
        case TransferStage::ProgramInfo:
            return TransferTexts::kDownloadProgramInfo.toString();
        case TransferStage::ProgramCode:
            return TransferTexts::kDownloadProgramCode.toString();
        case TransferStage::QZCan:
            return TransferTexts::kDownloadQZCan.toString();
        case TransferStage::Comments:
            return TransferTexts::kDownloadComments.toString();
        case TransferStage::Properties:
            return TransferTexts::kDownloadProperties.toString();
        case TransferStage::MonitorTable:
            return TransferTexts::kDownloadMonitorTable.toString();
    }
    // A stage without a case above gets an empty caption.
    return {};
}

}  // namespace

// The records are built once here and kept; from then on frameIndex_ is the only position in them,
// and total_ waits for the end request.
ProjectDownload::ProjectDownload(const TransferProject& project, ModelIdentity model, quint32 total,
                                 quint8 station, Hooks hooks)
    : frames_(TransferFormat::BuildDownloadFrames(project)),
      model_(model),
      total_(total),
      station_(station),
      hooks_(std::move(hooks)) {}

bool ProjectDownload::FitsTheFrames(const TransferProject& project, quint8 mode, QString* refusal) {
    // Scratch output for the trial framing; only whether BuildFrame() returns zero counts, and
    // zero is taken as "does not fit".
    std::array<quint8, CComCom::kFrameSize> frame{};
    const auto fits = [&](const QByteArray& payload) {
        const std::span<const quint8> data(reinterpret_cast<const quint8*>(payload.constData()),
                                           std::size_t(payload.size()));
        return CComCom::BuildFrame(1, mode, TransferFormat::kDownloadFunction, 0, false, data,
                                   frame) != 0;
    };
    for (const TransferFrame& record : TransferFormat::BuildDownloadFrames(project)) {
        if (fits(record.payload)) continue;
        const QByteArray& payload = record.payload;
        QStringView field = TransferTexts::kFieldRecord;
        // Both bytes must exist before they are read. Records of other areas, and other sub-codes
        // of this area, keep the general field name.
        if (payload.size() > 1 && quint8(payload[0]) == kPropertiesArea) {
            const quint8 sub = quint8(payload[1]);
            if (sub == kNameRecord) field = TransferTexts::kFieldProjectName;
            if (sub == kDesignerRecord) field = TransferTexts::kFieldDesigner;
            if (sub == kCompanyRecord) field = TransferTexts::kFieldCompany;
        }
        // Finds the largest text by trying one character more each time, at two bytes a character
        // behind the three head bytes. If a frame took 100 payload bytes, 48 characters (99 bytes)
        // would pass and 49 (101 bytes) would not, so the answer would be 48.
        int most = 0;
        while (fits(QByteArray(kTextRecordHead + 2 * (most + 1), '\0')))
            ++most;
        // The caller may pass null when it needs only the verdict.
        if (refusal) *refusal = TransferTexts::kTextTooLongForFrame.toString().arg(field).arg(most);
        return false;
    }
    return true;
}

std::optional<TransferRequest> ProjectDownload::Next() {
    if (state_ != State::Running) return std::nullopt;
    switch (step_) {
        case Step::Identify:
            return TransferRequests::Identify();
        case Step::Password: {
            // A repeated request keeps the password typed for it.
            if (password_.isEmpty()) {
                const std::optional<QString> typed =
                    hooks_.askPassword ? hooks_.askPassword() : std::nullopt;
                // A cancelled prompt and a missing hook end the download alike, with no reason
                // after the general failure text.
                if (!typed) {
                    Fail(QString());
                    return std::nullopt;
                }
                password_ = *typed;
            }
            return TransferRequests::Password(password_,
                                              TransferTexts::kGetDownloadRight.toString());
        }
        case Step::Stop:
            // stopAsked_ keeps a repeated stop request from putting the question again. When the
            // PLC is not running the request goes out without a question.
            if (plcRunning_ && !stopAsked_) {
                if (!hooks_.askStop || !hooks_.askStop()) {
                    Fail(QString(), true);
                    return std::nullopt;
                }
                stopAsked_ = true;
            }
            return TransferRequests::Control(TransferFormat::StopForDownloadRequest(),
                                             TransferTexts::kStopAndDownload.toString());
        case Step::Records: {
            // The index is in range here: HandleReply() enters this step only with a non-empty
            // list and leaves it when the index reaches the size.
            const TransferFrame& frame = frames_[frameIndex_];
            TransferRequest request;
            request.function = TransferFormat::kDownloadFunction;
            request.payload = frame.payload;
            request.progress = frame.progress;
            request.caption = CaptionOf(frame.stage);
            request.secretFrom = frame.secretFrom;
            request.secretTo = frame.secretTo;
            return request;
        }
        case Step::End:
            return TransferRequests::Control(TransferFormat::EndOfDownloadRequest(total_),
                                             QString());
        case Step::Run:
            return TransferRequests::Control(TransferFormat::RunAfterDownloadRequest(), QString());
        case Step::Finished:
            break;
    }
    return std::nullopt;
}

void ProjectDownload::HandleReply(std::span<const quint8> reply) {
    if (state_ != State::Running) return;
    QString failure;
    const TransferRequests::ReplyCheck check =
        TransferRequests::CheckReply(reply, station_, &failure);
    if (check == TransferRequests::ReplyCheck::Fail) Fail(failure);
    // After Fail() this returns too. A result that is neither Fail nor Handle leaves the step
    // alone, so Next() repeats the request.
    if (check != TransferRequests::ReplyCheck::Handle) return;

    switch (step_) {
        case Step::Identify: {
            // Bytes 3 to 9 are read below, hence at least ten.
            if (reply.size() < 10) {
                Fail(QStringView(CommTexts::kReplyError).toString());
                return;
            }
            // Only these two values set the flag; another one leaves it as it was.
            if (reply[4] == 0xFF) plcRunning_ = true;
            if (reply[4] == 0x00) plcRunning_ = false;
            // Low byte first: 0x34 followed by 0x12 gives 0x1234.
            const quint16 modelCode = quint16(reply[5] | (reply[6] << 8));
            const quint16 versionCode = quint16(reply[7] | (reply[8] << 8));
            if (reply[3] != model_.series) {
                Fail(TransferTexts::kSeriesMismatch.toString());
                return;
            }
            if (modelCode != model_.model || versionCode != model_.version) {
                Fail(TransferTexts::kModelMismatch.toString());
                return;
            }
            step_ = reply[9] != 0 ? Step::Password : Step::Stop;
            return;
        }
        case Step::Password:
            // Overwritten before clearing, because clear() alone would let the buffer go with the
            // characters still in it.
            password_.fill(QChar(0));
            password_.clear();
            stopAsked_ = false;
            step_ = Step::Stop;
            return;
        case Step::Stop:
            // An empty list must skip Records, where Next() would index frames_[0].
            step_ = frames_.empty() ? Step::End : Step::Records;
            frameIndex_ = 0;
            return;
        case Step::Records:
            // The index moves only on an accepted reply, so an unanswered record is sent again and
            // none is passed over.
            if (++frameIndex_ == frames_.size()) step_ = Step::End;
            return;
        case Step::End:
            // Set before the run request, so a failure while starting the PLC still reports the
            // download itself as done.
            downloadDone_ = true;
            if (plcRunning_ && hooks_.askRun && hooks_.askRun()) {
                step_ = Step::Run;
            } else {
                step_ = Step::Finished;
                state_ = State::Done;
            }
            return;
        case Step::Run:
            step_ = Step::Finished;
            state_ = State::Done;
            return;
        case Step::Finished:
            return;
    }
}

// Ends the download for good from any step and drops the password. An empty reason leaves just the
// general failure text; downloadDone_ is not touched.
void ProjectDownload::Fail(const QString& reason, bool information) {
    password_.fill(QChar(0));
    password_.clear();
    state_ = State::Failed;
    step_ = Step::Finished;
    failureIsInformation_ = information;
    failure_ = TransferTexts::kDownloadFailed.toString() + reason;
}
