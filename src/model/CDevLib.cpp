/*
 * Holds the device catalogue as one list in file order, filled from an archive and searched by
 * plain linear scans. Loading empties the list, then appends records one by one, so a damaged file
 * still leaves its leading records usable. Lookups hand out indexes or pointers into that list,
 * and both go stale at the next load. The combo and module fills copy what they show into plain
 * result structs. Nonzero `flags` mark the entries treated as controllers.
 */
#include "model/CDevLib.h"

#include <QFile>
#include <QSaveFile>

#include "common/Archive.h"
#include "common/CommonTexts.h"
#include "common/FileErrorText.h"
#include "common/ProgramPaths.h"
#include "model/DevLibTexts.h"

namespace {

constexpr quint16 kFileVersion = 0x0100;
const char* const kFileName = "Device.cof";

}  // namespace

CDevLib::CDevLib() {
    static_cast<void>(Load(&loadError_));
}

CDevLib::~CDevLib() = default;

bool CDevLib::Load(QString* error) {
    return LoadFile(ProgramPaths::ProgramFile(QString::fromLatin1(kFileName)), error);
}

bool CDevLib::LoadFile(const QString& path, QString* error) {
    entries_.clear();
    // Cleared up front, so after a successful load the text is empty even if the caller passed in
    // an old message.
    if (error) error->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = DevLibTexts::kCannotOpen.arg(path, FileErrorText(file));
        return false;
    }
    return ReadCatalogue(file, path, entries_, error);
}

bool CDevLib::ReadCatalogue(QIODevice& device, const QString& path, QList<DevTypeInfo>& entries,
                            QString* error) {
    Archive ar(device, Archive::Mode::Load);
    const qsizetype before = entries.size();
    // Tells the handler below whether the data ran out in the header or inside a record, which
    // decides the message.
    bool headerRead = false;
    try {
        ar.ReadU16();
        const qint32 count = ar.ReadI32();
        headerRead = true;
        // Without this check a negative count would skip the loop and pass for a valid, empty
        // catalogue.
        if (count < 0)
            throw ArchiveError(ArchiveError::Kind::BadRecord,
                               DevLibTexts::kBadCount.arg(path, QString::number(count)));
        // Records are appended one at a time, each reading at least its
        // fixed part or throwing: a count larger than the file holds ends at
        // the first record that runs out of bytes, keeping those before it.
        for (qint32 i = 0; i < count; ++i) {
            // A fresh entry on each pass, appended only once it has been read whole, so a record
            // cut short never reaches the list.
            DevTypeInfo entry;
            entry.Serialize(ar);
            entries.append(entry);
        }
        return true;
    } catch (const ArchiveError& e) {
        if (error) {
            // Counts only this call's records, since the list may arrive with entries in it: 5
            // before and 7 now gives 2 kept, and the message names record 3 as the broken one.
            const qsizetype kept = entries.size() - before;
            if (e.GetKind() == ArchiveError::Kind::BadRecord)
                *error = e.Message();
            else if (!headerRead)
                *error = DevLibTexts::kTruncatedHeader.arg(path);
            else
                *error = DevLibTexts::kTruncated.arg(path, QString::number(kept + 1),
                                                     QString::number(kept));
        }
        return false;
    }
}

void CDevLib::WriteCatalogue(QIODevice& device, const QList<DevTypeInfo>& entries) {
    Archive ar(device, Archive::Mode::Store);
    ar.WriteU16(kFileVersion);
    ar.WriteI32(static_cast<qint32>(entries.size()));
    // Iterates by value because `Serialize` serves both directions and so needs a modifiable
    // record, while the caller's list is const.
    for (DevTypeInfo entry : entries)
        entry.Serialize(ar);
}

bool CDevLib::SaveFile(const QString& path, const QList<DevTypeInfo>& entries, QString* error) {
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        try {
            WriteCatalogue(file, entries);
        } catch (const ArchiveError&) {
            written = false;
        }
    }
    // `commit` runs only after a complete write. On the other path the QSaveFile is destroyed
    // uncommitted, which discards the temporary file and leaves the old one in place.
    if (!written || !file.commit()) {
        if (error) *error = CommonTexts::kFileError.arg(path, FileErrorText(file));
        return false;
    }
    return true;
}

int CDevLib::FindIndex(quint8 kind, quint16 code1, quint16 code2) const {
    for (int i = 0; i < Count(); ++i) {
        const DevTypeInfo& e = entries_[i];
        if (e.kind == kind && e.code1 == code1 && e.code2 == code2) return i;
    }
    return -1;
}

const DevTypeInfo* CDevLib::Find(const DevTypeInfo& record) const {
    const int i = FindIndex(record.kind, record.code1, record.code2);
    return i < 0 ? nullptr : &entries_[i];
}

