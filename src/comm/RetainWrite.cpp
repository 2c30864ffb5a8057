/*
 * Sends stored retentive data to a controller as a state machine: identification, the password if
 * asked for, then chunks until no entry is left. Next builds the request for the current step and
 * HandleReply takes the reply and moves on. No value is sent before the identification reply has
 * been compared with the data. areaIndex_ and entryIndex_ point at the next entry to send and move
 * forward once a chunk has been echoed, so a repeated Next sends the same chunk.
 */
#include "comm/RetainWrite.h"

#include <algorithm>

#include "comm/CommTexts.h"
#include "comm/RetainAreas.h"
#include "comm/RetainTexts.h"
#include "model/CMem.h"

namespace {

// 26 registers are 52 data bytes, so the byte count in the request fits its single byte.
constexpr std::size_t kRegistersPerWrite = 26;
constexpr quint8 kWriteRegisters = 16;
constexpr quint8 kWriteBits = 15;

// The identity words arrive low byte first, while the addresses, quantities and register values of
// a write go out high byte first through PutBe16.
quint16 Le16(std::span<const quint8> reply, std::size_t at) {
    return quint16(reply[at] | reply[at + 1] << 8);
}

void PutBe16(QByteArray& out, quint16 value) {
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

}  // namespace

RetainWrite::RetainWrite(const RetainData& data, quint8 station, Hooks hooks)
    : data_(data), station_(station), hooks_(std::move(hooks)) {}

std::optional<TransferRequest> RetainWrite::Next() {
    if (state_ != State::Running) return std::nullopt;
    switch (step_) {
        case Step::Identify:
            return TransferRequests::Identify();
        case Step::Password: {
            // A password already typed is used again when the request is repeated. A missing hook
            // counts as a cancelled prompt and ends the write.
            if (password_.isEmpty()) {
                const std::optional<QString> typed =
                    hooks_.askPassword ? hooks_.askPassword() : std::nullopt;
                if (!typed) {
                    Fail(RetainTexts::kWriteFailed.toString());
                    return std::nullopt;
                }
                password_ = *typed;
            }
            return TransferRequests::Password(password_, QString());
        }
        case Step::Chunk:
            return BuildChunk();
        case Step::Finished:
            break;
    }
    return std::nullopt;
}

// Expects areaIndex_ and entryIndex_ to point at an existing entry. SkipDoneAreas sees to that
// before the first chunk and after each echo, and ends the write when there is none.
TransferRequest RetainWrite::BuildChunk() {
    const RetainData::Area& area = data_.areas[areaIndex_];
    const RetainEntry& first = area[entryIndex_];
    const int width = RetainAreas::ValueWidth(first.kind, first.number);
    // The entries from here whose numbers follow one another, of one width.
    std::size_t run = 1;
    // One request has one start address, so the run stops at a gap in the numbers: 10, 11, 12, 20
    // give a run of 3. It also stops where the width changes, as the packing below treats all its
    // entries alike.
    while (entryIndex_ + run < area.size() && area[entryIndex_ + run].kind == first.kind &&
           area[entryIndex_ + run].number == first.number + run &&
           RetainAreas::ValueWidth(first.kind, area[entryIndex_ + run].number) == width)
        ++run;

    TransferRequest request;
    request.dataLength = 4;  // the echo of register and quantity
    // Of the numbers 7 to 10, 7 goes alone because it is odd, 8 and 9 share a register, and 10 is
    // left over and goes alone.
    if (width == 1 && (first.number % 2 != 0 || run == 1)) {
        // A byte that has no partner in its register goes as its eight bits.
        const quint16 bit = quint16(CMem::GetByteAddressOf(first.kind, first.number) * 8u);
        // The echo is expected to give 8, the number of bits, while the write moves on by one
        // entry and one byte.
        chunk_ = {kWriteBits, 8, 1, 1};
        request.function = kWriteBits;
        PutBe16(request.payload, bit);
        PutBe16(request.payload, 8);
        request.payload.append(char(1));
        request.payload.append(char(first.value & 0xFF));
        return request;
    }
    std::vector<quint16> registers;
    std::size_t entries = 0;
    if (width == 1) {
        // An odd last entry is left for the next request: a run of 5 gives 2 pairs and moves on by
        // 4. In each pair the even number fills the low byte, so 0x12 and 0x34 become 0x3412.
        const std::size_t pairs = std::min(run / 2, kRegistersPerWrite);
        for (std::size_t k = 0; k < pairs; ++k)
            registers.push_back(quint16((area[entryIndex_ + 2 * k].value & 0xFF) |
                                        (area[entryIndex_ + 2 * k + 1].value & 0xFF) << 8));
        entries = 2 * pairs;
    } else if (width == 4) {
        // Each value takes two registers, so 13 fill the limit of 26.
        entries = std::min(run, kRegistersPerWrite / 2);
        for (std::size_t k = 0; k < entries; ++k) {
            // Low half first: 0x00011234 becomes the registers 0x1234 and 0x0001.
            registers.push_back(quint16(area[entryIndex_ + k].value & 0xFFFF));
            registers.push_back(quint16(area[entryIndex_ + k].value >> 16));
        }
    } else {
        entries = std::min(run, kRegistersPerWrite);
        for (std::size_t k = 0; k < entries; ++k)
            registers.push_back(quint16(area[entryIndex_ + k].value & 0xFFFF));
    }
    const quint16 quantity = quint16(registers.size());
    // Registers and entries differ except at width 2: 52 byte entries or 13 wide ones both make 26
    // registers and 52 bytes.
    chunk_ = {kWriteRegisters, quantity, entries, 2u * quantity};
    request.function = kWriteRegisters;
    PutBe16(request.payload, RetainAreas::WordAddress(first.kind, first.number));
    PutBe16(request.payload, quantity);
    request.payload.append(char(2 * quantity));
    for (quint16 value : registers)
        PutBe16(request.payload, value);
    return request;
}

void RetainWrite::HandleReply(std::span<const quint8> reply) {
    if (state_ != State::Running) return;
    QString failure;
    const TransferRequests::ReplyCheck check =
        TransferRequests::CheckReply(reply, station_, &failure);
    if (check == TransferRequests::ReplyCheck::Fail) Fail(failure);
    // Any result but Handle stops here; unless it was Fail, the step is unchanged and the request
    // can be sent again.
    if (check != TransferRequests::ReplyCheck::Handle) return;

    switch (step_) {
        case Step::Identify:
            // The bytes up to reply[9], the password flag, are used below.
            if (reply.size() < 10) {
                Fail(QStringView(CommTexts::kReplyError).toString());
                return;
            }
            if (reply[3] != data_.series) {
                Fail(RetainTexts::kSeriesMismatch.toString());
                return;
            }
            if (Le16(reply, 5) != data_.model || Le16(reply, 7) != data_.version) {
                Fail(RetainTexts::kModelMismatch.toString());
                return;
            }
            total_ = RetainAreas::WriteBytes(data_);
            done_ = 0;
            areaIndex_ = entryIndex_ = 0;
            step_ = reply[9] != 0 ? Step::Password : Step::Chunk;
            // SkipDoneAreas can end the write at once when the data holds no entries. With a
            // password still due it has to wait until that reply, or the step set here would be
            // overwritten.
            if (step_ == Step::Chunk) SkipDoneAreas();
            return;
        case Step::Password:
            // The password has been accepted and is not needed again, so its characters are
            // overwritten before the string is emptied.
            password_.fill(QChar(0));
            password_.clear();
            step_ = Step::Chunk;
            SkipDoneAreas();
            return;
        case Step::Chunk: {
            // The controller echoes register and quantity; any other
            // quantity than the one sent leaves the devices in doubt.
            if (reply.size() < 6 || reply[1] != chunk_.function ||
                quint16(reply[4] << 8 | reply[5]) != chunk_.quantity) {
                Fail(QStringView(CommTexts::kReplyError).toString());
                return;
            }
            // entryIndex_ counts entries, not registers, so it moves by what the chunk covered: 13
            // for a full chunk of 32-bit values.
            entryIndex_ += chunk_.entries;
            done_ += chunk_.bytes;
            SkipDoneAreas();
            return;
        }
        case Step::Finished:
            return;
    }
}

// Passes over finished and empty areas, several in a row if need be, and is the one place where
// the write becomes Done.
void RetainWrite::SkipDoneAreas() {
    while (areaIndex_ < data_.areas.size() && entryIndex_ >= data_.areas[areaIndex_].size()) {
        ++areaIndex_;
        entryIndex_ = 0;
    }
    if (areaIndex_ < data_.areas.size()) return;
    step_ = Step::Finished;
    state_ = State::Done;
}

// Chunks already echoed are not taken back, and done_ keeps their count. With the state set to
// Failed, Next gives no more requests and later replies are ignored.
void RetainWrite::Fail(const QString& reason) {
    password_.fill(QChar(0));
    password_.clear();
    state_ = State::Failed;
    step_ = Step::Finished;
    failure_ = reason;
}
