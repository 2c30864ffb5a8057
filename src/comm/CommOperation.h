#pragma once

#include <QtGlobal>

// Operations the link runs (`operation`).
enum CommOperation : quint32 {
    kCommIdle = 0,
    kCommDownload = 1,
    kCommUpload = 2,
    kCommOnline = 3,  // online mode or device-monitor mode, by `monitorOnly`
    kCommRetainRead = 5,
    kCommRetainWrite = 6,
    kCommBatchRead = 7,
    kCommBatchWrite = 8,
};
