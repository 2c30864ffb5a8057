// The retentive-data transfers of the link (operations 5 and 6).
#include "comm/CComCom.h"
#include "comm/RetainTexts.h"
#include "comm/RetainTransfer.h"

namespace {

// Common body of both start methods; the direction alone decides the operation, the log name and
// whether the old data is dropped. False means nothing was started.
bool StartRetain(CComCom& link, DeviceDataTransfer::Direction direction,
                 std::function<std::optional<QString>()> askPassword,
                 CComCom::DeviceDataFinished finished) {
    // Another operation keeps the link to itself.
    if (link.operation != kCommIdle) return false;
    const bool read = direction == DeviceDataTransfer::Direction::Read;
    auto transfer = std::make_unique<RetainTransfer>(direction, link.retain, link.state.comAddr);
    // The hook must be set before the move below, because StartDeviceData takes the transfer over
    // and leaves the local pointer empty.
    transfer->hooks.askPassword = std::move(askPassword);
    if (!link.StartDeviceData(read ? kCommRetainRead : kCommRetainWrite,
                              read ? RetainTexts::kReadLog : RetainTexts::kWriteLog,
                              std::move(transfer), std::move(finished)))
        return false;
    // Cleared only once the start has succeeded, so a refused read leaves the earlier retentive
    // data untouched. A write never clears it.
    if (read) link.retain.Clear();
    return true;
}

}  // namespace

bool CComCom::StartRetainRead(std::function<std::optional<QString>()> askPassword,
                              DeviceDataFinished finished) {
    return StartRetain(*this, DeviceDataTransfer::Direction::Read, std::move(askPassword),
                       std::move(finished));
}

bool CComCom::StartRetainWrite(std::function<std::optional<QString>()> askPassword,
                               DeviceDataFinished finished) {
    return StartRetain(*this, DeviceDataTransfer::Direction::Write, std::move(askPassword),
                       std::move(finished));
}
