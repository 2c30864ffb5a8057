/*
 * Reads and writes little-endian numbers, raw bytes and length-prefixed texts on a QIODevice, and
 * throws ArchiveError when data runs short, a count or length cannot be right, or a write falls
 * short. Loading from a random-access device uses a read-ahead: position_ is where the reader
 * stands, while the device stands further on by the bytes of buffer_ not yet taken. The reading
 * methods therefore move bufferPos_ and position_ together, and SyncDevice puts the device back
 * before others use it. Storing and sequential devices bypass the buffer.
 */
#include "common/Archive.h"

#include <QtEndian>
#include <cstring>

#include "common/ArchiveTextCache.h"
#include "common/CodePage.h"
#include "common/CommonTexts.h"

namespace {

template <typename T>
T FromLittle(const char* bytes) {
    return qFromLittleEndian<T>(reinterpret_cast<const uchar*>(bytes));
}

template <typename T>
void ToLittle(T value, char* out) {
    qToLittleEndian<T>(value, reinterpret_cast<uchar*>(out));
}

}  // namespace

Archive::Archive(QIODevice& device, Mode mode)
    : device_(device),
      mode_(mode),
      loadSize_(mode == Mode::Load && !device.isSequential() ? device.size() : -1) {
    // A known size switches the read-ahead on; -1 stands for storing or a sequential device.
    // Reading starts where the device stands, so an archive may begin in the middle of a file.
    if (loadSize_ >= 0) {
        buffered_ = true;
        position_ = device_.pos();
    }
}

Archive::~Archive() {
    // Whoever goes on with the device finds it right behind the last byte taken, not at the end of
    // the read-ahead.
    SyncDevice();
}

// When buffered, moving the returned device does not move the archive: the next fill seeks back to
// position_.
QIODevice& Archive::Device() {
    SyncDevice();
    return device_;
}

void Archive::SyncDevice() {
    if (!buffered_ || bufferPos_ == buffer_.size()) return;
    // Hand the device back where the reader stands; the read-ahead goes.
    device_.seek(position_);
    buffer_.clear();
    bufferPos_ = 0;
}

qint64 Archive::Remaining() const {
    // Counted from the reader, not from the device. With 1000 bytes in all and 10 taken the answer
    // is 990, however far the read-ahead has gone.
    if (buffered_) return loadSize_ - position_;
    // A sequential device has no known end, so this covers just the bytes that have arrived so
    // far.
    if (device_.isSequential()) return device_.bytesAvailable();
    return (loadSize_ >= 0 ? loadSize_ : device_.size()) - device_.pos();
}

// Needs count to be at most Remaining(), which ReadRaw checks first. Otherwise the last block
// could be shorter than count and the final copy would run past it.
void Archive::ReadBuffered(char* out, qint64 count) {
    qint64 available = buffer_.size() - bufferPos_;
    if (available > 0 && !buffer_.isEmpty() && device_.pos() != position_ + available) {
        // Someone moved the device: drop the read-ahead.
        buffer_.clear();
        bufferPos_ = 0;
        available = 0;
        device_.seek(position_);
    } else if (available == 0 && device_.pos() != position_) {
        device_.seek(position_);
    }
    // What is left of the read-ahead goes out first: with 3 bytes left and 8 wanted, 3 come from
    // the buffer and 5 from the device.
    const qint64 fromBuffer = qMin(available, count);
    if (fromBuffer > 0) {
        std::memcpy(out, buffer_.constData() + bufferPos_, size_t(fromBuffer));
        bufferPos_ += fromBuffer;
        position_ += fromBuffer;
        out += fromBuffer;
        count -= fromBuffer;
    }
    if (count == 0) return;
    // A large rest is read straight into the caller's memory. The buffer is used up at this point,
    // so the device already stands at position_.
    if (count >= kReadBlock) {
        if (device_.read(out, count) != count)
            throw ArchiveError(ArchiveError::Kind::Truncated,
                               CommonTexts::kUnexpectedEnd.toString());
        position_ += count;
        return;
    }
    // Near the end the block shrinks to what is left, so a full read can be demanded of the
    // device.
    const qint64 block = qMin(kReadBlock, loadSize_ - position_);
    buffer_.resize(block);
    if (device_.read(buffer_.data(), block) != block) {
        // Emptied on failure, so bytes from an incomplete read are not taken for read-ahead.
        buffer_.clear();
        bufferPos_ = 0;
        throw ArchiveError(ArchiveError::Kind::Truncated, CommonTexts::kUnexpectedEnd.toString());
    }
    std::memcpy(out, buffer_.constData(), size_t(count));
    bufferPos_ = count;
    position_ += count;
}

