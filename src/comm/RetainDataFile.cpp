/*
 * Turns retentive data into a byte stream and back, and moves that stream to and from disk. Save
 * sends the result of Write to a file; Load fetches a bounded number of bytes and leaves parsing
 * and checking to Read. Data coming in passes the size limit, the archive's parsing and
 * RetainAreas::CheckData, in that order, before the caller's object changes.
 */
#include "comm/RetainDataFile.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include "comm/DeviceDataHeader.h"
#include "comm/DeviceDataTexts.h"
#include "comm/RetainAreas.h"
#include "comm/RetainTexts.h"
#include "common/Archive.h"
#include "common/FileErrorText.h"
#include "devtables/TableFiles.h"

namespace RetainDataFile {

namespace {

constexpr quint8 kFormatVersion = 1;
// One entry is kind, number and value: 1 + 4 + 4 bytes. This must follow the fields that Write
// stores.
constexpr qint64 kEntryBytes = 9;
constexpr qint64 kAreaBytes = 4;  // an empty area: its count
constexpr int kListedBadEntries = 20;

}  // namespace

// After the header come the area count and then, per area, an entry count and its entries. Two
// areas of 14 and 200 entries take 4 + (4 + 126) + (4 + 1800) = 1938 bytes.
QByteArray Write(const RetainData& data) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        Archive ar(buffer, Archive::Mode::Store);
        DeviceDataHeader::Write(ar, kFormatVersion, data.identity);
        ar.WriteU32(quint32(data.areas.size()));
        for (const RetainData::Area& area : data.areas) {
            ar.WriteU32(quint32(area.size()));
            for (const RetainEntry& entry : area) {
                ar.WriteU8(entry.kind);
                ar.WriteU32(entry.number);
                ar.WriteU32(entry.value);
            }
        }
    }
    return bytes;
}

bool Read(const QByteArray& bytes, RetainData* data, QString* error) {
    if (bytes.size() > kMaxFileSize) {
        if (error) *error = RetainTexts::kFileDamaged.toString();
        return false;
    }
    // Everything is collected here and moved to the caller only at the end, so a failed read
    // leaves *data untouched.
    RetainData read;
    // QBuffer needs a non-const array, hence the copy, which shares its bytes with the original.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    try {
        Archive ar(buffer, Archive::Mode::Load);
        read.identity = DeviceDataHeader::Read(ar);
        const quint32 areas = ar.ReadCount(kAreaBytes);
        read.areas.reserve(areas);
        for (quint32 a = 0; a < areas; ++a) {
            const quint32 count = ar.ReadCount(kEntryBytes);
            RetainData::Area& area = read.areas.emplace_back();
            area.reserve(count);
            for (quint32 i = 0; i < count; ++i) {
                RetainEntry entry;
                entry.kind = ar.ReadU8();
                entry.number = ar.ReadU32();
                entry.value = ar.ReadU32();
                area.push_back(entry);
            }
        }
    } catch (const ArchiveError&) {
        if (error) *error = RetainTexts::kFileDamaged.toString();
        return false;
    }
    quint64 badCount = 0;
    const QStringList bad = RetainAreas::CheckData(read, kListedBadEntries, &badCount);
    if (badCount > 0) {
        if (error) {
            QStringList lines{RetainTexts::kFileBadEntries.toString()};
            lines += bad;
            // With 25 bad entries, 20 are listed and the closing line gives the remaining 5.
            if (badCount > quint64(bad.size()))
                lines.append(RetainTexts::kMoreBadEntries.toString().arg(badCount - bad.size()));
            *error = lines.join(QLatin1Char('\n'));
        }
        return false;
    }
    *data = std::move(read);
    return true;
}

bool Save(const QString& path, const RetainData& data, QString* error) {
    const QByteArray bytes = Write(data);
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, which runs only after a complete write, so a
    // failure before that keeps the old file.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = DeviceDataTexts::kCreateFileFailed.toString() + QLatin1Char('\n') +
                 TableFileError(path, FileErrorText(file));
    return false;
}

bool Load(const QString& path, RetainData* data, QString* error) {
    QFile file(path);
    // A file larger than any the program writes is not read whole.
    const QByteArray bytes =
        file.open(QIODevice::ReadOnly) ? file.read(kMaxFileSize + 1) : QByteArray();
    // This one test covers both a failed open and a failed read. The extra byte asked for above
    // lets Read tell an oversized file from one of exactly kMaxFileSize.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = DeviceDataTexts::kOpenFileFailed.toString() + QLatin1Char('\n') +
                     TableFileError(path, FileErrorText(file));
        return false;
    }
    return Read(bytes, data, error);
}

}  // namespace RetainDataFile