const DevTypeInfo* CDevLib::Find(const DeviceIdentity& identity) const {
    // The identity's fields are cut to the catalogue's widths before comparing: a revision of
    // 0x00012345 is looked up as code1 0x2345.
    const int i = FindIndex(static_cast<quint8>(identity.productCode & 0xFF),
                            static_cast<quint16>(identity.revision & 0xFFFF),
                            static_cast<quint16>(identity.serialNumber & 0xFFFF));
    return i < 0 ? nullptr : &entries_[i];
}

const DevTypeInfo* CDevLib::FindOldFormController(const DevTypeInfo& record) const {
    const DevTypeInfo* same = Find(record);
    // An exact match with `flags` 0 is no controller, so the search goes on by codes alone.
    if (same && same->flags != 0) return same;
    QList<const DevTypeInfo*> byCodes;
    for (const DevTypeInfo& e : entries_)
        if (e.flags != 0 && e.code1 == record.code1 && e.code2 == record.code2) byCodes.append(&e);
    // A single candidate is taken even if its name differs; names are compared only between two or
    // more.
    if (byCodes.size() == 1) return byCodes.front();
    for (const DevTypeInfo* e : byCodes)
        if (e->name.compare(record.name, Qt::CaseInsensitive) == 0) return e;
    return nullptr;
}

int CDevLib::FindByName(const QString& name) const {
    for (int i = 0; i < Count(); ++i)
        if (entries_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList CDevLib::GetNames(quint8 kind, quint16 code1) const {
    // Controllers and other entries both count here, as `flags` is not tested. Callers must check
    // for the empty list before indexing.
    for (const DevTypeInfo& e : entries_)
        if (e.kind == kind && e.code1 == code1) return {e.folder, e.name};
    return {};
}

CDevLib::ComboContent CDevLib::FillKindCombo() const {
    ComboContent content;
    QList<quint8> seen;
    for (const DevTypeInfo& e : entries_) {
        // The first controller of a kind supplies the label; a different folder on a later one is
        // ignored.
        if (e.flags == 0 || seen.contains(e.kind)) continue;
        seen.append(e.kind);
        content.items.append({e.folder, e.kind});
    }
    return content;
}

CDevLib::ComboContent CDevLib::FillCombo(quint8 kind) const {
    ComboContent content;
    for (const DevTypeInfo& e : entries_) {
        if (e.flags == 0 || e.kind != kind) continue;
        // Widened before the shift so that it stays unsigned when code1 has its top bit set:
        // 0x8001 and 0x0002 give 0x80010002.
        content.items.append({e.name, (quint32{e.code1} << 16) | e.code2});
        content.selected = static_cast<int>(content.items.size()) - 1;
    }
    return content;
}

QString CDevLib::ShowDescription(int index) const {
    // Also accepts the -1 that a failed `FindByName` returns.
    if (index < 0 || index >= Count()) return {};
    return entries_[index].GetIniString(QStringLiteral("Device"), QStringLiteral("Description"));
}

CDevLib::ModuleListContent CDevLib::FillModuleList(const QString& folder,
                                                   const QString& selectedName) const {
    return FillModules(folder, selectedName, QString());
}

CDevLib::ModuleListContent CDevLib::FillModuleListForSide(const QString& folder,
                                                          const QString& selectedName,
                                                          int side) const {
    return FillModules(
        folder, selectedName,
        side == 0 ? QStringLiteral("isAbleInCpuLeft") : QStringLiteral("isAbleInCpuRight"));
}

CDevLib::ModuleListContent CDevLib::FillModules(const QString& folder, const QString& selectedName,
                                                const QString& sideKey) const {
    ModuleListContent content;
    for (int i = 0; i < Count(); ++i) {
        const DevTypeInfo& e = entries_[i];
        if (e.folder.compare(folder, Qt::CaseInsensitive) != 0) continue;
        // An empty `sideKey` turns off both tests, so controllers are listed too; with a key, the
        // ini is consulted only for entries with `flags` 0.
        if (!sideKey.isEmpty() &&
            (e.flags != 0 || e.GetIniInt(QStringLiteral("Device"), sideKey) == 0))
            continue;
        ModuleRow row;
        row.entry = i;
        // Counts listed rows, not catalogue positions: matches at entries 4 and 9 are numbered 0
        // and 1, and `row.entry` keeps the 4 and 9.
        row.number = QString::number(content.rows.size());
        row.name = e.name;
        row.description = e.GetIniString(QStringLiteral("Device"), QStringLiteral("Description"));
        row.iconPath = e.GetIconPath();
        // Taken before the append, so the size is this row's own index. If several rows share the
        // name, the last one ends up selected.
        if (!selectedName.isEmpty() && e.name.compare(selectedName, Qt::CaseInsensitive) == 0)
            content.selected = static_cast<int>(content.rows.size());
        content.rows.append(row);
    }
    return content;
}
