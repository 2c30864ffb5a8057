#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringView>
#include <QtEndian>
#include <QtGlobal>
#include <cstddef>

#include "common/ArchiveError.h"

class ArchiveTextCache;

// The framework archive's binary forms over a QIODevice: little-endian,
// unaligned fixed-width integers and length-prefixed texts. Writing a text
// always uses the marked UTF-16LE form; reading also accepts the unmarked
// 8-bit form in the Chinese code page. Every read checks what remains and
// throws ArchiveError instead of reading past the end or allocating for a
// length that the stream cannot hold.
class Archive {
public:
    enum class Mode { Load, Store };

    // A file read from does not change while it is read: its size is taken
    // once, as asking a file for its size costs a system call. Loading from a
    // random-access device reads ahead in blocks; when the archive ends, the
    // device is put back just after the last byte the archive handed out.
    Archive(QIODevice& device, Mode mode);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsLoading() const { return mode_ == Mode::Load; }
    bool IsStoring() const { return mode_ == Mode::Store; }
    // The device, positioned just after what the archive has handed out.
    QIODevice& Device();

    quint8 ReadU8() { return ReadLittle<quint8>(); }
    quint16 ReadU16() { return ReadLittle<quint16>(); }
    quint32 ReadU32() { return ReadLittle<quint32>(); }
    qint32 ReadI32() { return static_cast<qint32>(ReadLittle<quint32>()); }
    float ReadF32();
    double ReadF64();
    QString ReadString();
    // The same, sharing texts that `cache` has seen before.
    QString ReadString(ArchiveTextCache& cache);
    QByteArray ReadBytes(qint64 count);

    // Reads a u32 (or i32) count and checks that `count * minBytesEach`
    // bytes can still follow; negative counts are refused.
    quint32 ReadCount(qint64 minBytesEach);
    quint32 ReadCountI32(qint64 minBytesEach);
    // Throws BadLength when `count` items of at least `minBytesEach` bytes
    // cannot follow in what remains.
    void CheckCount(quint64 count, qint64 minBytesEach) const;

    // Reads a counted list: a u32 count (checked against what remains, at
    // least `minBytesEach` bytes an item) and then each item through
    // `readItem(Archive&)`, which returns it. Nothing is allocated before the
    // count is checked.
    template <typename T, typename ReadItem>
    QList<T> ReadList(qint64 minBytesEach, ReadItem&& readItem) {
        return ReadItems<T>(ReadCount(minBytesEach), readItem);
    }
    // The same with an i32 count (negative counts are refused).
    template <typename T, typename ReadItem>
    QList<T> ReadListI32(qint64 minBytesEach, ReadItem&& readItem) {
        return ReadItems<T>(ReadCountI32(minBytesEach), readItem);
    }
    // Reads `count` items after checking that they can follow.
    template <typename T, typename ReadItem>
    QList<T> ReadItems(quint32 count, ReadItem&& readItem, qint64 minBytesEach = 0) {
        CheckCount(count, minBytesEach);
        QList<T> items;
        items.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            items.append(readItem(*this));
        return items;
    }

    void WriteU8(quint8 value);
    void WriteU16(quint16 value);
    void WriteU32(quint32 value);
    void WriteI32(qint32 value);
    void WriteF32(float value);
    void WriteF64(double value);
    void WriteString(const QString& text);
    void WriteBytes(const QByteArray& bytes);
    void WriteBytes(const char* data, qint64 count);

    // Bytes that can still be read (for a sequential device, what is buffered).
    qint64 Remaining() const;

    // Encodes a text in the marked form, as WriteString writes it.
    static QByteArray EncodeString(QStringView text);
    // The marked form is a head (the marks and the length, at most
    // kMaxStringHead bytes) followed by the UTF-16LE characters.
    static constexpr int kMaxStringHead = 10;
    // Writes the head of a marked text of `length` characters to `out`;
    // returns its size.
    static std::size_t EncodeStringHead(quint32 length, char* out);
    // Writes the characters as UTF-16LE to `out` (2 bytes each).
    static void EncodeUtf16(QStringView text, char* out);
    // The text of `length` characters stored as UTF-16LE at `bytes`.
    static QString DecodeUtf16(const char* bytes, qsizetype length);

private:
    // A field straight from the read-ahead when it lies there (inline, as
    // records read most of their fields this way), else through ReadRaw.
    template <typename T>
    T ReadLittle() {
        constexpr qint64 size = qint64(sizeof(T));
        if (bufferPos_ + size <= buffer_.size()) {
            const T value = qFromLittleEndian<T>(buffer_.constData() + bufferPos_);
            bufferPos_ += size;
            position_ += size;
            return value;
        }
        char bytes[sizeof(T)];
        ReadRaw(bytes, size);
        return qFromLittleEndian<T>(bytes);
    }
    void ReadRaw(char* out, qint64 count);
    void WriteRaw(const char* data, qint64 count);
    QString ReadText(ArchiveTextCache* cache);
    quint32 ReadLengthTail(quint8 first);
    quint32 ReadLongLength();
    void ReadBuffered(char* out, qint64 count);
    // The next `count` bytes as one run inside the read-ahead (refilled as
    // needed), handed out; null when they cannot be had that way.
    const char* TakeContiguous(qint64 count);
    void SyncDevice();

    static constexpr qint64 kReadBlock = 64 * 1024;

    QIODevice& device_;
    Mode mode_;
    qint64 loadSize_;  // size of a random-access device read from; -1 otherwise
    // Read-ahead of a random-access load: the bytes from the device position
    // `bufferStart_`, of which `bufferPos_` were handed out; `position_` is the
    // stream position of the next byte to hand out.
    bool buffered_ = false;
    QByteArray buffer_;
    qint64 bufferPos_ = 0;
    qint64 position_ = 0;
};
