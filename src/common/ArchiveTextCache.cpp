#include "common/ArchiveTextCache.h"

#include <QHashFunctions>
#include <cstring>

#include "common/Archive.h"

QString ArchiveTextCache::Get(const char* bytes, qsizetype length) {
    const auto size = static_cast<std::size_t>(length) * 2;
    QString* slot = nullptr;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    if (length > 0 && length <= kMaxLength) {
        slot = &slots_[qHashBits(bytes, size, 0) % kSlots];
        if (slot->size() == length && std::memcmp(slot->constData(), bytes, size) == 0)
            return *slot;
    }
#endif
    QString text = Archive::DecodeUtf16(bytes, length);
    if (slot) *slot = text;
    return text;
}
