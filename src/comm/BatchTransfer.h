#pragma once

#include "comm/BatchData.h"
#include "comm/DeviceDataTransfer.h"

// A batch read of the registers startAddress..endAddress into the table, or
// a batch write of the table, in chunks of at most 26 registers. A write
// sends each run of consecutive addresses from its own first address, so a
// table with gaps never puts a value into another register.
class BatchTransfer final : public DeviceDataTransfer {
public:
    static constexpr quint32 kChunkRegisters = 26;

    // A read appends to `data.entries` (which its starter empties) as the
    // replies come; a failed read leaves them empty. `data` must outlive the
    // transfer.
    BatchTransfer(Direction direction, BatchData& data, quint8 station);

    // The request for the registers from `address` on: function 3 (read) of
    // `count` registers, or function 16 (write) with those values.
    static TransferRequest ReadRequest(quint32 address, quint32 count);
    static TransferRequest WriteRequest(quint32 address, std::span<const BatchEntry> entries);

protected:
    DeviceDataIdentity DataIdentity() const override { return data_.identity; }
    void Begin() override;
    std::optional<TransferRequest> NextChunk() override;
    [[nodiscard]] bool HandleChunk(std::span<const quint8> reply) override;
    void OnFailed() override;

private:
    // Entries from the write index on that form one run of consecutive
    // addresses, at most one chunk.
    quint32 RunLength() const;

    BatchData& data_;
    quint32 currentAddress_ = 0;
    quint32 writeIndex_ = 0;
    quint32 chunkCount_ = 0;
};
