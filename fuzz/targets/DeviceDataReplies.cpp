// Replies of a controller to the batch device-data and retentive-data
// transfers, fed to their step machines one after the other (a read and a
// write of each): each reply is a length byte and that many bytes of the
// input.
#include <span>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "comm/BatchTransfer.h"
#include "comm/RetainAreas.h"
#include "comm/RetainTransfer.h"

namespace {

void Feed(DeviceDataTransfer& transfer, const std::uint8_t* data, std::size_t size) {
    transfer.hooks.askPassword = [] { return std::optional<QString>(QStringLiteral("pw")); };
    std::size_t at = 0;
    while (at < size && transfer.Next()) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        transfer.HandleReply(std::span<const quint8>(data + at + 1, length));
        at += 1 + length;
    }
}

// Retentive data with a few devices in every area, odd numbers and a gap
// included, so that every kind of write request is asked for.
RetainData SomeRetainData() {
    RetainData data;
    for (int position = 0; position < RetainAreas::kCount; ++position) {
        const RetainAreas::AreaInfo& info = RetainAreas::At(position);
        RetainData::Area area;
        for (const quint32 offset : {1u, 2u, 3u, 5u})
            if (info.low + offset <= info.high)
                area.push_back({info.kind, info.low + offset, offset * 0x1111u});
        data.areas.push_back(std::move(area));
    }
    return data;
}

}  // namespace

KORVANE_FUZZ_TARGET(DeviceDataReplies) {
    BatchData batchRead;
    batchRead.startAddress = 100;
    batchRead.endAddress = 200;
    BatchTransfer read(DeviceDataTransfer::Direction::Read, batchRead, 1);
    Feed(read, data, size);

    BatchData batchWrite;
    batchWrite.entries = {{10, 1}, {11, 2}, {40, 3}, {13255, 4}};
    BatchTransfer write(DeviceDataTransfer::Direction::Write, batchWrite, 1);
    Feed(write, data, size);

    RetainData retainRead;
    RetainTransfer retainReader(DeviceDataTransfer::Direction::Read, retainRead, 1);
    Feed(retainReader, data, size);

    RetainData retainWrite = SomeRetainData();
    RetainTransfer retainWriter(DeviceDataTransfer::Direction::Write, retainWrite, 1);
    Feed(retainWriter, data, size);
    return 0;
}
