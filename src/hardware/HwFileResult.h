#pragma once

#include <QString>
#include <QtGlobal>

// The outcome of exporting or importing a ".hw" file.
struct HwFileResult {
    enum Code : quint32 {
        kDone = 0,
        kCancelled = 1,
        kOpenFailed = 2,    // the file could not be opened or read
        kCreateFailed = 3,  // the file could not be created or written
        kOtherModel = 4,    // the file was made for another PLC model
    };

    Code code = kDone;
    // The message for the user (empty for kDone and kCancelled).
    QString message;
    // The system's reason when the file itself could not be opened or
    // written, for the file-error box together with the path.
    QString fileError;
};
