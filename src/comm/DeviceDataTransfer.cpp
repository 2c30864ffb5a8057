/*
 * Runs a transfer as a state machine driven from outside: Next() gives the request for the current
 * step, and HandleReply() moves the step on. Identification leads to the password step or straight
 * to the data, where the subclass supplies chunks and takes their replies. End() is the single way
 * out and fixes state and message together.
 */
#include "comm/DeviceDataTransfer.h"

#include "comm/CommTexts.h"

DeviceDataTransfer::DeviceDataTransfer(Direction direction, quint8 station, Texts texts)
    : direction_(direction), station_(station), texts_(std::move(texts)) {}

DeviceDataTransfer::~DeviceDataTransfer() {
    password_.fill(QChar(0));
}

std::optional<TransferRequest> DeviceDataTransfer::Next() {
    if (state_ != State::Running) return std::nullopt;
    switch (step_) {
        case Step::Identify:
            return TransferRequests::Identify();
        case Step::Password:
            // A repeated request keeps the password typed for it.
            if (password_.isEmpty()) {
                // An unset hook counts as a cancelled prompt.
                const std::optional<QString> typed =
                    hooks.askPassword ? hooks.askPassword() : std::nullopt;
                if (!typed) {
                    End(State::Failed, texts_.cancelled);
                    return std::nullopt;
                }
                password_ = *typed;
            }
            return TransferRequests::Password(password_, QString());
        case Step::Data: {
            std::optional<TransferRequest> chunk = NextChunk();
            // Success is found here, not in HandleReply(): after the last reply the transfer still
            // runs until Next() is called once more.
            if (!chunk) End(State::Done, texts_.done);
            return chunk;
        }
        case Step::Finished:
            break;
    }
    return std::nullopt;
}

void DeviceDataTransfer::HandleReply(std::span<const quint8> reply) {
    if (state_ != State::Running) return;
    QString failure;
    const TransferRequests::ReplyCheck check =
        TransferRequests::CheckReply(reply, station_, &failure);
    if (check == TransferRequests::ReplyCheck::Fail) {
        End(State::Failed, failure + texts_.failureSuffix);
        return;
    }
    // The step stays as it is, so the same stage goes on.
    if (check != TransferRequests::ReplyCheck::Handle) return;

    switch (step_) {
        case Step::Identify:
            // Byte 9 is the last one read below.
            if (reply.size() < 10) {
                GiveUp();
                return;
            }
            plc_.series = reply[3];
            // Low byte first: 0x34, 0x12 gives 0x1234.
            plc_.model = quint16(reply[5] | (reply[6] << 8));
            plc_.version = quint16(reply[7] | (reply[8] << 8));
            // Data goes only to the controller model it came from.
            if (direction_ == Direction::Write && plc_ != DataIdentity()) {
                End(State::Failed, texts_.mismatch);
                return;
            }
            // A nonzero byte asks for the password; Begin() then waits for the reply to it.
            if (reply[9] != 0) {
                step_ = Step::Password;
                return;
            }
            break;
        case Step::Password:
            password_.fill(QChar(0));
            password_.clear();
            break;
        case Step::Data:
            if (!HandleChunk(reply)) GiveUp();
            // Returns before Begin(), which must run once, ahead of the first chunk.
            return;
        case Step::Finished:
            return;
    }
    step_ = Step::Data;
    Begin();
}

void DeviceDataTransfer::GiveUp() {
    // Keeps the outcome of a transfer that has already ended.
    if (state_ != State::Running) return;
    End(State::Failed, QStringView(CommTexts::kReplyError).toString() + texts_.failureSuffix);
}

void DeviceDataTransfer::End(State state, const QString& message) {
    password_.fill(QChar(0));
    password_.clear();
    state_ = state;
    step_ = Step::Finished;
    message_ = message;
    // Called last, so an override already sees the final state and message.
    if (state == State::Failed) OnFailed();
}
