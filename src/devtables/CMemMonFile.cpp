#include "devtables/CMemMon.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/TableFiles.h"

ExchangeResult CMemMon::SaveFile(const QString& path, QString* error) const {
    CMemMon copy = *this;
    const bool written = WriteArchiveFile(
        path, [&copy](Archive& ar) { copy.Serialize(ar); }, error);
    return written ? ExchangeResult::Done : ExchangeResult::CreateFailed;
}

ExchangeResult CMemMon::LoadFile(const QString& path, QString* error, QStringList* dropped) {
    CMemMon read;
    // A record that breaks off is the table's own fault; a record of another
    // version or a device record that cannot be read names itself.
    if (!ReadArchiveFile(
            path, [&](Archive& ar) { read.Serialize(ar, dropped); },
            DevTablesTexts::kMonitorRecordError.toString(), error))
        return ExchangeResult::OpenFailed;
    // The table keeps its own protection; only the entries come from the file.
    items = std::move(read.items);
    return ExchangeResult::Done;
}