// Returns a pointer into the read-ahead, valid until the buffer is next refilled or dropped. Null
// is not an error: nothing has been taken, and the caller reads the bytes the ordinary way.
const char* Archive::TakeContiguous(qint64 count) {
    if (!buffered_ || count > kReadBlock || count > Remaining()) return nullptr;
    if (buffer_.size() - bufferPos_ < count) {
        // Keep what is left of the read-ahead and append the next block.
        const QByteArray rest = buffer_.mid(bufferPos_);
        // The next block fits on only if the device stands right behind the leftover; a moved
        // device is left to ReadBuffered.
        if (device_.pos() != position_ + rest.size()) return nullptr;
        // Enough for count in every case: either a whole block is added, and count is no larger
        // than that, or all the rest of the file is.
        const qint64 more = qMin(kReadBlock, loadSize_ - position_ - rest.size());
        QByteArray next(rest.size() + more, Qt::Uninitialized);
        std::memcpy(next.data(), rest.constData(), size_t(rest.size()));
        if (device_.read(next.data() + rest.size(), more) != more) return nullptr;
        buffer_ = std::move(next);
        bufferPos_ = 0;
    }
    const char* data = buffer_.constData() + bufferPos_;
    bufferPos_ += count;
    position_ += count;
    return data;
}

void Archive::ReadRaw(char* out, qint64 count) {
    if (buffered_ && count <= buffer_.size() - bufferPos_) {
        // The common case: a field from the read-ahead.
        std::memcpy(out, buffer_.constData() + bufferPos_, size_t(count));
        bufferPos_ += count;
        position_ += count;
        return;
    }
    // Checked before anything is taken, so a read that asks for too much leaves the position where
    // it was.
    if (count > Remaining())
        throw ArchiveError(ArchiveError::Kind::Truncated, CommonTexts::kUnexpectedEnd.toString());
    if (count == 0) return;
    if (buffered_) {
        ReadBuffered(out, count);
        return;
    }
    if (device_.read(out, count) != count)
        throw ArchiveError(ArchiveError::Kind::Truncated, CommonTexts::kUnexpectedEnd.toString());
}

void Archive::WriteRaw(const char* data, qint64 count) {
    if (count == 0) return;
    // A partial write counts as failure, though the bytes already written stay on the device.
    if (device_.write(data, count) != count)
        throw ArchiveError(ArchiveError::Kind::WriteFailed, CommonTexts::kCannotWrite.toString());
}

