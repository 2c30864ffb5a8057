/*
 * Wraps the storing and loading of one archive in opening the file, catching ArchiveError and
 * wording the message. The callbacks do the actual transfer and report damage by throwing.
 */
#include "devtables/TableFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "common/Archive.h"
#include "common/FileErrorText.h"
#include "devtables/DevTablesTexts.h"

QString TableFileError(const QString& path, const QString& reason) {
    return DevTablesTexts::kFileError.arg(QDir::toNativeSeparators(path), reason);
}

bool WriteArchiveFile(const QString& path, const std::function<void(Archive&)>& store,
                      QString* error) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        try {
            Archive ar(file, Archive::Mode::Store);
            store(ar);
        } catch (const ArchiveError&) {
            // Makes the commit below fail, so the existing file is kept and control reaches the
            // error report.
            file.cancelWriting();
        }
        if (file.commit()) return true;
    }
    if (error) *error = TableFileError(path, FileErrorText(file));
    return false;
}

bool ReadArchiveFile(const QString& path, const std::function<void(Archive&)>& load,
                     const QString& damagedMessage, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = TableFileError(path, FileErrorText(file));
        return false;
    }
    try {
        Archive ar(file, Archive::Mode::Load);
        // Nothing here undoes what the callback has filled in before it throws, so a caller that
        // needs all or nothing must load into a temporary.
        load(ar);
    } catch (const ArchiveError& e) {
        if (error)
            *error = e.GetKind() == ArchiveError::Kind::BadRecord ? e.Message() : damagedMessage;
        return false;
    }
    return true;
}
