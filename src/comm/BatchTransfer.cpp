/*
 * Cuts a batch read or write into requests and applies their replies to the shared table. Begin
 * sets the position and the total, NextChunk builds the request at that position and notes its
 * size in chunkCount_, and HandleChunk checks the reply against that size. The position moves only
 * on an accepted reply, so asking for a chunk again before that gives the same request. An empty
 * result from NextChunk means that nothing is left.
 */
#include "comm/BatchTransfer.h"

#include "comm/DeviceDataTexts.h"

namespace {

DeviceDataTransfer::Texts TextsOf(DeviceDataTransfer::Direction direction) {
    using namespace DeviceDataTexts;
    DeviceDataTransfer::Texts texts;
    const bool read = direction == DeviceDataTransfer::Direction::Read;
    texts.done = (read ? kBatchReadDone : kBatchWriteDone).toString();
    texts.failureSuffix = (read ? kBatchReadFailed : kBatchWriteFailed).toString();
    texts.cancelled = (read ? kBatchReadCancelled : kBatchWriteCancelled).toString();
    texts.mismatch = kBatchMismatch.toString();
    return texts;
}

}  // namespace

// TextsOf is a free function of the direction alone because it runs for the base class, before
// data_ is bound.
BatchTransfer::BatchTransfer(Direction direction, BatchData& data, quint8 station)
    : DeviceDataTransfer(direction, station, TextsOf(direction)), data_(data) {}

TransferRequest BatchTransfer::ReadRequest(quint32 address, quint32 count) {
    return TransferRequests::ReadRegisters(quint16(address), quint8(count));
}

TransferRequest BatchTransfer::WriteRequest(quint32 address, std::span<const BatchEntry> entries) {
    std::vector<quint16> values;
    values.reserve(entries.size());
    for (const BatchEntry& entry : entries)
        values.push_back(quint16(entry.value));
    return TransferRequests::WriteRegisters(quint16(address), values);
}

void BatchTransfer::Begin() {
    if (GetDirection() == Direction::Read) {
        data_.identity = PlcIdentity();
        currentAddress_ = data_.startAddress;
        // The total counts bytes, two per register: 100 to 151 is 52 registers, so 104. A reversed
        // range counts as 0 instead of wrapping, and NextChunk then ends at once.
        SetTotal(data_.endAddress >= data_.startAddress
                     ? 2 * (data_.endAddress - data_.startAddress + 1)
                     : 0);
    } else {
        writeIndex_ = 0;
        SetTotal(2 * quint32(data_.entries.size()));
    }
}

// Needs writeIndex_ to be inside the table, which NextChunk checks first. Addresses 10, 11, 12, 20
// give a run of 3, then one of 1; a repeated or lower address also ends a run.
quint32 BatchTransfer::RunLength() const {
    const std::size_t first = writeIndex_;
    std::size_t end = first + 1;
    while (end < data_.entries.size() && end - first < kChunkRegisters &&
           data_.entries[end].address == data_.entries[end - 1].address + 1)
        ++end;
    return quint32(end - first);
}

std::optional<TransferRequest> BatchTransfer::NextChunk() {
    if (GetDirection() == Direction::Read) {
        // No register lies past the last address (nor can the count wrap).
        if (currentAddress_ > data_.endAddress || currentAddress_ > BatchData::kLastAddress)
            return std::nullopt;
        // A range of 30 registers goes as 26, then 4.
        chunkCount_ = std::min(data_.endAddress - currentAddress_ + 1, kChunkRegisters);
        return ReadRequest(currentAddress_, chunkCount_);
    }
    if (writeIndex_ >= data_.entries.size()) return std::nullopt;
    chunkCount_ = RunLength();
    return WriteRequest(
        data_.entries[writeIndex_].address,
        std::span<const BatchEntry>(data_.entries).subspan(writeIndex_, chunkCount_));
}

bool BatchTransfer::HandleChunk(std::span<const quint8> reply) {
    if (GetDirection() == Direction::Read) {
        // The data follows station, function and a byte count, so 26 registers need a count of 52
        // and at least 55 bytes. The size is tested first, which keeps reply[2] within bounds.
        if (reply.size() < 3 + 2 * std::size_t(chunkCount_) || reply[2] != 2 * chunkCount_)
            return false;
        // Registers arrive high byte first: 0x12, 0x34 becomes 0x1234.
        for (quint32 i = 0; i < chunkCount_; ++i)
            data_.entries.push_back(
                {currentAddress_ + i, quint32(reply[3 + 2 * i] << 8 | reply[4 + 2 * i])});
        currentAddress_ += chunkCount_;
        AddDone(2 * chunkCount_);
        return true;
    }
    // The echo of register and quantity: a controller that took fewer or
    // more registers than were sent would leave the table out of step.
    if (reply.size() < 6) return false;
    // Bytes 2 and 3 hold the register, 4 and 5 the quantity, high byte first.
    const quint32 echoed = quint32(reply[4] << 8 | reply[5]);
    if (echoed != chunkCount_) return false;
    writeIndex_ += echoed;
    AddDone(2 * echoed);
    return true;
}

// Drops the rows of earlier chunks, so that a partial read can't pass for the whole range. A
// failed write keeps its table.
void BatchTransfer::OnFailed() {
    if (GetDirection() == Direction::Read) data_.entries.clear();
}