float Archive::ReadF32() {
    const quint32 bits = ReadU32();
    float value;
    // Copying the bits keeps the exact value, including NaN patterns, without reading an integer
    // through a float pointer.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double Archive::ReadF64() {
    char b[8];
    ReadRaw(b, 8);
    const quint64 bits = FromLittle<quint64>(b);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray Archive::ReadBytes(qint64 count) {
    // Checked before the allocation, so a damaged length cannot demand a huge block of memory.
    if (count < 0 || count > Remaining())
        throw ArchiveError(ArchiveError::Kind::Truncated, CommonTexts::kUnexpectedEnd.toString());
    QByteArray out(count, Qt::Uninitialized);
    ReadRaw(out.data(), count);
    return out;
}

void Archive::CheckCount(quint64 count, qint64 minBytesEach) const {
    const quint64 each = minBytesEach > 0 ? static_cast<quint64>(minBytesEach) : 0;
    const quint64 remaining = static_cast<quint64>(qMax<qint64>(Remaining(), 0));
    // Dividing avoids the overflow that count * each could have. With 100 bytes left and 8 bytes
    // each the limit is 12, so 13 throws. A minimum of zero or less switches the check off.
    if (each != 0 && count > remaining / each)
        throw ArchiveError(ArchiveError::Kind::BadLength, CommonTexts::kBadCount.toString());
}

quint32 Archive::ReadCount(qint64 minBytesEach) {
    const quint32 count = ReadU32();
    CheckCount(count, minBytesEach);
    return count;
}

quint32 Archive::ReadCountI32(qint64 minBytesEach) {
    const qint32 count = ReadI32();
    // Rejected before the cast, which would turn -1 into 4294967295.
    if (count < 0)
        throw ArchiveError(ArchiveError::Kind::BadLength, CommonTexts::kBadCount.toString());
    CheckCount(static_cast<quint32>(count), minBytesEach);
    return static_cast<quint32>(count);
}

// Takes the length whose first byte was already read: 05 gives 5, and FF 2C 01 gives 300.
quint32 Archive::ReadLengthTail(quint8 first) {
    if (first < 0xFF) return first;
    // As the framework reads it: only 0xFFFF leads to a u32 (writers never
    // put 0xFFFE here, but a 16-bit 0xFFFE is taken as a length).
    const quint16 word = ReadU16();
    if (word < 0xFFFF) return word;
    return ReadLongLength();
}

quint32 Archive::ReadLongLength() {
    const quint32 dword = ReadU32();
    // 0xFFFFFFFF would introduce a 64-bit length, which no file of ours can hold.
    if (dword == 0xFFFFFFFFu)
        throw ArchiveError(ArchiveError::Kind::BadLength, CommonTexts::kBadTextLength.toString());
    return dword;
}

QString Archive::ReadString() {
    return ReadText(nullptr);
}

QString Archive::ReadString(ArchiveTextCache& cache) {
    return ReadText(&cache);
}

// A text starts with its length, or with FF FE FF to mark UTF-16 and then its length. So 03 leads
// to 3 bytes in the code page, while FF FE FF 03 leads to 3 units, or 6 bytes.
QString Archive::ReadText(ArchiveTextCache* cache) {
    bool wide = false;
    quint32 length = 0;
    const quint8 first = ReadU8();
    if (first < 0xFF) {
        length = first;
    } else {
        const quint16 word = ReadU16();
        if (word == 0xFFFE) {
            wide = true;
            length = ReadLengthTail(ReadU8());
        } else if (word < 0xFFFF) {
            length = word;
        } else {
            length = ReadLongLength();
        }
    }
    // Computed in 64 bits, because doubling a large 32-bit length would wrap and slip past the
    // check below.
    const quint64 bytes = static_cast<quint64>(length) * (wide ? 2 : 1);
    if (bytes > static_cast<quint64>(qMax<qint64>(Remaining(), 0)))
        throw ArchiveError(ArchiveError::Kind::BadLength, CommonTexts::kBadTextLength.toString());
    if (wide) {
        // Straight from the read-ahead when the text lies in it.
        if (const char* data = TakeContiguous(static_cast<qint64>(bytes)))
            return cache ? cache->Get(data, static_cast<qsizetype>(length))
                         : DecodeUtf16(data, static_cast<qsizetype>(length));
    }
    // Reached by narrow texts and by wide ones that TakeContiguous turned down; the latter are
    // decoded without the cache.
    const QByteArray raw = ReadBytes(static_cast<qint64>(bytes));
    if (!wide) return CodePage::Decode(raw);
    return DecodeUtf16(raw.constData(), static_cast<qsizetype>(length));
}

// The length counts UTF-16 units, so twice as many bytes must be readable.
QString Archive::DecodeUtf16(const char* bytes, qsizetype length) {
    QString text(length, Qt::Uninitialized);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    if (length > 0) std::memcpy(text.data(), bytes, size_t(length) * 2);
#else
    QChar* out = text.data();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QChar(FromLittle<quint16>(bytes + 2 * i));
#endif
    return text;
}

// Writes the UTF-16 mark and the shortest length form, up to 10 bytes in all: 3 gives FF FE FF 03,
// 300 gives FF FE FF FF 2C 01, and 70000 gives FF FE FF FF FF FF 70 11 01 00.
std::size_t Archive::EncodeStringHead(quint32 length, char* out) {
    out[0] = static_cast<char>(0xFF);
    out[1] = static_cast<char>(0xFE);
    out[2] = static_cast<char>(0xFF);
    if (length < 0xFF) {
        out[3] = static_cast<char>(length);
        return 4;
    }
    out[3] = static_cast<char>(0xFF);
    // A length of 0xFFFE already takes the 32-bit form, which keeps that value out of the 16-bit
    // field, where it also serves as the UTF-16 mark.
    if (length < 0xFFFE) {
        ToLittle<quint16>(static_cast<quint16>(length), out + 4);
        return 6;
    }
    ToLittle<quint16>(0xFFFF, out + 4);
    ToLittle<quint32>(length, out + 6);
    return 10;
}

// Writes two bytes per unit and no terminator; the caller provides the room.
void Archive::EncodeUtf16(QStringView text, char* out) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    if (!text.isEmpty()) std::memcpy(out, text.utf16(), size_t(text.size()) * 2);
#else
    for (QChar c : text) {
        ToLittle<quint16>(c.unicode(), out);
        out += 2;
    }
#endif
}

