// The retentive-data transfers of the link (operations 5 and 6).
#include "comm/CComCom.h"
#include "comm/RetainTexts.h"
#include "comm/RetainTransfer.h"

bool CComCom::StartRetainRead(std::function<std::optional<QString>()> askPassword,
                              DeviceDataFinished finished) {
    if (operation != kCommIdle) return false;
    auto transfer = std::make_unique<RetainTransfer>(DeviceDataTransfer::Direction::Read, retain,
                                                     state.comAddr);
    transfer->hooks.askPassword = std::move(askPassword);
    if (!StartDeviceData(kCommRetainRead, RetainTexts::kReadLog, std::move(transfer),
                         std::move(finished)))
        return false;
    retain.Clear();
    return true;
}

bool CComCom::StartRetainWrite(std::function<std::optional<QString>()> askPassword,
                               DeviceDataFinished finished) {
    if (operation != kCommIdle) return false;
    auto transfer = std::make_unique<RetainTransfer>(DeviceDataTransfer::Direction::Write, retain,
                                                     state.comAddr);
    transfer->hooks.askPassword = std::move(askPassword);
    return StartDeviceData(kCommRetainWrite, RetainTexts::kWriteLog, std::move(transfer),
                           std::move(finished));
}
