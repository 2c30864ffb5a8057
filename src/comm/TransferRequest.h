#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One request of a project transfer as the link sends it: the function and
// payload (the frame layer adds station and check), what the reply carries
// (`extra` bytes before `dataLength` data bytes, as the link's common
// transaction takes them), the bytes it adds to the progress count and the
// caption of the progress dialog. `secretFrom`..`secretTo` marks payload
// bytes that never reach the log.
struct TransferRequest {
    quint8 function = 0;
    QByteArray payload;
    quint8 extra = 0;
    quint32 dataLength = 1;
    quint32 progress = 0;
    QString caption;
    int secretFrom = 0;
    int secretTo = 0;
};
