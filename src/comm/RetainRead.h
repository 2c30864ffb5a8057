#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "comm/RetainArea.h"
#include "comm/RetainData.h"
#include "comm/TransferRequest.h"

// One read of the controller's retentive data: identification, the PLC
// password where the controller asks for one, the query of the seven
// retentive areas and the values of each area in chunks (bytes through the
// byte read, 16-bit and 32-bit values through register reads). The link
// asks for the next request, sends it, applies its retry rule and hands
// every reply that passed the frame checks to HandleReply.
class RetainRead {
public:
    struct Hooks {
        // The PLC password prompt: the typed password, none when cancelled.
        std::function<std::optional<QString>()> askPassword;
    };
    enum class State { Running, Done, Failed };

    RetainRead(quint8 station, Hooks hooks);

    // The request to send now; none when the read has ended.
    std::optional<TransferRequest> Next();
    // A reply that passed the frame checks, in binary form from the station
    // byte on, to the request Next() gave last.
    void HandleReply(std::span<const quint8> reply);

    State GetState() const { return state_; }
    // Why the read failed: the reason alone.
    const QString& FailureMessage() const { return failure_; }
    // The data read: the controller's identity and seven areas once done.
    const RetainData& Result() const { return data_; }
    quint32 TotalBytes() const { return total_; }
    quint32 BytesDone() const { return done_; }

    // The registers of the area query: two words for each of the seven areas.
    static constexpr quint16 kAreaQueryFirst = 1939;
    static constexpr int kAreaQueryWords = 14;

private:
    enum class Step { Identify, Password, Query, Chunk, Finished };

    void Fail(const QString& reason);
    bool TakeAreas(std::span<const quint8> reply);
    // Moves to the next area that holds devices; finishes after the last.
    void NextArea();

    quint8 station_ = 1;
    Hooks hooks_;
    State state_ = State::Running;
    Step step_ = Step::Identify;
    QString failure_;
    QString password_;
    RetainData data_;
    std::vector<RetainArea> descriptors_;
    std::size_t areaIndex_ = 0;
    quint32 current_ = 0;
    quint32 chunk_ = 0;  // devices asked for by the request in flight
    quint32 total_ = 0;
    quint32 done_ = 0;
};
