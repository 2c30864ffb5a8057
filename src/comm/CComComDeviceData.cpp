// The device-data transfers of the link: batch device data (operations 7 and
// 8) and the common driver that runs a device-data transfer on the tick.
#include "comm/BatchTransfer.h"
#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/DeviceDataTransfer.h"
#include "comm/LinkPort.h"
#include "comm/TransferLink.h"

// Runs one device-data transfer at a time over the link's port. StartBatchRead and StartBatchWrite
// build the transfer, StartDeviceData opens the port, takes ownership and joins the transfer to a
// TransferLink, and RunDeviceDataStep then runs one tick per call until the transfer ends or the
// link gives up. When the port does not open, StartDeviceData returns false and the finished
// callback is not called. The password prompt is wrapped so that operation is idle while it is
// open and returns to op only when a password was typed.
bool CComCom::StartDeviceData(quint32 op, QStringView logName,
                              std::unique_ptr<DeviceDataTransfer> transfer,
                              DeviceDataFinished finished) {
    if (port_->IsOpen()) port_->Close();
    if (!OpenPort()) return false;
    StartLog(logName);
    ClearRetry();
    operation = op;
    switch (op) {
        case kCommRetainRead:
            retainReadStep = 1;
            break;
        case kCommRetainWrite:
            retainWriteStep = 1;
            break;
        case kCommBatchRead:
            batchReadStep = 1;
            break;
        default:
            batchWriteStep = 1;
            break;
    }
    // The prompt runs inside a tick; the ticks under it find no operation.
    auto ask = std::move(transfer->hooks.askPassword);
    transfer->hooks.askPassword = [this, op, ask = std::move(ask)]() -> std::optional<QString> {
        operation = kCommIdle;
        std::optional<QString> typed = ask ? ask() : std::nullopt;
        if (typed) operation = op;
        return typed;
    };
    // The old link goes first, since its callbacks hold a bare pointer to the transfer that the
    // next line replaces.
    deviceDataLink_.reset();
    deviceData_ = std::move(transfer);
    DeviceDataTransfer* running = deviceData_.get();
    deviceDataLink_ = std::make_unique<TransferLink>(
        *this, TransferLink::Session{
                   [running] { return running->Next(); },
                   [running](std::span<const quint8> reply) { running->HandleReply(reply); }});
    deviceDataFinished_ = std::move(finished);
    return true;
}

void CComCom::RunDeviceDataStep() {
    if (!deviceDataLink_ || !deviceData_) return;
    const TransferLink::Tick tick = deviceDataLink_->RunTick();
    if (tick == TransferLink::Tick::GaveUp) deviceData_->GiveUp();
    if (deviceData_->GetState() == DeviceDataTransfer::State::Running &&
        tick != TransferLink::Tick::Ended && tick != TransferLink::Tick::GaveUp)
        return;
    // The transfer ended: the operation goes before anyone is told.
    EndOperation();
    deviceDataLink_.reset();
    // Moved out before the call, so the callback may start another transfer and store its own
    // callback. deviceData_ stays alive for the reference passed, until the next StartDeviceData
    // replaces it.
    DeviceDataFinished finished = std::move(deviceDataFinished_);
    deviceDataFinished_ = nullptr;
    if (finished) finished(*deviceData_);
}

bool CComCom::StartBatchRead(std::function<std::optional<QString>()> askPassword,
                             DeviceDataFinished finished) {
    auto transfer =
        std::make_unique<BatchTransfer>(DeviceDataTransfer::Direction::Read, batch, state.comAddr);
    transfer->hooks.askPassword = std::move(askPassword);
    if (!StartDeviceData(kCommBatchRead, CommTexts::kLogBatchRead, std::move(transfer),
                         std::move(finished)))
        return false;
    // Cleared only after a successful start, so a port that does not open leaves the earlier
    // entries in place.
    batch.entries.clear();
    return true;
}

bool CComCom::StartBatchWrite(std::function<std::optional<QString>()> askPassword,
                              DeviceDataFinished finished) {
    auto transfer =
        std::make_unique<BatchTransfer>(DeviceDataTransfer::Direction::Write, batch, state.comAddr);
    transfer->hooks.askPassword = std::move(askPassword);
    return StartDeviceData(kCommBatchWrite, CommTexts::kLogBatchWrite, std::move(transfer),
                           std::move(finished));
}
