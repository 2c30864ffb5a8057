#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "comm/RetainData.h"

class CComCom;
class RetainRead;
class RetainWrite;
class TransferLink;

// The link's retentive-data transfers, operations 5 (read) and 6 (write):
// the data they fill and send, and the one that runs. The link's 10 ms tick
// performs one transaction of it, so a transfer runs beneath the modal
// dialog that follows its progress.
class RetainTransfer {
public:
    explicit RetainTransfer(CComCom& link);
    ~RetainTransfer();
    RetainTransfer(const RetainTransfer&) = delete;
    RetainTransfer& operator=(const RetainTransfer&) = delete;

    // The data of the last completed read, or as imported or edited.
    RetainData data;
    // Set by the open dialog: rebuilds its list when a read completes.
    std::function<void()> refreshList;
    // The PLC password prompt: the typed password, none when cancelled.
    std::function<std::optional<QString>()> askPassword;

    // Each opens the port anew ("通讯口打开失败." when it cannot) and starts
    // its operation. A read empties the data first; a write keeps it. False
    // when nothing started, also while another operation runs.
    [[nodiscard]] bool StartRead();
    [[nodiscard]] bool StartWrite();
    // One transaction of the running transfer.
    void RunStep();

    bool IsRunning() const;
    quint32 TotalBytes() const { return total_; }
    quint32 BytesDone() const { return done_; }

private:
    bool OpenLink(quint32 operation, QStringView log);
    void Finish(bool gaveUp);
    std::optional<QString> AskPassword(quint32 operation);

    CComCom& link_;
    std::unique_ptr<RetainRead> read_;
    std::unique_ptr<RetainWrite> write_;
    std::unique_ptr<TransferLink> transfer_;
    quint32 total_ = 0;
    quint32 done_ = 0;
};
