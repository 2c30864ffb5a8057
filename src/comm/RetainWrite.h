#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <span>

#include "comm/RetainData.h"
#include "comm/TransferRequest.h"

// One write of retentive data to the controller: identification (the
// controller must be of the data's series, model and version), the PLC
// password where the controller asks for one, and the values of every area
// in chunks of registers. Bytes go two to a register from an even device
// number; a byte at an odd number, or one left alone at the end of an area,
// goes by itself as eight bits. Each request covers devices whose numbers
// follow one another.
class RetainWrite {
public:
    struct Hooks {
        std::function<std::optional<QString>()> askPassword;
    };
    enum class State { Running, Done, Failed };

    RetainWrite(const RetainData& data, quint8 station, Hooks hooks);

    std::optional<TransferRequest> Next();
    void HandleReply(std::span<const quint8> reply);

    State GetState() const { return state_; }
    const QString& FailureMessage() const { return failure_; }
    quint32 TotalBytes() const { return total_; }
    quint32 BytesDone() const { return done_; }

private:
    enum class Step { Identify, Password, Chunk, Finished };
    // The request in flight: the function, the quantity it should echo, the
    // entries it carries and the bytes they add to the progress.
    struct Chunk {
        quint8 function = 16;
        quint16 quantity = 0;
        std::size_t entries = 0;
        quint32 bytes = 0;
    };

    void Fail(const QString& reason);
    // Skips areas with nothing left; finishes after the last.
    void SkipDoneAreas();
    TransferRequest BuildChunk();

    RetainData data_;
    quint8 station_ = 1;
    Hooks hooks_;
    State state_ = State::Running;
    Step step_ = Step::Identify;
    QString failure_;
    QString password_;
    std::size_t areaIndex_ = 0;
    std::size_t entryIndex_ = 0;
    Chunk chunk_;
    quint32 total_ = 0;
    quint32 done_ = 0;
};
