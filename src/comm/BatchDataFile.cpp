/*
 * Turns a batch table into the bytes of its file and back, and moves those bytes to and from disk.
 * Save writes what Store produces, and Load hands the bytes it read to Parse, so the format is
 * handled in those two alone. Parse fills a local table, has CheckEntries look at every row, and
 * only then touches the caller's table. Failures come back as false with a text for the user.
 */
#include "comm/BatchDataFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <set>

#include "comm/DeviceDataHeader.h"
#include "comm/DeviceDataTexts.h"
#include "common/Archive.h"
#include "common/ArchiveError.h"
#include "common/FileErrorText.h"

namespace BatchDataFile {

namespace {

constexpr int kListedBadEntries = 10;

QString FileError(QStringView text, const QString& path, const QString& reason) {
    return text.toString() + QStringLiteral("\n") + QDir::toNativeSeparators(path) +
           QStringLiteral(": ") + reason;
}

// The entries that a controller cannot take, listed for the user.
QString CheckEntries(const std::vector<BatchEntry>& entries) {
    // Only a row whose address and value are in range enters the set, because the insert comes
    // last in the test. Of two good rows with address 5 the second is reported; if the first has
    // value 0x10000, only that first one is.
    std::set<quint32> seen;
    QStringList bad;
    int count = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const BatchEntry& entry = entries[i];
        const bool ok = entry.address <= BatchData::kLastAddress && entry.value <= 0xFFFF &&
                        seen.insert(entry.address).second;
        if (ok) continue;
        // Counting goes on after the list is full: 12 bad rows give 10 lines, then "...", under a
        // heading that says 12.
        if (++count <= kListedBadEntries)
            bad.append(DeviceDataTexts::kBatchFileBadEntry.toString().arg(
                QString::number(i + 1), QString::number(entry.address),
                QString::number(entry.value, 16).toUpper()));
    }
    if (count == 0) return {};
    if (count > kListedBadEntries) bad.append(QStringLiteral("..."));
    return DeviceDataTexts::kBatchFileBadEntries.toString().arg(count) + QStringLiteral("\n") +
           bad.join(QStringLiteral("\n"));
}

}  // namespace

QByteArray Store(const BatchData& data) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block destroys the archive before the bytes are returned.
        Archive archive(buffer, Archive::Mode::Store);
        DeviceDataHeader::Write(archive, kFormatVersion, data.identity);
        archive.WriteU32(quint32(data.entries.size()));
        for (const BatchEntry& entry : data.entries) {
            archive.WriteU32(entry.address);
            archive.WriteU32(entry.value);
        }
    }
    return bytes;
}

bool Parse(QByteArrayView bytes, BatchData* out, QString* error) {
    if (bytes.size() > kMaxFileSize) {
        *error = DeviceDataTexts::kBatchFileTooLarge.toString();
        return false;
    }
    // QBuffer needs a QByteArray rather than a view, and this copy must outlive the buffer.
    QByteArray copy = bytes.toByteArray();
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    BatchData read;
    try {
        Archive archive(buffer, Archive::Mode::Load);
        read.identity = DeviceDataHeader::Read(archive);
        // One entry takes 8 bytes, two u32.
        const quint32 count = archive.ReadCount(8);
        read.entries.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            BatchEntry entry;
            entry.address = archive.ReadU32();
            entry.value = archive.ReadU32();
            read.entries.push_back(entry);
        }
    } catch (const ArchiveError& e) {
        *error = e.Message();
        return false;
    }
    const QString bad = CheckEntries(read.entries);
    if (!bad.isEmpty()) {
        *error = bad;
        return false;
    }
    // The file carries no range, so the caller's startAddress and endAddress stay as they were.
    out->entries = std::move(read.entries);
    out->identity = read.identity;
    return true;
}

bool Save(const QString& path, const BatchData& data, QString* error) {
    // QSaveFile writes to a temporary file and puts it in place of the old one on commit, so a
    // failed save leaves an existing file intact. A short write skips the commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = FileError(DeviceDataTexts::kCreateFileFailed, path, FileErrorText(file));
        return false;
    }
    const QByteArray bytes = Store(data);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = FileError(DeviceDataTexts::kCreateFileFailed, path, FileErrorText(file));
        return false;
    }
    return true;
}

bool Load(const QString& path, BatchData* out, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = FileError(DeviceDataTexts::kOpenFileFailed, path, FileErrorText(file));
        return false;
    }
    // A file larger than any valid one is refused without reading it all.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    // The limit is 106058 bytes. Reading one more lets Parse recognise a larger file instead of
    // taking its first part for the whole.
    return Parse(bytes, out, error);
}

}  // namespace BatchDataFile
