/*
 * Runs the project download and upload as modal operations and binds them, with the two data
 * dialogs, to their commands. Both transfers take the same path: open the port, mark the link's
 * operation, then let a TransferLink drive the session's Next and HandleReply from a timer beneath
 * the progress dialog. EndOperation follows as soon as that dialog closes, and the outcome is
 * reported after it. An upload is applied to the project at the very end, from the session's
 * result. The shared selection carries the user's choice from one transfer to the next dialog.
 */
#include "comm/ui/TransferCommands.h"

#include <QTimer>
#include <memory>

#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/DownloadSelection.h"
#include "comm/LinkPort.h"
#include "comm/ProjectDownload.h"
#include "comm/ProjectUpload.h"
#include "comm/TransferLink.h"
#include "comm/TransferTexts.h"
#include "comm/ui/CAuthorityDlg.h"
#include "comm/ui/CSelDld.h"
#include "comm/ui/DlgDevData.h"
#include "comm/ui/DlgRetainData.h"
#include "common/UiPrompts.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "project/CData.h"
#include "project/ProjectTransfer.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"
#include "shell/ui/CProgressDlg.h"

namespace {

constexpr int kTickMs = 10;

// No value means the user cancelled, which stays distinct from an empty password that was
// confirmed.
std::optional<QString> AskPassword(QWidget* parent) {
    CAuthorityDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Password();
}

bool OpenLink(CComCom& link) {
    // A port that is still open is closed first, so each transfer starts on a newly opened one.
    if (link.Port().IsOpen()) link.Port().Close();
    if (link.OpenPort()) return true;
    ThePrompts().Show(CommTexts::kPortOpenFailed.toString(), PromptIcon::Information,
                      PromptButtons::Ok);
    return false;
}

// Runs the session on a 10 ms timer beneath the modal progress dialog until
// it ends or the user cancels. True when it ended by itself; `gaveUp` tells
// whether the link gave up on a request.
bool RunBeneathProgress(TransferLink& transfer, quint32 total, QWidget* parent,
                        const std::function<quint32()>& range, bool* gaveUp) {
    CProgressDlg dialog(parent);
    dialog.SetMax(qint32(total));
    QTimer timer;
    bool ended = false;
    QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
        // Ticks can still arrive between the end of the session and the closing of the dialog;
        // they must not run the finished session again.
        if (ended) return;
        const TransferLink::Tick tick = transfer.RunTick();
        dialog.position = qint32(transfer.Progress());
        // Read again on every tick, because an upload learns its total while it runs. A download
        // passes no range and keeps the total set above.
        if (range) dialog.maximum = qint32(range());
        dialog.statusText = transfer.Caption();
        // gaveUp is written here and nowhere else, so after a cancel it still holds what the
        // caller put in.
        if (tick == TransferLink::Tick::Ended || tick == TransferLink::Tick::GaveUp) {
            ended = true;
            *gaveUp = tick == TransferLink::Tick::GaveUp;
            dialog.doneFlag = 1;
        }
    });
    timer.start(kTickMs);
    dialog.exec();
    timer.stop();
    // Still false when the dialog was closed before the session reached its end.
    return ended;
}

}  // namespace

