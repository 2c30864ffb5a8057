/*
 * Drives one read of the retentive data as a state machine. Next builds the request for the
 * current step and HandleReply takes its reply and moves the step on: identification, the password
 * if asked for, the area query, then chunks until the last area is through. The two share chunk_,
 * current_ and areaIndex_, so a reply must belong to the request built last. The position moves on
 * replies alone, which lets Next be called again to repeat a request. Both outcomes, Done and
 * Failed, are final.
 */
#include "comm/RetainRead.h"

#include <algorithm>

#include "comm/CommTexts.h"
#include "comm/RetainAreas.h"
#include "comm/RetainTexts.h"
#include "comm/TransferTexts.h"
#include "model/CMem.h"

namespace {

// Both register limits come to the same size: 13 values of two registers are 26 registers, or 52
// data bytes. A byte read returns 26 data bytes but spends two address bytes on each of them in
// the request.
constexpr quint32 kWordsPerRead = 26;
constexpr quint32 kBytesPerRead = 26;
constexpr quint32 kWideValuesPerRead = 13;
constexpr quint8 kReadRegisters = 3;
constexpr quint8 kReadDevices = 0x43;
constexpr quint8 kServiceWords = 2;
constexpr quint8 kServiceBytes = 3;

// Function 0x43 takes its addresses low byte first, unlike the register address in RegisterRead:
// 1939 (0x0793) goes out as 93 07.
void PutLe16(QByteArray& out, quint16 value) {
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

// Does no bounds check: the caller must have made sure that at + 1 lies inside the reply. The same
// holds for Be16.
quint16 Le16(std::span<const quint8> reply, std::size_t at) {
    return quint16(reply[at] | reply[at + 1] << 8);
}

quint16 Be16(std::span<const quint8> reply, std::size_t at) {
    return quint16(reply[at] << 8 | reply[at + 1]);
}

// The count goes into a single byte with a zero high byte, which is enough for the 26 registers
// asked for at most. With extra at 1 the values start at reply[3]; the function 0x43 requests set
// 2 and their values start at reply[4].
TransferRequest RegisterRead(quint16 reg, quint32 count) {
    TransferRequest request;
    request.function = kReadRegisters;
    request.payload.append(char(reg >> 8));
    request.payload.append(char(reg & 0xFF));
    request.payload.append(char(0));
    request.payload.append(char(count));
    request.extra = 1;
    request.dataLength = 2 * count;
    return request;
}

}  // namespace

RetainRead::RetainRead(quint8 station, Hooks hooks) : station_(station), hooks_(std::move(hooks)) {}

std::optional<TransferRequest> RetainRead::Next() {
    if (state_ != State::Running) return std::nullopt;
    switch (step_) {
        case Step::Identify:
            return TransferRequests::Identify();
        case Step::Password: {
            // A repeated request keeps the password typed for it.
            if (password_.isEmpty()) {
                // A missing hook counts as a cancelled prompt, and either one ends the read.
                const std::optional<QString> typed =
                    hooks_.askPassword ? hooks_.askPassword() : std::nullopt;
                if (!typed) {
                    Fail(RetainTexts::kReadFailed.toString());
                    return std::nullopt;
                }
                password_ = *typed;
            }
            return TransferRequests::Password(password_, QString());
        }
        case Step::Query: {
            TransferRequest request;
            request.function = kReadDevices;
            request.payload.append(char(kServiceWords));
            request.payload.append(char(kAreaQueryWords));
            // Each word is asked for by its own address, 1939 to 1952, rather than as a start and
            // a count.
            for (int i = 0; i < kAreaQueryWords; ++i)
                PutLe16(request.payload, quint16(kAreaQueryFirst + i));
            request.extra = 2;
            request.dataLength = 2 * kAreaQueryWords;
            return request;
        }
        case Step::Chunk: {
            const RetainArea& area = descriptors_[areaIndex_];
            // Both ends count: from 242 to 255 there are 14 devices left. The subtraction cannot
            // wrap, because HandleReply leaves an area as soon as current_ passes its last number.
            const quint32 left = area.last - current_ + 1;
            // The width at the first device stands for the whole chunk. HandleReply works it out
            // again from the same current_, so the two must stay in step.
            const int width = RetainAreas::ValueWidth(area.kind, current_);
            if (width == 1) {
                chunk_ = std::min(left, kBytesPerRead);
                TransferRequest request;
                request.function = kReadDevices;
                request.payload.append(char(kServiceBytes));
                request.payload.append(char(chunk_));
                for (quint32 i = 0; i < chunk_; ++i)
                    PutLe16(request.payload, CMem::GetByteAddressOf(area.kind, current_ + i));
                request.extra = 2;
                request.dataLength = chunk_;
                return request;
            }
            // chunk_ counts devices, while the request counts registers: 13 wide values ask for 26
            // registers.
            chunk_ = std::min(left, width == 4 ? kWideValuesPerRead : kWordsPerRead);
            return RegisterRead(RetainAreas::WordAddress(area.kind, current_),
                                width == 4 ? 2 * chunk_ : chunk_);
        }
        case Step::Finished:
            break;
    }
    return std::nullopt;
}

void RetainRead::HandleReply(std::span<const quint8> reply) {
    if (state_ != State::Running) return;
    QString failure;
    const TransferRequests::ReplyCheck check =
        TransferRequests::CheckReply(reply, station_, &failure);
    // A result that is neither Fail nor Handle changes nothing, so the next call of Next gives the
    // same request again.
    if (check == TransferRequests::ReplyCheck::Fail) Fail(failure);
    if (check != TransferRequests::ReplyCheck::Handle) return;

    switch (step_) {
        case Step::Identify:
            // The highest byte used below is reply[9], the flag that tells whether a password is
            // wanted.
            if (reply.size() < 10) {
                Fail(QStringView(CommTexts::kReplyError).toString());
                return;
            }
            data_.series = reply[3];
            data_.model = Le16(reply, 5);
            data_.version = Le16(reply, 7);
            step_ = reply[9] != 0 ? Step::Password : Step::Query;
            return;
        case Step::Password:
            password_.fill(QChar(0));
            password_.clear();
            step_ = Step::Query;
            return;
        case Step::Query:
            if (!TakeAreas(reply)) {
                Fail(QStringView(CommTexts::kReplyError).toString());
                return;
            }
            // NextArea steps forward before it looks, so the first area has to be set up and
            // tested for emptiness here.
            areaIndex_ = 0;
            current_ = descriptors_[0].first;
            step_ = Step::Chunk;
            if (descriptors_[0].last < descriptors_[0].first) NextArea();
            return;
        case Step::Chunk: {
            const RetainArea& area = descriptors_[areaIndex_];
            const int width = RetainAreas::ValueWidth(area.kind, current_);
            // Byte replies have four bytes ahead of the values, register replies three: 26 bytes
            // need 30, 13 wide values need 3 + 52 = 55.
            const std::size_t need = width == 1 ? 4 + chunk_ : 3 + std::size_t(width) * chunk_;
            if (reply.size() < need) {
                Fail(QStringView(CommTexts::kReplyError).toString());
                return;
            }
            RetainData::Area& values = data_.areas[areaIndex_];
            // A 32-bit value arrives as two registers, the low half first, each high byte first:
            // 12 34 00 01 gives 0x00011234.
            for (quint32 i = 0; i < chunk_; ++i) {
                quint32 value = 0;
                if (width == 1)
                    value = reply[4 + i];
                else if (width == 2)
                    value = Be16(reply, 3 + 2 * i);
                else
                    value = quint32(Be16(reply, 3 + 4 * i + 2)) << 16 | Be16(reply, 3 + 4 * i);
                values.push_back({area.kind, current_ + i, value});
            }
            // Progress is counted in bytes, the unit of total_, not in devices.
            done_ += chunk_ * quint32(width);
            current_ += chunk_;
            // After the last area NextArea clears descriptors_, which leaves `area` dangling;
            // nothing may use it after this call.
            if (current_ > area.last) NextArea();
            return;
        }
        case Step::Finished:
            return;
    }
}

// Needs 32 bytes: four ahead of the data, then 14 words. Area i has its first number at 4 + 4 * i
// and its last at 6 + 4 * i, so area 2 is read at 12 and 14. The members are set after all areas
// have passed.
bool RetainRead::TakeAreas(std::span<const quint8> reply) {
    if (reply.size() < 4 + 2 * std::size_t(kAreaQueryWords)) return false;
    std::vector<RetainArea> areas;
    quint64 total = 0;
    for (int i = 0; i < RetainAreas::kCount; ++i) {
        const RetainAreas::AreaInfo& info = RetainAreas::At(i);
        RetainArea area{info.kind, Le16(reply, 4 + 4 * std::size_t(i)),
                        Le16(reply, 6 + 4 * std::size_t(i))};
        // An area whose last number lies before its first holds no devices.
        if (area.last >= area.first) {
            // A range that reaches outside the table's limits fails the whole read; it is not cut
            // to fit.
            if (area.first < info.low || area.last > info.high) return false;
            total += quint64(area.last - area.first + 1) * quint64(info.width);
        }
        // Empty areas are kept too, so that one index serves descriptors_, data_.areas and the
        // area table.
        areas.push_back(area);
    }
    descriptors_ = std::move(areas);
    data_.areas.assign(descriptors_.size(), {});
    total_ = quint32(total);
    done_ = 0;
    return true;
}

void RetainRead::NextArea() {
    while (++areaIndex_ < descriptors_.size()) {
        const RetainArea& area = descriptors_[areaIndex_];
        if (area.last >= area.first) {
            current_ = area.first;
            return;
        }
    }
    areaIndex_ = 0;
    current_ = 0;
    descriptors_.clear();
    step_ = Step::Finished;
    state_ = State::Done;
}

// Drops the values read so far, so a failed read leaves no partial areas in Result; the identity
// fields stay as they are.
void RetainRead::Fail(const QString& reason) {
    password_.fill(QChar(0));
    password_.clear();
    descriptors_.clear();
    data_.areas.clear();
    state_ = State::Failed;
    step_ = Step::Finished;
    failure_ = reason;
}
