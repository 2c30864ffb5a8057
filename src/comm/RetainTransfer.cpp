#include "comm/RetainTransfer.h"

#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/LinkPort.h"
#include "comm/RetainRead.h"
#include "comm/RetainTexts.h"
#include "comm/RetainWrite.h"
#include "comm/TransferLink.h"
#include "common/UiPrompts.h"

RetainTransfer::RetainTransfer(CComCom& link) : link_(link) {}

RetainTransfer::~RetainTransfer() = default;

bool RetainTransfer::IsRunning() const {
    return transfer_ != nullptr;
}

bool RetainTransfer::OpenLink(quint32 operation, QStringView log) {
    if (link_.operation != kCommIdle || transfer_) return false;
    if (link_.Port().IsOpen()) link_.Port().Close();
    if (!link_.OpenPort()) {
        ThePrompts().Show(CommTexts::kPortOpenFailed.toString(), PromptIcon::Information,
                          PromptButtons::Ok);
        return false;
    }
    link_.StartLog(log);
    link_.ClearRetry();
    link_.operation = operation;
    total_ = done_ = 0;
    return true;
}

std::optional<QString> RetainTransfer::AskPassword(quint32 operation) {
    // The ticks that arrive beneath the prompt do nothing.
    link_.operation = kCommIdle;
    std::optional<QString> password = askPassword ? askPassword() : std::nullopt;
    link_.operation = operation;
    return password;
}

bool RetainTransfer::StartRead() {
    if (!OpenLink(kCommRetainRead, RetainTexts::kReadLog)) return false;
    data.Clear();
    link_.retainReadStep = 1;
    read_ = std::make_unique<RetainRead>(
        link_.state.comAddr, RetainRead::Hooks{[this] { return AskPassword(kCommRetainRead); }});
    transfer_ = std::make_unique<TransferLink>(
        link_, TransferLink::Session{
                   [this] { return read_->Next(); },
                   [this](std::span<const quint8> reply) { read_->HandleReply(reply); }});
    return true;
}

bool RetainTransfer::StartWrite() {
    if (!OpenLink(kCommRetainWrite, RetainTexts::kWriteLog)) return false;
    link_.retainWriteStep = 1;
    write_ = std::make_unique<RetainWrite>(data, link_.state.comAddr, RetainWrite::Hooks{[this] {
                                               return AskPassword(kCommRetainWrite);
                                           }});
    transfer_ = std::make_unique<TransferLink>(
        link_, TransferLink::Session{
                   [this] { return write_->Next(); },
                   [this](std::span<const quint8> reply) { write_->HandleReply(reply); }});
    return true;
}

void RetainTransfer::RunStep() {
    if (!transfer_) return;
    const TransferLink::Tick tick = transfer_->RunTick();
    if (read_) {
        total_ = read_->TotalBytes();
        done_ = read_->BytesDone();
    } else if (write_) {
        total_ = write_->TotalBytes();
        done_ = write_->BytesDone();
    }
    if (tick == TransferLink::Tick::Ended || tick == TransferLink::Tick::GaveUp)
        Finish(tick == TransferLink::Tick::GaveUp);
}

void RetainTransfer::Finish(bool gaveUp) {
    QString failure;
    bool readDone = false;
    if (gaveUp) {
        failure = QStringView(CommTexts::kReplyError).toString();
    } else if (read_) {
        readDone = read_->GetState() == RetainRead::State::Done;
        if (readDone) data = read_->Result();
        failure = read_->FailureMessage();
    } else if (write_) {
        failure = write_->FailureMessage();
    }
    // A read that did not complete leaves no data.
    if (read_ && !readDone) data.Clear();
    transfer_.reset();
    read_.reset();
    write_.reset();
    link_.EndOperation();
    if (readDone && refreshList) refreshList();
    if (!failure.isEmpty()) ThePrompts().Show(failure, PromptIcon::None, PromptButtons::Ok);
}
