#include "common/ArchiveBuffer.h"

#include <cstring>

#include "common/Archive.h"

void ArchiveBuffer::WriteString(QStringView text) {
    char head[Archive::kMaxStringHead];
    const std::size_t headSize = Archive::EncodeStringHead(static_cast<quint32>(text.size()), head);
    const std::size_t at = bytes_.size();
    const std::size_t dataSize = static_cast<std::size_t>(text.size()) * 2;
    bytes_.resize(at + headSize + dataSize);
    char* out = bytes_.data() + at;
    std::memcpy(out, head, headSize);
    Archive::EncodeUtf16(text, out + headSize);
}

void ArchiveBuffer::Flush(Archive& ar, std::size_t atLeast) {
    if (bytes_.empty() || bytes_.size() < atLeast) return;
    ar.WriteBytes(bytes_.data(), static_cast<qint64>(bytes_.size()));
    bytes_.clear();
}
