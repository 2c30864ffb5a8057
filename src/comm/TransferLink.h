#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <span>

#include "comm/TransferRequest.h"

class CComCom;

// Runs one project transfer (a download or an upload session) over the link:
// each tick sends the session's current request through the link's common
// transaction and hands a good reply to the session, or waits while a retry
// waits. A request is taken from the session once and sent again by the
// retry rule; after the last allowed attempt the transfer ends with the
// link's reply error.
class TransferLink {
public:
    struct Session {
        std::function<std::optional<TransferRequest>()> next;
        std::function<void(std::span<const quint8> reply)> handleReply;
    };
    enum class Tick { Waiting, Sent, Ended, GaveUp };

    TransferLink(CComCom& link, Session session);

    // One tick of the link's timer.
    Tick RunTick();
    // Bytes the requests taken so far added to the progress count.
    quint32 Progress() const { return progress_; }
    // The caption of the request in flight.
    const QString& Caption() const { return caption_; }

private:
    CComCom& link_;
    Session session_;
    std::optional<TransferRequest> pending_;
    quint32 progress_ = 0;
    QString caption_;
    bool ended_ = false;
};
