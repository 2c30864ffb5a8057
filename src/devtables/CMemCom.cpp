/*
 * Keeps the comments in one group per device kind, with the entries of a group in the order of
 * CompareCommentDevices. A lookup finds the group by kind and then searches its entries by halves,
 * so inserting goes through SetComment, which asks FindEntry for the sorted place. Groups of
 * system kinds are filled from the model's text files whenever the table is reset, adapted or
 * loaded, and the counting, indexing and download code passes over them. The count, the size and
 * the frames of the download walk the remaining entries in one and the same order.
 */
#include "devtables/CMemCom.h"

#include <algorithm>

#include "common/Archive.h"
#include "devtables/CommentOrder.h"
#include "devtables/CommentTextFile.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/DeviceRecheck.h"
#include "devtables/DownloadBytes.h"
#include "devtables/TableRecordHead.h"
#include "model/CMemLib.h"
#include "model/DevTypeInfo.h"

namespace {

// Smallest stored forms: a device record without range indices, an empty
// archive text, and a group header.
constexpr qint64 kMinDeviceRecordBytes = 2 + 11 * 4;
// 2 + 11 * 4 = 46 bytes for the device and 1 for an empty comment make 47.
constexpr qint64 kMinEntryBytes = kMinDeviceRecordBytes + 1;
// The saved row (4), the kind (1) and the system flag (1). The entry count is not part of the
// minimum because a group of a system kind is stored without one.
constexpr qint64 kMinGroupBytes = 4 + 1 + 1;
// Group kinds above this are dropped when a record is read.
constexpr quint8 kHighestStoredKind = 13;

CommentGroup EmptyGroup(quint8 kind) {
    CommentGroup group;
    group.kind = kind;
    return group;
}

}  // namespace

// The filter returns to all kinds because the kind it named may not exist in the new model. The
// table is left unlocked with an empty digest.
QStringList CMemCom::Reset(const CMemLib& memLib, const DevTypeInfo& model) {
    groups_.clear();
    protection.digest.clear();
    protection.unlocked = true;
    savedAllRow = 0;
    kindFilter = kAllKinds;
    for (const DeviceKind& kind : memLib.GetKinds())
        groups_.append(EmptyGroup(kind.code));
    // The groups must exist by now: loading fills the groups it finds and adds none.
    return LoadFixedComments(memLib, model);
}

// Kept groups stay in their old order and groups for new kinds go to the end, so afterwards the
// group order can differ from that of the kind table. Code that needs a group must look it up with
// FindGroup rather than use the kind's index.
QStringList CMemCom::AdaptToModel(const CMemLib& memLib, const DevTypeInfo& model) {
    kindFilter = kAllKinds;
    QList<CommentGroup> kept;
    for (CommentGroup& group : groups_) {
        if (memLib.FindCode(group.kind) < 0) continue;
        // The null list means that the devices dropped here are not reported to the caller, unlike
        // those dropped while loading.
        DropUnparsedDevices(
            group.entries, [](CommentEntry& entry) -> CMem& { return entry.device; }, nullptr);
        // Moving leaves an emptied group behind in groups_, which is harmless because the whole
        // list is replaced right after the loop.
        kept.append(std::move(group));
    }
    groups_ = std::move(kept);
    for (const DeviceKind& kind : memLib.GetKinds()) {
        if (FindGroup(kind.code) < 0) groups_.append(EmptyGroup(kind.code));
    }
    for (CommentGroup& group : groups_) {
        // The fixed comments are about to be reloaded from the new model's file, so a row saved
        // for the old ones no longer means anything.
        if (memLib.IsSystemKind(group.kind)) group.savedRow = 0;
    }
    return LoadFixedComments(memLib, model);
}

// A file that cannot be read adds its error and the loop goes on, so one bad file does not keep
// the other system kinds from getting their comments.
QStringList CMemCom::LoadFixedComments(const CMemLib& memLib, const DevTypeInfo& model) {
    QStringList errors;
    for (CommentGroup& group : groups_) {
        if (!memLib.IsSystemKind(group.kind)) continue;
        QString error;
        const QString path = model.GetIniPath(memLib.GetKindName(group.kind));
        if (!LoadCommentTextFile(group.entries, path, &error)) errors.append(error);
    }
    return errors;
}

int CMemCom::FindGroup(quint8 kind) const {
    for (int i = 0; i < groups_.size(); ++i) {
        if (groups_[i].kind == kind) return i;
    }
    return -1;
}

