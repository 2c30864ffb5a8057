// The ".hw" file: exactly one hardware record carrying the project's model.

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include "common/Archive.h"
#include "common/FileErrorText.h"
#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

namespace {

HwFileResult Failure(HwFileResult::Code code, QStringView message, const QString& fileError = {}) {
    return {code, message.toString(), fileError};
}

HwFileResult Export(const CHWConfg& config, const QString& path, const DevTypeInfo& projectModel) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure(HwFileResult::kCreateFailed, HardwareTexts::kCreateFileFailed,
                       FileErrorText(file));
    try {
        Archive ar(file, Archive::Mode::Store);
        CHWConfg copy = config;
        DevTypeInfo model = projectModel;
        copy.Serialize(ar, model);
    } catch (const ArchiveError&) {
        file.cancelWriting();
        return Failure(HwFileResult::kCreateFailed, HardwareTexts::kCreateFileFailed,
                       FileErrorText(file));
    }
    if (!file.commit())
        return Failure(HwFileResult::kCreateFailed, HardwareTexts::kCreateFileFailed,
                       FileErrorText(file));
    return {};
}

}  // namespace

HwFileResult CHWConfg::ExportImport(bool exportFlag, const QString& path,
                                    const DevTypeInfo& projectModel) {
    if (path.isEmpty()) return {HwFileResult::kCancelled, {}, {}};
    if (exportFlag) return Export(*this, path, projectModel);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(HwFileResult::kOpenFailed, HardwareTexts::kOpenFileFailed,
                       FileErrorText(file));
    // Read a regular file through its mapping, which spares a size query at
    // every field; anything else (a device, a pipe) straight from the file,
    // so that nothing is read ahead of the record.
    const qint64 size = file.isSequential() ? 0 : file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    QByteArray bytes;
    QBuffer buffer;
    QIODevice* source = &file;
    if (mapped) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped),
                                        static_cast<qsizetype>(size));
        buffer.setBuffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        source = &buffer;
    }
    CHWConfg scratch;
    DevTypeInfo fileModel;
    try {
        Archive ar(*source, Archive::Mode::Load);
        scratch.ReadRecord(ar, fileModel);
    } catch (const ArchiveError& error) {
        // A record of an unknown form names itself; a file that is cut short
        // or holds impossible lengths is a damaged hardware record.
        if (error.GetKind() == ArchiveError::Kind::BadRecord)
            return {HwFileResult::kOpenFailed, error.Message(), {}};
        return Failure(HwFileResult::kOpenFailed, HardwareTexts::kRecordError);
    }
    if (fileModel.code1 != projectModel.code1)
        return {HwFileResult::kOtherModel,
                HardwareTexts::kModelMismatch.arg(fileModel.name, projectModel.name),
                {}};

    TakeLoaded(scratch);
    selectedTab = 0;
    selectedRow = 0;
    // The live password text stays; the element is locked when it has a password.
    protection.unlocked = protection.digest.isEmpty();
    return {};
}
