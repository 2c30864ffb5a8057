#pragma once

#include <QByteArray>
#include <QStringView>
#include <QtGlobal>

// Little-endian pieces of the table download frames.
namespace DownloadBytes {

inline void AppendU8(QByteArray& out, quint32 value) {
    out.append(static_cast<char>(value & 0xFF));
}

inline void AppendU16(QByteArray& out, quint32 value) {
    AppendU8(out, value);
    AppendU8(out, value >> 8);
}

inline void AppendU32(QByteArray& out, quint32 value) {
    AppendU16(out, value);
    AppendU16(out, value >> 16);
}

// The characters as UTF-16LE.
inline void AppendText(QByteArray& out, QStringView text) {
    for (QChar c : text)
        AppendU16(out, c.unicode());
}

}  // namespace DownloadBytes
