#include "common/FileErrorText.h"

#include <QFileDevice>

#include "common/CommonTexts.h"

namespace {

QStringView WhatFailed(QFileDevice::FileError error) {
    switch (error) {
        case QFileDevice::NoError:
            break;
        case QFileDevice::ReadError:
            return CommonTexts::kFileReadFailed;
        case QFileDevice::WriteError:
            return CommonTexts::kFileWriteFailed;
        case QFileDevice::FatalError:
            return CommonTexts::kFileFatalError;
        case QFileDevice::ResourceError:
            return CommonTexts::kFileNoResources;
        case QFileDevice::OpenError:
            return CommonTexts::kFileOpenFailed;
        case QFileDevice::AbortError:
            return CommonTexts::kFileAborted;
        case QFileDevice::TimeOutError:
            return CommonTexts::kFileTimedOut;
        case QFileDevice::RemoveError:
            return CommonTexts::kFileRemoveFailed;
        case QFileDevice::RenameError:
            return CommonTexts::kFileRenameFailed;
        case QFileDevice::PositionError:
            return CommonTexts::kFileSeekFailed;
        case QFileDevice::ResizeError:
            return CommonTexts::kFileResizeFailed;
        case QFileDevice::PermissionsError:
            return CommonTexts::kFilePermissionsFailed;
        case QFileDevice::CopyError:
            return CommonTexts::kFileCopyFailed;
        case QFileDevice::UnspecifiedError:
            break;
    }
    return CommonTexts::kFileUnknownError;
}

}  // namespace

QString FileErrorText(const QFileDevice& file) {
    const QString ours = WhatFailed(file.error()).toString();
    const QString system = file.errorString().trimmed();
    // Qt's stand-in when the system said nothing adds nothing.
    if (system.isEmpty() || system == QLatin1String("Unknown error")) return ours;
    return CommonTexts::kFileErrorWithReason.arg(ours, system);
}
