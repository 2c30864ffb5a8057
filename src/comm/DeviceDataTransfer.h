#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <span>

#include "comm/DeviceDataIdentity.h"
#include "comm/TransferRequest.h"

// The common course of a transfer of device values between the workstation
// and the controller (batch device data, retentive data): identify the
// controller, send the PLC password when it asks for one, check that the
// controller is the model the data belongs to (writes), then the chunks of
// the transfer itself, with progress counted in bytes. Every reply first
// passes the transfer checks (station, exception replies; busy and
// acknowledge repeat the request). The link sends the requests on its tick
// (TransferLink) and hands every reply that passed the frame checks to
// HandleReply.
class DeviceDataTransfer {
public:
    enum class Direction { Read, Write };
    enum class State { Running, Done, Failed };
    // The messages that end the transfer.
    struct Texts {
        QString done;           // a completed transfer; may be empty
        QString failureSuffix;  // follows the failure text of a reply
        QString cancelled;      // the password prompt was cancelled
        QString mismatch;       // a write to a controller of another model
    };
    struct Hooks {
        // The PLC password prompt: the typed password, none when cancelled.
        std::function<std::optional<QString>()> askPassword;
    };

    DeviceDataTransfer(Direction direction, quint8 station, Texts texts);
    virtual ~DeviceDataTransfer();
    DeviceDataTransfer(const DeviceDataTransfer&) = delete;
    DeviceDataTransfer& operator=(const DeviceDataTransfer&) = delete;

    Hooks hooks;

    // The request to send now; none when the transfer has ended.
    std::optional<TransferRequest> Next();
    // A reply that passed the frame checks, in binary form from the station
    // byte on, to the request Next() gave last.
    void HandleReply(std::span<const quint8> reply);
    // The link gave up on the request in flight.
    void GiveUp();

    State GetState() const { return state_; }
    Direction GetDirection() const { return direction_; }
    // The message to show at the end (empty: nothing to show).
    const QString& Message() const { return message_; }
    // The identity of the controller that answered (after identification).
    const DeviceDataIdentity& PlcIdentity() const { return plc_; }
    quint32 TotalBytes() const { return totalBytes_; }
    quint32 BytesDone() const { return bytesDone_; }

protected:
    // Writes: the model the data belongs to.
    virtual DeviceDataIdentity DataIdentity() const { return {}; }
    // After identification and password: set the total and the first chunk.
    virtual void Begin() = 0;
    // The next chunk; none when every chunk went.
    virtual std::optional<TransferRequest> NextChunk() = 0;
    // A reply to the chunk NextChunk() gave last. Returns false when the
    // reply cannot be used; the transfer then fails with the reply error.
    [[nodiscard]] virtual bool HandleChunk(std::span<const quint8> reply) = 0;
    // The transfer failed or was cancelled (a read drops what it read).
    virtual void OnFailed() {}

    void SetTotal(quint32 total) { totalBytes_ = total; }
    void AddDone(quint32 bytes) { bytesDone_ += bytes; }

private:
    enum class Step { Identify, Password, Data, Finished };
    void End(State state, const QString& message);

    Direction direction_;
    quint8 station_;
    Texts texts_;
    State state_ = State::Running;
    Step step_ = Step::Identify;
    DeviceDataIdentity plc_;
    QString password_;
    QString message_;
    quint32 totalBytes_ = 0;
    quint32 bytesDone_ = 0;
};
