#pragma once

#include <QStringView>
#include <QtEndian>
#include <QtGlobal>
#include <cstddef>
#include <string>

class Archive;

// Collects stored fields in memory in the archive's forms, so that a long
// list of small fields reaches the device in a few large writes instead of
// one call per field. Hand the bytes over with Flush; what was not flushed
// is never written.
class ArchiveBuffer {
public:
    // What a long list collects before it is handed to the archive.
    static constexpr std::size_t kFlushBytes = 64 * 1024;

    void WriteU8(quint8 value) { bytes_.push_back(static_cast<char>(value)); }
    void WriteU16(quint16 value) { Append(value); }
    void WriteU32(quint32 value) { Append(value); }
    void WriteI32(qint32 value) { Append(static_cast<quint32>(value)); }
    // The marked form, as Archive::WriteString writes it.
    void WriteString(QStringView text);

    // Writes what was collected to the archive once it holds at least
    // `atLeast` bytes (always, by default) and starts over.
    void Flush(Archive& ar, std::size_t atLeast = 0);

    std::size_t size() const { return bytes_.size(); }

private:
    template <typename T>
    void Append(T value) {
        char b[sizeof(T)];
        qToLittleEndian(value, b);
        bytes_.append(b, sizeof(T));
    }

    std::string bytes_;
};
