#pragma once

#include <vector>

#include "comm/DeviceDataTransfer.h"
#include "comm/RetainArea.h"
#include "comm/RetainData.h"

// A read of the controller's retentive data, or a write of it back.
//
// A read asks the controller for its seven retentive areas (words 1939 to
// 1952 through the word read of function 0x43) and then reads each area in
// chunks: bytes (kind 3) through the byte read of function 0x43, 26 at a
// time; 16-bit values through function 3, 26 registers at a time; 32-bit
// values (kind 8 from 200 on, kind 9) through function 3, 13 devices of two
// registers at a time, the low half first. An area whose last number lies
// before its first holds no devices; the part of an area outside the
// devices its tab shows is not read. A failed read leaves no areas.
//
// A write sends every area through function 16, at most 26 registers a
// request and always devices whose numbers follow one another. Bytes go two
// to a register from an even number, the even one low; a byte at an odd
// number, or one left alone at the end, goes by itself through function 15
// as its eight bits, so that no other byte is touched. The controller must
// echo the quantity it was sent.
class RetainTransfer final : public DeviceDataTransfer {
public:
    static constexpr quint16 kAreaQueryFirst = 1939;
    static constexpr int kAreaQueryWords = 14;

    // A read fills `data` (which its starter empties) as the replies come;
    // a write sends it. `data` must outlive the transfer.
    RetainTransfer(Direction direction, RetainData& data, quint8 station);

protected:
    DeviceDataIdentity DataIdentity() const override { return data_.identity; }
    void Begin() override;
    std::optional<TransferRequest> NextChunk() override;
    [[nodiscard]] bool HandleChunk(std::span<const quint8> reply) override;
    void OnFailed() override;

private:
    // The request in flight: what it should echo or return, the devices it
    // covers and the bytes they add to the progress.
    struct Chunk {
        quint8 function = 0;
        quint16 quantity = 0;
        quint32 devices = 0;
        quint32 bytes = 0;
        int width = 2;
    };

    std::optional<TransferRequest> NextReadChunk();
    std::optional<TransferRequest> NextWriteChunk();
    bool HandleReadChunk(std::span<const quint8> reply);
    [[nodiscard]] bool TakeAreas(std::span<const quint8> reply);
    // Read: moves to the next area that holds devices.
    void NextArea();
    // Write: skips the areas with nothing left to send.
    void SkipSentAreas();

    RetainData& data_;
    std::vector<RetainArea> descriptors_;  // the areas of a read
    bool queried_ = false;
    std::size_t areaIndex_ = 0;
    quint32 current_ = 0;  // read: next device number; write: next entry index
    Chunk chunk_;
};