// Once the transfer has run, the result is DownloadDone on every path. A cancel or a lost reply
// after the controller took the whole project therefore still returns true.
bool DownloadProject(const TransferCommandContext& context) {
    CData& data = TheData();
    QWidget* parent = context.parent ? context.parent() : nullptr;
    if (context.compileAll && !context.compileAll()) {
        ThePrompts().Show(TransferTexts::kCompileFailed.toString(), PromptIcon::Information,
                          PromptButtons::Ok);
        return false;
    }
    CSelDld select(*context.selection, data.GetCommentDownloadSize(TheMemLib()),
                   data.GetMonitorTableDownloadSize(), parent);
    if (select.exec() != QDialog::Accepted) return false;
    // Remembered as soon as the dialog is accepted, so the next one opens with this choice even if
    // the download fails.
    const DownloadSelection selection = select.Selection();
    *context.selection = selection;
    const TransferProject project = BuildTransferProject(data, selection.Flags(), TheMemLib());
    const quint32 total =
        data.GetDownloadSize(selection.comments, selection.monitorTable, TheMemLib());

    CComCom& link = TheComCom();
    QString tooLong;
    // Checked before the port is opened, so a project that does not fit is refused with nothing
    // sent.
    if (!ProjectDownload::FitsTheFrames(project, link.state.comMode, &tooLong)) {
        ThePrompts().Show(TransferTexts::kDownloadFailed.toString() + tooLong,
                          PromptIcon::Exclamation, PromptButtons::Ok);
        return false;
    }
    if (!OpenLink(link)) return false;
    // From here until EndOperation the link counts as downloading. The early returns all lie above
    // this line; one added below it would leave the link marked busy.
    link.operation = kCommDownload;
    link.ClearRetry();
    link.StartLog(CommTexts::kLogDownload);
    ProjectDownload::Hooks hooks;
    hooks.askPassword = [parent] { return AskPassword(parent); };
    hooks.askStop = [] {
        return ThePrompts().Show(TransferTexts::kStopQuestion.toString(), PromptIcon::Question,
                                 PromptButtons::YesNo) == PromptAnswer::Yes;
    };
    hooks.askRun = [] {
        return ThePrompts().Show(TransferTexts::kRunQuestion.toString(), PromptIcon::Question,
                                 PromptButtons::YesNo) == PromptAnswer::Yes;
    };
    ProjectDownload download(project, {data.model.kind, data.model.code1, data.model.code2}, total,
                             link.state.comAddr, hooks);
    // The callbacks hold the session by reference, so it has to be declared before the
    // TransferLink and outlive it.
    TransferLink transfer(link,
                          {[&] { return download.Next(); },
                           [&](std::span<const quint8> reply) { download.HandleReply(reply); }});
    bool gaveUp = false;
    const bool ended = RunBeneathProgress(transfer, total, parent, {}, &gaveUp);
    // Ended before any message opens, so the link is not left marked as busy while a prompt waits
    // for the user.
    link.EndOperation();
    // Depends on what the controller took, not on how the dialog closed: a cancel after completion
    // still gets this warning.
    if (download.DownloadDone() && TransferFormat::CutsProjectComment(project))
        TheOutputList().Add({TransferTexts::kProjectCommentCut.toString().arg(
                                 TransferFormat::kProjectCommentCharacters),
                             std::nullopt, kImageWarning, 1u});
    if (!ended) {
        // The controller got part of the project only.
        if (!download.DownloadDone())
            ThePrompts().Show(TransferTexts::kDownloadCancelled.toString(), PromptIcon::Exclamation,
                              PromptButtons::Ok);
        return download.DownloadDone();
    }
    if (gaveUp) {
        ThePrompts().Show(CommTexts::kReplyError.toString(), PromptIcon::Exclamation,
                          PromptButtons::Ok);
        return download.DownloadDone();
    }
    // A failure without a message stays silent here.
    if (download.GetState() == ProjectDownload::State::Failed &&
        !download.FailureMessage().isEmpty()) {
        const bool information = download.FailureIsInformation();
        ThePrompts().ShowCaptioned(
            information ? TransferTexts::kInformationCaption.toString() : QString(),
            download.FailureMessage(),
            information ? PromptIcon::Information : PromptIcon::Exclamation, PromptButtons::Ok);
    }
    return download.DownloadDone();
}