// Depends on the entries being sorted. With entries a, c and e in order, looking for c gives true
// and 1, looking for d gives false and 2, and a device after e gives false and 3, the index for
// appending.
bool CMemCom::FindEntry(const CMem& device, int* position) const {
    const int g = FindGroup(device.GetKind());
    if (g < 0) {
        if (position) *position = -1;
        return false;
    }
    const QList<CommentEntry>& entries = groups_[g].entries;
    const auto it = std::lower_bound(entries.begin(), entries.end(), device,
                                     [](const CommentEntry& entry, const CMem& d) {
                                         return CompareCommentDevices(entry.device, d) < 0;
                                     });
    if (position) *position = int(it - entries.begin());
    // The search stops at the first entry that is not less than the device, which may be a larger
    // one or the end, so the end is tested first and equality after it.
    return it != entries.end() && CompareCommentDevices(it->device, device) == 0;
}

// A device without an entry and an entry with an empty comment both give an empty string;
// FindEntry tells them apart.
QString CMemCom::GetComment(const CMem& device) const {
    int position = 0;
    if (!FindEntry(device, &position)) return QString();
    return groups_[FindGroup(device.GetKind())].entries[position].comment;
}

int CMemCom::SetComment(const CommentEntry& entry, bool* modified) {
    if (modified) *modified = false;
    const int g = FindGroup(entry.device.GetKind());
    if (g < 0) return 0;
    CommentGroup& group = groups_[g];
    int position = 0;
    const bool found = FindEntry(entry.device, &position);
    // While the view shows just this kind, its saved row follows the comment, even when the text
    // below turns out to be unchanged.
    if (kindFilter == group.kind) group.savedRow = quint32(position);
    if (found) {
        CommentEntry& stored = group.entries[position];
        // An empty text never clears a stored comment; RemoveComment is the way to delete one.
        if (entry.comment.isEmpty() || entry.comment == stored.comment) return position;
        stored.comment = entry.comment;
    } else {
        group.entries.insert(position, entry);
    }
    if (modified) *modified = true;
    return position;
}

// A device without an entry is ignored, and a group that loses its last entry stays in the table.
void CMemCom::RemoveComment(const CMem& device) {
    int position = 0;
    if (FindEntry(device, &position))
        groups_[FindGroup(device.GetKind())].entries.removeAt(position);
}

template <typename Visit>
void CMemCom::ForEachDownloadEntry(const CMemLib& memLib, Visit&& visit) const {
    for (const CommentGroup& group : groups_) {
        if (memLib.IsSystemKind(group.kind)) continue;
        for (const CommentEntry& entry : group.entries)
            visit(entry);
    }
}

int CMemCom::GetCount(const CMemLib& memLib) const {
    int count = 0;
    for (const CommentGroup& group : groups_) {
        if (!memLib.IsSystemKind(group.kind)) count += int(group.entries.size());
    }
    return count;
}

namespace {

// Treats the non-system groups as one long list. With groups of 3 entries, a system kind and 2
// entries, index 4 becomes 4 - 3 = 1 and gives the second entry of the last group; index 5 gives
// null. The pointer is good until the entries change.
const CommentEntry* EntryAt(const QList<CommentGroup>& groups, const CMemLib& memLib, int index) {
    if (index < 0) return nullptr;
    for (const CommentGroup& group : groups) {
        if (memLib.IsSystemKind(group.kind)) continue;
        if (index < group.entries.size()) return &group.entries[index];
        index -= int(group.entries.size());
    }
    return nullptr;
}

}  // namespace

QString CMemCom::GetDeviceTextAt(const CMemLib& memLib, int index) const {
    const CommentEntry* entry = EntryAt(groups_, memLib, index);
    return entry ? entry->device.Format() : QString();
}

QString CMemCom::GetCommentTextAt(const CMemLib& memLib, int index) const {
    const CommentEntry* entry = EntryAt(groups_, memLib, index);
    return entry ? entry->comment : QString();
}

// Two bytes for the table record, then per entry 4 for its header and 2 per character. A device
// text of 3 characters with a comment of 1 gives 2 + 4 + 2 * (3 + 1) = 14.
quint32 CMemCom::GetDownloadSize(const CMemLib& memLib) const {
    quint32 size = 2;
    ForEachDownloadEntry(memLib, [&size](const CommentEntry& entry) {
        size += 2 * quint32(entry.device.Format().size() + entry.comment.size()) + 4;
    });
    return size;
}

