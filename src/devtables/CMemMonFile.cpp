#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "common/Archive.h"
#include "devtables/CMemMon.h"
#include "devtables/DevTablesTexts.h"

namespace {

QString FileError(const QString& path, const QString& reason) {
    return DevTablesTexts::kFileError.arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace

ExchangeResult CMemMon::SaveFile(const QString& path, QString* error) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = FileError(path, file.errorString());
        return ExchangeResult::CreateFailed;
    }
    try {
        Archive ar(file, Archive::Mode::Store);
        CMemMon copy = *this;
        copy.Serialize(ar);
    } catch (const ArchiveError&) {
        file.cancelWriting();
    }
    if (!file.commit()) {
        if (error) *error = FileError(path, file.errorString());
        return ExchangeResult::CreateFailed;
    }
    return ExchangeResult::Done;
}

ExchangeResult CMemMon::LoadFile(const QString& path, QString* error, QStringList* dropped) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = FileError(path, file.errorString());
        return ExchangeResult::OpenFailed;
    }
    CMemMon read;
    try {
        Archive ar(file, Archive::Mode::Load);
        read.Serialize(ar, dropped);
    } catch (const ArchiveError& e) {
        // A record of another version or a device record that cannot be read
        // names itself; a record that breaks off is the table's own fault.
        if (error)
            *error = e.GetKind() == ArchiveError::Kind::BadRecord
                         ? e.Message()
                         : DevTablesTexts::kMonitorRecordError.toString();
        return ExchangeResult::OpenFailed;
    }
    // The table keeps its own protection; only the entries come from the file.
    items = std::move(read.items);
    return ExchangeResult::Done;
}
