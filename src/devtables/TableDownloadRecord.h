#pragma once

#include <QByteArray>
#include <QtGlobal>

// One download frame's payload of the device comments or the monitor table,
// and how far it advances the download's progress.
struct TableDownloadRecord {
    QByteArray bytes;
    quint32 progress = 0;

    bool operator==(const TableDownloadRecord&) const = default;
};