namespace {

void Upload(const TransferCommandContext& context) {
    if (context.closeProject && !context.closeProject()) return;
    CData& data = TheData();
    QWidget* parent = context.parent ? context.parent() : nullptr;
    CComCom& link = TheComCom();
    if (!OpenLink(link)) return;
    link.operation = kCommUpload;
    link.ClearRetry();
    link.StartLog(CommTexts::kLogUpload);

    // Set by knowsModel and used by adoptModel, so the model has to be looked up before it can be
    // adopted. It points into the device library and is not owned.
    const DevTypeInfo* entry = nullptr;
    const ProjectLibraries libraries{TheInsLib(), TheMemLib(), TheKeywordLib()};
    ProjectUpload::Hooks hooks;
    hooks.knowsModel = [&entry](quint8 series, quint16 model, quint16 version) {
        const int index = TheDevLib().FindIndex(series, model, version);
        entry = index < 0 ? nullptr : &TheDevLib().At(index);
        return entry != nullptr;
    };
    hooks.askPassword = [parent, &link] {
        // The link is marked idle while the prompt is open, since its event loop keeps the rest of
        // the program running. The upload mark comes back whether or not a password was given.
        link.operation = kCommIdle;
        std::optional<QString> password = AskPassword(parent);
        link.operation = kCommUpload;
        return password;
    };
    hooks.adoptModel = [&] {
        // The model is adopted first, because the fact read below comes from the project's model
        // after the change.
        if (entry) static_cast<void>(AdoptUploadedModel(data, *entry, libraries));
        ProjectUpload::ModelFacts facts;
        facts.hasQZCan =
            data.model.GetIniInt(QStringLiteral("NwConfig"), QStringLiteral("IsSptQZCAN")) != 0;
        return facts;
    };
    ProjectUpload upload(link.state.comAddr, hooks);
    TransferLink transfer(link,
                          {[&] { return upload.Next(); },
                           [&](std::span<const quint8> reply) { upload.HandleReply(reply); }});
    bool gaveUp = false;
    // 10000 is a starting range that lasts until the first tick asks the session for its total.
    const bool ended = RunBeneathProgress(
        transfer, 10000, parent, [&] { return upload.Total(); }, &gaveUp);
    link.EndOperation();

    bool ok = ended && !gaveUp && upload.GetState() == ProjectUpload::State::Done;
    // A cancelled upload matches neither branch and gets no message; it falls through to the reset
    // below.
    if (ended && gaveUp)
        ThePrompts().Show(
            TransferTexts::kUploadFailed.toString() + CommTexts::kReplyError.toString(),
            PromptIcon::Exclamation, PromptButtons::Ok);
    else if (ended && upload.GetState() == ProjectUpload::State::Failed)
        ThePrompts().ShowCaptioned(upload.FailureCaption(), upload.FailureMessage(),
                                   PromptIcon::Exclamation, PromptButtons::Ok);
    if (ok) {
        *context.selection = DownloadSelection::FromFlags(upload.Result().selection);
        QString error;
        QStringList messages;
        ok = ApplyUploadedProject(data, upload.Result(), libraries, TheDevLib(), TheOutputList(),
                                  &messages, &error);
        // Listed even when applying failed, so the user sees what was noticed up to that point.
        for (const QString& message : messages)
            TheOutputList().Add({message, std::nullopt, kImagePlain, 1u});
        if (!ok)
            ThePrompts().Show(TransferTexts::kUploadFailed.toString() + error,
                              PromptIcon::Exclamation, PromptButtons::Ok);
    }
    // adoptModel may already have changed the project, so any outcome but full success resets it
    // and leaves no half-loaded project behind.
    if (!ok) {
        data.Reset();
        return;
    }
    if (context.projectUploaded) context.projectUploaded();
}

}  // namespace

void RegisterTransferCommands(CommandTable& table, TransferCommandContext context) {
    // The handlers run long after this function returns, so they share ownership of one context.
    auto shared = std::make_shared<TransferCommandContext>(std::move(context));
    table.Register(kIdDownload, [shared] { static_cast<void>(DownloadProject(*shared)); });
    table.Register(kIdUpload, [shared] { Upload(*shared); });
    table.Register(kIdBatchData, [shared] {
        // The parent is asked for when the command runs, not when it is registered.
        DlgDevData::Open(TheComCom(), TheDevLib(), shared->parent ? shared->parent() : nullptr);
    });
    table.Register(kIdRetainData, [shared] {
        DlgRetainData::Open(TheComCom(), TheDevLib(), shared->parent ? shared->parent() : nullptr);
    });
}
