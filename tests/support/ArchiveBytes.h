#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <utility>

#include "common/Archive.h"
#include "common/ArchiveError.h"

// Records through an Archive over bytes in memory: what a storing archive
// writes, and a loading archive over given bytes.
namespace TestSupport {

// The bytes that `write(Archive&)` stores.
template <typename Write>
QByteArray StoreBytes(Write&& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive ar(buffer, Archive::Mode::Store);
    std::forward<Write>(write)(ar);
    return bytes;
}

// Runs `read(Archive&)` over an archive loading `bytes` and returns what it
// returns; an ArchiveError propagates.
template <typename Read>
decltype(auto) LoadBytes(const QByteArray& bytes, Read&& read) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Archive ar(buffer, Archive::Mode::Load);
    return std::forward<Read>(read)(ar);
}

// The bytes of a record with `Serialize(Archive&)`.
template <typename Record>
QByteArray StoreRecord(Record record) {
    return StoreBytes([&](Archive& ar) { record.Serialize(ar); });
}

// Runs `read(Archive&)` over `bytes` as an outermost reader does: false with
// the error's message when it throws ArchiveError.
template <typename Read>
[[nodiscard]] bool TryLoad(const QByteArray& bytes, Read&& read, QString* error = nullptr) {
    try {
        LoadBytes(bytes, std::forward<Read>(read));
        return true;
    } catch (const ArchiveError& e) {
        if (error) *error = e.Message();
        return false;
    }
}

// Loads a record with `Serialize(Archive&)` through TryLoad.
template <typename Record>
[[nodiscard]] bool LoadRecord(const QByteArray& bytes, Record& record, QString* error = nullptr) {
    return TryLoad(
        bytes, [&](Archive& ar) { record.Serialize(ar); }, error);
}

}  // namespace TestSupport
