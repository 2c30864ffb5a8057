#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// The texts one reader has read lately, handed out again as shared copies
// when the same text comes again: a record of many repeated short texts (the
// instructions and operands of a ladder program) then allocates each text
// once instead of once per occurrence. A text is a value, so sharing it
// changes nothing for whoever holds it. Keep one cache for one read; it holds
// its texts until it goes.
class ArchiveTextCache {
public:
    // Longer texts are decoded afresh every time: they rarely repeat.
    static constexpr qsizetype kMaxLength = 64;

    ArchiveTextCache() : slots_(kSlots) {}

    // The text of `length` characters stored as UTF-16LE at `bytes`.
    QString Get(const char* bytes, qsizetype length);

private:
    // A direct-mapped table: a text goes to the slot of its hash and takes it
    // from whatever text was there.
    static constexpr std::size_t kSlots = 1024;

    std::vector<QString> slots_;
};
