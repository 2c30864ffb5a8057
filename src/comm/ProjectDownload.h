#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "comm/TransferFormat.h"
#include "comm/TransferRequest.h"

// One download of a project to the controller: identification, the PLC
// password where the controller asks for one, the stop of a running PLC,
// every record of the transfer format, the end of the download and, when
// the PLC was running, the run request. The link asks for the next request,
// sends it, applies its retry rule and hands every reply that passed the
// frame checks to HandleReply; the questions go to the hooks.
class ProjectDownload {
public:
    // The project's controller model as the identification reply names it.
    struct ModelIdentity {
        quint8 series = 0;
        quint16 model = 0;
        quint16 version = 0;
    };
    struct Hooks {
        // The PLC password prompt: the typed password, none when cancelled.
        std::function<std::optional<QString>()> askPassword;
        // Yes to stopping the running PLC.
        std::function<bool()> askStop;
        // Yes to running the PLC after the download.
        std::function<bool()> askRun;
    };
    enum class State { Running, Done, Failed };

    ProjectDownload(const TransferProject& project, ModelIdentity model, quint32 total,
                    quint8 station, Hooks hooks);

    // Before the link opens: whether every record of `project` fits one
    // frame of the link's framing `mode` (0 RTU, other ASCII). The project
    // name, designer and company records carry up to 125 characters, more
    // than one ASCII frame holds; such a text gives false and, in `refusal`,
    // the text's field and the most characters the framing carries.
    [[nodiscard]] static bool FitsTheFrames(const TransferProject& project, quint8 mode,
                                            QString* refusal);

    // The request to send now; none when the download has ended.
    std::optional<TransferRequest> Next();
    // A reply that passed the frame checks, in binary form from the station
    // byte on, to the request Next() gave last.
    void HandleReply(std::span<const quint8> reply);

    State GetState() const { return state_; }
    // The message of a failure: "下载失败: " and the reason (none when the
    // user cancelled the password or declined to stop the PLC).
    const QString& FailureMessage() const { return failure_; }
    // Whether the failure box is captioned "信息" (the user declined to stop
    // the PLC) rather than with the product name.
    bool FailureIsInformation() const { return failureIsInformation_; }
    // The controller acknowledged the end of the download.
    bool DownloadDone() const { return downloadDone_; }
    // The controller was running at identification.
    bool PlcWasRunning() const { return plcRunning_; }

private:
    enum class Step { Identify, Password, Stop, Records, End, Run, Finished };

    void Fail(const QString& reason, bool information = false);

    std::vector<TransferFrame> frames_;
    ModelIdentity model_;
    quint32 total_ = 0;
    quint8 station_ = 1;
    Hooks hooks_;

    State state_ = State::Running;
    Step step_ = Step::Identify;
    std::size_t frameIndex_ = 0;
    bool plcRunning_ = false;
    bool stopAsked_ = false;
    bool downloadDone_ = false;
    bool failureIsInformation_ = false;
    QString failure_;
    QString password_;
};