QByteArray Archive::EncodeString(QStringView text) {
    char head[kMaxStringHead];
    const std::size_t headSize = EncodeStringHead(static_cast<quint32>(text.size()), head);
    QByteArray out(qsizetype(headSize) + text.size() * 2, Qt::Uninitialized);
    std::memcpy(out.data(), head, headSize);
    EncodeUtf16(text, out.data() + headSize);
    return out;
}

void Archive::WriteU8(quint8 value) {
    const char b = static_cast<char>(value);
    WriteRaw(&b, 1);
}

void Archive::WriteU16(quint16 value) {
    char b[2];
    ToLittle(value, b);
    WriteRaw(b, 2);
}

void Archive::WriteU32(quint32 value) {
    char b[4];
    ToLittle(value, b);
    WriteRaw(b, 4);
}

void Archive::WriteI32(qint32 value) {
    WriteU32(static_cast<quint32>(value));
}

void Archive::WriteF32(float value) {
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteU32(bits);
}

void Archive::WriteF64(double value) {
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char b[8];
    ToLittle(bits, b);
    WriteRaw(b, 8);
}

void Archive::WriteString(const QString& text) {
    // Short texts go out in one write, longer ones as head and characters.
    constexpr qsizetype kShort = 120;
    char bytes[kMaxStringHead + 2 * kShort];
    const std::size_t headSize = EncodeStringHead(static_cast<quint32>(text.size()), bytes);
    if (text.size() <= kShort) {
        EncodeUtf16(text, bytes + headSize);
        WriteRaw(bytes, qint64(headSize) + text.size() * 2);
        return;
    }
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    WriteRaw(bytes, qint64(headSize));
    // The characters can go out from the string's own memory, since the host's byte order is that
    // of the archive.
    WriteRaw(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
#else
    const QByteArray encoded = EncodeString(text);
    WriteRaw(encoded.constData(), encoded.size());
#endif
}

void Archive::WriteBytes(const QByteArray& bytes) {
    // No length is stored, so the reader has to know the count from elsewhere.
    WriteRaw(bytes.constData(), bytes.size());
}

void Archive::WriteBytes(const char* data, qint64 count) {
    WriteRaw(data, count);
}
