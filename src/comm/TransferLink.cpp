/*
 * Sends a session's requests one at a time: a tick takes a request or repeats the pending one, and
 * a good reply goes back to the session before the next is asked for.
 */
#include "comm/TransferLink.h"

#include <algorithm>

#include "comm/CComCom.h"

TransferLink::TransferLink(CComCom& link, Session session)
    : link_(link), session_(std::move(session)) {}

TransferLink::Tick TransferLink::RunTick() {
    if (ended_) return Tick::Ended;
    if (link_.RetryWaiting()) return Tick::Waiting;
    // pending_ outlives a failed attempt, so progress is added once however often the request is
    // sent.
    if (!pending_) {
        pending_ = session_.next();
        if (!pending_) {
            ended_ = true;
            return Tick::Ended;
        }
        progress_ += pending_->progress;
        if (!pending_->caption.isEmpty()) caption_ = pending_->caption;
    }
    const TransferRequest& request = *pending_;
    const int length = int(request.payload.size());
    // Checked before the copy, because the link's payload buffer has a fixed size.
    if (length > PlcState::kPayloadSize) {
        ended_ = true;
        return Tick::GaveUp;
    }
    std::copy(request.payload.begin(), request.payload.end(), link_.state.payload.begin());
    const CommLog::Mask secret{request.secretFrom, request.secretTo - request.secretFrom};
    const CommLog::Mask replySecret{request.replySecretFrom,
                                    request.replySecretTo - request.replySecretFrom};
    const CComCom::Attempt attempt =
        link_.Transact(request.function, request.reg, request.hasRegister, length, request.extra,
                       request.dataLength, secret, replySecret);
    if (attempt == CComCom::Attempt::Failed) return Tick::Waiting;
    if (attempt == CComCom::Attempt::GaveUp) {
        ended_ = true;
        return Tick::GaveUp;
    }
    // Ends the life of `request`, which refers into pending_; the next tick then asks the session
    // for a new one.
    pending_.reset();
    session_.handleReply(
        std::span<const quint8>(link_.replyFrame).first(std::size_t(link_.replyLength())));
    return Tick::Sent;
}
