/*
 * Supplies the chunks of a retentive-data transfer in either direction: NextChunk builds a request
 * and HandleChunk takes its reply and moves the position on. The position is areaIndex_ with
 * current_, where current_ is a device number in a read and an entry index in a write. chunk_
 * carries what was asked for over to the reply, so a reply must belong to the request built last.
 * Begin has to run first, since it resets the position and steps a write over leading empty areas.
 * An areaIndex_ past the last area marks the end in both directions.
 */
#include "comm/RetainTransfer.h"

#include <algorithm>

#include "comm/RetainAreas.h"
#include "comm/RetainTexts.h"
#include "model/CMem.h"

namespace {

constexpr quint32 kRegistersPerRequest = 26;
constexpr quint32 kBytesPerRead = 26;
constexpr quint8 kReadDevices = 0x43;
constexpr quint8 kServiceWords = 2;
constexpr quint8 kServiceBytes = 3;
constexpr quint8 kWriteBits = 15;
constexpr quint8 kWriteRegisters = 16;

// Chooses the cancel text by direction; fields not set here keep the defaults of Texts.
DeviceDataTransfer::Texts TextsOf(DeviceDataTransfer::Direction direction) {
    const bool read = direction == DeviceDataTransfer::Direction::Read;
    DeviceDataTransfer::Texts texts;
    // A retentive transfer that completes shows nothing; a failure shows its
    // reason alone.
    texts.cancelled = (read ? RetainTexts::kReadFailed : RetainTexts::kWriteFailed).toString();
    texts.mismatch = RetainTexts::kSeriesMismatch.toString();
    return texts;
}

// For the addresses of function 0x43, which go low byte first; PutBe16 serves the bit write, whose
// quantity goes high byte first.
void PutLe16(QByteArray& out, quint16 value) {
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void PutBe16(QByteArray& out, quint16 value) {
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

quint16 Le16(std::span<const quint8> reply, std::size_t at) {
    return quint16(reply[at] | reply[at + 1] << 8);
}

quint16 Be16(std::span<const quint8> reply, std::size_t at) {
    return quint16(reply[at] << 8 | reply[at + 1]);
}

// `addresses` must already hold two bytes for each of the `count` devices, as nothing here
// compares the two. The values of the reply start at reply[4], after the two extra bytes.
TransferRequest DeviceRead(quint8 service, const QByteArray& addresses, quint8 count,
                           quint32 dataLength) {
    TransferRequest request;
    request.function = kReadDevices;
    request.payload.append(char(service));
    request.payload.append(char(count));
    request.payload.append(addresses);
    request.extra = 2;
    request.dataLength = dataLength;
    return request;
}

// One byte as the eight bits from its first bit (function 15).
TransferRequest ByteWrite(quint16 bit, quint8 value) {
    TransferRequest request;
    request.function = kWriteBits;
    // The bit address travels in reg, so the payload itself begins with the quantity: 00 08, then
    // the byte count 1 and the value.
    request.reg = bit;
    request.hasRegister = true;
    PutBe16(request.payload, 8);
    request.payload.append(char(1));
    request.payload.append(char(value));
    request.dataLength = 4;  // the echo of address and quantity
    return request;
}

}  // namespace

RetainTransfer::RetainTransfer(Direction direction, RetainData& data, quint8 station)
    : DeviceDataTransfer(direction, station, TextsOf(direction)), data_(data) {}

void RetainTransfer::Begin() {
    areaIndex_ = 0;
    current_ = 0;
    if (GetDirection() == Direction::Read) {
        // A read starts from empty data, so nothing of an earlier transfer can mix with the new
        // values.
        data_.identity = PlcIdentity();
        data_.areas.clear();
        descriptors_.clear();
        queried_ = false;
        return;
    }
    // The total covers all areas before any is skipped. The skip must come before the first chunk,
    // because NextWriteChunk takes the entry at current_ without a bounds check.
    SetTotal(RetainAreas::WriteBytes(data_));
    SkipSentAreas();
}

std::optional<TransferRequest> RetainTransfer::NextChunk() {
    return GetDirection() == Direction::Read ? NextReadChunk() : NextWriteChunk();
}

bool RetainTransfer::HandleChunk(std::span<const quint8> reply) {
    if (GetDirection() == Direction::Read) return HandleReadChunk(reply);
    // Any other quantity than the one sent leaves the devices in doubt.
    if (reply.size() < 6 || reply[1] != chunk_.function || Be16(reply, 4) != chunk_.quantity)
        return false;
    // The position moves after the echo has matched; until then NextWriteChunk would build the
    // same request again.
    current_ += chunk_.devices;
    AddDone(chunk_.bytes);
    SkipSentAreas();
    return true;
}

// A write leaves data_ alone, since there it is the input; a read drops its partly filled areas.
void RetainTransfer::OnFailed() {
    descriptors_.clear();
    if (GetDirection() == Direction::Read) data_.areas.clear();
}

// --- read

std::optional<TransferRequest> RetainTransfer::NextReadChunk() {
    // queried_ is set once TakeAreas has accepted the reply, so a repeated call before that asks
    // for the areas again.
    if (!queried_) {
        QByteArray words;
        for (int i = 0; i < kAreaQueryWords; ++i)
            PutLe16(words, quint16(kAreaQueryFirst + i));
        return DeviceRead(kServiceWords, words, kAreaQueryWords, 2 * kAreaQueryWords);
    }
    // With descriptors_ cleared the test still holds on a further call, so the end is reported
    // again.
    if (areaIndex_ >= descriptors_.size()) {
        descriptors_.clear();
        return std::nullopt;
    }
    const RetainArea& area = descriptors_[areaIndex_];
    // Both ends count, and current_ is at most area.last here: HandleReadChunk moves to another
    // area as soon as it passes the last number.
    const quint32 left = area.last - current_ + 1;
    // Kept for the reply, which is unpacked with this width. A read fills in just the width and
    // devices of chunk_; the other fields serve the write echo.
    chunk_.width = RetainAreas::ValueWidth(area.kind, current_);
    if (chunk_.width == 1) {
        chunk_.devices = std::min(left, kBytesPerRead);
        QByteArray addresses;
        for (quint32 i = 0; i < chunk_.devices; ++i)
            PutLe16(addresses, CMem::GetByteAddressOf(area.kind, current_ + i));
        return DeviceRead(kServiceBytes, addresses, quint8(chunk_.devices), chunk_.devices);
    }
    // One register for a 16-bit device and two for a 32-bit one, which gives 26 or 13 devices and
    // 26 registers at most in both cases.
    const quint32 perDevice = quint32(chunk_.width) / 2;
    chunk_.devices = std::min(left, kRegistersPerRequest / perDevice);
    return TransferRequests::ReadRegisters(RetainAreas::WordAddress(area.kind, current_),
                                           quint8(chunk_.devices * perDevice));
}

bool RetainTransfer::HandleReadChunk(std::span<const quint8> reply) {
    if (!queried_) {
        if (!TakeAreas(reply)) return false;
        queried_ = true;
        areaIndex_ = 0;
        // NextArea starts with the area after the current one, so the first area is checked here.
        current_ = descriptors_[0].first;
        if (descriptors_[0].last < descriptors_[0].first) NextArea();
        return true;
    }
    const RetainArea& area = descriptors_[areaIndex_];
    const int width = chunk_.width;
    // The values start at reply[4] in a byte read and at reply[3] in a register read. A chunk of
    // 13 wide values therefore needs 3 + 4 * 13 = 55 bytes.
    const std::size_t need =
        width == 1 ? 4 + chunk_.devices : 3 + std::size_t(width) * chunk_.devices;
    if (reply.size() < need) return false;
    RetainData::Area& values = data_.areas[areaIndex_];
    for (quint32 i = 0; i < chunk_.devices; ++i) {
        quint32 value = 0;
        if (width == 1)
            value = reply[4 + i];
        else if (width == 2)
            value = Be16(reply, 3 + 2 * i);
        else  // two registers, the low half first
            value = quint32(Be16(reply, 3 + 4 * i + 2)) << 16 | Be16(reply, 3 + 4 * i);
        values.push_back({area.kind, current_ + i, value});
    }
    AddDone(chunk_.devices * quint32(width));
    current_ += chunk_.devices;
    // descriptors_ is left whole here even after the last area; NextReadChunk clears it when it
    // finds the end.
    if (current_ > area.last) NextArea();
    return true;
}

bool RetainTransfer::TakeAreas(std::span<const quint8> reply) {
    // 14 words after four leading bytes make 32 bytes, the last of them read for the seventh area
    // at offset 30.
    if (reply.size() < 4 + 2 * std::size_t(kAreaQueryWords)) return false;
    std::vector<RetainArea> areas;
    quint64 total = 0;
    for (int i = 0; i < RetainAreas::kCount; ++i) {
        const RetainAreas::AreaInfo& info = RetainAreas::At(i);
        const std::size_t at = 4 + 4 * std::size_t(i);
        // Only the devices of the area's own range are read: a reported
        // range reaching outside it is cut to it.
        RetainArea area{info.kind, Le16(reply, at), Le16(reply, at + 2)};
        // Cutting 100 to 300 to the limits 0 to 199 leaves 100 to 199. A range wholly outside,
        // such as 300 to 310, turns into 300 to 199, which counts as empty below.
        area.first = std::max(area.first, info.low);
        area.last = std::min(area.last, info.high);
        // Counted after the cut, so the total matches the devices that are really asked for: 242
        // to 255 at width 2 adds 14 * 2 = 28 bytes.
        if (area.last >= area.first)
            total += quint64(area.last - area.first + 1) * quint64(info.width);
        // An empty area keeps its place, because areaIndex_ is used for both descriptors_ and
        // data_.areas.
        areas.push_back(area);
    }
    descriptors_ = std::move(areas);
    data_.areas.assign(descriptors_.size(), {});
    SetTotal(quint32(total));
    return true;
}

void RetainTransfer::NextArea() {
    // When no area is left the loop ends with areaIndex_ equal to the size, which NextReadChunk
    // takes as the end.
    while (++areaIndex_ < descriptors_.size()) {
        const RetainArea& area = descriptors_[areaIndex_];
        if (area.last >= area.first) {
            current_ = area.first;
            return;
        }
    }
    current_ = 0;
}

// --- write

std::optional<TransferRequest> RetainTransfer::NextWriteChunk() {
    if (areaIndex_ >= data_.areas.size()) return std::nullopt;
    const RetainData::Area& area = data_.areas[areaIndex_];
    // The index is valid because SkipSentAreas has run in Begin and after each accepted reply.
    const RetainEntry& first = area[current_];
    const int width = RetainAreas::ValueWidth(first.kind, first.number);
    // The entries from here whose numbers follow one another, of one width.
    std::size_t run = 1;
    // A gap ends the run, since one request covers consecutive devices from a single start
    // address: numbers 10, 11, 12, 20 give a run of 3, and 20 starts the next request.
    while (current_ + run < area.size() && area[current_ + run].kind == first.kind &&
           area[current_ + run].number == first.number + run &&
           RetainAreas::ValueWidth(first.kind, area[current_ + run].number) == width)
        ++run;

    // Entries 3 to 6 show the split: 3 goes alone because it is odd, 4 and 5 share a register, and
    // 6 goes alone because nothing follows it.
    if (width == 1 && (first.number % 2 != 0 || run == 1)) {
        // A byte without its partner in the register goes as its eight bits.
        chunk_ = {kWriteBits, 8, 1, 1, 1};
        // The first bit is the byte address times eight: byte address 5 starts at bit 40.
        return ByteWrite(quint16(CMem::GetByteAddressOf(first.kind, first.number) * 8u),
                         quint8(first.value & 0xFF));
    }
    std::vector<quint16> values;
    quint32 devices = 0;
    // run / 2 leaves out an odd last entry, which a later request sends as bits. Up to 26 pairs,
    // or 52 bytes, go at once.
    if (width == 1) {
        // Two bytes a register, the even one low.
        devices = 2 * quint32(std::min<std::size_t>(run / 2, kRegistersPerRequest));
        // The values 0x12 and 0x34 make the register 0x3412.
        for (quint32 k = 0; k < devices; k += 2)
            values.push_back(quint16((area[current_ + k].value & 0xFF) |
                                     (area[current_ + k + 1].value & 0xFF) << 8));
    } else {
        const std::size_t perDevice = std::size_t(width) / 2;
        devices = quint32(std::min<std::size_t>(run, kRegistersPerRequest / perDevice));
        for (quint32 k = 0; k < devices; ++k) {
            const quint32 value = area[current_ + k].value;
            // The halves go in the order in which a read returns them: 0x00011234 is sent as
            // 0x1234, then 0x0001.
            values.push_back(quint16(value & 0xFFFF));
            if (width == 4) values.push_back(quint16(value >> 16));
        }
    }
    const auto quantity = quint16(values.size());
    // Quantity counts registers and devices counts entries: 13 wide values give quantity 26, 13
    // devices and 52 bytes.
    chunk_ = {kWriteRegisters, quantity, devices, 2u * quantity, width};
    return TransferRequests::WriteRegisters(RetainAreas::WordAddress(first.kind, first.number),
                                            values);
}

void RetainTransfer::SkipSentAreas() {
    // A loop, not a single test, because several empty areas can follow one another.
    while (areaIndex_ < data_.areas.size() && current_ >= data_.areas[areaIndex_].size()) {
        ++areaIndex_;
        current_ = 0;
    }
}