// One table record, then for each entry a header (part 0), the device text (part 1) and the
// comment in parts from 2 on. The number beside the bytes of a record counts its payload alone,
// without the area, index, part and length fields before it.
QList<TableDownloadRecord> CMemCom::BuildDownloadRecords(const CMemLib& memLib) const {
    using namespace DownloadBytes;
    constexpr quint8 kArea = 0x03;
    QList<TableDownloadRecord> records;
    TableDownloadRecord table{QByteArray(), 2};
    AppendU8(table.bytes, kArea);
    AppendU16(table.bytes, 0);
    AppendU16(table.bytes, quint32(GetCount(memLib)));
    records.append(std::move(table));

    // Entries are numbered from 1 in these records.
    quint32 n = 0;
    ForEachDownloadEntry(memLib, [&](const CommentEntry& entry) {
        ++n;
        // Both texts are cut before their lengths are taken, so the header announces exactly what
        // the following parts carry.
        const QString deviceText = entry.device.Format().left(kMaxDownloadDeviceChars);
        const QStringView comment = QStringView(entry.comment).left(kMaxDownloadCommentChars);
        const quint32 deviceBytes = 2 * quint32(deviceText.size());

        TableDownloadRecord header{QByteArray(), 4};
        AppendU8(header.bytes, kArea);
        AppendU16(header.bytes, n);
        AppendU8(header.bytes, 0);
        AppendU16(header.bytes, deviceBytes);
        AppendU16(header.bytes, 2 * quint32(comment.size()));
        records.append(std::move(header));

        TableDownloadRecord text{QByteArray(), deviceBytes};
        AppendU8(text.bytes, kArea);
        AppendU16(text.bytes, n);
        AppendU8(text.bytes, 1);
        AppendU8(text.bytes, deviceBytes);
        AppendText(text.bytes, deviceText);
        records.append(std::move(text));

        quint32 part = 2;
        // A comment of 65 characters gives parts 2, 3 and 4 with 30, 30 and 5 characters, and an
        // empty one gives no part. The longest, 5000 characters, needs 167 parts, so the last
        // number is 168 and still fits its byte.
        for (qsizetype at = 0; at < comment.size(); at += kCommentPartChars, ++part) {
            const QStringView chars = comment.mid(at, kCommentPartChars);
            TableDownloadRecord record{QByteArray(), 2 * quint32(chars.size())};
            AppendU8(record.bytes, kArea);
            AppendU16(record.bytes, n);
            AppendU8(record.bytes, part);
            AppendU8(record.bytes, 2 * quint32(chars.size()));
            AppendText(record.bytes, chars);
            records.append(std::move(record));
        }
    });
    return records;
}

void CMemCom::Serialize(Archive& ar, const CMemLib& memLib, const DevTypeInfo& model,
                        QStringList* dropped, QStringList* fileErrors) {
    if (ar.IsStoring()) {
        TableRecordHead::Write(ar, protection.digest);
        ar.WriteU32(savedAllRow);
        ar.WriteU8(kindFilter);
        ar.WriteU32(quint32(groups_.size()));
        for (const CommentGroup& group : groups_) {
            ar.WriteU32(group.savedRow);
            ar.WriteU8(group.kind);
            const bool system = memLib.IsSystemKind(group.kind);
            ar.WriteU8(system ? 1 : 0);
            if (system) continue;
            ar.WriteU32(quint32(group.entries.size()));
            for (const CommentEntry& entry : group.entries) {
                // Serialize of a device works in both directions and so is not const; the copy
                // lets a const table be walked.
                CMem device = entry.device;
                device.Serialize(ar);
                ar.WriteString(entry.comment);
            }
        }
        return;
    }

    // Everything is read into a separate table, so an exception on the way leaves this one as it
    // was.
    CMemCom read;
    read.protection.digest = TableRecordHead::Read(ar, DevTablesTexts::kCommentRecordError);
    read.savedAllRow = ar.ReadU32();
    read.kindFilter = ar.ReadU8();
    QStringList droppedDevices;
    const quint32 groupCount = ar.ReadCount(kMinGroupBytes);
    for (quint32 i = 0; i < groupCount; ++i) {
        CommentGroup group;
        group.savedRow = ar.ReadU32();
        group.kind = ar.ReadU8();
        // The stored flag, not the current model, tells whether entries follow in the archive. A
        // group without entries is kept if its kind is still a system kind and is otherwise
        // dropped, with nothing left to skip.
        if (ar.ReadU8() != 0) {
            if (memLib.IsSystemKind(group.kind)) read.groups_.append(std::move(group));
            continue;
        }
        const quint32 entryCount = ar.ReadCount(kMinEntryBytes);
        for (quint32 e = 0; e < entryCount; ++e) {
            CommentEntry entry;
            entry.device.Serialize(ar);
            entry.comment = ar.ReadString();
            // The device and comment are read before the entry is dropped, because the archive
            // must stand at the next entry. Entries skipped for their kind are not listed as
            // dropped.
            if (group.kind > kHighestStoredKind) continue;
            // Kept entries are appended in stored order, which is how the sorting that FindEntry
            // needs survives a save and a load.
            if (RecheckDevice(entry.device, &droppedDevices, memLib))
                group.entries.append(std::move(entry));
        }
        if (group.kind <= kHighestStoredKind) read.groups_.append(std::move(group));
    }
    read.protection.ResetAfterLoad();
    const QStringList errors = read.LoadFixedComments(memLib, model);
    *this = std::move(read);
    // The caller's lists are written last, so they too stay unchanged when reading throws.
    if (dropped) *dropped = droppedDevices;
    if (fileErrors) *fileErrors = errors;
}
